// Tutorial guides: which levels open with one, the second before it shows, the state it holds the level
// in, the ways it is dismissed and the reminders that follow a skipped guide.
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "core/SpriteLibrary.h"
#include "level_play/PanelGuide.h"
#include "level_play/PlayViewFixture.h"
#include "platform/render/Screen.h"
#include "scenes/GuideTemplates.h"
#include "shooting/Player.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tarrow;
using engine::PlayerPrefs;
using EventFramework::EventDispatcher;
using EventFramework::EventID;

namespace {

// The tests reach the guides in two ways: StartLevel runs the whole start of a level, while
// setting IndexLevel on the guide controller and calling it directly tries many levels without
// loading them.
class GuideTest : public PlayViewFixture {
protected:
    // Dismisses the guide a level opened with, as the player does, once it is shown.
    void PressOk() {
        // A guide appears one second after the start; the extra tenth puts the press after that
        // moment.
        Seconds(1.1f);
        Press(kButtonOkGuide);
    }
};

TEST_F(GuideTest, ALevelWithoutAGuideEntersPlayAtOnce) {
    StartLevel(2);
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay);
    // Waiting beyond the one second delay rules out a guide that merely comes late.
    Seconds(1.5f);
    EXPECT_EQ(GuideShown(), "");
}

TEST_F(GuideTest, TheFirstLevelOfARunWaitsForTheGuideToBeDismissed) {
    StartLevel(5);
    Seconds(0.9f);
    EXPECT_EQ(GuideShown(), "") << "the guide comes a second after the start";
    EXPECT_EQ(GameLevel::gameState, GameState::GameStart);
    // 0.9 s and then 0.2 s bracket the one second delay: nothing is shown before it, the panel is
    // there just after.
    Seconds(0.2f);
    ASSERT_EQ(GuideShown(), "PanelGuide");
    Seconds(5);
    EXPECT_EQ(GameLevel::gameState, GameState::GameStart) << "the guide holds the level back";
    Press(kButtonOkGuide);
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay);
    EXPECT_EQ(GuideShown(), "");
}

TEST_F(GuideTest, AReplayShowsTheGuideAgain) {
    StartLevel(5);
    PressOk();
    // The replay goes through the level's own reset rather than StartLevel, and having dismissed
    // the guide once does not suppress it.
    level->ResetLevel_LoadGame();
    Seconds(1.1f);
    EXPECT_EQ(GuideShown(), "PanelGuide");
}

// A lost level leaves the state at GamePlay, and a guide keeps whatever state it finds.
TEST_F(GuideTest, AGuideLevelAfterALostLevelKeepsPlayWhileItsGuideIsShown) {
    StartLevel(4);
    ASSERT_EQ(GameLevel::gameState, GameState::GamePlay);
    // Neither GameOver nor BackMap puts the state back, so the start of level 5 finds GamePlay
    // instead of the GameStart seen on the first level of a run.
    level->GameOver();
    level->BackMap();
    StartLevel(5);
    Seconds(0.5f);
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay) << "during the second before the guide";
    Seconds(0.6f);
    ASSERT_EQ(GuideShown(), "PanelGuide");
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay) << "while the guide is shown";
}

