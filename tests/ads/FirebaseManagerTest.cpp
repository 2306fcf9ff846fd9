// The remote settings: a record applied all or nothing, and the game reading the lists from the local
// services server at start and following its changes, while servers that hang, flood or break off leave
// the game running on its built-in lists.
#include "ads/AdsManager.h"
#include "ads/FirebaseManager.h"
#include "core/Config.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/loop/Engine.h"
#include "platform/net/Http.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "support/LocalServices.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace tarrow;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// Two fixtures share one engine and one captured log. One applies hand-built records straight to a
// lone manager; the other opens the play view against a test server and runs frames until the
// manager's lists take the expected values. What the tests read back is the two lists, the version
// stored under "_key_maxver" and the logged lines. The address and the ad networks are static
// settings, so they are set before the view opens and put back after each test.
const std::vector<int> kBuiltInFull = {1, 0};
const std::vector<int> kBuiltInReward = {2, 0};

class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
    }
    void TearDown() override {
        // Both are static state that outlives the fixture; without these two calls the next test
        // would start with this one's address and networks.
        Config::ResetSettings();
        AdsManager::UseNetworks({});
    }

    // The game as it opens, with the database at `address`.
    FirebaseManager& OpenGame(const std::string& address) {
        // Set before the view opens, so the manager that comes up with the view finds the address
        // already there.
        Config::FIREBASE_URL = address;
        OpenPlayView(engine);
        FirebaseManager* manager = FirebaseManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // Game frames at a player's pace (about sixty a second) until `done` holds or `frames` have run.
    bool RunFramesUntil(int frames, const std::function<bool()>& done) {
        // `done` is asked before each frame and once more after the last, so a condition that
        // comes true on the final frame still counts, and one that already holds runs no frame.
        for (int i = 0; i < frames && !done(); ++i) {
            engine.Frame();
            // The servers answer in real time, so the frames have to be spread out; 120 of them
            // wait at least 1.92 seconds.
            std::this_thread::sleep_for(16ms);
        }
        return done();
    }

    // Declared before the engine, so it is built first and destroyed last, and is still there
    // while the engine is torn down.
    LogCapture log;
    engine::Engine engine;
};

// The manager alone, without an address, for applying records by hand.
class ApplyValueTest : public RemoteSettingsTest {
protected:
    // Built with the fixture, after the base class's engine exists but before SetUp runs.
    FirebaseManager* manager = engine::NewGameObject("FirebaseManager")->AddComponent<FirebaseManager>();
};

// The parameters are json and not strings, so that a case can pass a number, an array or null
// where text is expected.
json Record(json maxver, json full, json reward) {
    return {{"maxver", std::move(maxver)}, {"step_show_ads", std::move(full)}, {"step_show_gift", std::move(reward)}};
}

}  // namespace

