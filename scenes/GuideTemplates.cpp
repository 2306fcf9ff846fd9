#include "scenes/GuideTemplates.h"

#include "core/PlayField.h"
#include "core/SpriteLibrary.h"
#include "level_play/GuideController.h"
#include "level_play/GuideStart.h"
#include "level_play/PanelGuide.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "scenes/Art.h"
#include "scenes/GuideArt.h"
#include "scenes/Tweens.h"
#include "scenes/Widgets.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace tarrow {
namespace {

using engine::Color;
using engine::PartMotion;
using engine::Vector2;
using engine::Vector3;
using namespace Widgets;
using Tweens::Uniform;

constexpr engine::Vector2 kScreen{1080, 1920};
constexpr float kCardWidth = 900, kCardHeight = 1360;

// Guides are UI: drawn only under a canvas, so a copy needs a parent. Null: the template cannot be made.
engine::Transform* UiParent(engine::Transform* parent) {
    if (!parent) engine::Log::Error("a guide template needs a parent under the play view's canvas");
    return parent;
}

void Dismiss(void (GuideController::*action)()) {
    if (GuideController* guides = GuideController::Instance()) (guides->*action)();
}

// The level 1 hand's loop, in the screen's pixels: it presses above the gun, drags up and to the left while
// the dotted aim follows it, and lifts, and a ball flies off along the aim.
constexpr Vector2 kGun{0, PlayField::kGunY * 100};
constexpr Vector2 kPress{0, -400}, kDragEnd{-230, -320};
constexpr Vector2 kFingertip{-8, -112};  // from the hand picture's centre
constexpr float kTouch = 0.3f, kDragStart = 0.4f, kDragStop = 1.3f, kLift = 1.5f, kLoop = 2.6f;
constexpr int kAimDots = 7;

// Degrees from straight up of the aim from the gun to `finger`, positive to the left, as the barrel turns.
float AimAngle(Vector2 finger) {
    return std::atan2(kGun.x - finger.x, finger.y - kGun.y) * engine::Mathf::Rad2Deg;
}

Vector3 At(Vector2 p) {
    return {p.x, p.y, 0};
}

std::shared_ptr<const engine::SkeletonData> HandLoop() {
    // The hand's offset is from where it rests, with its fingertip on the press point.
    PartMotion hand{.part = "Hand",
                    .scale = {{{0, Uniform(1.15f)},
                               {kTouch, Uniform(0.92f)},
                               {kLift, Uniform(0.92f)},
                               {kLift + 0.2f, Uniform(1.1f)}}},
                    .alpha = {{{0, 0}, {0.2f, 1}, {kLift + 0.1f, 1}, {kLift + 0.4f, 0}}}};
    PartMotion aim{.part = "Aim"};
    constexpr int kSteps = 4;  // the aim turns with the finger, not at an even rate
    hand.offset.keys.push_back({0, {}});
    for (int k = 0; k <= kSteps; ++k) {
        const float f = static_cast<float>(k) / kSteps, t = kDragStart + (kDragStop - kDragStart) * f;
        const Vector2 finger = kPress + (kDragEnd - kPress) * f;
        hand.offset.keys.push_back({t, At(finger - kPress)});
        aim.angle.keys.push_back({t, AimAngle(finger)});
    }
    hand.offset.keys.push_back({kLift, At(kDragEnd - kPress)});
    hand.offset.keys.push_back({kLift + 0.3f, At(kDragEnd - kPress + Vector2{0, 60})});
    const PartMotion dots{.part = "Aim/Dots",
                          .scale = {{{0, Uniform(0)},
                                     {kTouch, Uniform(0)},
                                     {kTouch + 0.05f, Uniform(1)},
                                     {kLift, Uniform(1)},
                                     {kLift + 0.05f, Uniform(0)}}}};
    const PartMotion ball{.part = "Aim/Ball",
                          .offset = {{{kLift, {}}, {kLift + 0.5f, {0, 1100, 0}}}},
                          .scale = {{{0, Uniform(0)},
                                     {kLift, Uniform(0)},
                                     {kLift + 0.02f, Uniform(1)},
                                     {kLift + 0.5f, Uniform(1)},
                                     {kLift + 0.52f, Uniform(0)}}}};
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddAnimation(
        {.name = "HandLoop", .duration = kLoop, .motions = {hand, aim, dots, ball}, .events = {}});
    return data;
}

// The hand and the aim it draws. None of it takes a touch: a touch on the hand starts play as anywhere else.
void AddHand(engine::Image& screen) {
    engine::Transform& aim = *AddRect(screen.transform(), "Aim", {0.5f, 0.5f}, kGun, {0, 0});
    engine::Transform& dots = *AddRect(aim, "Dots", {0.5f, 0.5f}, {0, 0}, {0, 0});
    const std::shared_ptr<engine::Sprite> dot = Art::Disc(24);
    for (int i = 0; i < kAimDots; ++i)
        AddImage(dots, "Dot", {0, 110.f + 75 * i}, {22, 22}, dot, Color(1, 1, 1, 0.85f));
    AddImage(aim, "Ball", {0, 0}, {30, 30}, Art::Disc(30), Color::Hex(0xFFD23F));
    engine::Image* hand = AddImage(screen.transform(), "Hand", kPress - kFingertip, {180, 240},
                                   GuideArt::Finger(), Color::White());
    auto* skeleton = screen.gameObject().AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(HandLoop());
    skeleton->BindColor("Hand", Tweens::ColorOf(*hand));
    skeleton->state().SetAnimation(0, "HandLoop", true);
}

// Level 1: the whole screen waits for a touch, while a hand shows how to aim and fire.
engine::GameObject* BuildGuideStart(engine::Transform* parent) {
    if (!UiParent(parent)) return nullptr;
    engine::Image* screen =
        AddImage(*parent, "PanelGuideStart", {0, 0}, kScreen, nullptr, Color::Hex(0x000000, 0.35f), true);
    screen->gameObject().AddComponent<GuideStart>();
    AddText(screen->transform(), "TextTouchToStart", {0, 100}, {1000, 120}, 84, "Touch to start")->color =
        kGold;
    AddText(screen->transform(), "TextAimFire", {0, 10}, {1000, 70}, 44, "Drag to aim, let go to fire");
    AddHand(*screen);
    return &screen->gameObject();
}

// A card over a dimmed screen that takes every touch: a title, the object's picture, its description and
// its guide picture. The PanelGuide on the root is left to be filled by Init.
PanelGuide* BuildCard(engine::Transform* parent, const std::string& name, const std::string& title) {
    engine::Image* backdrop =
        AddImage(*parent, name, {0, 0}, kScreen, nullptr, Color::Hex(0x000000, 0.6f), true);
    engine::Transform& card = AddImage(backdrop->transform(), "Card", {0, 0}, {kCardWidth, kCardHeight},
                                       Art::RoundedRect(int(kCardWidth), int(kCardHeight), 48), kPanel)
                                  ->transform();
    AddText(card, "Title", {0, 590}, {820, 100}, 64, title)->color = kGold;
    auto* panel = backdrop->gameObject().AddComponent<PanelGuide>();
    panel->imageObject = AddImage(card, "imageObject", {0, 410}, {200, 200}, nullptr, Color::White());
    panel->imageObject->preserveAspect = true;
    panel->textDescription = AddText(card, "textDescription", {0, 190}, {800, 230}, 44);
    panel->imageGuide = AddImage(card, "imageGuide", {0, -140}, {720, 432}, nullptr, Color::White());
    panel->imageGuide->preserveAspect = true;
    return panel;
}

engine::Button* AddCardButton(PanelGuide& panel, const std::string& name, float x, const std::string& label,
                              Color color, std::function<void()> onClick) {
    engine::Transform& card = *panel.transform().Find("Card");
    return AddButton(card, name, {x, -540}, label, color, std::move(onClick))->GetComponent<engine::Button>();
}

// A skill or a special block. OK records that the guide was taken in (on the levels that keep count) and
// starts play; SKIP starts play too, and may bring a reminder a second later.
engine::GameObject* BuildPanelGuide(engine::Transform* parent) {
    if (!UiParent(parent)) return nullptr;
    PanelGuide* panel = BuildCard(parent, "PanelGuide", "Something new!");
    panel->gameObject().tag = "Guide";
    panel->buttonOk = AddCardButton(*panel, kButtonOkGuide, 170, "OK", kGreen,
                                    [] { Dismiss(&GuideController::OnClickButtonSwitch); });
    AddCardButton(*panel, "ButtonSkipGuide", -170, "SKIP", kGrey, [] {
        Dismiss(&GuideController::OnClickButtonCancel);
        Dismiss(&GuideController::OnClickButtonOK);
    });
    return &panel->gameObject();
}

// A reminder of the skill of an earlier guide that was skipped; it fills itself, so it carries no tag.
engine::GameObject* BuildReminder(engine::Transform* parent, const std::string& name, int skill) {
    if (!UiParent(parent)) return nullptr;
    PanelGuide* panel = BuildCard(parent, name, "Remember this skill?");
    panel->buttonOk = AddCardButton(*panel, kButtonOkGuide, 0, "OK", kGreen, [panel] { panel->OnClickButton(); });
    panel->Init(StyleGuide::ItemSupport, skill);
    return &panel->gameObject();
}

}  // namespace

void RegisterGuideTemplates() {
    for (const std::string& name : GuideArt::Names())
        SpriteLibrary::RegisterPainted(name, [name] { return GuideArt::Picture(name); });
    engine::Resources::RegisterTemplate("Guide/PanelGuideStart", BuildGuideStart);
    engine::Resources::RegisterTemplate("Guide/PanelGuide", BuildPanelGuide);
    // The skills of the guides of levels 5, 10 and 15.
    const struct {
        const char* name;
        int skill;
    } reminders[] = {{"PanelGuide_Boom2", 0}, {"PanelGuide_Set2", 5}, {"PanelGuide_DaMau2", 6}};
    for (const auto& [name, skill] : reminders)
        engine::Resources::RegisterTemplate(std::string("Guide/") + name,
                                            [name = std::string(name), skill = skill](engine::Transform* parent) {
                                                return BuildReminder(parent, name, skill);
                                            });
}

void AddGuideController(engine::Transform& canvas) {
    AddRect(canvas, "GuideController", {0.5f, 0.5f}, {0, 0}, kScreen)->gameObject().AddComponent<GuideController>();
}

}  // namespace tarrow
