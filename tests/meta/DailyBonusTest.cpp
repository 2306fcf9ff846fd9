// The map's free coins: the daily wheel's spin, sectors, settle and result, the day it remembers, and the
// free-coins video with its 30-minute wait.
#include "ads/AdsManager.h"
#include "core/ObjectPools.h"
#include "core/StoredKeys.h"
#include "meta/MapFixture.h"
#include "meta/ReceiveDailyBonuses.h"
#include "platform/random/Random.h"

#include <cmath>
#include <string>

using namespace tarrow;

namespace {

// The clock and the stored video time both count in ticks, so the waits in the tests below are
// built from this.
constexpr int64_t kMinute = 60 * engine::Clock::kTicksPerSecond;

// Works on the real map with its wheel and video button. The clock stands at a set time, so days
// and waits pass only when a test moves it, while frames still run the spin and the settle.
class DailyBonusTest : public MapFixture {
protected:
    ReceiveDailyBonuses& Wheel() { return *Map().panleDailyBonuses->GetComponent<ReceiveDailyBonuses>(); }
    bool WheelShown() { return IsShown(Map().panleDailyBonuses); }
    // Read from the store, not from GameLevel::coin, so a check on it proves that the coins would
    // outlive the program.
    int StoredCoins() { return engine::PlayerPrefs::GetInt(StoredKeys::Coin, 0); }
    static void SetClock(const engine::DateTime& time) { engine::Clock::SetFixed(engine::Clock::ToTicks(time)); }
    static int DayNumber(const engine::DateTime& date) { return engine::Clock::DayNumber(engine::Clock::ToTicks(date)); }
    // A new process on the same store, on `day`, up to the map.
    void RestartOn(const engine::DateTime& day) {
        // The clock must be set before the map opens, because whether the wheel shows is decided
        // by the date found then.
        SetClock(day);
        Restart();
        OpenMap(true);
    }
    // Presses the spin button with the lowest start speed, 25, drawn.
    void SpinSlowest() {
        // A source of zeros gives the lowest value of the draw, which makes the stop predictable:
        // 103.0 degrees, worth 10 coins.
        engine::Random::SetSource([] { return 0u; });
        Press("ButtonSpin");
        engine::Random::Seed(7);  // a source of zeros only would hold up draws that wait for a change
    }
    // Spins with the lowest start speed and lets it run until the wheel stops.
    void SpinToTheStop() {
        SpinSlowest();
        // Slowing by 6 rad/s each second, a start at 25 lasts less than 25 / 6 = 4.2 seconds, well
        // inside the limit.
        engine->RunUntil([this] { return !Wheel().isRotation; }, 6 * 60);
    }
};

// Checks the arithmetic alone, without a map. A start at 28 stops at 142.1 degrees, inside the
// sector from 90 to 150, so it pays 10 coins and is turned back to the centre at 120.
TEST(DailyWheelTest, TheFiveStartSpeedsStopInTheirSectorsAndSnapToTheirCentres) {
    const struct {
        float speed, stop;
        int coins;
        float snapped;
    } cases[] = {{25, 103.0f, 10, 120}, {26, 346.5f, 5, 360}, {27, 239.5f, 20, 240}, {28, 142.1f, 10, 120}, {29, 54.3f, 1, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // The speed falls as speed - 6t, and this solves for the moment it reaches kStopSpeed.
        const float t = (c.speed - ReceiveDailyBonuses::kStopSpeed) / 6;
        // The angle counts whole turns too: from 25 rad/s it is about 2983 degrees, eight turns
        // and 103 more. The remainder is what SectorOf is given.
        const float stop = std::fmod(ReceiveDailyBonuses::SpinAngle(0, c.speed, -6, t), 360.f);
        EXPECT_NEAR(stop, c.stop, 0.05f);
        EXPECT_EQ(ReceiveDailyBonuses::SectorOf(stop).coins, c.coins);
        EXPECT_EQ(ReceiveDailyBonuses::SectorOf(stop).snapped, c.snapped);
    }
}

// Sectors are 60 degrees wide and centred on multiples of 60, so one of them lies across zero. Its
// two halves pay the same 5 coins but snap to different numbers, 0 below 30 and 360 from 330 up. A
// wheel stopped at 346.5 thus settles 13.5 degrees onward instead of going back nearly a full
// turn.
TEST(DailyWheelTest, EachSectorTakesItsLowerBoundAndLeavesItsUpperBound) {
    const struct {
        float angle, snapped;
        int coins;
    } cases[] = {{0, 0, 5},      {29.99f, 0, 5},    {30, 60, 1},      {89.99f, 60, 1},  {90, 120, 10},
                 {149.99f, 120, 10}, {150, 180, 1}, {210, 240, 20},   {269.99f, 240, 20}, {270, 300, 5},
                 {329.99f, 300, 5}, {330, 360, 5},  {359.99f, 360, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReceiveDailyBonuses::SectorOf(c.angle).snapped, c.snapped) << c.angle;
        EXPECT_EQ(ReceiveDailyBonuses::SectorOf(c.angle).coins, c.coins) << c.angle;
    }
}

// A spin as a player sees it: the close button does nothing meanwhile, the coins are paid and the day
// stored the moment it stops, the wheel settles on the sector's centre, the result shows, then goes.
TEST_F(DailyBonusTest, ASpinPaysAtItsStopSettlesOnTheSectorAndTheResultCollects) {
    // Starting from 7 coins shows that the prize is added to the purse and does not replace it: 7
    // + 10 = 17.
    engine::PlayerPrefs::SetInt(StoredKeys::Coin, 7);
    OpenMap(true);
    ASSERT_TRUE(WheelShown()) << "a new player's first day";
    SpinSlowest();
    EXPECT_EQ(Wheel().angularVelocity, 25);
    EXPECT_EQ(Played("Rotation"), 1);
    Seconds(1);
    Press("ButtonCloseDaily");
    EXPECT_TRUE(WheelShown()) << "the close button waits for the stop";
    EXPECT_TRUE(Wheel().isRotation);
    // The day is not stored while the wheel still turns; it is written together with the payment
    // at the stop.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(StoredKeys::DayDailyBonuses));
    engine->RunUntil([this] { return !Wheel().isRotation; }, 6 * 60);
    // 25 rad/s stops at 103.0 degrees, give or take one frame's turn at the end speed.
    EXPECT_EQ(Wheel().reward, 10);
    // The purse in memory, the store and the label must agree as soon as the wheel stops, before
    // the settle begins.
    EXPECT_EQ(GameLevel::coin, 17);
    EXPECT_EQ(StoredCoins(), 17);
    EXPECT_EQ(Level().textCoinAll->text, "17");
    // 15 June is day 166 of 2026: 151 days up to the end of May, and 15. The full date is stored
    // beside it, because the day of the year comes round again each year.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat(StoredKeys::DayDailyBonuses), 166);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StoredKeys::DateDailyBonuses), DayNumber(kToday));
    EXPECT_NEAR(std::fmod(Wheel().imageRotation->localAngle(), 360.f), 103.0f, 1);
    engine->RunUntil([this] { return IsShown(Wheel().panelDailyBonuses); }, 5 * 60);
    // Compared exactly: by the time the result shows, the wheel must stand on the centre itself
    // and not merely near it.
    EXPECT_EQ(Wheel().imageRotation->localAngle(), 120);
    EXPECT_EQ(Wheel().textNumber->text, " 10 Coin");
    EXPECT_EQ(Played("Reward"), 1);
    Seconds(3);
    EXPECT_FALSE(WheelShown());
    EXPECT_EQ(StoredCoins(), 17) << "paid once";
    Press("Level1");
    EXPECT_TRUE(IsShown(Level().panelLoadScenePlay)) << "the map takes presses again";
}

TEST_F(DailyBonusTest, ClosedWithoutASpinTheWheelWaitsForTheNextDay) {
    OpenMap(true);
    Press("ButtonCloseDaily");
    EXPECT_FALSE(WheelShown());
    EXPECT_EQ(Played("ClickButton"), 1);
    EXPECT_EQ(StoredCoins(), 0);
    // Closing without a spin uses up the day as well. The two restarts are one second apart across
    // midnight, so it is the date that counts and not the hours gone by.
    RestartOn({2026, 6, 15, 23, 59, 59});
    EXPECT_FALSE(WheelShown());
    RestartOn({2026, 6, 16, 0, 0, 0});
    EXPECT_TRUE(WheelShown());
    Press("ButtonSpin");
    EXPECT_TRUE(Wheel().isRotation) << "a new appearance, a new spin";
}

// Whatever ends the wheel after its stop, the coins are kept, and paid once.
TEST_F(DailyBonusTest, ClosedDuringTheSettleOrKilledAfterThePaymentTheCoinsStayAndTheDayIsDone) {
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed during the settle" : "killed before the result");
        // An empty store for each round; otherwise the second would find the day already done and
        // have no wheel to spin.
        engine::PlayerPrefs::Use(nullptr);
        RestartOn(kToday);
        SpinToTheStop();
        if (closed) {
            Press("ButtonCloseDaily");
            EXPECT_FALSE(WheelShown());
        }
        EXPECT_EQ(StoredCoins(), 10);
        // Opening the map again on the same day must neither show the wheel nor lose the coins,
        // whichever way the last run ended.
        RestartOn(kToday);
        EXPECT_FALSE(WheelShown());
        EXPECT_EQ(GameLevel::coin, 10);
        // Leaves time for a late second payment to show itself.
        Seconds(3);
        EXPECT_EQ(StoredCoins(), 10);
    }
}

// A stored day of the year other than today's makes the wheel due. If the days match, the stored
// date settles it, but only when it falls on that same day of the year: 15 June 2025 is day 166 of
// another year, so the wheel is due, while 1 March is day 60, contradicts the stored 166 and is
// passed over.
TEST_F(DailyBonusTest, TheDayIsACalendarDateAndAnOlderStoreIsReadByItsDayOfTheYear) {
    const struct {
        const char* what;
        float day;             // stored day of the year, < 0: absent
        engine::DateTime date;  // stored beside it, year 0: absent
        engine::DateTime today;
        bool due;
    } cases[] = {
        {"the same date", 166, {2026, 6, 15}, kToday, false},
        {"a new year's day 1 after day 1", 1, {2026, 1, 1}, {2027, 1, 1}, true},
        {"a new year's day 1 after the year's last", 365, {2026, 12, 31}, {2027, 1, 1}, true},
        {"day 360, then day 2", 360, {2026, 12, 26}, {2027, 1, 2}, true},
        {"the same day of the year, a year later", 166, {2025, 6, 15}, kToday, true},
        {"an older store: its day", 166, {0}, kToday, false},
        {"an older store: another day", 360, {0}, {2027, 1, 2}, true},
        {"a fresh store", -1, {0}, kToday, true},
        {"a date of another day of the year: the day decides", 166, {2026, 3, 1}, kToday, false},
        {"a day past 366", 1000, {0}, kToday, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::Use(nullptr);
        // A negative day leaves the key out altogether, which is not the same as storing a zero.
        if (c.day >= 0) engine::PlayerPrefs::SetFloat(StoredKeys::DayDailyBonuses, c.day);
        if (c.date.year) engine::PlayerPrefs::SetInt(StoredKeys::DateDailyBonuses, DayNumber(c.date));
        EXPECT_EQ(GameMap::DailyBonusesDue(c.today), c.due);
    }
}

// What is stored is the end of the wait. A press can set it no more than 30 minutes ahead, so a
// time 120 minutes off, as after the clock was put back, is cut to one wait. A time already past
// is returned as it is, and text that is not wholly a number, or is too large for 64 bits, reads
// as 0, which means no wait.
TEST_F(DailyBonusTest, AStoredVideoTimeIsAWholeNumberAtMostOneWaitAhead) {
    const int64_t now = engine::Clock::ToTicks(kToday);
    const struct {
        std::string stored;
        int64_t until;
    } cases[] = {
        {std::to_string(now + 10 * kMinute), now + 10 * kMinute},
        {std::to_string(now + 120 * kMinute), now + GameMap::kVideoWait},
        {std::to_string(now - 5), now - 5},
        {"12.5", 0},
        {"soon", 0},
        {"", 0},
        {" 42", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetString(StoredKeys::TimeStartVideo, c.stored);
        EXPECT_EQ(GameMap::ReadTimeStartVideo(now), c.until) << c.stored;
    }
    engine::PlayerPrefs::Use(nullptr);
    EXPECT_EQ(GameMap::ReadTimeStartVideo(now), 0) << "never pressed";
}

TEST_F(DailyBonusTest, FreeCoinsWaitHalfAnHourAfterAPressAndComeBackWithinAFrame) {
    engine::PlayerPrefs::SetString(StoredKeys::TimeStartVideo, "not a time");
    OpenMap();
    ButtonRewardVideo& button = *Map().buttonVideoReward;
    EXPECT_EQ(button.shown(), 0) << "a bad stored time is no wait";
    EXPECT_EQ(button.textLabel->text, "FREE");
    Press("ButtonRewardVideo");
    const int64_t until = engine::Clock::ToTicks(kToday) + GameMap::kVideoWait;
    EXPECT_EQ(engine::PlayerPrefs::GetString(StoredKeys::TimeStartVideo), std::to_string(until));
    EXPECT_EQ(button.shown(), 1);
    EXPECT_EQ(button.textLabel->text, "30:00");
    EXPECT_EQ(Played("ClickButton"), 1);
    // With 61 seconds left the label reads 1:01: the seconds take two digits, the minutes no
    // leading zero.
    engine::Clock::SetFixed(until - 61 * engine::Clock::kTicksPerSecond);
    Press("ButtonRewardVideo");
    EXPECT_EQ(Played("ClickButton"), 1) << "nothing while it waits";
    EXPECT_EQ(engine::PlayerPrefs::GetString(StoredKeys::TimeStartVideo), std::to_string(until));
    EXPECT_EQ(button.textLabel->text, "1:01");
    // The wait is over at the very tick stored, not one later, and a single frame must bring the
    // button back.
    engine::Clock::SetFixed(until);
    engine->RunFrames(1);
    EXPECT_FALSE(Map().isVideoReward);
    EXPECT_EQ(button.shown(), 0);
    EXPECT_EQ(button.textLabel->text, "FREE");
    // The wait is kept across a restart.
    Press("ButtonRewardVideo");
    Restart();
    OpenMap();
    EXPECT_TRUE(Map().isVideoReward);
    EXPECT_EQ(Map().buttonVideoReward->shown(), 1) << "the look too, though the button wakes after the map";
}

// The free-coins video pays 5 coins with the burst only when watched to its end.
TEST_F(DailyBonusTest, AVideoClosedEarlyPaysNothingAndOneWatchedPaysFive) {
    OpenMap();
    Press("ButtonRewardVideo");
    // The press records what the video is for, and the outcome is later paid according to that.
    EXPECT_EQ(AdsManager::Instance()->typeReward, AdsType::COIN_MAP);
    // Stands in for the end of the advert: false when it was closed early, true when it was
    // watched through.
    AdsManager::CallOnRewardBasedVideo(false);
    EXPECT_EQ(StoredCoins(), 0);
    EXPECT_TRUE(Map().isVideoReward) << "the wait has started all the same";
    AdsManager::CallOnRewardBasedVideo(true);
    EXPECT_EQ(StoredCoins(), 5);
    EXPECT_EQ(Level().textCoinAll->text, "5");
    EXPECT_EQ(Played("Coin"), 1);
    const ObjectPools& pools = *ObjectPools::Instance();
    // One burst taken after both outcomes means that the video closed early took none.
    ASSERT_EQ(pools.TakenCount(ObjectPools::SlotEffCoin), 1u);
    const engine::GameObject& burst = *pools.listPool[ObjectPools::SlotEffCoin].front();
    // The burst is placed relative to the camera, 2 units above its middle, so it is in view
    // wherever the map is scrolled.
    EXPECT_NEAR(burst.transform().position().y, engine::Camera::main()->transform().position().y + 2, 1e-4f);
    // A watched video of another kind also reaches the map's handler, which must pay only for its
    // own.
    Map().OnRewardBasedVideo(AdsType::ADD_BUBBLE, true);
    EXPECT_EQ(StoredCoins(), 5);
}

}  // namespace
