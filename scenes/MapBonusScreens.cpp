/*
 * Builds the daily wheel's panel and the free-coins button as widget trees on the map's canvas and
 * leaves a pointer to each in GameMap. The wheel's parts are handed to one ReceiveDailyBonuses
 * component: the spin button calls its Reward, and the result clip, once the animator is switched
 * on, raises an event that calls its EventDailyBonus. Names tie the pieces together, since clips
 * find the parts they move by object name and the event finds its handler by event name. The
 * wheel's panel ends up inactive, the free-coins button active.
 */
#include "scenes/MapBonusScreens.h"

#include "ads/ButtonRewardVideo.h"
#include "meta/ReceiveDailyBonuses.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "scenes/Art.h"
#include "scenes/MapArt.h"
#include "scenes/Tweens.h"
#include "scenes/Widgets.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {
namespace {

using engine::Color;
using engine::PartMotion;
using engine::Vector2;
using namespace Widgets;
using Tweens::Uniform;

constexpr Vector2 kWheelCentre{0, 60};
constexpr float kWheelSize = 820;
// How long the result stays before it is collected.
constexpr float kResultSeconds = 2.5f;

// The coins of each wedge as the wheel's sector table has them, from the one at the top going clockwise,
// each wedge's colour telling its worth.
std::vector<int> WedgeCoins() {
    // SectorOf is asked by angle, at 0, 60, 120 and on to 300 degrees, so the numbers painted on
    // the wheel follow the sector table and need no second list here.
    std::vector<int> coins;
    for (int i = 0; i < 6; ++i) coins.push_back(ReceiveDailyBonuses::SectorOf(60.f * i).coins);
    return coins;
}

// Worths other than 1, 5 and 10 share the purple of the default case, so a new worth in the table
// still gets a colour, though not one of its own.
Color WorthColour(int coins) {
    switch (coins) {
        case 1: return Color::Hex(0x1E88E5);
        case 5: return Color::Hex(0x43A047);
        case 10: return Color::Hex(0xFB8C00);
        default: return Color::Hex(0x8E24AA);
    }
}

// The wheel and its numbers, which turn with it; the pointer stays over the top.
engine::Transform& AddWheel(engine::Transform& panel) {
    // Colours and numbers are both made in this vector's order, so entry i of each describes the
    // same wedge.
    const std::vector<int> coins = WedgeCoins();
    std::vector<Color> colours;
    for (int c : coins) colours.push_back(WorthColour(c));
    engine::Image* wheel = AddImage(panel, "imageRotation", kWheelCentre, {kWheelSize, kWheelSize},
                                    MapArt::Wheel(static_cast<int>(kWheelSize), colours), Color::White());
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // Sine gives x and cosine gives y, which puts wedge 0 straight up and the rest clockwise
        // from it. The reach is 820 * 0.3 = 246, so wedge 1, at 60 degrees, has its number at
        // about (213, 123) from the wheel's centre.
        const float degrees = 60.f * static_cast<float>(i), at = degrees * engine::Mathf::Deg2Rad;
        const float reach = kWheelSize * 0.3f;
        AddText(wheel->transform(), "Wedge" + std::to_string(i), {reach * std::sin(at), reach * std::cos(at)},
                {200, 110}, 96, std::to_string(coins[i]));
    }
    // A child of the panel and not of the wheel, so it keeps still while the wheel turns. It
    // stands 430 above the wheel's centre, at y = 490 on the panel.
    AddImage(panel, "WheelPointer", kWheelCentre + Vector2{0, kWheelSize / 2 + 20}, {120, 150},
             MapArt::WheelPointer(), Color::White());
    return wheel->transform();
}

// The result: the card pops in and, once it has been seen, the reward is collected.
std::shared_ptr<const engine::AnimatorController> ResultController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The path starts below the object that carries the animator and must match the names
    // AddResult gives. The card grows from 0.3 to a slight overshoot of 1.08 at 0.2 s and settles
    // at full size at 0.3 s.
    const PartMotion pop{.part = "panelDailyBonuses/Card",
                         .scale = {{{0, Uniform(0.3f)}, {0.2f, Uniform(1.08f)}, {0.3f, Uniform(1)}}}};
    // The event sits at the very end of the clip, so changing kResultSeconds moves the card's stay
    // and the collecting together.
    controller->AddState({"Result",
                          {.name = "Result",
                           .duration = kResultSeconds,
                           .motions = {pop},
                           .events = {{kResultSeconds, ReceiveDailyBonuses::kEventDailyBonus}}}});
    // No transition leads out of this state, so a finished result rests here.
    controller->AddState({"Collected", {.name = "Collected", .duration = 1, .motions = {}, .events = {}}, true});
    controller->AddTransition({"Result", "Collected", ""});
    return controller;
}

