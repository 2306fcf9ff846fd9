/*
 * Sets up the level's skill buttons, passes stock, purchase and highlight calls to the selected
 * one, and swaps two panels as a turn runs. The start of a volley slides the skill panel out, a
 * later event brings the fast-forward panel in, and the turn's end reverses both.
 * indexArrSupportItem decides which button those calls reach, and isVolleyInFlight lets the magnet
 * act once per volley. Awake has to record the two rest positions before ResetGame or a slide uses
 * them.
 */
#include "skills/SkillItem.h"

#include "core/EventDispatcherExtension.h"
#include "level_play/GameLevel.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "skills/ButtonSkill.h"
#include "skills/SkillIndex.h"

#include <algorithm>
#include <cstddef>

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& panel) {
    return panel ? engine::RectTransform::Of(*panel) : nullptr;
}

// Levels 1–4 open no button, 5–9 one, 10–14 two, 15 and above three.
int OpenButtonCount(int level) {
    if (level >= 15) return 3;
    if (level >= 10) return 2;
    if (level >= 5) return 1;
    return 0;
}

}  // namespace

void SkillItem::InitSkill(const std::vector<int>& arrIndexSupport) {
    const GameLevel* level = GameLevel::Instance();
    const int open = OpenButtonCount(level ? level->indexLevel : 1);
    const std::size_t count = std::min(arrIndexSupport.size(), arrButtonSkillSupport.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!arrButtonSkillSupport[i]) continue;
        const int index = arrIndexSupport[i];
        // At level 12 two buttons are open, so positions 0 and 1 pass false here and position 2
        // passes true.
        arrButtonSkillSupport[i]->InitSKill(static_cast<int>(i), index, GetSpriteSkillSupport(index),
                                            static_cast<int>(i) >= open);
    }
}

ButtonSkill* SkillItem::SelectedButton() const {
    if (indexArrSupportItem < 0 || indexArrSupportItem >= static_cast<int>(arrButtonSkillSupport.size()))
        return nullptr;
    return arrButtonSkillSupport[indexArrSupportItem].get();
}

bool SkillItem::PressesButton(engine::Vector2 screen) const {
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(screen);
    if (hits.empty()) return false;
    const engine::GameObject* top = hits.front().gameObject;
    return std::any_of(arrButtonSkillSupport.begin(), arrButtonSkillSupport.end(), [top](const auto& button) {
        // What the ray meets first may be a child of the button, so a hit on a child counts as
        // well.
        return button && (top == &button->gameObject() || top->transform().IsChildOf(button->transform()));
    });
}

void SkillItem::ClickButtonSkill(ButtonSkill& BttnSkill) {
    BttnSkill.ClickButton();
}

void SkillItem::HideAllAuraButtonWhenClick(int IndexButtonClick) {
    for (const engine::Ref<ButtonSkill>& button : arrButtonSkillSupport) {
        if (!button) continue;
        const int index = button->indexSkill;
        // Only a lit one holds a skill to cancel; cancelling a dark one would hand the gun its aim early.
        if (index != Skill_Glasses && index != Skill_Percent && index != IndexButtonClick && button->IsLit())
            button->Hide_And_Rehibilitate_ButtonSkill();
    }
}

void SkillItem::HideAllAuraButtonSkill() {
    for (const engine::Ref<ButtonSkill>& button : arrButtonSkillSupport)
        if (button) button->HideAuraButtonSKill();
}

void SkillItem::HideAuraButtonSkill() {
    if (ButtonSkill* button = SelectedButton()) button->HideAuraButtonSKill();
}

void SkillItem::HideAura_SubtractNumber() {
    ButtonSkill* button = SelectedButton();
    if (!button) return;
    button->OnSubtractNumber();
    button->HideAuraButtonSKill();
}

int SkillItem::GetIndexItemSupport() const {
    const ButtonSkill* button = SelectedButton();
    return button ? button->indexSkill : 0;
}

void SkillItem::BuyItemSupport(int NumberItem) {
    if (ButtonSkill* button = SelectedButton()) button->BuyItem(NumberItem);
}

std::shared_ptr<engine::Sprite> SkillItem::GetSpriteSkillSupport(int indexSupport) const {
    if (indexSupport < 0 || indexSupport >= static_cast<int>(arrSpriteSkillSupport.size())) return nullptr;
    return arrSpriteSkillSupport[indexSupport];
}

