// GameLevel: the break bonus, the stars, completion at the end of a turn, the loss and the stored progress.
#include "board/MapLevel.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameHelper.h"
#include "level_play/GameLevel.h"
#include "platform/audio/AudioSource.h"
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/EndPanels.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using engine::PlayerPrefs;
using EventFramework::EventDispatcher;
using EventFramework::EventID;
using tarrow::GameLevel;
using tarrow::GameState;

namespace {

// Keeps the leaderboard submissions as "score id"; every other plug-in call does nothing.
class LeaderboardBridge : public engine::NativeBridge {
public:
    // The list is borrowed, not owned: it must outlive the bridge. The fixture passes its own
    // member and swaps the bridge out in TearDown, before its members are destroyed.
    explicit LeaderboardBridge(std::vector<std::string>* submitted) : submitted(submitted) {}
    void Vibration(int) override {}
    void ShareText(const std::string&) override {}
    void ShareFBImage(const std::string&, const std::string&, const std::string&) override {}
    void authenLeaderboard(const std::string&) override {}
    void ShowLeaderboard() override {}
    // Score and id are joined into one string, so a test can compare the whole list of calls, in
    // order, with a single expectation.
    void SubmitScore(int score, const std::string& id) override {
        submitted->push_back(std::to_string(score) + " " + id);
    }
    int GetWithBanner() override { return 0; }
    int GetHeighBanner() override { return 0; }
    std::string GetDeviceTestAdmob() override { return {}; }
    std::string GetDeviceTestFb() override { return {}; }

private:
    std::vector<std::string>* submitted;
};

// Drives a GameLevel through events, as the board would, and reads the results from its fields,
// its panels, the stored preferences and two records: posted for the events and submitted for the
// leaderboard calls.
class GameLevelTest : public GameTest {
protected:
    void SetUp() override {
        // SetBridge hands back the bridge that was in place; it is kept so that TearDown can
        // restore it.
        previousBridge = tarrow::GameHelper::SetBridge(std::make_unique<LeaderboardBridge>(&submitted));
        bus = engine::NewGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
        // The observer also sees what the level itself posts, which is how OnComplete and
        // OnGameOver reach the record.
        bus->postObserver = [this](EventID id, const EventFramework::EventParam&) { posted.push_back(id); };
        engine::GameObject* object = engine::NewGameObject("GameLevel");
        object->AddComponent<engine::AudioSource>();
        level = object->AddComponent<GameLevel>();
        // The panels start inactive, so an active one later shows that the level opened it.
        level->panelGameComplete = Panel("panelGameComplete");
        level->panelGameOver = Panel("panelGameOver");
        level->panelToBeContinueGame = Panel("panelToBeContinueGame");
        engine.RunFrames(1);  // Start: the listeners are in
        // The state is static and belongs to no single level object, so it is set explicitly; the
        // completion tests need GamePlay as their starting point.
        GameLevel::gameState = GameState::GamePlay;
    }
    void TearDown() override { tarrow::GameHelper::SetBridge(std::move(previousBridge)); }

    static engine::GameObject* Panel(const std::string& name) {
        engine::GameObject* panel = engine::NewGameObject(name);
        panel->SetActive(false);
        return panel;
    }
    // With times at 0 nothing is posted, so Turn can pass its default counts straight through.
    void Post(EventID id, int times = 1) {
        for (int i = 0; i < times; ++i) bus->PostEvent(id);
    }
    // One turn: hits worth `points`, `breaks` tiles broken and `rescues` characters freed.
    void Turn(int points, int breaks = 0, int rescues = 0) {
        // The order matters: points, breaks and rescues go in before OnEndTurn, because the level
        // settles bonus, stars and completion on that event. Zero points post no score event at
        // all.
        if (points) bus->PostEvent(EventID::OnAddScore, points);
        Post(EventID::OnBreakTile, breaks);
        Post(EventID::OnAddRescue, rescues);
        Post(EventID::OnEndTurn);
    }
    // A level with these targets, as the board reports it.
    void Targets(int rescues, int scoreMax, int balls = 10) {
        // Mind the order: Targets takes the score before the balls, SetParamLevel the balls before
        // the score.
        level->SetParamLevel(rescues, nullptr, balls, scoreMax);
    }
    void WaitForCompletion() { engine.RunFrames(40); }  // the completion acts 0.5 s after the turn
    // The record is not cleared during a test, so this answers whether the event was posted at
    // some time since SetUp. A check that it is absent has to come before the step that posts it.
    bool Posted(EventID id) const { return std::find(posted.begin(), posted.end(), id) != posted.end(); }