TEST_F(GuideTest, EachGuideLevelPresentsItsSkillOrBlockFromTheTables) {
    // The style chooses the table and the index the record in it. The picture name follows from
    // both: level 13 shows block 7, hence GuideTile7, and level 10 shows skill 5, hence
    // GuideSkill5.
    const struct {
        int level;
        StyleGuide style;
        int index;
        const char* guidePicture;
    } cases[] = {{5, StyleGuide::ItemSupport, 0, "GuideSkill0"},  {10, StyleGuide::ItemSupport, 5, "GuideSkill5"},
                 {13, StyleGuide::TileSpecial, 7, "GuideTile7"},  {15, StyleGuide::ItemSupport, 6, "GuideSkill6"},
                 {21, StyleGuide::TileSpecial, 11, "GuideTile11"}, {30, StyleGuide::TileSpecial, 8, "GuideTile8"},
                 {36, StyleGuide::TileSpecial, 9, "GuideTile9"},   {46, StyleGuide::TileSpecial, 10, "GuideTile10"}};
    const LevelController* data = LevelController::Instance();
    ASSERT_NE(data, nullptr);
    for (const auto& c : cases) {
        guides->IndexLevel = c.level;
        guides->Guide();
        Seconds(1.1f);
        const engine::GameObject* shown = guides->GuideShown();
        ASSERT_NE(shown, nullptr) << "level " << c.level;
        // The tag separates the panels that are filled from the tables from the reminder panels,
        // which carry their own content.
        EXPECT_EQ(shown->tag, "Guide");
        const PanelGuide* panel = shown->GetComponent<PanelGuide>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->styleGuide, c.style) << "level " << c.level;
        EXPECT_EQ(panel->indexObject, c.index) << "level " << c.level;
        const std::string description = c.style == StyleGuide::ItemSupport
                                            ? data->dataItemSupport.listItemSupport[c.index].description
                                            : data->dataTile.listParamTile[c.index].strDescription;
        EXPECT_EQ(panel->textDescription->text, description) << "level " << c.level;
        EXPECT_EQ(panel->imageGuide->sprite, SpriteLibrary::Find(c.guidePicture)) << "level " << c.level;
        // If the library lacked the picture, both sides of the comparison above would be null and
        // it would pass, so the picture itself is checked too.
        ASSERT_NE(panel->imageGuide->sprite, nullptr) << c.guidePicture << " is drawn";
        if (c.style == StyleGuide::TileSpecial) {
            EXPECT_EQ(panel->imageObject->sprite, SpriteLibrary::Find("Tile" + std::to_string(c.index)));
        }
        // The guide is closed before the next case, so that the next one shown is its own.
        Press(kButtonOkGuide);
    }
}

TEST_F(GuideTest, APanelWithoutAPictureHidesItsImage) {
    StartLevel(5);
    Seconds(1.1f);
    PanelGuide* panel = guides->GuideShown()->GetComponent<PanelGuide>();
    panel->Init(StyleGuide::TileSpecial, 6);  // the half block takes its picture from its own templates
    EXPECT_EQ(panel->imageObject->sprite, nullptr);
    EXPECT_FALSE(panel->imageObject->gameObject().activeSelf());
    // The capture begins after the first Init, so what it holds comes from the missing record
    // alone.
    LogCapture log;
    // Index 99 lies beyond the skill table: the description must end up empty instead of keeping
    // the previous text.
    panel->Init(StyleGuide::ItemSupport, 99);
    EXPECT_EQ(panel->textDescription->text, "");
    EXPECT_FALSE(log.lines.empty()) << "a record the tables lack is reported";
}

TEST_F(GuideTest, TheFirstLevelStartsAtTheFirstTouchWithoutFiring) {
    bool fired = false;
    // The observer is set before the level starts and its flag never goes back to false, so a shot
    // at any moment of the test is noticed.
    EventDispatcher::Instance()->postObserver = [&fired](EventID id, const EventFramework::EventParam&) {
        fired = fired || id == EventID::OnStartShooter;
    };
    StartLevel(1);
    Seconds(1.1f);
    ASSERT_EQ(GuideShown(), "PanelGuideStart");
    EXPECT_EQ(GameLevel::gameState, GameState::GameStart);
    Tap({engine::Screen::width() * 0.3f, engine::Screen::height() * 0.4f});
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay);
    EXPECT_EQ(GuideShown(), "");
    // The long wait gives a shot that was only delayed the time to show itself.
    Seconds(4);
    EXPECT_EQ(Player::Instance()->playerState, PlayerState::Standard) << "the touch that starts does not shoot";
    EXPECT_FALSE(fired);
}

