// After each completion: the interstitial on every second one, and the rate prompt from the fourth, three
// calendar days after the first play, once a day, after the advert has closed, until it is answered.
#include "ads/AdsFixture.h"
#include "core/LevelController.h"
#include "core/StoredKeys.h"
#include "level_play/GameLevel.h"
#include "level_play/PlayViewFixture.h"
#include "platform/ads/AdScreen.h"
#include "platform/clock/Clock.h"
#include "platform/os/Os.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Clock;
using engine::PlayerPrefs;
using tarrow::StoredKeys;

namespace {

class RatePromptTest : public PlayViewFixture {
protected:
    RatePromptTest() { Today(2026, 12, 30); }  // the first play, stored as the play view starts
    ~RatePromptTest() override { Clock::UseSystem(); }
    void SetUp() override {
        SetAdIds();
        tarrow::AdsManager::UseNetworks(tarrow::DesktopAdNetworks());
        PlayViewFixture::SetUp();
        StartLevel(2);  // no guide
        Seconds(0.5f);  // the ads preloaded
    }
    void TearDown() override { tarrow::AdsManager::UseNetworks({}); }

    static void Today(int year, int month, int day) {
        Clock::SetFixed(Clock::ToTicks({.year = year, .month = month, .day = day, .hour = 20}));
    }
    // The program started again on `day` of January 2027: a new run, so its completions count from 0.
    void NewRunOn(int day) {
        Today(2027, 1, day);
        tarrow::LevelController::Instance()->numberShowRate = 0;
        tarrow::EnterPlayScene(engine);
        level = tarrow::GameLevel::Instance();
        StartLevel(2);
        Seconds(0.5f);
    }
    bool AdShown() const {
        const engine::AdScreen* screen = engine::AdScreen::Find();
        return screen && screen->fullScreen();
    }
    bool PromptShown() const { return level->panelRate->activeSelf(); }
    // One completion, its panel's show and the 0.8 s after; an interstitial is closed by its button once
    // it offers it. True when one showed.
    bool CompleteOnce() {
        level->score = 10;
        level->numberRescue = level->numberRescueMax;
        level->OnEndTurn();
        Seconds(3.5f);
        if (!AdShown()) return false;
        EXPECT_FALSE(PromptShown()) << "the prompt waits for the advert";
        Seconds(3);
        Tap(CentreOf(*Shown("AdClose")));
        Seconds(0.5f);
        EXPECT_FALSE(AdShown());
        return true;
    }
    // Four completions of a run, replayed from the complete panel until the prompt comes up.
    std::vector<bool> PromptsOverFourCompletions() {
        std::vector<bool> prompts;
        for (int i = 0; i < 4 && (prompts.empty() || !prompts.back()); ++i) {
            CompleteOnce();
            prompts.push_back(PromptShown());
            if (!PromptShown()) Press("ButtonReplay");
        }
        return prompts;
    }
};

}  // namespace

TEST_F(RatePromptTest, EverySecondCompletionOfARunShowsAnInterstitial) {
    std::vector<bool> ads;
    for (int completion = 1; completion <= 4; ++completion) {
        ads.push_back(CompleteOnce());
        EXPECT_FALSE(PromptShown()) << "not three days since the first play";
        Press("ButtonReplay");
    }
    EXPECT_EQ(ads, (std::vector<bool>{false, true, false, true}));
}

TEST_F(RatePromptTest, ThePromptComesOnTheFourthCompletionOfADayThreeDaysOnAndOnceThatDay) {
    EXPECT_EQ(PlayerPrefs::GetFloat(StoredKeys::StartDayPlay), 364.f);
    NewRunOn(1);  // two days on
    EXPECT_EQ(PromptsOverFourCompletions(), (std::vector<bool>{false, false, false, false}));
    NewRunOn(2);  // three days on, across the new year
    EXPECT_EQ(PromptsOverFourCompletions(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(PlayerPrefs::GetFloat(StoredKeys::DateRate), 2.f);
    NewRunOn(2);  // the program killed under the prompt and started again the same day
    EXPECT_EQ(PromptsOverFourCompletions(), (std::vector<bool>{false, false, false, false}));
    NewRunOn(3);
    EXPECT_EQ(PromptsOverFourCompletions(), (std::vector<bool>{false, false, false, true}));
    Press("ButtonNotReadyRate");
    Seconds(0.3f);
    Press("ButtonCloseRate");
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Rated), 1);
    NewRunOn(4);
    EXPECT_EQ(PromptsOverFourCompletions(), (std::vector<bool>{false, false, false, false}))
        << "answered for good";
}

TEST_F(RatePromptTest, RatingOpensTheStorePageAndATapBesideThePromptReachesNothing) {
    std::vector<std::vector<std::string>> started;
    engine::Os::Launcher previous = engine::Os::SetLauncher(
        [&started](const std::vector<std::string>& argv) { return started.push_back(argv), true; });
    NewRunOn(5);
    ASSERT_EQ(PromptsOverFourCompletions().back(), true);
    Tap({20, 20});  // beside the card, over the complete panel
    Seconds(0.3f);
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(level->panelGameComplete->activeSelf());
    Press("ButtonYesRate");
    Seconds(0.3f);
    EXPECT_TRUE(Shown("ButtonOkSure"));
    EXPECT_FALSE(Shown("ButtonYesRate"));
    EXPECT_TRUE(started.empty());
    Seconds(0.3f);
    Press("ButtonOkSure");
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Rated), 1);
    EXPECT_EQ(started,
              (std::vector<std::vector<std::string>>{
                  {"xdg-open", "https://play.google.com/store/apps/details?id=com.game.tarrow.blockshot"}}));
    engine::Os::SetLauncher(std::move(previous));
}
