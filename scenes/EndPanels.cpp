#include "scenes/EndPanels.h"

#include "core/LevelController.h"
#include "core/ShowAudioAnimation.h"
#include "level_play/GameLevel.h"
#include "level_play/PanelGameComplete.h"
#include "level_play/PanelGameOver.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/loop/RunCache.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "scenes/Art.h"
#include "scenes/PlayArt.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/Tweens.h"
#include "scenes/Widgets.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tarrow {
namespace {

using engine::Color;
using engine::PartMotion;
using engine::Vector3;
using namespace Widgets;
using Tweens::ColorOf;
using Tweens::Uniform;

constexpr const char* kShowComplete = "ShowButtonComplete";
constexpr const char* kEndComplete = "EndButtonComplete";
constexpr const char* kShowOver = "ShowButtonOver";
constexpr float kCompleteCard = 1080, kOverCard = 860;
constexpr float kFirstStar = 0.45f, kStarGap = 0.3f;  // the stars pop in one by one after the title
constexpr float kScoreCount = 1.2f;                   // the score counts up in about a second, then the end
constexpr float kOverShow = 0.55f;

// The card grows into place.
PartMotion CardPop() {
    return {.part = "Card", .scale = {{{0, Uniform(0.8f)}, {0.18f, Uniform(1.04f)}, {0.28f, Uniform(1)}}}};
}

// The title falls in from above, fading in.
PartMotion TitleDrop() {
    return {.part = "Card/Title",
            .offset = {{{0, {0, 240, 0}}, {0.3f, {0, -12, 0}}, {0.4f, {0, 0, 0}}}},
            .alpha = {{{0, 0}, {0.25f, 1}}}};
}

PartMotion FadeIn(const std::string& part, float at) {
    return {.part = part, .alpha = {{{0, 0}, {at, 0}, {at + 0.25f, 1}}}};
}

// Held at `from` times its size until `at`, then it overshoots and settles at full size.
PartMotion PopIn(const std::string& part, float at, float from) {
    return {.part = part,
            .scale = {{{0, Uniform(from)},
                       {at, Uniform(from)},
                       {at + 0.14f, Uniform(1.3f)},
                       {at + 0.26f, Uniform(1)}}}};
}

// Confetti thrown up from above the title as it lands, falling and spinning, shrinking away before the end.
constexpr int kConfetti = 28;
constexpr float kConfettiStart = 0.35f, kConfettiLife = 1.6f, kConfettiGravity = 1800;  // UI pixels a second²

std::string ConfettiPart(int index) {
    return "Confetti/Piece" + std::to_string(index + 1);
}

// A fraction from 0 to 1 that looks random for piece `index` and `seed` yet is the same every showing, so
// the game's own random draws stay untouched.
float Scatter(int index, float seed) {
    const float v = std::sin(static_cast<float>(index) * 12.9898f + seed * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

PartMotion ConfettiFlight(int index) {
    // Thrown up within 60 degrees of straight up, some faster than others.
    const float heading = engine::Mathf::PI * (0.5f + (Scatter(index, 1) - 0.5f) * 0.67f);
    const float speed = 600 + 700 * Scatter(index, 2);
    const float vx = std::cos(heading) * speed, vy = std::sin(heading) * speed;
    const float spin = (index % 2 ? 1 : -1) * (360 + 540 * Scatter(index, 3));
    PartMotion motion{.part = ConfettiPart(index)};
    constexpr int kKeys = 8;
    for (int k = 0; k <= kKeys; ++k) {
        const float t = kConfettiLife * static_cast<float>(k) / kKeys;
        motion.offset.keys.push_back(
            {kConfettiStart + t, {vx * t, vy * t - kConfettiGravity * t * t / 2, 0}});
        motion.angle.keys.push_back({kConfettiStart + t, spin * t});
    }
    const float end = kConfettiStart + kConfettiLife;
    motion.scale = {{{0, Uniform(0)},
                     {kConfettiStart, Uniform(0)},
                     {kConfettiStart + 0.05f, Uniform(1)},
                     {end - 0.4f, Uniform(1)},
                     {end, Uniform(0)}}};
    return motion;
}

// The pieces, hidden at rest, over the card.
void AddConfetti(engine::Transform& panel) {
    const Color colours[] = {kGold, Color::Hex(0xF06292), Color::Hex(0x4FC3F7), Color::Hex(0x81C784),
                             Color::Hex(0xFFFFFF)};
    engine::Transform& confetti = *AddRect(panel, "Confetti", {0.5f, 0.5f}, {0, 480}, {0, 0});
    const std::shared_ptr<engine::Sprite> piece = Art::RoundedRect(18, 30, 5);
    for (int i = 0; i < kConfetti; ++i)
        AddImage(confetti, "Piece" + std::to_string(i + 1), {0, 0}, {18, 30}, piece, colours[i % 5])
            ->transform()
            .SetLocalScale(Uniform(0));
}

std::string StarPart(int index) {
    return "Card/StarLit" + std::to_string(index + 1);
}

// The animation for `stars` stars: title, level, the stars one by one, then the buttons and the count.
engine::AnimationClip CompleteClip(int stars) {
    const float show = kFirstStar + kStarGap * static_cast<float>(stars) + 0.1f;
    std::vector<PartMotion> motions{CardPop(), TitleDrop(), FadeIn("Card/textLevel", 0.2f)};
    for (int i = 0; i < stars; ++i) motions.push_back(PopIn(StarPart(i), kFirstStar + kStarGap * i, 0));
    motions.push_back(PopIn("Card/Result", show, 0));
    motions.push_back(PopIn("Card/bttnComplete", show, 0.6f));
    for (int i = 0; i < kConfetti; ++i) motions.push_back(ConfettiFlight(i));
    return {.name = "Complete" + std::to_string(stars),
            .duration = show + kScoreCount,
            .motions = std::move(motions),
            .events = {{show, kShowComplete},
                       {show, ShowAudioAnimation::kShowAudio},
                       {show + kScoreCount, kEndComplete}}};
}

std::shared_ptr<const engine::SkeletonData> MakeCompleteSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    for (int stars = 1; stars <= 3; ++stars) data->AddAnimation(CompleteClip(stars));
    return data;
}

// The title drops and shakes its head; the reason fades in; the buttons and the gun pop up.
std::shared_ptr<const engine::SkeletonData> MakeOverSkeleton() {
    PartMotion title = TitleDrop();
    title.angle = {{{0.4f, 0}, {0.46f, -6}, {0.52f, 6}, {0.58f, -3}, {0.64f, 0}}};
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddAnimation({.name = "Over",
                        .duration = kOverShow + 0.3f,
                        .motions = {CardPop(), title, FadeIn("Card/Reason", 0.3f),
                                    PopIn("Card/bttnGameOver", kOverShow, 0.6f)},
                        .events = {{kOverShow, kShowOver}, {kOverShow, ShowAudioAnimation::kShowAudio}}});
    return data;
}

engine::SkeletonAnimation* AddSkeleton(engine::GameObject& panel,
                                       std::shared_ptr<const engine::SkeletonData> data) {
    auto* skeleton = panel.AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(std::move(data));
    return skeleton;
}

// A group of controls shown and popped as one, placed on the card.
engine::Transform& AddGroup(engine::Transform& card, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size) {
    return *AddRect(card, name, {0.5f, 0.5f}, position, size);
}

void AddCompletePanel(engine::Transform& canvas, GameLevel& level,
                      const std::shared_ptr<engine::Sprite>& starLit,
                      const std::shared_ptr<engine::Sprite>& starUnlit) {
    GameLevel* c = &level;
    engine::Transform& card = AddPanel(canvas, "panelGameComplete", level.panelGameComplete, kCompleteCard);
    engine::Text* title = AddText(card, "Title", {0, 420}, {800, 110}, 84, "Complete!");
    title->color = kGold;
    engine::Text* levelText = AddText(card, "textLevel", {0, 320}, {600, 64}, 44, "LEVEL 1");
    levelText->color = kMuted;
    // The middle star stands higher and larger, as on a podium.
    const float starX[3] = {-210, 0, 210}, starY[3] = {160, 190, 160}, starSize[3] = {170, 210, 170};
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 at{starX[i], starY[i]}, size{starSize[i], starSize[i]};
        AddImage(card, "StarBack" + std::to_string(i + 1), at, size, starUnlit, Color::White());
        AddImage(card, "StarLit" + std::to_string(i + 1), at, size, starLit, Color::White())
            ->transform()
            .SetLocalScale(Uniform(0));  // popped in by the animation
    }
    auto* panel = level.panelGameComplete->AddComponent<PanelGameComplete>();
    panel->textLevel = levelText;
    // The rescue count and the score, filled by the show event.
    engine::Transform& result = AddGroup(card, "Result", {0, -70}, {860, 300});
    result.SetLocalScale(Uniform(0));  // popped in by the animation, so the panel's first frame shows none
    panel->imageRescue = AddImage(result, "imageRescue", {-90, 80}, {100, 100}, nullptr, Color::White());
    PlayArt::AddRescueMark(*panel->imageRescue);
    panel->textRescue = AddText(result, "textRescue", {70, 80}, {240, 100}, 64, "0/0");
    AddText(result, "LabelScore", {0, -20}, {600, 50}, 36, "SCORE")->color = kMuted;
    level.textScoreComplete = AddText(result, "textScoreComplete", {0, -90}, {700, 110}, 88, "0");

    engine::Transform& buttons = AddGroup(card, "bttnComplete", {0, -380}, {860, 280});
    AddButton(buttons, "ButtonNext", {0, 70}, "NEXT", kGreen, [c] { c->ContinueLevel(); }, {380, 120});
    AddButton(buttons, "ButtonReplay", {-170, -75}, "REPLAY", kBlue, [c] { c->ResetLevel_LoadGame(); });
    AddButton(buttons, "ButtonBackMap", {170, -75}, "MAP", kGrey, [c] { c->BackMap(); });
    buttons.gameObject().SetActive(false);
    panel->bttnComplete = &buttons.gameObject();

    AddConfetti(level.panelGameComplete->transform());

    panel->arrAnim_sao = {"Complete1", "Complete2", "Complete3"};
    panel->eventShowButtonComplete = kShowComplete;
    panel->eventEndButtonComplete = kEndComplete;
    engine::SkeletonAnimation* skeleton = AddSkeleton(*level.panelGameComplete, engine::MadeOnceARun<MakeCompleteSkeleton>());
    skeleton->BindColor("Card/Title", ColorOf(*title));
    skeleton->BindColor("Card/textLevel", ColorOf(*levelText));
}

std::string SetName(int set) {
    const LevelController* controller = LevelController::Instance();
    if (!controller || set >= static_cast<int>(controller->data.listParamPlay.size())) return {};
    return controller->data.listParamPlay[set].name;
}

// The gun of gun/ball set `set` in its colours, with the set's name under it; hidden until chosen.
void AddSetPicture(engine::Transform& pictures, int set) {
    const Color body = Color::Hex(PlayerTemplates::kGunColours[set]);
    engine::Transform& picture =
        *AddRect(pictures, "Set" + std::to_string(set), {0.5f, 0.5f}, {0, 0}, {400, 360});
    // The play view's gun, larger; its turret sits at the picture's centre.
    AddImage(picture, "Gun", {0, 10}, {198, 360}, PlayArt::Gun(body), Color::White());
    AddText(picture, "Name", {0, -130}, {400, 60}, 44, SetName(set))->color = kMuted;
    picture.gameObject().SetActive(false);
}

void AddOverPanel(engine::Transform& canvas, GameLevel& level) {
    GameLevel* c = &level;
    engine::Transform& card = AddPanel(canvas, "panelGameOver", level.panelGameOver, kOverCard);
    engine::Text* title = AddText(card, "Title", {0, 320}, {760, 110}, 80, "Level failed");
    title->color = Color::Hex(0xEF5350);
    // The one way a level is lost: a tile crossed the red line over the gun. Said first, before the set.
    engine::Text* reason = AddText(card, "Reason", {0, 240}, {780, 64}, 44, "The tiles reached the red line");

    // The first child holds the set pictures, by set number, as the panel expects.
    engine::Transform& buttons = AddGroup(card, "bttnGameOver", {0, -90}, {860, 560});
    engine::Transform& pictures = AddGroup(buttons, "SetPictures", {0, 100}, {400, 360});
    for (int set = 0; set < static_cast<int>(PlayerTemplates::kGunColours.size()); ++set)
        AddSetPicture(pictures, set);
    AddButton(buttons, "ButtonReplayGameOver", {-170, -190}, "REPLAY", kBlue,
              [c] { c->ResetLevel_LoadGame(); });
    AddButton(buttons, "ButtonBackMapGameOver", {170, -190}, "MAP", kGrey, [c] { c->BackMap(); });
    buttons.gameObject().SetActive(false);

    auto* panel = level.panelGameOver->AddComponent<PanelGameOver>();
    panel->bttnGameOver = &buttons.gameObject();
    panel->Anim = "Over";
    panel->eventShowButtonOver = kShowOver;
    engine::SkeletonAnimation* skeleton = AddSkeleton(*level.panelGameOver, engine::MadeOnceARun<MakeOverSkeleton>());
    skeleton->BindColor("Card/Title", ColorOf(*title));
    skeleton->BindColor("Card/Reason", ColorOf(*reason));
}

void AddLastLevelPanel(engine::Transform& canvas, GameLevel& level) {
    GameLevel* c = &level;
    engine::Transform& last = AddPanel(canvas, "panelToBeContinueGame", level.panelToBeContinueGame, 480);
    AddText(last, "Title", {0, 140}, {760, 110}, 72, "To be continued");
    AddText(last, "textComingSoon", {0, 40}, {760, 80}, 40, "More levels are coming soon!")->color = kMuted;
    AddButton(last, "ButtonCloseToBeContinue", {0, -130}, "OK", kGreen,
              [c] { c->CancelPanelToBeContinue(); });
}

}  // namespace

void AddEndPanels(engine::Transform& canvas, GameLevel& level, const std::shared_ptr<engine::Sprite>& starLit,
                  const std::shared_ptr<engine::Sprite>& starUnlit) {
    AddCompletePanel(canvas, level, starLit, starUnlit);
    AddOverPanel(canvas, level);
    AddLastLevelPanel(canvas, level);
}

}  // namespace tarrow
