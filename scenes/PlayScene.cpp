#include "scenes/PlayScene.h"

#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/GameLayers.h"
#include "core/ObjectPools.h"
#include "level_play/BackGround.h"
#include "level_play/CanvasTextAdd.h"
#include "level_play/GameLevel.h"
#include "meta/CameraMoving.h"
#include "meta/FolowCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Art.h"
#include "scenes/BoardTemplates.h"
#include "scenes/CharacterArt.h"
#include "scenes/CoinFeedback.h"
#include "scenes/EndPanels.h"
#include "scenes/GiftScreens.h"
#include "scenes/GuideTemplates.h"
#include "scenes/MapScene.h"
#include "scenes/MenuArt.h"
#include "scenes/PauseMenu.h"
#include "scenes/PlayArt.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SkillBarScreen.h"
#include "scenes/SkillTemplates.h"
#include "scenes/TileTemplates.h"
#include "scenes/Widgets.h"

#include <cmath>
#include <functional>
#include <string>

namespace tarrow {
namespace {

using engine::Color;
using engine::NewGameObject;
using engine::Vector2;
using namespace Widgets;

constexpr Color kBackground = Color::Hex(0x1E2433);
constexpr Color kWall = Color::Hex(0x3A4560);

// A vertical gradient over the whole view, 2 × sizeBgX wide and as high as the camera shows.
std::shared_ptr<engine::Sprite> PaintGradient(const std::string& name, uint32_t top, uint32_t bottom) {
    constexpr int w = 54, h = 96;  // 5 pixels a world unit: a smooth ramp needs no more
    std::vector<uint32_t> pixels;
    pixels.reserve(w * h);
    for (int y = 0; y < h; ++y) {
        const Color c = Color::Lerp(Color::Hex(top), Color::Hex(bottom), static_cast<float>(y) / (h - 1));
        const uint32_t rgba = static_cast<uint32_t>(Color::Byte(c.r)) << 24 |
                              static_cast<uint32_t>(Color::Byte(c.g)) << 16 |
                              static_cast<uint32_t>(Color::Byte(c.b)) << 8 | 0xFFu;
        pixels.insert(pixels.end(), w, rgba);
    }
    return engine::Sprite::FromPixels(name, w, h, std::move(pixels), w / (2 * BackGround::sizeBgX));
}

std::shared_ptr<engine::Sprite> Gradient(const std::string& name, uint32_t top, uint32_t bottom) {
    return PlayArt::Once(name, [&] { return PaintGradient(name, top, bottom); });
}

// The play view's backdrop, one picture per gun/ball set: Classic, Fire, Ice.
void AddBackGround() {
    engine::GameObject* object = NewGameObject("BackGround");
    auto* look = object->AddComponent<engine::SpriteRenderer>();
    look->sortingOrder = -100;
    object->AddComponent<FolowCamera>();  // behind whatever the camera shows, the map's ends included
    object->AddComponent<BackGround>()->arrSprite = {Gradient("BgClassic", 0x28324A, 0x141926),
                                                     Gradient("BgFire", 0x4A2A28, 0x1C1212),
                                                     Gradient("BgIce", 0x234452, 0x10202A)};
}

// A wall or the floor: a collider whose tag and layer carry the name the ball rules look for.
void AddWall(engine::Transform& parent, const std::string& name, Vector2 centre, Vector2 size) {
    engine::GameObject* wall = NewGameObject(name, &parent);
    wall->tag = name;
    wall->SetLayer(GameLayers::Number(name));
    wall->transform().SetPosition({centre.x, centre.y, 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    auto* look = NewGameObject("Look", &wall->transform())->AddComponent<engine::SpriteRenderer>();
    look->sprite = Art::RoundedRect(static_cast<int>(size.x * 100), static_cast<int>(size.y * 100), 4);
    look->color = kWall;
    look->sortingOrder = -5;
}

// The floor between the walls, over the backdrop and under everything on the board.
void AddBoardFloor(engine::Transform& parent) {
    constexpr float kColumn = 1.34f;  // the board's pitch: a tile and its gap
    const engine::Rect area{PlayField::kLeft, PlayField::kFloor, PlayField::kRight - PlayField::kLeft,
                            PlayField::kTop - PlayField::kFloor};
    auto* floor = NewGameObject("BoardFloor", &parent)->AddComponent<engine::SpriteRenderer>();
    floor->sprite = PlayArt::BoardFloor(area, kColumn);
    floor->sortingOrder = -50;
    floor->transform().SetPosition({area.Center().x, area.Center().y, 0});
}

void AddWalls(engine::Transform& parent) {
    AddBoardFloor(parent);
    engine::GameObject* walls = NewGameObject("Walls", &parent);
    constexpr float t = 1.0f;  // thickness; only the inner faces matter to the balls
    const float height = PlayField::kTop - PlayField::kFloor + 2 * t;
    const float middle = (PlayField::kTop + PlayField::kFloor) / 2;
    AddWall(walls->transform(), GameLayers::kSideWall1, {PlayField::kLeft - t / 2, middle}, {t, height});
    AddWall(walls->transform(), GameLayers::kSideWall2, {PlayField::kRight + t / 2, middle}, {t, height});
    AddWall(walls->transform(), GameLayers::kSideWall3, {0, PlayField::kTop + t / 2},
            {PlayField::kRight * 2 + 2 * t, t});
    AddWall(walls->transform(), GameLayers::kPlatform, {0, PlayField::kFloor - t / 2},
            {PlayField::kRight * 2 + 2 * t, t});
}

engine::Transform& AddPoint(engine::Transform& parent, const std::string& name, float y) {
    engine::GameObject* point = NewGameObject(name, &parent);
    point->transform().SetPosition({0, y, 0});
    return point->transform();
}

// The red band that marks the game-over line, and the warning glow shown when a tile comes near it.
engine::GameObject* AddOverGameLine(engine::Transform& point) {
    auto* line = NewGameObject("Line", &point)->AddComponent<engine::SpriteRenderer>();
    line->sprite = Art::RoundedRect(944, 6, 3);
    line->color = Color::Hex(0xE53935, 0.8f);
    line->transform().SetPosition({0, PlayField::kBottom, 0});
    engine::GameObject* warning = NewGameObject("Warning", &point);
    auto* glow = warning->AddComponent<engine::SpriteRenderer>();
    glow->sprite = Art::RoundedRect(944, 140, 30);
    glow->color = Color::Hex(0xE53935, 0.25f);
    glow->sortingOrder = -4;
    warning->transform().SetPosition({0, PlayField::kBottom + 0.7f, 0});
    warning->SetActive(false);
    return warning;
}

MapLevel* AddBoard(engine::Transform& view, engine::Transform& play) {
    engine::Transform& overGame = AddPoint(view, "pointOverGame", PlayField::kOverGame);
    engine::Transform& startMap = AddPoint(view, "pointStartMap", PlayField::kStartMap);
    engine::GameObject* warning = AddOverGameLine(overGame);
    engine::GameObject* board = NewGameObject("MapLevel", &view);
    board->AddComponent<engine::AudioSource>();
    auto* map = board->AddComponent<MapLevel>();
    map->transformPlay = &play;
    map->pointOverGame = &overGame;
    map->pointStartMap = &startMap;
    map->warning = warning;
    map->arrSpriteItem = ItemSprites();
    AddBombBlast(view);
    return map;
}

// --- the screens -------------------------------------------------------------------------------------

struct StarSprites {
    std::shared_ptr<engine::Sprite> lit, unlit;
};

void AddHeader(engine::Transform& canvas, GameLevel& level, const StarSprites& stars) {
    // It takes every touch over it: the pause menu waits behind it, and no finger on it aims.
    engine::Transform& bar = AddImage(canvas, "Header", {0, 830}, {1080, 260}, nullptr, kPanel, true)->transform();
    level.textLevelPlay = AddText(bar, "textLevelPlay", {-400, 60}, {240, 80}, 56, "1");
    AddText(bar, "LabelLevel", {-400, -10}, {240, 50}, 30, "LEVEL")->color = kMuted;
    AddImage(bar, "ScoreBarBack", {0, 60}, {460, 40}, PlayArt::ScoreTrack(), Color::White());
    engine::Image* fill =
        AddImage(bar, "imageStartShow", {0, 60}, {460, 40}, PlayArt::ScoreFill(), Color::White());
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    level.imageStartShow = fill;
    // The stars stand at the score bar's 10-point mark, its half and its end.
    const float starX[3] = {-200, 0, 230};
    for (int i = 0; i < 3; ++i)
        level.arrImgStars[i] = AddImage(bar, "Star" + std::to_string(i + 1), {starX[i], 60}, {80, 80},
                                        stars.unlit, Color::White());
    level.arrSpriteStars = {stars.lit, stars.unlit};
    level.textScore = AddText(bar, "textScore", {0, -10}, {400, 60}, 44, "0");
    level.imageRescue = AddImage(bar, "imageRescue", {-160, -85}, {60, 60}, nullptr, Color::White());
    PlayArt::AddRescueMark(*level.imageRescue);
    level.textNumberRescue = AddText(bar, "textNumberRescue", {-60, -85}, {160, 60}, 44, "0/0");
    level.imageWeapon = AddImage(bar, "imageWeapon", {100, -85}, {50, 50}, Art::Disc(50), Color::White());
    level.textNumberWeapon = AddText(bar, "textNumberWeapon", {190, -85}, {140, 60}, 44, "0");
    engine::Image* coinIcon =
        AddImage(bar, "imageCoin", {370, 60}, {56, 56}, MenuArt::Coin(), Color::White());
    level.canvasImageCoin = AddCoinBounce(coinIcon->gameObject());
    level.textCoin = AddText(bar, "textCoin", {440, 60}, {120, 60}, 40, "0");
}

void AddStartPanel(engine::Transform& canvas, GameLevel& level, const StarSprites& stars) {
    engine::Transform& card = AddPanel(canvas, "panelLoadScenePlay", level.panelLoadScenePlay, 760);
    level.textLevelMap = AddText(card, "textLevelMap", {0, 280}, {700, 100}, 80, "Level 1");
    for (int i = 0; i < 3; ++i) {
        AddImage(card, "StarBack" + std::to_string(i + 1), {-150.f + 150 * i, 150}, {120, 120}, stars.unlit,
                 Color::White());
        level.arrImageStarsShow[i] = &AddImage(card, "StarShow" + std::to_string(i + 1),
                                               {-150.f + 150 * i, 150}, {120, 120}, stars.lit, Color::White())
                                          ->gameObject();
    }
    AddText(card, "LabelRescue", {0, 30}, {700, 60}, 40, "Rescue")->color = kMuted;
    level.imageRescueMap = AddImage(card, "imageRescueMap", {-70, -60}, {100, 100}, nullptr, Color::White());
    PlayArt::AddRescueMark(*level.imageRescueMap);
    level.textRescueMap = AddText(card, "textRescueMap", {60, -60}, {160, 100}, 72, "0");
    GameLevel* controller = &level;
    AddButton(card, "ButtonPlay", {0, -230}, "PLAY", kGreen,
              [controller] { controller->LoadScenePlay(); });
    // Closing returns to the map under the panel.
    AddButton(card, "ButtonCloseStart", {350, 300}, "X", kGrey,
              [controller] { controller->CancelPanelLoadScenePlay(); }, {100, 100});
}

void AddScreens(GameLevel& level) {
    engine::GameObject* canvas = NewGameObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    NewGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    const auto [lit, unlit] = PlayArt::Stars();
    const StarSprites stars{lit, unlit};
    // The header, the pause menu and the skill bar show with the play view only; the coin counter also over
    // the map.
    engine::RectTransform* play = AddRect(canvas->transform(), "ScreensPlay", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    level.screensPlay = &play->gameObject();
    AddHeader(*play, level, stars);
    AddPauseMenu(*play, level);
    AddSkillBarScreen(*play, level);
    level.imageCoinAll->transform().SetParent(&canvas->transform(), false);
    AddStartPanel(canvas->transform(), level, stars);
    AddEndPanels(canvas->transform(), level, stars.lit, stars.unlit);
    AddGiftAndRatePanels(canvas->transform(), level);
    // Over the panels, between the complete panel's card and the skill bar: a next level that cannot be
    // read leaves the player on that panel, and the message says why.
    level.textLevelError = AddText(canvas->transform(), "textLevelError", {0, -630}, {1040, 120}, 34);
    level.textLevelError->color = Color::Hex(0xEF9A9A);
    AddGuideController(canvas->transform());
}

engine::GameObject* BuildTextAdd(engine::Transform* parent) {
    engine::GameObject* popup = NewGameObject("TextAdd", parent);
    auto* label = NewGameObject("Text", &popup->transform())->AddComponent<engine::TextRenderer>();
    label->characterSize = 0.42f;
    // Wide enough for "+1 Weapon" at full size: a narrower box would shrink it to fit.
    label->boxSize = {Tile::kNewsWidth, 0.6f};
    label->bold = true;
    label->outline = Color::Hex(0x0D1018);
    label->sortingOrder = 20;
    popup->AddComponent<CanvasTextAdd>()->textAddNumber = label;
    return popup;
}

// Gold coins thrown up and falling back.
engine::GameObject* BuildEffCoin(engine::Transform* parent) {
    engine::ParticleSystem* coins = NewPooledBurst(parent, "EffCoin", kGold, 24);
    coins->startLifetime = {1.0f, 1.6f};
    coins->startSpeed = {3, 6};
    coins->startSize = {0.25f, 0.4f};
    coins->spreadAngle = 120;
    coins->gravityModifier = 0.6f;
    return &coins->gameObject();
}

// A quick white-violet flash: the ball now hits harder.
engine::GameObject* BuildEffPower(engine::Transform* parent) {
    engine::ParticleSystem* sparks = NewPooledBurst(parent, "EffPower", Color::Hex(0xE1BEE7), 10);
    sparks->startLifetime = {0.2f, 0.35f};
    sparks->startSpeed = {1.5f, 3};
    sparks->startSize = {0.12f, 0.2f};
    sparks->endSizeMultiplier = 0.2f;
    return &sparks->gameObject();
}

}  // namespace

void RegisterPlayTemplates() {
    engine::Resources::RegisterTemplate(kTemplateTextAdd, BuildTextAdd);
    engine::Resources::RegisterTemplate(kTemplateEffCoin, BuildEffCoin);
    engine::Resources::RegisterTemplate(kTemplateEffPower, BuildEffPower);
    RegisterCoinTemplates();
    RegisterMapTemplates();
}

std::vector<PoolSlot> PlaySlotTable() {
    std::vector<PoolSlot> slots(ObjectPools::SlotCount);
    slots[ObjectPools::SlotTile] = {kTemplateTile, 30};
    slots[ObjectPools::SlotItem] = {kTemplateItem, 5};
    slots[ObjectPools::SlotWeapon] = {PlayerTemplates::kWeapon, 50};
    slots[ObjectPools::SlotTextAdd] = {kTemplateTextAdd, 10};
    slots[ObjectPools::SlotTextAddGrow] = {kTemplateTextAdd, 2};
    slots[ObjectPools::SlotItemRotate0] = {kTemplateItemRotate[0], 1};
    slots[ObjectPools::SlotItemRotate1] = {kTemplateItemRotate[1], 1};
    for (int i = 0; i < 4; ++i) slots[ObjectPools::SlotTileHalf0 + i] = {kTemplateTileHalf[i], 2};
    slots[ObjectPools::SlotLaser] = {PlayerTemplates::kLaser, 2};
    slots[ObjectPools::SlotEffBreakGem] = {kTemplateEffBreakGem, 6};
    slots[ObjectPools::SlotEffBoomb52] = {SkillTemplates::kEffBoomb52, 1};
    slots[ObjectPools::SlotEffCoin] = {kTemplateEffCoin, 1};
    slots[ObjectPools::SlotEffHammer] = {SkillTemplates::kEffBoomb, 1};
    slots[ObjectPools::SlotEffClickSkill] = {kTemplateEffClickSkill, 1};
    slots[ObjectPools::SlotEffPower] = {kTemplateEffPower, 2};
    return slots;
}

void BuildPlayScene(engine::Scene&) {
    auto* moving = AddMainCamera(kBackground)->gameObject().AddComponent<CameraMoving>();

    AddBackGround();  // before the level controller, so it hears the controller's first call
    NewGameObject("ObjectPools")->AddComponent<ObjectPools>(PlaySlotTable());

    engine::GameObject* levelObject = NewGameObject("GameLevel");
    levelObject->AddComponent<engine::AudioSource>();
    auto* level = levelObject->AddComponent<GameLevel>();

    engine::GameObject* view = NewGameObject("ScenePlay");
    level->scenePlay = view;
    AddWalls(view->transform());
    engine::GameObject* play = NewGameObject("Play", &view->transform());
    AddBoard(view->transform(), play->transform());
    AddCharacter(view->transform());
    // The map comes after the screens: its pop-up's switches show the pause menu's pictures.
    AddScreens(*level);
    // Without its map the scene can still play a level asked for; otherwise the player goes to the menu.
    if (!AddMap(*level, *moving)) level->openMenuInstead = !GameLevel::playAtOnce;
}

}  // namespace tarrow