// The result's root, panelDailyBonuses, is a child of the wheel's panel, which is spelled
// panleDailyBonuses; the two names differ in the order of two letters and stand for different
// objects.
void AddResult(engine::Transform& panel, ReceiveDailyBonuses& wheel) {
    engine::RectTransform* result = AddRect(panel, "panelDailyBonuses", {0.5f, 0.5f}, kWheelCentre, {1080, 1920});
    engine::Transform& card =
        AddImage(*result, "Card", {0, 0}, {760, 440}, Art::RoundedRect(760, 440, 48), kPanel, true)->transform();
    AddText(card, "TitleResult", {0, 130}, {700, 80}, 56, "YOU WIN");
    AddImage(card, "CoinResult", {-200, -40}, {120, 120}, Art::Disc(120), kGold);
    wheel.textNumber = AddText(card, "textNumber", {60, -40}, {460, 140}, 96);
    wheel.textNumber->color = kGold;
    wheel.panelDailyBonuses = &result->gameObject();
    result->gameObject().SetActive(false);
}

}  // namespace

void AddDailyWheel(engine::Transform& canvas, GameMap& map) {
    engine::Image* panel =
        AddImage(canvas, "panleDailyBonuses", {0, 0}, {1080, 1920}, nullptr, Color::Hex(0x000000, 0.7f), true);
    engine::GameObject& object = panel->gameObject();
    AddText(panel->transform(), "TitleDaily", {0, 760}, {900, 120}, 84, "DAILY BONUS")->color = kGold;
    engine::Transform& picture = AddWheel(panel->transform());
    auto* animator = object.AddComponent<engine::Animator>();
    animator->controller = ResultController();
    animator->SetEnabled(false);  // switched on when the wheel has settled
    auto* wheel = object.AddComponent<ReceiveDailyBonuses>();
    wheel->imageRotation = &picture;
    // The raw pointer in this handler and in the two buttons below lasts as long as they do, since
    // the component sits on the panel and the buttons are the panel's children.
    animator->AddEventHandler(ReceiveDailyBonuses::kEventDailyBonus, *wheel, [wheel] { wheel->EventDailyBonus(); });
    AddButton(panel->transform(), "ButtonSpin", {0, -560}, "SPIN", kGreen, [wheel] { wheel->Reward(); }, {420, 150});
    AddButton(panel->transform(), "ButtonCloseDaily", {440, 540}, "X", kGrey, [wheel] { wheel->CancelObject(); },
              {110, 110});
    // Added after the buttons, so the result lies over them and over the wheel.
    AddResult(panel->transform(), *wheel);
    map.panleDailyBonuses = &object;
    object.SetActive(false);
}

void AddFreeCoinsButton(engine::Transform& canvas, GameMap& map) {
    // The invisible parent takes the press over 170 by 190 units. The icon is its child, so
    // shrinking the icon in the clips does not shrink the area that can be pressed.
    engine::Image* button =
        AddImage(canvas, "ButtonRewardVideo", {420, 720}, {170, 190}, nullptr, Color::Clear(), true);
    engine::Image* icon =
        AddImage(button->transform(), "Icon", {0, 20}, {150, 150}, MapArt::VideoCoins(), Color::White());
    engine::Text* label = AddText(button->transform(), "textLabel", {0, -80}, {200, 56}, 40);
    auto data = std::make_shared<engine::SkeletonData>();
    // Available: the icon beats like a heart. Waiting: it stands dimmed and small.
    data->AddAnimation({.name = "Available",
                        .duration = 1.2f,
                        .motions = {{.part = "Icon",
                                     .scale = {{{0, Uniform(1)}, {0.15f, Uniform(1.12f)}, {0.35f, Uniform(1)}}},
                                     .alpha = {{{0, 1}}}}},
                        .events = {}});
    data->AddAnimation({.name = "Waiting",
                        .duration = 1,
                        .motions = {{.part = "Icon", .scale = {{{0, Uniform(0.88f)}}}, .alpha = {{{0, 0.45f}}}}},
                        .events = {}});
    // Set up while inactive, as a scene holds it, so the look takes its animations when it wakes.
    button->gameObject().SetActive(false);
    auto* skeleton = button->gameObject().AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(std::move(data));
    // The clips' alpha reaches the image through this binding, so the name here, in the clips'
    // motions and on the child object has to stay the same.
    skeleton->BindColor("Icon", Tweens::ColorOf(*icon));
    auto* look = button->gameObject().AddComponent<ButtonRewardVideo>();
    // These must be the names of the two animations added above, the available look first.
    look->arrAnim = {"Available", "Waiting"};
    look->textLabel = label;
    button->gameObject().SetActive(true);
    GameMap* m = &map;
    button->gameObject().AddComponent<engine::Button>()->onClick.AddListener([m] { m->FreeVideoAdsCoin(); });
    map.buttonVideoReward = look;
}

}  // namespace tarrow
