/*
 * Registers a builder for the world-space map and, when AddMap runs, instantiates it and joins it
 * to the play scene. RegisterMapTemplates has to come before AddMap, which otherwise finds no
 * template and returns false. The builder is given a parent and nothing else, so whatever needs
 * the GameLevel is connected afterwards: the screen canvas with its pop-up, and the gift boxes.
 * GameMap is the hub that the screen buttons call, while a level button goes to the current
 * GameLevel at the moment of the press.
 */
#include "scenes/MapScene.h"

#include "meta/ButtonScene.h"
#include "meta/CameraMoving.h"
#include "meta/GameMap.h"
#include "meta/ImageSettingMap.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/loop/RunCache.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/Art.h"
#include "scenes/GiftScreens.h"
#include "scenes/MapArt.h"
#include "scenes/MapBonusScreens.h"
#include "scenes/Widgets.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarrow {
namespace {

using engine::Color;
using engine::NewGameObject;
using engine::Vector2;
using namespace Widgets;

// The world's units per canvas unit, as everywhere in the game's layouts.
constexpr float kUnit = 0.01f;
// The map's lower edge stands at the lower edge of the camera's view of the play view.
constexpr float kMapBottom = -9.6f;

// The pop-up's resting place on the canvas. The card's hidden position and the two corner points
// are worked out from it, so they follow when it changes.
constexpr Vector2 kPopupCentre{0, 180};
constexpr Vector2 kPopupSize{860, 640};
// The card is 860 wide, so at x = -1200 its right edge is at -770, well past the left edge of a
// 1080-wide canvas at -540.
constexpr float kPopupAway = 1200;  // to the left, off the screen, while hidden
constexpr float kPopupSeconds = 0.2f;

// A button's three stars, built as its second child (after the number), all shown.
engine::GameObject* AddStars(engine::Transform& button, const std::shared_ptr<engine::Sprite>& star) {
    // Runs when a button calls its makeStars, not while the map is being built, so it needs its
    // own construction bracket; BeginConstruction and EndConstruction must stay paired.
    engine::World& world = engine::World::Current();
    world.BeginConstruction();  // woken once placed, as the rest of the map was
    engine::Transform& stars = AddRect(button, "Stars", {0.5f, 0.5f}, {0, -52}, {180, 60})->transform();
    for (int j = 0; j < 3; ++j)
        AddImage(stars, "Star" + std::to_string(j + 1), {(j - 1) * 52.f, 0}, {58, 58}, star, Color::White());
    // The stars were appended as the last child; this moves them to index 1, right behind the
    // number at index 0.
    stars.SetSiblingIndex(1);
    world.EndConstruction();
    return &stars.gameObject();
}

// Index counts from 0 and the object's name from 1, so index 0 becomes "Level1". Every button is
// built with the locked picture and without stars.
void AddButtonScene(engine::Transform& buttons, int index, const std::shared_ptr<engine::Sprite>& locked, const std::shared_ptr<engine::Sprite>& star) {
    engine::Image* image = AddImage(buttons, "Level" + std::to_string(index + 1), MapLayout::ButtonAt(index),
                                    {200, 200}, locked, Color::White(), true);
    engine::Transform& button = image->transform();
    AddText(button, "textLevel", {0, 18}, {180, 90}, 76);  // first child: the number
    auto* scene = image->gameObject().AddComponent<ButtonScene>();
    // The sprite is captured by value, which keeps the shared star picture alive for as long as a
    // button may still ask for stars.
    scene->makeStars = [star](engine::Transform& on) { return AddStars(on, star); };
    image->gameObject().AddComponent<engine::Button>()->onClick.AddListener([scene] {
        // The level is looked up at the press because none is at hand while the template is built;
        // with no GameLevel present the press does nothing.
        if (GameLevel* level = GameLevel::Instance()) level->LoadPanelScenePlay(*scene);
    });
}

// Takes the points from the same ButtonAt that places the buttons, so the painted road passes
// under them.
std::vector<Vector2> Stops() {
    std::vector<Vector2> stops;
    for (int i = 0; i < MapLayout::kLevels; ++i) stops.push_back(MapLayout::ButtonAt(i));
    return stops;
}

// The map's background, the same every time the play view is built: drawn once a run, as drawing it is most
// of the build.
struct MapBackground {
    std::shared_ptr<engine::Sprite> sprite;
};

// The world-space map: background and road, the buttons under "ButtonScenes", the marker over them.
engine::GameObject* BuildMap(engine::Transform* parent) {
    // The map is a view object holding the canvas and the two end points, with GameMap on the view
    // itself, where AddMap looks for it.
    engine::GameObject* view = NewGameObject("SceneMap", parent);
    engine::GameObject* root = NewGameObject<engine::RectTransform>("CanvasMapWorld", &view->transform());
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = kUnit;
    // Puts the canvas's centre half its height above the bottom edge. The height is 300 * 49 + 2 *
    // 560 = 15820 units or 158.2 in the world, so the centre is at -9.6 + 79.1 = 69.5.
    canvas->worldPosition = {0, kMapBottom + MapLayout::kHeight / 2 * kUnit};
    canvas->sortingOrder = -10;  // under every screen canvas
    engine::RectTransform::Of(*root)->SetSizeDelta({MapLayout::kWidth, MapLayout::kHeight});
    const Vector2 size{MapLayout::kWidth, MapLayout::kHeight};
    const auto& background = engine::RunCache::Current().Get<MapBackground>(
        [&] { return MapBackground{MapArt::Background(size, Stops())}; });
    AddImage(root->transform(), "MapBackground", {0, 0}, size, background.sprite, Color::White());

    auto* map = view->AddComponent<GameMap>();
    // The name comes from GameMap's own constant, and the buttons are added in index order, so
    // child i is the button of level i + 1.
    engine::Transform& buttons = AddRect(root->transform(), GameMap::kButtonScenes, {0.5f, 0.5f}, {0, 0}, size)->transform();
    const auto locked = MapArt::ButtonLocked(), star = MapArt::StarSmall();
    for (int i = 0; i < MapLayout::kLevels; ++i) AddButtonScene(buttons, i, locked, star);
    map->arrSpriteButtonPlayOpen = MapArt::ButtonOpen();
    // Each gift box beside the level that earns it, on the road's other side.
    for (const auto& [set, level] : {std::pair{1, 20}, {2, 40}}) {
        // ButtonAt counts from 0, hence level - 1. Level 20 stands at x of about 298, so its box
        // goes to -280; level 40 stands at about -248, so its box goes to 280.
        const Vector2 button = MapLayout::ButtonAt(level - 1);
        AddGiftBox(root->transform(), *map, set, {button.x > 0 ? -280.f : 280.f, button.y});
    }
    // Starts above the first level's button and is added after the buttons, so it is drawn over
    // them.
    map->Character = engine::RectTransform::Of(
        AddImage(root->transform(), "Character", MapLayout::ButtonAt(0) + Vector2{0, GameMap::kMarkerRise},
                 {120, 150}, MapArt::Marker(), Color::White())
            ->gameObject());
    // These hang under the view and not under the canvas, so their positions are in world units: y
    // = -9.6 and y = 148.6, the map's lower and upper edges. AddMap finds them by these names.
    for (const auto& [name, y] : {std::pair{"pointStart", kMapBottom}, {"pointEnd", kMapBottom + MapLayout::kHeight * kUnit}})
        NewGameObject(name, &view->transform())->transform().SetPosition({0, y, 0});
    return view;
}

// The states of the settings pop-up. The clips move the card by an offset from where it was
// placed, off the screen, so an offset of 0 is hidden and kPopupAway is fully shown.
std::shared_ptr<const engine::AnimatorController> PopupController() {
    auto slide = [](const char* name, float from, float to) {
        engine::PartMotion motion{.part = "PopupSetting"};
        motion.offset.keys = {{0, {from, 0, 0}}, {kPopupSeconds, {to, 0, 0}}};
        return engine::AnimationClip{name, kPopupSeconds, {motion}, {}};
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState({"Hidden", {"hidden", 1, {}, {}}, true});
    // Show is left by the hide trigger alone, so the card stays at the end of its slide until
    // then.
    controller->AddState({"Show", slide("show", 0, kPopupAway)});
    controller->AddState({"Hide", slide("hide", kPopupAway, 0)});
    controller->AddTransition({"Hidden", "Show", "TriggerShowSetting"});
    // Lets the pop-up be opened again while it is still sliding out; the show clip then starts
    // from offset 0.
    controller->AddTransition({"Hide", "Show", "TriggerShowSetting"});
    controller->AddTransition({"Show", "Hide", "TriggerHideSetting"});
    controller->AddTransition({"Hide", "Hidden", ""});
    return controller;
}

engine::Image* AddSwitch(engine::Transform& card, const std::string& name, float x, const std::string& caption,
                         const std::shared_ptr<engine::Sprite>& picture, std::function<void()> onClick) {
    engine::Image* image = AddImage(card, name, {x, 110}, {130, 130}, picture, Color::White(), true);
    image->gameObject().AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    AddText(card, name + "Caption", {x, 10}, {240, 44}, 30, caption)->color = kMuted;
    return image;
}

// The settings pop-up: the three switches shared with the pause menu, then the menu, share and leaderboard.
void AddSettingPopup(engine::Transform& canvas, GameMap& map, GameLevel& level) {
    // The full-screen root stays in place and carries the animator; its child "PopupSetting" is
    // the part that slides, and its name must match the clips.
    engine::RectTransform* root = AddRect(canvas, "ImageSettingMap", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    auto* animator = root->gameObject().AddComponent<engine::Animator>();
    animator->controller = PopupController();
    // Unscaled time keeps the pop-up sliding when the game's time scale is zero.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    root->gameObject().AddComponent<ImageSettingMap>();
    engine::Transform& card =
        AddImage(*root, "PopupSetting", kPopupCentre - Vector2{kPopupAway, 0}, kPopupSize,
                 Art::RoundedRect(static_cast<int>(kPopupSize.x), static_cast<int>(kPopupSize.y), 48), kPanel, true)
            ->transform();
    AddText(card, "TitleSetting", {0, 250}, {700, 80}, 56, "SETTINGS");
    GameMap* m = &map;
    // One image is stored in both GameMap and GameLevel, so either of them can change the switch's
    // picture. The first sprite of the level's music, sound and vibrate lists is read here, so
    // those lists must be filled before AddMap is called.
    map.buttonMusicMap = level.buttonMusicMap =
        AddSwitch(card, "ButtonMusicMap", -260, "MUSIC", level.spriteButtonMusic[0], [m] { m->ClickButtonMusic(); });
    map.buttonSoundMap = level.buttonSoundMap =
        AddSwitch(card, "ButtonSoundMap", 0, "SOUND", level.spriteButtonSound[0], [m] { m->ClickButtonSound(); });
    map.buttonVibrateMap = level.buttonVibrateMap = AddSwitch(card, "ButtonVibrateMap", 260, "VIBRATE",
                                                              level.spriteButtonVibrate[0], [m] { m->ClickButtonVibrate(); });
    AddButton(card, "ButtonBackMenu", {-260, -180}, "MENU", kBlue, [m] { m->ClickButtonBackMenu(); }, {230, 110});
    AddButton(card, "ButtonShare", {0, -180}, "SHARE", kGreen, [m] { m->ClickBttnShare(); }, {230, 110});
    AddButton(card, "ButtonLeaderboard", {260, -180}, "TOP", kGold, [m] { m->ClickBttnLeadboard(); }, {230, 110});
    // The lower left and upper right corners of the card at rest: (0, 180) minus and plus (430,
    // 320) gives (-430, -140) and (430, 500). They hang under the root and not the card, so they
    // do not slide with it.
    const Vector2 half = kPopupSize / 2;
    map.pointStartClickSetting = &AddRect(*root, "pointStartClickSetting", {0.5f, 0.5f}, kPopupCentre - half, {1, 1})->transform();
    map.pointEndClickSetting = &AddRect(*root, "pointEndClickSetting", {0.5f, 0.5f}, kPopupCentre + half, {1, 1})->transform();
}

// The screen controls over the map: the settings button, its pop-up, the free-coins button and the wheel.
engine::GameObject* AddMapScreen(GameMap& map, GameLevel& level) {
    // A screen canvas of its own, since the map's canvas lies in the world and moves through the
    // camera's view. Order -5 places it over the map's -10.
    engine::GameObject* canvas = NewGameObject<engine::RectTransform>("CanvasMap");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = -5;  // under the play view's screens and panels
    engine::Image* setting =
        AddImage(canvas->transform(), "ButtonSetting", {-440, 880}, {120, 120}, MapArt::Gear(), Color::White(), true);
    GameMap* m = &map;
    setting->gameObject().AddComponent<engine::Button>()->onClick.AddListener([m] { m->SettingGame(); });
    map.buttonSetting = engine::RectTransform::Of(setting->gameObject());
    AddSettingPopup(canvas->transform(), map, level);
    AddFreeCoinsButton(canvas->transform(), map);
    AddDailyWheel(canvas->transform(), map);  // over everything else of the map
    return canvas;
}

}  // namespace

// The first button is at x = 0 and kMargin above the lower edge, y = -7910 + 560 = -7350; the
// last, index 49, is at y = 7350, the same margin below the top. The sideways swing stays within
// 300 and repeats about every 8.4 buttons. The index is expected to lie between 0 and kLevels - 1.
engine::Vector2 MapLayout::ButtonAt(int index) {
    // A road winding from side to side as it climbs.
    return {300 * std::sin(index * 0.75f), -kHeight / 2 + kMargin + kStep * index};
}

void RegisterMapTemplates() {
    engine::Resources::RegisterTemplate(kTemplateMap, BuildMap);
}

bool AddMap(GameLevel& level, CameraMoving& camera) {
    engine::Ref<engine::GameObject> view = engine::Resources::Instantiate(kTemplateMap);
    // One null check covers both failures, no view at all and a view without a GameMap. Level and
    // camera are left untouched then, so the caller can go on to the menu.
    GameMap* map = view ? view->GetComponent<GameMap>() : nullptr;
    if (!map) {
        engine::Log::Error(std::string("The level map \"") + kTemplateMap + "\" cannot be loaded; the menu opens instead.");
        return false;
    }
    level.sceneMap = view;
    camera.pointStart = view->transform().Find("pointStart");
    camera.pointEnd = view->transform().Find("pointEnd");
    level.objectMap = AddMapScreen(*map, level);
    // The boxes were built with the map, before a level was known, and get theirs here.
    WireGiftBoxes(*map, level);
    return true;
}

}  // namespace tarrow
