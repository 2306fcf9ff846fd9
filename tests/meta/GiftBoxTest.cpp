// The gift boxes on the map: hidden until earned, wiggling now and then once earned, opened by a tap onto
// the gift panel, gone once opened, and the panel's shop button opening the menu's shop on the gifted set.
#include "core/LevelController.h"
#include "core/StoredKeys.h"
#include "level_play/GiftBox.h"
#include "meta/MapFixture.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PlayerPrefs;
using tarrow::StoredKeys;

namespace {

class GiftBoxTest : public MapFixture {
protected:
    // The map opened over the level that earns box `set`, with the box in the state `stored`.
    void OpenMapWithGift(int set, int stored) {
        PlayerPrefs::SetInt(StoredKeys::ShowGiftBox(set), stored);
        PlayerPrefs::SetInt(StoredKeys::Level(set * 20), 1);  // the level that earns it, won
        PlayerPrefs::SetInt(StoredKeys::ImageCharacter, set * 20 - 1);
        OpenMap();
        Seconds(1);  // the camera at rest over it
    }
    static tarrow::GiftBox* Box(int set) {
        for (tarrow::GiftBox* box : engine::FindObjectsOfType<tarrow::GiftBox>())
            if (box->indexPlayShow == set) return box;
        return nullptr;
    }
    static std::string Playing(tarrow::GiftBox& box) {
        const engine::TrackEntry* entry = box.ske->state().GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    bool GiftPanelShown() { return IsShown(Level().panelGiftBox); }
};

}  // namespace

TEST_F(GiftBoxTest, AnUnearnedBoxIsOutOfReachAndAnOpenedOneGoesTheMomentItIsShown) {
    for (int stored : {0, 2}) {
        OpenMapWithGift(1, stored);
        EXPECT_EQ(Box(1), nullptr) << stored;
        EXPECT_EQ(Shown("GiftBox1"), nullptr) << stored;
        engine->world().LoadScene(tarrow::GameLevel::sceneMenu);
        engine->RunFrames(2);
    }
}

TEST_F(GiftBoxTest, AnEarnedBoxRestsAndWigglesEveryOneToThreeSecondsPlusItsWiggle) {
    OpenMapWithGift(1, 1);
    tarrow::GiftBox* box = Box(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ske->skin(), "Fire");
    std::vector<float> wiggles;  // seconds at which a wiggle began
    std::string before = Playing(*box);
    // A box caught mid-wiggle (the map's opening frames can take that long) rests 1-3 s after it first.
    const float firstWithin = before == "Wiggle" ? 5.1f : 3.1f;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine->RunFrames(1);
        const std::string now = Playing(*box);
        if (now == "Wiggle" && before != "Wiggle") wiggles.push_back(frame / 60.f);
        before = now;
    }
    ASSERT_GE(wiggles.size(), 4u);
    EXPECT_LE(wiggles[0], firstWithin);
    for (std::size_t i = 1; i < wiggles.size(); ++i) {
        EXPECT_GE(wiggles[i] - wiggles[i - 1], 2.9f);
        EXPECT_LE(wiggles[i] - wiggles[i - 1], 5.1f);
    }
}

TEST_F(GiftBoxTest, TappingAnEarnedBoxOpensItsSetOntoThePanelAndClosingThePanelTakesItAway) {
    OpenMapWithGift(1, 1);
    Press("GiftBox1");
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PlayActivate(1)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::ShowGiftBox(1)), 2);
    EXPECT_EQ(Played("ClickButton"), 1);
    Seconds(1);
    ASSERT_TRUE(GiftPanelShown());
    tarrow::GiftBox* box = Box(1);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->transform().IsChildOf(Level().panelGiftBox->transform()));
    EXPECT_EQ(Playing(*box), "Opened");
    Press("GiftBox1");  // opened already: nothing more
    EXPECT_EQ(Played("ClickButton"), 1);
    // Beside the card, over the map's settings button: the tap stays on the panel.
    const engine::Vector2 beside = CentreOf(*Shown("ButtonSetting"));
    engine::Input::InjectTouchDown(kFinger, beside);
    engine::Input::InjectTouchUp(kFinger, beside);
    Seconds(0.3f);
    EXPECT_TRUE(GiftPanelShown());
    EXPECT_FALSE(Map().isShowSetting);
    Press("ButtonCloseGift");
    EXPECT_FALSE(GiftPanelShown());
    EXPECT_EQ(Box(1), nullptr);
    Press("Level20");
    Press("ButtonPlay");
    Press("ButtonPause");
    Press("ButtonBackMapPause");
    EXPECT_EQ(Box(1), nullptr) << "the map shows no box for an opened gift";
}

TEST_F(GiftBoxTest, GiftTwosShopButtonOpensTheMenuOnSetTwoOnceAndTheSetPlays) {
    OpenMapWithGift(2, 1);
    Press("GiftBox2");
    Seconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PlayActivate(2)), 1);
    Press("ButtonShopGift");
    Seconds(1);
    ASSERT_EQ(Scene(), "SceneMenu");
    EXPECT_TRUE(IsShown(Menu().panelShopPlay));
    EXPECT_EQ(List().minButtonNum, 2);
    EXPECT_EQ(tarrow::LevelController::indexPlayGiftBoxShow, 0) << "taken once";
    Press("ButtonSelectPlay");
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PlaySelect), 2);
    Restart();
    EXPECT_FALSE(IsShown(Menu().panelShopPlay)) << "a later menu opens as usual";
}

TEST_F(GiftBoxTest, TheShopButtonWithNoBoxOnThePanelDoesNothing) {
    OpenMap();
    Level().panelGiftBox->SetActive(true);
    engine->RunFrames(1);
    Press("ButtonShopGift");
    Seconds(0.5f);
    EXPECT_EQ(Scene(), "ScenePlay");
    EXPECT_EQ(tarrow::LevelController::indexPlayGiftBoxShow, 0);
}