TEST_F(ApplyValueTest, GoodRecordReplacesTheListsAndOnlyRaisesTheStoredVersion) {
    // Between them the rows take the version as number or text, spaces around the pieces, and a
    // bare number as a list of one. The third has version 99 against a stored 101: its lists are
    // applied all the same, and 101 stays.
    const struct {
        json record;
        int storedBefore;
        std::vector<int> full, reward;
        int storedAfter;
    } cases[] = {
        {Record(101, "3", "2,0"), 0, {3}, {2, 0}, 101},
        {Record("102", "1, 0", " 3 ,2 "), 101, {1, 0}, {3, 2}, 102},
        {Record(99, "1,0,3", "0"), 101, {1, 0, 3}, {0}, 101},
        {Record(101, 3, 2), 0, {3}, {2}, 101},
    };
    for (const auto& c : cases) {
        // The manager and the store are shared by all rows, so each row first puts back the
        // built-in lists and its own stored version.
        engine::PlayerPrefs::SetInt("_key_maxver", c.storedBefore);
        manager->arrStringFull = kBuiltInFull;
        manager->arrStringReward = kBuiltInReward;
        EXPECT_TRUE(manager->ApplyValue(c.record)) << c.record;
        EXPECT_EQ(manager->arrStringFull, c.full) << c.record;
        EXPECT_EQ(manager->arrStringReward, c.reward) << c.record;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_key_maxver", -1), c.storedAfter) << c.record;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ApplyValueTest, RecordWithAnyValueOutOfFormChangesNothingAndIsOneLine) {
    // Pieces count from 1 and an empty one is a fault: "1,,0" fails at piece 2, and the trailing
    // comma of "1,0," makes an empty piece 3. The 33 commas make 34 empty pieces, yet the line
    // names piece 1, not the limit of 16. Seventeen good zeros are what reach that limit.
    const struct {
        json record;
        std::string named;  // what the logged line points at
    } cases[] = {
        {Record(101, "3", "2,a"), "\"step_show_gift\" piece 2 \"a\""},
        {Record(101, "", "2,0"), "\"step_show_ads\" piece 1 \"\""},
        {Record(101, "1,,0", "2,0"), "piece 2 \"\""},
        {Record(101, "1,0,", "2,0"), "piece 3"},
        {Record(101, "4", "2,0"), "\"4\" is not a network number"},
        {Record(101, "-1", "2,0"), "\"-1\""},
        {Record(101, "1", "2.5"), "\"2.5\""},
        {Record(101, json::array({1, 0}), "2,0"), "\"step_show_ads\" is [1,0]"},
        {Record(101, "1,0", nullptr), "\"step_show_gift\" is null"},
        {Record(101, std::string(17 * 2 - 1, ','), "2,0"), "\"step_show_ads\" piece 1"},
        {Record(101, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "2,0"), "more than 16 networks"},
        {Record("abc", "3", "2,0"), "\"maxver\" \"abc\" is not a whole number"},
        {Record(1.5, "3", "2,0"), "\"maxver\" is 1.5"},
        {Record("99999999999", "3", "2,0"), "\"maxver\" \"99999999999\""},
        {{{"step_show_ads", "3"}, {"step_show_gift", "2"}}, "\"maxver\" is missing"},
        {{{"maxver", 101}, {"step_show_gift", "2"}}, "\"step_show_ads\" is missing"},
        {nullptr, "the record is null"},
        {"1,0", "the record is \"1,0\""},
    };
    for (const auto& c : cases) {
        // 100 is below the 101 that most rows carry, so a version written before the lists were
        // checked would show up as 101.
        engine::PlayerPrefs::SetInt("_key_maxver", 100);
        log.lines.clear();
        EXPECT_FALSE(manager->ApplyValue(c.record)) << c.record;
        EXPECT_EQ(manager->arrStringFull, kBuiltInFull) << c.record;
        EXPECT_EQ(manager->arrStringReward, kBuiltInReward) << c.record;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_key_maxver", -1), 100) << c.record << ": not even the version";
        // An ASSERT, because the next line reads lines[0].
        ASSERT_EQ(log.lines.size(), 1u) << c.record;
        EXPECT_NE(log.lines[0].find(c.named), std::string::npos) << log.lines[0];
        // The log is not cleared in between, so a count still at 1 shows that the second refusal
        // was silent.
        manager->ApplyValue(c.record);
        EXPECT_EQ(log.lines.size(), 1u) << c.record << ": the same fault again is not told again";
    }
}

TEST_F(ApplyValueTest, NoAddressMeansNoRequestAndTheBuiltInLists) {
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
    EXPECT_EQ(manager->arrStringFull, kBuiltInFull);
    EXPECT_EQ(manager->arrStringReward, kBuiltInReward);
    EXPECT_FALSE(manager->connected());
}

TEST_F(RemoteSettingsTest, GameReadsTheListsAndFollowsChangesWithinASecond) {
    LocalServices services;
    // A patch changes only the named key. The reward list {2, 0} and the version 101 expected
    // below come from the record the services start with.
    services.server.Write("game_config/android", {{"step_show_ads", "1,0"}}, true);
    // Vungle is in no order until the change below, so nothing starts it before.
    Config::VUNGLE_ID_APP = "app";
    Config::VUNGLE_FULL = "full";
    // The slot is the network's number, so only slot 3 is filled and the others stay null.
    std::array<std::unique_ptr<engine::AdNetwork>, 4> networks;
    networks[3] = std::make_unique<engine::SimulatedAdNetwork>(
        engine::SimulatedAdSettings{.number = 3, .name = "Vungle", .latencyMs = 100});
    // Taken before the array is moved away. The move hands over ownership but leaves the object
    // where it is, so the pointer holds until TearDown replaces the networks.
    auto* vungle = static_cast<engine::SimulatedAdNetwork*>(networks[3].get());
    AdsManager::UseNetworks(std::move(networks));

    FirebaseManager& remote = OpenGame(services.Url() + "/");
    ASSERT_TRUE(RunFramesUntil(120, [&] { return remote.connected(); }));
    EXPECT_EQ(remote.arrStringFull, (std::vector<int>{1, 0}));
    EXPECT_EQ(remote.arrStringReward, (std::vector<int>{2, 0}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_key_maxver", 0), 101);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(vungle->IsInitialized());

    services.server.Write("game_config/android", {{"step_show_ads", "3"}}, true);
    // Sixty frames sleep 960 ms in all, which is the second in the test's name.
    EXPECT_TRUE(RunFramesUntil(60, [&] { return remote.arrStringFull == std::vector<int>{3}; }));
    EXPECT_EQ(ads->InterstitialOrder(), std::vector<int>{3}) << "Vungle is tried first from the next interstitial";
    // One pending load and not two, because the reward list is still {2, 0} and does not name
    // network 3.
    EXPECT_TRUE(RunFramesUntil(30, [&] { return vungle->IsInitialized() && vungle->pendingLoads() == 1; }))
        << "the ad manager was initialised again: Vungle starts and preloads its interstitial";

    // The first write lands on a single value below the record, the second replaces the tree above
    // it; the manager has to follow both. The second also takes network 3 out of both lists and
    // raises the version to 120.
    const struct {
        std::string path;
        json data;
        bool patch;
        std::vector<int> full, reward;
    } changes[] = {
        {"game_config/android/step_show_gift", "0, 3", false, {3}, {0, 3}},
        {"game_config", {{"android", {{"maxver", 120}, {"step_show_ads", "0"}, {"step_show_gift", "2"}}}}, false,
         {0}, {2}},
    };
    for (const auto& c : changes) {
        services.server.Write(c.path, c.data, c.patch);
        EXPECT_TRUE(RunFramesUntil(60, [&] { return remote.arrStringFull == c.full && remote.arrStringReward == c.reward; }))
            << c.path << " " << c.data;
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_key_maxver", 0), 120);

    log.lines.clear();
    services.server.Write("game_config/android", {{"step_show_ads", "3,x"}}, true);
    // The result is not checked here, since the line count below fails anyway if nothing was
    // logged.
    RunFramesUntil(30, [&] { return !log.lines.empty(); });
    // Ten more frames give a second line the chance to appear before the count is taken.
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_EQ(remote.arrStringFull, (std::vector<int>{0})) << "a bad change keeps the lists in force";
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(remote.connected());
}

TEST_F(RemoteSettingsTest, HostileServerLeavesTheGameRunningOnItsBuiltInLists) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";
    // The last answer stops inside the JSON and before the blank line that ends a server-sent
    // event, so no complete event ever arrives.
    const struct {
        const char* what;
        TestServer::Route route;
    } servers[] = {
        {"accepts and never answers", {TestServer::Kind::Silent, ""}},
        {"sends garbage without end", {TestServer::Kind::Endless, head}},
        {"closes mid-event", {TestServer::Kind::Answer, head + "event: put\ndata: {\"path\":\"/\",\"data\":{\"max"}},
    };
    for (const auto& s : servers) {
        TestServer hostile({{"/game_config/android.json", s.route}});
        FirebaseManager& remote = OpenGame(hostile.Url(""));
        for (int frame = 0; frame < 180; ++frame) {  // three seconds of game frames, none held up
            ASSERT_TRUE(engine.Frame()) << s.what;
            std::this_thread::sleep_for(1ms);
        }
        // Shows that the manager did ask this server; without it the built-in lists below would
        // prove nothing.
        EXPECT_FALSE(hostile.Requests().empty()) << s.what;
        EXPECT_EQ(remote.arrStringFull, kBuiltInFull) << s.what;
        EXPECT_EQ(remote.arrStringReward, kBuiltInReward) << s.what;
        EXPECT_FALSE(remote.connected()) << s.what;
        // Each round opens the game anew, so the old address and manager go first. `remote` refers
        // into the destroyed object and must not be used after this.
        Config::FIREBASE_URL.clear();
        engine::Destroy(&remote.gameObject());
        engine.Frame();
    }
}
