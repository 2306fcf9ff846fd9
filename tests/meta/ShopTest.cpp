// The gun set shop as a player uses it: the sets and balls of a new player, buying at and under the price,
// choosing, the glide to a set, a locked set and the pop-up, and what the store keeps across a restart.
#include "core/DataPlay.h"
#include "meta/ImagePlayer.h"
#include "meta/MenuFixture.h"
#include "meta/PanelImageWeapon.h"

using namespace tarrow;

namespace {

class ShopTest : public MenuFixture {
protected:
    PanelImageWeapon& Panel(int ball) { return *List().arrPanelWeapon[ball]; }
    // The shop opened by its button on the menu, the list at rest on the chosen set.
    void OpenShop() {
        Press("ButtonShop");
        Seconds(1);
        ASSERT_TRUE(IsShown(Menu().panelShopPlay));
    }
};

TEST_F(ShopTest, ANewPlayerOwnsSetZeroAndBallZeroOfEverySet) {
    OpenMenu();
    OpenShop();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlaySelect", -1), -1) << "nothing is stored before a choice";
    EXPECT_EQ(LevelController::indexPlay, 0);
    EXPECT_EQ(LevelController::indexWeapon, 0);
    ASSERT_EQ(List().bttn.size(), 3u);
    EXPECT_TRUE(List().bttn[0]->CheckPrefabsShow());
    EXPECT_FALSE(List().bttn[1]->CheckPrefabsShow());
    EXPECT_FALSE(List().bttn[2]->CheckPrefabsShow());
    for (const auto& set : List().bttn) {
        EXPECT_TRUE(set->IsBought(0));
        EXPECT_EQ(set->indexWeaponSelect, 0);
    }
    // Ball 0 shows its chosen mark, every other ball of set 0 its price.
    const auto& balls = LevelController::Instance()->data.listParamPlay[0].arrParamWeapon;
    EXPECT_TRUE(IsShown(Panel(0).buttonSelect));
    EXPECT_EQ(Panel(0).imageSelect->sprite, List().arrSpriteButtonSelect[0]);
    for (int ball = 1; ball < 4; ++ball) {
        SCOPED_TRACE(ball);
        EXPECT_TRUE(IsShown(Panel(ball).buttonBuy));
        EXPECT_FALSE(IsShown(Panel(ball).buttonSelect));
        EXPECT_EQ(Panel(ball).textNumberCoin->text, std::to_string(balls[ball].coinWeapon));
        EXPECT_EQ(Panel(ball).textPercent->text, std::to_string(balls[ball].percentWeapon) + "%");
    }
}

TEST_F(ShopTest, ABallIsBoughtWithEnoughCoinsAndNothingChangesWithOneCoinLess) {
    const int price = 100;  // ball 1 of the first set
    const struct {
        int coins;
        bool bought;
        int left;
    } cases[] = {{price, true, 0}, {price - 1, false, price - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        engine::PlayerPrefs::Use(nullptr);
        engine::PlayerPrefs::SetInt("Coin", c.coins);
        Restart();
        Press("ButtonShop");
        Seconds(1);
        ASSERT_EQ(Panel(1).coin, price);
        Press("ButtonBuy1");
        EXPECT_EQ(Menu().coin, c.left);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Coin", -1), c.left);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("WeaponBlock01", 0), c.bought ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("WeaponSelect0", 0), c.bought ? 1 : 0) << "buying also chooses";
        EXPECT_EQ(IsShown(Panel(1).buttonBuy), !c.bought) << "the price stays shown when short";
        EXPECT_EQ(Panel(1).textNumberCoin->text, std::to_string(price));
        // The ball the next level takes follows at once, even when the shop is closed without confirming.
        Press("ButtonCancelShop");
        EXPECT_EQ(LevelController::indexWeapon, c.bought ? 1 : 0);
    }
}

TEST_F(ShopTest, ChoosingAnOwnedBallMovesTheMarkAndTheNextLevelsBall) {
    engine::PlayerPrefs::SetInt("WeaponBlock02", 1);
    OpenMenu();
    OpenShop();
    Press("ButtonSelect2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WeaponSelect0", 0), 2);
    EXPECT_EQ(Panel(2).imageSelect->sprite, List().arrSpriteButtonSelect[0]);
    EXPECT_EQ(Panel(0).imageSelect->sprite, List().arrSpriteButtonSelect[1]);
    EXPECT_EQ(LevelController::indexWeapon, 2);
    EXPECT_EQ(Menu().imageWeapon->sprite, LevelController::Instance()->data.listParamPlay[0].arrParamWeapon[2].spriteWeapon);
}

TEST_F(ShopTest, ShowShopPlayGlidesToItsSetWithOneSwitchOnArrival) {
    engine::PlayerPrefs::SetInt("PlayActivate2", 1);
    OpenMenu();
    Menu().ShowShopPlay(2);
    EXPECT_NE(List().panel->anchoredPosition().x, -2.f * List().bttnDistance) << "it glides, it does not jump";
    Seconds(2);
    EXPECT_EQ(List().minButtonNum, 2);
    EXPECT_EQ(List().panel->anchoredPosition().x, -2.f * List().bttnDistance);
    EXPECT_EQ(Played("Switch"), 1);
    // Back to set 0 and again to set 2 without a drag in between: no second arrival sound.
    Menu().ShowShopPlay(0);
    Seconds(2);
    Menu().ShowShopPlay(2);
    Seconds(2);
    EXPECT_EQ(Played("Switch"), 1);
    EXPECT_TRUE(IsShown(List().buttonSelectPlay));
}

TEST_F(ShopTest, ADragSnapsToTheNearestSetAndSoundsOnArrival) {
    engine::PlayerPrefs::SetInt("PlayActivate1", 1);
    OpenMenu();
    OpenShop();
    engine::AudioSystem::ClearPlayed();
    const engine::Vector2 centre = CentreOf(List().gameObject());
    const float oneSet = CentreOf(List().bttn[1]->gameObject()).x - CentreOf(List().bttn[0]->gameObject()).x;
    // A little over half a set to the left: set 1 is nearer the centre once the finger lifts.
    Drag(centre, {centre.x - oneSet * 0.7f, centre.y}, 0.4f);
    EXPECT_FALSE(List().dragging);
    Seconds(2);
    EXPECT_EQ(List().minButtonNum, 1);
    EXPECT_EQ(List().panel->anchoredPosition().x, -1.f * List().bttnDistance);
    EXPECT_EQ(Played("Switch"), 1);
}

TEST_F(ShopTest, ALockedSetInTheCentreShowsNoBallsNoConfirmAndNoPopup) {
    engine::PlayerPrefs::SetInt("Coin", 1000);
    OpenMenu();
    Menu().ShowShopPlay(1);
    Seconds(2);
    ASSERT_EQ(List().minButtonNum, 1);
    for (const auto& panel : List().arrPanelWeapon) {
        EXPECT_FALSE(IsShown(panel->buttonBuy));
        EXPECT_FALSE(IsShown(panel->buttonSelect));
        EXPECT_FALSE(panel->imageWeapon->gameObject().activeSelf());
        EXPECT_EQ(panel->image->sprite, List().arrSpritePanelWeapon[1]);
    }
    EXPECT_FALSE(IsShown(List().buttonSelectPlay));
    Press("ImagePlay1");
    EXPECT_FALSE(IsShown(&List().prImgPlay->gameObject()));
    // Even called directly, the panels of a locked set buy nothing.
    List().BuyWeapon(Panel(1));
    EXPECT_EQ(Menu().coin, 1000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WeaponBlock11", 0), 0);
}

TEST_F(ShopTest, TheSetPopupShowsTheSetsBallAndSkillsAndClosesOnTheSecondPress) {
    OpenMenu();
    OpenShop();
    Press("ImagePlay0");
    ParamImagePlay& info = *List().prImgPlay;
    ASSERT_TRUE(info.gameObject().activeSelf());
    const LevelController& data = *LevelController::Instance();
    const ParamPlay& set = data.data.listParamPlay[0];
    EXPECT_EQ(info.textName->text, set.name);
    EXPECT_EQ(info.textPercent->text, std::to_string(set.arrParamWeapon[0].percentWeapon)) << "no % sign here";
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(info.arrTextDescriptionSupport[k]->text,
                  data.dataItemSupport.listItemSupport[set.arrIndexItemSupport[k]].description);
    Press("ImagePlay0");
    EXPECT_FALSE(info.gameObject().activeSelf());
}

// The list picks its centre from the distances; two buttons exactly as far from it go to the higher.
TEST_F(ShopTest, TwoSetsEquallyFarFromTheCentreGiveTheHigherIndex) {
    OpenMenu();
    OpenShop();
    List().StartDrag();  // held by a finger: the list does not glide while the distances are read
    List().panel->SetAnchoredPosition({-List().bttnDistance / 2.f, List().panel->anchoredPosition().y});
    engine->RunFrames(1);
    ASSERT_FLOAT_EQ(List().arrDistances[0], List().arrDistances[1]);
    EXPECT_EQ(List().minButtonNum, 1);
}

TEST_F(ShopTest, ConfirmingASetAndItsBallIsKeptAcrossARestart) {
    engine::PlayerPrefs::SetInt("PlayActivate2", 1);
    engine::PlayerPrefs::SetInt("Coin", 250);
    OpenMenu();
    Menu().ShowShopPlay(2);
    Seconds(2);
    Press("ButtonBuy1");  // 200 coins
    Press("ButtonSelectPlay");
    EXPECT_FALSE(IsShown(Menu().panelShopPlay));
    EXPECT_EQ(LevelController::indexPlay, 2);
    EXPECT_EQ(LevelController::indexWeapon, 1);

    Restart();
    EXPECT_EQ(LevelController::indexPlay, 2);
    EXPECT_EQ(LevelController::indexWeapon, 1);
    EXPECT_EQ(Menu().coin, 50);
    EXPECT_TRUE(IsShown(Menu().arrBttnPlayShowShop[2]));
    EXPECT_FALSE(IsShown(Menu().arrBttnPlayShowShop[0]));
    for (const auto& [key, value] : {std::pair{"PlaySelect", 2}, {"WeaponSelect2", 1}, {"WeaponBlock21", 1}, {"Coin", 50}})
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), value) << key;
}

