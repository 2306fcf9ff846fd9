// The skill shop: one skill's picture and description and three offers of uses for coins.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {

class PanelShopSkillSupport : public engine::Component {
public:
    // The uses each offer gives, by offer position.
    static constexpr std::array<int, 3> kNumberItemBuy = {1, 3, 5};

    engine::Ref<engine::Image> imageItemSupportTop;
    std::array<engine::Ref<engine::Image>, 3> arrImageItemSupportX;
    engine::Ref<engine::Text> textDescriptionTop;
    std::array<engine::Ref<engine::Text>, 3> arrTextCoinX;
    std::vector<int> arrCoinBuyX;  // the offers' prices, from the skill's record

    // Fills the panel with the skill's picture, the offers' prices and its description.
    void Init(const std::shared_ptr<engine::Sprite>& SpriteItemSupport, const std::vector<int>& ArrCoinBuy,
              const std::string& Str);
    // Offer `indexBuyCoinX` (0, 1 or 2): with enough coins the stock becomes its count and the panel
    // closes; otherwise nothing changes.
    void BuyItemSupport(int indexBuyCoinX);
};

}  // namespace tarrow
