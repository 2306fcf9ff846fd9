// One button of the skill bar: the skill it offers, its stock, its lock overlay and its highlight.
#pragma once

#include "core/EventCallback.h"
#include "core/ListenerTable.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skills/SkillIndex.h"

#include <memory>
#include <string>

namespace tarrow {

class ButtonSkill : public engine::Component {
public:
    engine::Ref<engine::GameObject> imageBlock;  // lock overlay, the third child; it takes the touches
    int indexSkill = Skill_Glasses;              // which skill: a SkillIndex
    int indexArr = 0;                            // position in the bar, from 0
    engine::Ref<engine::Image> image;            // the skill picture, the first child
    int number = 0;                              // uses in stock
    engine::Ref<engine::Text> textNumber;
    engine::Ref<engine::GameObject> AuraButtonSkill;  // lit while the skill is armed or in force

    EventFramework::EventCallback Ac_SubtractNumberItemSupport;
    EventFramework::ListenerTable listeners_{
        {EventFramework::EventID::OnSubtractNumberItemSupport, &Ac_SubtractNumberItemSupport}};

    // Sets the button up for a level: its skill and picture, and, when open, its stock (2 the first time).
    void InitSKill(int IndexArr, int Index, std::shared_ptr<engine::Sprite> SpriteItem, bool IsBlok);
    // The press: arms the skill, cancels it when lit, or opens the shop when the stock is empty.
    void ClickButton();
    // Withdraws the armed skill from the gun, then the highlight off.
    void Hide_And_Rehibilitate_ButtonSkill();
    // One use taken from stock, shown and stored.
    void OnSubtractNumber();
    // The stock becomes `Number` and is shown; the caller stores it.
    void BuyItem(int Number);
    void HideAuraButtonSKill();

    // The highlight is shown.
    bool IsLit() const;
    // The stored key of skill `index`'s stock.
    static std::string KeyNumberSkill(int index);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowNumber();
    // Where the button stands in the world, for the press effect.
    engine::Vector3 WorldPosition() const;
    // Posts the skill's event; glasses and percent are used up at once, once the gun took them.
    void ArmSkill();
    // The gun holds this button's skill.
    bool IsArmed() const;
};

}  // namespace tarrow
