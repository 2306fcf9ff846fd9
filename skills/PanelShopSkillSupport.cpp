/*
 * Fills the shop panel for one skill and turns a press on an offer into a purchase. Init keeps the
 * prices that BuyItemSupport later checks and charges, so it has to run first. The panel does not
 * remember which skill it shows: the purchase goes to the button selected in SkillItem at the time
 * of the press.
 */
#include "skills/PanelShopSkillSupport.h"

#include "core/AudioManager.h"
#include "level_play/GameLevel.h"
#include "platform/storage/PlayerPrefs.h"
#include "skills/ButtonSkill.h"
#include "skills/SkillItem.h"

namespace tarrow {
namespace {

void ShowSprite(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image) return;
    // A null sprite still replaces the old picture, but it has no size to fit the image to.
    image->sprite = sprite;
    if (sprite) GameLevel::SetSizeImage(*image, *sprite);
}

}  // namespace

void PanelShopSkillSupport::Init(const std::shared_ptr<engine::Sprite>& SpriteItemSupport,
                                 const std::vector<int>& ArrCoinBuy, const std::string& Str) {
    ShowSprite(imageItemSupportTop, SpriteItemSupport);
    for (const engine::Ref<engine::Image>& image : arrImageItemSupportX) ShowSprite(image, SpriteItemSupport);
    if (textDescriptionTop) textDescriptionTop->text = Str;
    for (std::size_t i = 0; i < arrTextCoinX.size(); ++i)
        if (arrTextCoinX[i] && i < ArrCoinBuy.size()) arrTextCoinX[i]->text = std::to_string(ArrCoinBuy[i]);
    arrCoinBuyX = ArrCoinBuy;
}

void PanelShopSkillSupport::BuyItemSupport(int indexBuyCoinX) {
    AudioManager::PlayClip("ClickButton");
    // An offer the skill's record has no price for cannot be bought.
    if (indexBuyCoinX < 0 || indexBuyCoinX >= static_cast<int>(kNumberItemBuy.size()) ||
        indexBuyCoinX >= static_cast<int>(arrCoinBuyX.size()))
        return;
    const int price = arrCoinBuyX[indexBuyCoinX];
    if (GameLevel::coin < price) return;
    const int count = kNumberItemBuy[indexBuyCoinX];
    GameLevel* level = GameLevel::Instance();
    SkillItem* bar = SkillItem::Instance();
    // Checked before any coin is spent, so a missing level or bar leaves coins and stock as they
    // were.
    if (!level || !bar) return;
    level->SetSubtractCoin(price);
    engine::PlayerPrefs::SetInt(ButtonSkill::KeyNumberSkill(bar->GetIndexItemSupport()), count);
    bar->BuyItemSupport(count);
    gameObject().SetActive(false);
}

}  // namespace tarrow