TEST_F(ShopTest, StoredChoicesOutsideTheTablesReadZero) {
    const struct {
        int playSelect, weaponSelect;
        int set, ball;
    } cases[] = {{7, 0, 0, 0}, {-1, 0, 0, 0}, {0, 9, 0, 0}, {1, -3, 1, 0}, {2, 3, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.playSelect) + "/" + std::to_string(c.weaponSelect));
        engine::PlayerPrefs::Use(nullptr);
        engine::PlayerPrefs::SetInt("PlaySelect", c.playSelect);
        if (c.set >= 0) engine::PlayerPrefs::SetInt("WeaponSelect" + std::to_string(c.set), c.weaponSelect);
        Restart();
        EXPECT_EQ(LevelController::indexPlay, c.set);
        EXPECT_EQ(LevelController::indexWeapon, c.ball);
    }
}

TEST_F(ShopTest, AListCallForASetItHasNotLeavesItWhereItIs) {
    OpenMenu();
    OpenShop();
    for (int index : {3, -1, 40}) {
        List().Init(index);
        Seconds(0.5f);
        EXPECT_EQ(List().minButtonNum, 0) << index;
    }
}

// Purchase keys join the set and ball numbers with no separator, so set 1 ball 12 and set 11 ball 2
// would be one key; a table with such a pair is not used.
TEST(DataPlayTest, TwoBallsSharingAPurchaseKeyAreFound) {
    std::vector<ParamPlay> sets(12);
    for (auto& set : sets) set.arrParamWeapon.resize(3);
    EXPECT_EQ(DataPlay::SharedWeaponBlockKey(sets), "") << "three balls a set never collide";
    sets[1].arrParamWeapon.resize(11);
    EXPECT_EQ(DataPlay::SharedWeaponBlockKey(sets), "WeaponBlock110 (set 1 ball 10, set 11 ball 0)");
}

}  // namespace