    engine::Engine engine;
    EventDispatcher* bus = nullptr;
    GameLevel* level = nullptr;
    std::vector<EventID> posted;
    std::vector<std::string> submitted;
    std::unique_ptr<engine::NativeBridge> previousBridge;
};

TEST_F(GameLevelTest, TilesBrokenInOneTurnAddTheirBonusAtTheTurnEnd) {
    // The bonus is not a fixed amount per tile: one tile gives 5, two give 18 rather than 10,
    // three give 40, and nine give 120.
    const struct {
        int breaks, bonus;
    } cases[] = {{0, 0}, {1, 5}, {2, 18}, {3, 40}, {4, 50}, {5, 60}, {6, 80}, {9, 120}};
    // Five rescues are asked for and none is made, so the level cannot complete during the eight
    // turns.
    Targets(5, 10000);
    for (const auto& c : cases) {
        // The score carries over from case to case, so the bonus is measured as a difference.
        const int before = level->score;
        Turn(0, c.breaks);
        EXPECT_EQ(level->score - before, c.bonus) << c.breaks << " tiles broken";
        // The count must return to 0, or the tiles of this turn would be paid for again in the
        // next.
        EXPECT_EQ(level->numberTileBreak, 0);
    }
}

TEST_F(GameLevelTest, StarsFollowTheScoreOnlyAtTheTurnEnd) {
    // With a target of 100 the stars come at 10, 50 and 100 points; each limit is tried one point
    // below and exactly on it.
    const struct { int score, stars; } cases[] = {{9, 0}, {10, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}};
    for (const auto& c : cases) {
        // Without the reset the scores would pile up: 9, 10 and 49 make 68, which would already
        // earn the second star.
        level->ResetPlay();
        Targets(5, 100);
        bus->PostEvent(EventID::OnAddScore, c.score);
        EXPECT_EQ(level->numberStar, 0) << "before the turn ends, score " << c.score;
        Post(EventID::OnEndTurn);
        EXPECT_EQ(level->numberStar, c.stars) << "score " << c.score;
    }
}

TEST_F(GameLevelTest, ALitStarIsNotLitAgainAndTheBarShowsAtMostFull) {
    auto lit = engine::Sprite::FromPixels("lit", 1, 1, {0xFFFFFFFF});
    auto unlit = engine::Sprite::FromPixels("unlit", 1, 1, {0x000000FF});
    // Index 0 is the lit picture, index 1 the unlit one.
    level->arrSpriteStars = {lit, unlit};
    for (auto& star : level->arrImgStars) star = engine::NewGameObject("Star")->AddComponent<engine::Image>();
    level->imageStartShow = engine::NewGameObject("Bar")->AddComponent<engine::Image>();
    // The reset comes after the pictures are assigned because it is what draws the stars unlit;
    // the check on the first star below depends on it.
    level->ResetPlay();
    // With a target of 10 the half star comes first: 5 points light the second star alone.
    Targets(5, 10);
    Turn(5);
    // numberStar is the highest star reached, not the number of lit pictures: it is 2 here with
    // one star lit.
    EXPECT_EQ(level->numberStar, 2);
    EXPECT_EQ(level->arrImgStars[0]->sprite, unlit);
    EXPECT_EQ(level->arrImgStars[1]->sprite, lit);
    // The score is now 25 against a target of 10, which would fill the bar two and a half times;
    // the fill is held at 1.
    Turn(20);
    EXPECT_EQ(level->numberStar, 3) << "the first and the last star light; the second stays as it was";
    EXPECT_FLOAT_EQ(level->imageStartShow->fillAmount, 1.0f);
    level->ResetPlay();
    EXPECT_EQ(level->arrImgStars[1]->sprite, unlit);
    EXPECT_FLOAT_EQ(level->imageStartShow->fillAmount, 0.0f);
}

TEST_F(GameLevelTest, TheLevelCompletesAtTheTurnEndOnceTheRescuesReachTheTarget) {
    Targets(2, 100);
    bus->PostEvent(EventID::OnAddRescue);
    bus->PostEvent(EventID::OnAddRescue);
    EXPECT_FALSE(Posted(EventID::OnComplete)) << "rescues alone do not complete: the turn must end";
    Post(EventID::OnEndTurn);
    EXPECT_TRUE(Posted(EventID::OnComplete));
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay) << "the state changes half a second later";
    WaitForCompletion();
    EXPECT_EQ(GameLevel::gameState, GameState::GameComplete);
    EXPECT_TRUE(level->panelGameComplete->activeSelf());
}