TEST_F(GuideTest, LevelOnesHandDragsTheAimAndLiftsInALoopAndATouchOnItStillStartsPlay) {
    StartLevel(1);
    Seconds(1.1f);
    engine::GameObject* hand = Shown("Hand");
    ASSERT_NE(hand, nullptr);
    const engine::Transform& aim = *guides->GuideShown()->transform().Find("Aim");
    // Most of one 2.6 s loop, sampled every tenth of a second, then the same moments of the next loop.
    std::vector<engine::Vector2> first, second;
    std::vector<float> turns;
    // 24 samples a tenth of a second apart take 2.4 s, and the 0.2 s after them complete the 2.6 s
    // loop. Sample i of the second pass therefore falls on the same moment as sample i of the
    // first.
    for (auto* loop : {&first, &second}) {
        for (int i = 0; i < 24; ++i) {
            loop->push_back(CentreOf(*hand));
            turns.push_back(aim.localAngle());
            Seconds(0.1f);
        }
        Seconds(0.2f);
    }
    // The pair holds iterators to the leftmost and rightmost samples, compared by x only.
    const auto [left, right] = std::minmax_element(
        first.begin(), first.end(), [](engine::Vector2 a, engine::Vector2 b) { return a.x < b.x; });
    EXPECT_GT(right->x - left->x, 60) << "the hand drags sideways";
    EXPECT_GT(*std::max_element(turns.begin(), turns.end()), 30) << "the aim turns with it";
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(first[i].x, second[i].x, 2) << "the loop repeats, moment " << i;

    Seconds(0.8f);  // mid-drag
    // The first hit is the topmost one. It must be the panel although the point lies on the hand,
    // or the hand would swallow the touch that starts play.
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(CentreOf(*hand));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name, "PanelGuideStart") << "the hand takes no touch of its own";
    Tap(CentreOf(*hand));
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay);
    EXPECT_EQ(GuideShown(), "");
}

TEST_F(GuideTest, SkippingTheLevelFifteenGuideRemindsOfTheLevelTenSkillUnlessItWasTakenIn) {
    // The order of the cases matters: the stored record of level ten stays once made, so the case
    // without it runs first.
    const struct {
        bool levelTenTakenIn;
        const char* after;
    } cases[] = {{false, "PanelGuide_Set2"}, {true, ""}};
    for (const auto& c : cases) {
        if (c.levelTenTakenIn) {
            StartLevel(10);
            PressOk();
            ASSERT_EQ(PlayerPrefs::GetInt(GuideController::strGuideLv10, 0), 1) << "OK records the guide";
        }
        level->BackMap();
        PlayOnLayoutOf(15, 2);
        StartLevel(15);
        Seconds(1.1f);
        Press("ButtonSkipGuide");
        EXPECT_EQ(GameLevel::gameState, GameState::GamePlay) << "skipping starts play too";
        EXPECT_EQ(PlayerPrefs::GetInt(GuideController::strGuideLv15, 0), 0) << "a skipped guide is not recorded";
        // The reminder has a one second delay of its own, counted from the skip and bracketed in
        // the same way.
        Seconds(0.9f);
        EXPECT_EQ(GuideShown(), "");
        Seconds(0.2f);
        EXPECT_EQ(GuideShown(), c.after) << "level ten taken in: " << c.levelTenTakenIn;
        // An empty name means that no reminder is expected, so there is nothing to dismiss.
        if (!*c.after) continue;
        Press(kButtonOkGuide);
        EXPECT_EQ(GuideShown(), "");
    }
}

TEST_F(GuideTest, CancelOnLevelsSevenFifteenAndTwentyFiveBringsItsReminderASecondLater) {
    // Each of the first three levels looks at the record of an earlier guide: level 7 at that of
    // level 5, level 15 at that of 10, level 25 at that of 15. Level 8 is the counterexample, with
    // no reminder whether the record is 0 or 1.
    const struct {
        int level;
        const std::string* key;
        const char* reminder;
        int remindsOfSkill;
    } cases[] = {{7, &GuideController::strGuideLv5, "PanelGuide_Boom2", 0},
                 {15, &GuideController::strGuideLv10, "PanelGuide_Set2", 5},
                 {25, &GuideController::strGuideLv15, "PanelGuide_DaMau2", 6},
                 {8, &GuideController::strGuideLv5, "", 0}};
    for (const auto& c : cases) {
        for (int stored : {0, 1}) {
            PlayerPrefs::SetInt(*c.key, stored);
            guides->IndexLevel = c.level;
            guides->OnClickButtonCancel();
            Seconds(1.1f);
            // A stored 1 means the guide was taken in, so the reminder stays away: level 7 gives
            // PanelGuide_Boom2 with 0 and nothing with 1.
            const std::string expected = stored ? "" : c.reminder;
            ASSERT_EQ(GuideShown(), expected) << "level " << c.level << ", " << *c.key << " = " << stored;
            if (expected.empty()) continue;
            const PanelGuide* panel = guides->GuideShown()->GetComponent<PanelGuide>();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->indexObject, c.remindsOfSkill);
            EXPECT_NE(guides->GuideShown()->tag, "Guide") << "it fills itself";
            Press(kButtonOkGuide);
        }
    }
}

