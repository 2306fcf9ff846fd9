// One ball panel of the shop: the ball's picture, damage and percent, and its price or its select mark.
#pragma once

#include "core/Weapon_Play.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>

namespace tarrow {

class PanelImageWeapon : public engine::Component {
public:
    int index = 0;  // the ball
    engine::Ref<engine::Image> image;        // background
    engine::Ref<engine::Image> imageWeapon;  // first child: the ball
    engine::Ref<engine::GameObject> buttonBuy;     // second child
    engine::Ref<engine::Text> textNumberCoin;      // the price, inside buttonBuy
    engine::Ref<engine::GameObject> buttonSelect;  // third child
    engine::Ref<engine::Image> imageSelect;        // the mark, inside buttonSelect
    int coin = 0;  // the price shown
    engine::Ref<engine::Text> textDamage, textPercent;

    // Shows ball `Weapon_Data` of set `IndexPlay`: its price while it is not bought, else its select mark.
    void InitShow(std::shared_ptr<engine::Sprite> spriteSelect, int IndexPlay, const Weapon_Play& Weapon_Data,
                  std::shared_ptr<engine::Sprite> spriteImageSelect);
    // The empty panel: no ball, no price, no mark.
    void InitHide(std::shared_ptr<engine::Sprite> sprite);
    // Bought: the price gives way to the select mark.
    void BuyWeapon(std::shared_ptr<engine::Sprite> spriteSelectShow);
    void ShowImageSelect(std::shared_ptr<engine::Sprite> spriteShow);
    void HideImageSelect(std::shared_ptr<engine::Sprite> spriteSelectHide);

protected:
    void Awake() override;

private:
    void SetMark(std::shared_ptr<engine::Sprite> sprite);
    // The damage and percent, with their labels (children of the texts), shown or hidden together.
    void ShowNumbers(bool shown);
};

}  // namespace tarrow