TEST_F(GameLevelTest, ARaisedRescueTargetDelaysCompletion) {
    // The target goes from 1 to 2, so the first turn ends with 1 of 2 rescued and the second with
    // 2 of 2. Rescues add up across turns.
    Targets(1, 100);
    Post(EventID::OnAddRescueMax);
    Turn(0, 0, 1);
    EXPECT_FALSE(Posted(EventID::OnComplete));
    Turn(0, 0, 1);
    EXPECT_TRUE(Posted(EventID::OnComplete));
}

TEST_F(GameLevelTest, ALevelWithoutRescuesCompletesAtItsFirstTurnEnd) {
    Targets(0, 100);
    Turn(0);
    EXPECT_TRUE(Posted(EventID::OnComplete));
}

TEST_F(GameLevelTest, CompletionStoresTheBestStarsOpensTheNextLevelAndAddsToTheTotal) {
    PlayerPrefs::SetInt("Level3", 3);
    PlayerPrefs::SetInt("StarsAchieved", 5);
    level->indexLevel = 3;
    Targets(0, 100);
    Turn(60);  // 60 + nothing broken: two stars
    WaitForCompletion();
    EXPECT_EQ(PlayerPrefs::GetInt("Level3"), 3) << "a replay with fewer stars keeps the best";
    EXPECT_TRUE(PlayerPrefs::HasKey("Level4"));
    // The default of -1 tells a stored 0, an opened level without stars, from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Level4", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelAchieved"), 3);
    // The total grows by the stars of this run, 5 + 2, although the best for the level stays at 3.
    EXPECT_EQ(PlayerPrefs::GetInt("StarsAchieved"), 7) << "the stars of every completion add up";
    // The order counts: the level is submitted before the star total.
    EXPECT_EQ(submitted, (std::vector<std::string>{"3 " + tarrow::Config::LEADER_ID_LEVEL,
                                                   "7 " + tarrow::Config::LEADER_ID_STAR}));
}

TEST_F(GameLevelTest, OnlyANewHighestLevelRaisesLevelAchievedAndReachesTheLevelLeaderboard) {
    PlayerPrefs::SetInt("LevelAchieved", 8);
    PlayerPrefs::SetInt("Level5", 1);
    level->indexLevel = 5;
    Targets(0, 100);
    Turn(100);
    WaitForCompletion();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelAchieved"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("Level5"), 3) << "a better replay raises the best";
    // No star total was stored, so it counts from 0 and the three stars of this run are submitted
    // alone. Level 5 is below the stored 8, so no level is submitted.
    EXPECT_EQ(submitted, (std::vector<std::string>{"3 " + tarrow::Config::LEADER_ID_STAR}));
}

TEST_F(GameLevelTest, GiftBoxesAreEarnedAtLevelsTwentyAndForty) {
    const struct {
        int level;
        bool first, second;
    } cases[] = {{19, false, false}, {20, true, false}, {40, false, true}};
    for (const auto& c : cases) {
        // The store is emptied for each case; otherwise the first gift box, earned at level 20,
        // would still be there when level 40 expects only the second.
        PlayerPrefs::Use(nullptr);
        level->ResetPlay();
        level->indexLevel = c.level;
        Targets(0, 100);
        Turn(0);
        WaitForCompletion();
        EXPECT_EQ(PlayerPrefs::HasKey("ShowGiftBox1"), c.first) << "level " << c.level;
        EXPECT_EQ(PlayerPrefs::HasKey("ShowGiftBox2"), c.second) << "level " << c.level;
    }
}

TEST_F(GameLevelTest, AfterTheLastLevelTheNextButtonShowsTheComingSoonPanel) {
    level->indexLevel = 50;
    Targets(0, 100);
    Turn(0);
    WaitForCompletion();
    EXPECT_TRUE(PlayerPrefs::HasKey("Level51"));
    level->ContinueLevel();
    EXPECT_TRUE(level->panelToBeContinueGame->activeSelf());
    EXPECT_EQ(level->indexLevel, 50);
    EXPECT_TRUE(level->panelGameComplete->activeSelf()) << "nothing else changes";
}