TEST_F(GuideTest, SwitchRecordsTheGuidesOfLevelsFiveTenAndFifteen) {
    // A null key means that nothing may be recorded. Level 13 is the one case where the switch
    // leaves the panel open.
    const struct {
        int level;
        const std::string* key;
        bool closes;
    } cases[] = {{5, &GuideController::strGuideLv5, true},
                 {10, &GuideController::strGuideLv10, true},
                 {15, &GuideController::strGuideLv15, true},
                 {3, nullptr, true},
                 {13, nullptr, false}};
    for (const auto& c : cases) {
        // An empty store for each case, so that a key found set was set by this case's switch.
        PlayerPrefs::Use(nullptr);
        guides->IndexLevel = c.level;
        guides->style = StyleGuide::ItemSupport;
        // The panel is loaded directly, so levels such as 3 can have one open as well.
        guides->StartCoroutine(guides->LoadImageGuide("PanelGuide"));
        Seconds(1.1f);
        const GameState before = GameLevel::gameState;
        guides->OnClickButtonSwitch();
        EXPECT_EQ(GameLevel::gameState, before) << "switch starts nothing";
        EXPECT_EQ(GuideShown(), c.closes ? "" : "PanelGuide") << "level " << c.level;
        // The keys are compared by address: only the one the case points to may read 1, and with a
        // null pointer none matches, so all three must read 0.
        for (const std::string* key : {&GuideController::strGuideLv5, &GuideController::strGuideLv10,
                                       &GuideController::strGuideLv15})
            EXPECT_EQ(PlayerPrefs::GetInt(*key, 0), key == c.key ? 1 : 0) << "level " << c.level << ", " << *key;
        // This closes the panel that level 13 leaves open. It comes after the checks because OK
        // can store a record itself.
        guides->OnClickButtonOK();
    }
}

TEST_F(GuideTest, ATemplateThatCannotBeMadeLetsTheLevelStart) {
    // The real template is replaced by one that yields nothing. The level must then enter play by
    // itself, since there is no button to press.
    engine::Resources::RegisterTemplate("Guide/PanelGuide", [](engine::Transform*) { return nullptr; });
    StartLevel(5);
    Seconds(1.1f);
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay);
    EXPECT_EQ(GuideShown(), "");
    // The registration outlasts this test, so the real templates are put back for the ones that
    // follow.
    RegisterGuideTemplates();
}

TEST_F(GuideTest, StartingALevelAgainBeforeItsGuideShowsLeavesOneGuide) {
    StartLevel(5);
    Seconds(0.5f);
    level->BackMap();
    PlayOnLayoutOf(13, 2);
    StartLevel(13);
    Seconds(1.1f);
    // The wait runs past the moment the first guide was due, half a second into level 13. Had its
    // timer survived, there would be two panels.
    ASSERT_EQ(guides->transform().childCount(), 1);
    // Index 7 belongs to level 13; the guide of level 5 would show 0.
    EXPECT_EQ(guides->GuideShown()->GetComponent<PanelGuide>()->indexObject, 7) << "the later level's guide";
}

// Leaving the level during the second before its guide: nothing comes up over the start panel.
TEST_F(GuideTest, LeavingBeforeTheGuideShowsCancelsIt) {
    StartLevel(5);
    Seconds(0.5f);
    level->BackMap();
    // The total of 1.5 s passes the moment at which the guide was due.
    Seconds(1);
    EXPECT_EQ(GuideShown(), "");
    EXPECT_EQ(guides->transform().childCount(), 0);
}

}  // namespace
