// The skill shop: a purchase at the price, one coin short, the count each offer gives, and closing it.
#include "core/SpriteLibrary.h"
#include "skills/SkillBarFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace skillstest {
namespace {

// The skill's number and its place in the bar are separate things that happen to be equal in this
// gun/ball set, which brings skills 0, 1 and 2.
constexpr int kHammer = 2, kHammerPosition = 2;

class SkillShopTest : public SkillBarTest {
protected:
    // The stock must be emptied before the level starts, because the bar reads the stored number
    // then. Level 16 has all three buttons open, so the press reaches the shop.
    void OpenHammerShop() {
        SetStock(kHammer, 0);
        StartLevel(16, kSetGlassesBombHammer);
        Click("ButtonSkill2");
        ASSERT_TRUE(ShopShown());
    }
};

// An offer, the uses it gives, and the coins held relative to its price. For example {2, 5, 7}
// holds 7 more than offer 2 costs, gets 5 uses and has 7 coins left.
struct BuyCase {
    int offer;
    int count;
    int coinsOverPrice;  // -1: one coin short
};

class SkillShopBuyTest : public SkillShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(SkillShopBuyTest, TheOfferSellsAtItsPriceAndNotACoinLess) {
    const BuyCase c = GetParam();
    const int price = Price(kHammer, c.offer);
    SetCoins(price + c.coinsOverPrice);
    OpenHammerShop();
    Click("ButtonBuySkill" + std::to_string(c.offer));
    // A refused purchase keeps the shop open and leaves coins and stock alone, in memory and in
    // the store.
    if (c.coinsOverPrice < 0) {
        EXPECT_TRUE(ShopShown());
        EXPECT_EQ(GameLevel::coin, price - 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Coin"), price - 1);
        EXPECT_EQ(Stock(kHammer), 0);
        EXPECT_EQ(Button(kHammerPosition).number, 0);
        return;
    }
    EXPECT_FALSE(ShopShown());
    EXPECT_EQ(GameLevel::coin, c.coinsOverPrice);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coin"), c.coinsOverPrice);
    EXPECT_EQ(Stock(kHammer), c.count);
    EXPECT_EQ(Button(kHammerPosition).textNumber->text, std::to_string(c.count));
    // The balance stays on screen after the shop closes, showing what is left.
    EXPECT_TRUE(Level().imageCoinAll->activeSelf());
    EXPECT_EQ(Level().textCoinAll->text, std::to_string(c.coinsOverPrice));
    // Bought, not armed: the next press arms it.
    EXPECT_FALSE(Button(kHammerPosition).IsLit());
}

INSTANTIATE_TEST_SUITE_P(Offers, SkillShopBuyTest,
                         ::testing::Values(BuyCase{0, 1, 0}, BuyCase{1, 3, 0}, BuyCase{2, 5, 0},
                                           BuyCase{2, 5, 7}, BuyCase{0, 1, -1}, BuyCase{2, 5, -1}));

TEST_F(SkillShopTest, FiveHammersBoughtAreOnTheButtonWhenTheBarIsBuiltAgain) {
    SetCoins(Price(kHammer, 2));
    OpenHammerShop();
    Click("ButtonBuySkill2");
    // Starting the level again makes the bar read the stock back from the store, and it clears the
    // recorded posts, so the count of 1 below belongs to the press that follows.
    StartLevel(16, kSetGlassesBombHammer);
    EXPECT_EQ(Button(kHammerPosition).number, 5);
    EXPECT_EQ(Button(kHammerPosition).textNumber->text, "5");
    Click("ButtonSkill2");
    EXPECT_TRUE(Button(kHammerPosition).IsLit());
    EXPECT_EQ(Posted(EventID::OnSkillHammer), 1);
}

TEST_F(SkillShopTest, ClosingLeavesTheStockEmptyAndTheSkillUnarmed) {
    // Any balance would do here; closing must leave it as it was, both in the field and in the
    // text shown.
    SetCoins(500);
    OpenHammerShop();
    Click("ButtonCloseShopSkill");
    EXPECT_FALSE(ShopShown());
    EXPECT_FALSE(Level().imageCoinAll->activeSelf());
    EXPECT_EQ(Stock(kHammer), 0);
    EXPECT_FALSE(Button(kHammerPosition).IsLit());
    EXPECT_FALSE(tarrow::Player::Instance()->isHammer);
    EXPECT_EQ(GameLevel::coin, 500);
    EXPECT_EQ(Level().textCoin->text, "500");
}

TEST_F(SkillShopTest, TheShopShowsTheSkillsPictureAndEachOffersPrice) {
    OpenHammerShop();
    const auto icon = tarrow::SpriteLibrary::Find("Skill2");
    // Without this check, a missing picture would compare equal to an image that has no sprite.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Shop().imageItemSupportTop->sprite, icon);
    for (int offer = 0; offer < 3; ++offer) {
        EXPECT_EQ(Shop().arrImageItemSupportX[offer]->sprite, icon);
        EXPECT_EQ(Shop().arrTextCoinX[offer]->text, std::to_string(Price(kHammer, offer)));
    }
}

}  // namespace
}  // namespace skillstest
