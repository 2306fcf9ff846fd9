#include "scenes/GuideTemplates.h"

#include "core/SpriteLibrary.h"
#include "level_play/GuideController.h"
#include "level_play/GuideStart.h"
#include "level_play/PanelGuide.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "scenes/Art.h"
#include "scenes/GuideArt.h"
#include "scenes/Widgets.h"

#include <functional>
#include <string>
#include <utility>

namespace tarrow {
namespace {

using engine::Color;
using namespace Widgets;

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

// Level 1: the whole screen waits for a touch; a finger points at the gun, where play begins.
engine::GameObject* BuildGuideStart(engine::Transform* parent) {
    if (!UiParent(parent)) return nullptr;
    engine::Image* screen =
        AddImage(*parent, "PanelGuideStart", {0, 0}, kScreen, nullptr, Color::Hex(0x000000, 0.35f), true);
    screen->gameObject().AddComponent<GuideStart>();
    AddText(screen->transform(), "TextTouchToStart", {0, -230}, {1000, 120}, 84, "Touch to start")->color = kGold;
    AddImage(screen->transform(), "Finger", {0, -450}, {180, 240}, GuideArt::Finger(), Color::White());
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
