// The skill bar of the play view: which of its buttons are open at this level, their stock, their
// highlights, and the swap between the bar and the fast-forward panel while the balls fly.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/ListenerTable.h"
#include "core/Singleton.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace tarrow {

class ButtonSkill;

class SkillItem : public Singleton<SkillItem> {
public:
    int indexArrSupportItem = 0;                                  // bar position of the last button pressed
    engine::Ref<engine::GameObject> skill;                        // the panel of skill buttons
    engine::Ref<engine::GameObject> ButtonSupport;                // the panel of the fast-forward button
    float timeOfTravel = 0.3f;                                    // every panel slide
    engine::Vector2 positionShow, positionHide;                   // where a shown and a hidden panel rest
    std::vector<engine::Ref<ButtonSkill>> arrButtonSkillSupport;  // in bar order
    std::vector<std::shared_ptr<engine::Sprite>> arrSpriteSkillSupport;  // by skill index

    EventFramework::EventCallback Ac_ShooterFor5Minutes, Ac_StartShooter, Ac_EndTurn;
    // From the release of a volley to its turn end, while the magnet has not been used.
    bool isVolleyInFlight = false;

    // Sets the bar up for the level beginning, from the selected gun/ball set's skill list.
    void InitSkill(const std::vector<int>& arrIndexSupport);
    // What every bar button's click calls, passing itself.
    void ClickButtonSkill(ButtonSkill& BttnSkill);
    // Cancels every armed skill but glasses, percent and the one pressed.
    void HideAllAuraButtonWhenClick(int IndexButtonClick);
    void HideAllAuraButtonSkill();
    // The selected button's highlight off: its skill was abandoned.
    void HideAuraButtonSkill();
    // One use of the selected button's skill taken from stock, then its highlight off.
    void HideAura_SubtractNumber();
    int GetIndexItemSupport() const;
    void BuyItemSupport(int NumberItem);
    std::shared_ptr<engine::Sprite> GetSpriteSkillSupport(int indexSupport) const;
    void Fast_Forward();
    void ClickBttnMagnet();
    // The level reset: highlights off, the panels back at rest at once.
    void ResetGame();

    // The button at the selected bar position; null when there is none.
    ButtonSkill* SelectedButton() const;
    // A press at screen point `screen` lands on one of the bar's buttons, nothing covering it.
    bool PressesButton(engine::Vector2 screen) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The stored callbacks above with their events.
    EventFramework::ListenerTable listeners_{
        {EventFramework::EventID::OnShooterFor5Minutes, &Ac_ShooterFor5Minutes},
        {EventFramework::EventID::OnStartShooter, &Ac_StartShooter},
        {EventFramework::EventID::OnEndTurn, &Ac_EndTurn}};
    // The bus handlers: the shot leaves, the fast-forward offer comes in, the turn is over.
    void HideObjectSkill();
    void ShowButtonFast();
    void EndTurn();
    engine::Routine HideButtonFast_ShowObjectSkill();
    void ShowObjectSkill();
    // Slides `panel` to `TargetPosition` over timeOfTravel seconds of game time.
    void Slide(const engine::Ref<engine::GameObject>& panel, engine::Vector2 TargetPosition);
    engine::Routine Move(engine::Ref<engine::RectTransform> Rect, engine::Vector2 TargetPosition);
};

}  // namespace tarrow