void SkillItem::Fast_Forward() {
    engine::Time::timeScale = 5;
}

void SkillItem::ClickBttnMagnet() {
    // A recall outside a volley, or a second one, would end a turn that was never shot.
    if (!isVolleyInFlight) return;
    // Cleared before the post, so a handler that calls back into this method during the event
    // stops at the check above.
    isVolleyInFlight = false;
    EventDispatcherExtension::PostEvent(this, EventID::OnClickMagnet);
}

void SkillItem::ResetGame() {
    isVolleyInFlight = false;
    HideAllAuraButtonSkill();
    // Stopped before the panels are placed: a slide or an end-of-turn wait still running would
    // move them off their rest positions on a later frame.
    StopAllCoroutines();
    if (engine::RectTransform* rect = RectOf(skill)) rect->SetAnchoredPosition(positionShow);
    if (engine::RectTransform* rect = RectOf(ButtonSupport)) rect->SetAnchoredPosition(positionHide);
}

void SkillItem::Awake() {
    // The panels' rest positions are where the scene put them; taken before a level's reset can move them,
    // which may come before this bar's first frame while the play view is hidden behind the map.
    if (engine::RectTransform* rect = RectOf(skill)) positionShow = rect->anchoredPosition();
    if (engine::RectTransform* rect = RectOf(ButtonSupport)) positionHide = rect->anchoredPosition();
}

void SkillItem::Start() {
    // listeners_ holds the addresses of these three fields, so they are filled before Register
    // hooks them to the bus.
    Ac_ShooterFor5Minutes = {this, &SkillItem::ShowButtonFast};
    Ac_StartShooter = {this, &SkillItem::HideObjectSkill};
    Ac_EndTurn = {this, &SkillItem::EndTurn};
    listeners_.Register();
}

void SkillItem::OnDestroy() {
    listeners_.Remove();
}

void SkillItem::HideObjectSkill() {
    isVolleyInFlight = true;
    // The two panels share one pair of positions: the skill panel leaves to where ButtonSupport
    // rests, and ButtonSupport comes in to where the skill panel was.
    Slide(skill, positionHide);
}

void SkillItem::ShowButtonFast() {
    Slide(ButtonSupport, positionShow);
}

void SkillItem::EndTurn() {
    isVolleyInFlight = false;
    // Back to normal before the coroutine starts, so the slides of the swap do not run at
    // Fast_Forward's speed.
    engine::Time::timeScale = 1;
    StartCoroutine(HideButtonFast_ShowObjectSkill());
}

engine::Routine SkillItem::HideButtonFast_ShowObjectSkill() {
    Slide(ButtonSupport, positionHide);
    // Lasts as long as one slide, so the fast-forward panel is out of the shared place before the
    // skill panel moves in.
    co_await engine::WaitForSeconds(timeOfTravel);
    ShowObjectSkill();
}

void SkillItem::ShowObjectSkill() {
    Slide(skill, positionShow);
}

void SkillItem::Slide(const engine::Ref<engine::GameObject>& panel, engine::Vector2 TargetPosition) {
    if (engine::RectTransform* rect = RectOf(panel)) StartCoroutine(Move(rect, TargetPosition));
}

engine::Routine SkillItem::Move(engine::Ref<engine::RectTransform> Rect, engine::Vector2 TargetPosition) {
    const engine::Vector2 start = Rect->anchoredPosition();
    float t = 0;
    // t is tested before it grows, so the step that passes the duration still runs. With
    // timeOfTravel 0.3 and frames of 0.2 s, t is 0.2 (blend about 0.67), then 0.4, which sets the
    // target and ends the loop.
    while (t <= timeOfTravel) {
        t += engine::Time::deltaTime();
        // The panel can be destroyed while the routine waits for a frame; the Ref, kept by value
        // in the coroutine, then tests false.
        if (!Rect) co_return;
        // The last step lands on the target itself, not on a rounded blend of it.
        const float blend = t / timeOfTravel;
        Rect->SetAnchoredPosition(blend >= 1 ? TargetPosition : start + (TargetPosition - start) * blend);
        co_await engine::NextFrame();
    }
}

}  // namespace tarrow