TEST_F(GameLevelTest, ALostLevelStoresNothingAndKeepsTheState) {
    PlayerPrefs::SetInt("Coin", 30);
    level->SetTextCoin();
    level->indexLevel = 4;
    Targets(3, 100);
    // This gives 50 points and a bonus of 18 for two tiles, 68 of 100. The run has earned stars
    // that could be stored, yet with no rescue out of three it is not complete.
    Turn(50, 2);
    level->GameOver();
    EXPECT_TRUE(Posted(EventID::OnGameOver));
    EXPECT_TRUE(level->panelGameOver->activeSelf());
    EXPECT_EQ(GameLevel::gameState, GameState::GamePlay);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level5"));
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelAchieved"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 30);
    EXPECT_TRUE(submitted.empty());
}

TEST_F(GameLevelTest, TheCompletePanelCountsASmallScoreUpToItsExactValue) {
    // The panel as the play view builds it: its animation starts the count at its show event.
    engine::GameObject* canvas = engine::NewGameObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    tarrow::AddEndPanels(canvas->transform(), *level, nullptr, nullptr);
    Targets(0, 100);
    Turn(7);
    WaitForCompletion();
    // The count on the panel runs over many frames, so it gets time to finish before the text is
    // compared.
    engine.RunFrames(150);
    EXPECT_EQ(level->textScoreComplete->text, "7");
}

TEST_F(GameLevelTest, CoinChangesAreStoredAtOnce) {
    level->SetAddCoin(50);
    level->SetSubtractCoin(20);
    // 0 + 50 - 20 gives 30 only if the static coin counter starts at 0, so coins must not leak in
    // from another test.
    EXPECT_EQ(GameLevel::coin, 30);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 30);
}

TEST_F(GameLevelTest, ACoinRewardIsStoredAtOnceAndCountsUpOnScreen) {
    PlayerPrefs::SetInt("Coin", 40);
    level->textCoinAll = engine::NewGameObject("Coins")->AddComponent<engine::Text>();
    level->SetTextCoin();
    level->GeneratorEffectCoinReward(60);  // no pool in this scene: only the effect is missing
    EXPECT_EQ(GameLevel::coin, 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 100);
    engine.RunFrames(30);
    // The stored amount is already 100, while the text must still be strictly between the old 40
    // and the new 100.
    const int halfway = std::stoi(level->textCoinAll->text);
    EXPECT_GT(halfway, 40);
    EXPECT_LT(halfway, 100);
    engine.RunFrames(120);
    EXPECT_EQ(level->textCoinAll->text, "100");
}

TEST_F(GameLevelTest, ALevelFileThatIsRefusedLeavesThePlayerWhereTheyWereWithTheMessageShown) {
    const auto file = std::filesystem::temp_directory_path() / "tarrow_refused_level.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the level is read.
    std::ofstream(file) << "0 9 1\n0\n1\n";  // line 1 is short
    engine::Resources::OverrideText("Level/Level4", file);
    engine::NewGameObject("MapLevel")->AddComponent<tarrow::MapLevel>();
    level->textLevelError = engine::NewGameObject("Message")->AddComponent<engine::Text>();
    level->panelLoadScenePlay = Panel("panelLoadScenePlay");
    level->indexLevel = 2;
    EXPECT_FALSE(level->LoadPanelScenePlay(4));
    EXPECT_EQ(level->indexLevel, 2);
    EXPECT_FALSE(level->panelLoadScenePlay->activeSelf());
    // There are two messages: levelError names the resource for whoever looks into it, while the
    // text on screen gives only the level number.
    EXPECT_NE(level->levelError.find("Level/Level4"), std::string::npos) << level->levelError;
    EXPECT_EQ(level->textLevelError->text, "Level 4 cannot be opened.") << "the player sees no file path";
    level->panelGameComplete->SetActive(true);
    level->indexLevel = 3;
    // From level 3 the next one is 4, the same refused file, so this takes the failing path from
    // the end panel.
    level->ContinueLevel();
    EXPECT_EQ(level->indexLevel, 3) << "a next level that cannot be read leaves the finished one";
    EXPECT_TRUE(level->panelGameComplete->activeSelf());
    EXPECT_EQ(level->textLevelError->text, "Level 4 cannot be opened.");
    // The override is global and would reach later tests. The checks above are EXPECT, not ASSERT,
    // so a failed one does not skip this cleanup.
    engine::Resources::ClearOverrides();
    std::filesystem::remove(file);
}

}  // namespace
