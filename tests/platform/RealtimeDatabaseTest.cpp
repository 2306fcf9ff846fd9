// The realtime-database client: event-stream reading within its bound, the cache's put and patch, the
// one-time read, and streams that end, are cut off, flood or hang, against a small server on 127.0.0.1.
#include "platform/loop/Engine.h"
#include "platform/net/EventStream.h"
#include "platform/net/Http.h"
#include "platform/net/Json.h"
#include "platform/net/RealtimeDatabase.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// There is no Content-Length, so the body lasts until the connection closes; a route can therefore
// end the stream at any byte, or send without end.
const std::string kStreamHead =
    "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";

// The blank line completes the event. `data` must hold no line break, since what follows one would
// be read as a new field.
std::string Event(const std::string& name, const std::string& data) {
    return "event: " + name + "\ndata: " + data + "\n\n";
}

TestServer::Route Stream(const std::string& body) { return {TestServer::Kind::Answer, kStreamHead + body}; }

// Small puts, each at a new key: together they would build a value of 1.4 MB.
std::string ManyNewKeys() {
    // Each key adds roughly 210 bytes to the dumped value, so 1048576 bytes are passed after about
    // 5000 of the 6000 puts.
    std::string body;
    for (int i = 0; i < 6000; ++i)
        body += Event("put", R"({"path":"/k)" + std::to_string(i) + R"(","data":")" + std::string(200, 'v') + "\"}");
    return body;
}

class RealtimeDatabaseTest : public ::testing::Test {
protected:
    // Frames, each also moving the client on, until `done` holds; bounded in real time.
    void RunUntil(const std::function<bool()>& done) {
        // The limit ends a wait whose condition never comes true, but running out of time is not
        // itself a failure: callers must check afterwards what they waited for.
        auto limit = std::chrono::steady_clock::now() + 15s;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            engine.Frame();
            database.Update();
            std::this_thread::sleep_for(1ms);
        }
    }
    void RunSeconds(double seconds) {
        double end = Time::realtimeAsDouble() + seconds;
        RunUntil([&] { return Time::realtimeAsDouble() >= end; });
    }
    void Subscribe(const std::string& path) {
        database.Subscribe(path, [this](const json& value) { values.push_back(value); });
    }
    // Counts what the server has received. The tests use it to see how often a stream was opened,
    // redirects included.
    std::size_t Requests() { return server.Requests().size(); }

    // The server is declared before the database because the database's initializer asks it for
    // its address; being destroyed in reverse order, the client goes before the server it talks
    // to.
    TestServer server{{
        {"/moved.json", {TestServer::Kind::Answer, Reply("307 Temporary Redirect", "", "Location: /changes.json\r\n")}},
        {"/changes.json",
         Stream(Event("put", R"({"path":"/","data":{"a":1,"b":{"c":2}}})") + Event("keep-alive", "null") +
                Event("patch", R"({"path":"/b","data":{"c":3,"d":4}})") + Event("put", R"({"path":"/a","data":null})") +
                Event("put", R"({"path":"/e/f","data":"x"})"))},
        {"/patched.json", Stream(Event("put", R"({"path":"/","data":{"a":1,"b":{"c":2,"d":0}}})") +
                                 Event("patch", R"({"path":"/b","data":{"c":3,"d":4}})"))},
        {"/first-patch.json", Stream(Event("patch", R"({"path":"/","data":{"x":1}})") + Event("keep-alive", "null"))},
        {"/replaced.json", Stream(Event("put", R"({"path":"/","data":{"a":1}})") + Event("put", R"({"path":"/","data":7})"))},
        {"/cut.json", Stream("event: put\ndata: {\"path\":\"/\",\"da")},
        {"/cancel.json", Stream(Event("put", R"({"path":"/","data":1})") + Event("cancel", "null") +
                                Event("put", R"({"path":"/","data":2})"))},
        {"/auth_revoked.json", Stream(Event("put", R"({"path":"/","data":1})") + Event("auth_revoked", "null"))},
        {"/flood.json", {TestServer::Kind::Endless, kStreamHead}},
        {"/garbage.json", Stream("hello\n\n\x01\x02 zz\n" + Event("put", "not json") + Event("put", R"({"path":"/","data":1})"))},
        {"/deep.json", Stream(Event("put", R"({"path":"/","data":)" + std::string(100, '[') + std::string(100, ']') + "}"))},
        {"/long-path.json", Stream(Event("put", R"({"path":")" + [] {
                                             // Builds a path of 1000 segments in place. Applied as
                                             // it stands, it would nest 1000 objects inside each
                                             // other; the flood test expects the stream to be
                                             // dropped instead.
                                             std::string path;
                                             for (int i = 0; i < 1000; ++i) path += "/a";
                                             return path;
                                         }() + R"(","data":1})"))},
        {"/growing.json", {TestServer::Kind::Paced, kStreamHead + ManyNewKeys()}},
        {"/silent.json", {TestServer::Kind::Silent, ""}},
        {"/record.json", {TestServer::Kind::Answer, Reply("200 OK", R"({"maxver":101})")}},
        {"/unreadable.json", {TestServer::Kind::Answer, Reply("200 OK", "{maxver")}},
    }};
    LogCapture log;
    Engine engine;
    RealtimeDatabase database{server.Url("/")};
    std::vector<json> values;
};

}  // namespace

TEST(EventStreamTest, SameEventsHoweverTheBytesArrive) {
    // One text holds the odd cases: a comment line, both kinds of line ending, data on two lines
    // (joined by a line break), an event without a name (it becomes "message"), one without data
    // (it is dropped) and fields with no space after the colon.
    const std::string text =
        ": a comment\r\nevent: put\r\ndata: {\"a\":\r\ndata: 1}\r\n\r\n"
        "data: unnamed\n\nevent: no-data\n\nevent:tight\ndata:x\n\n";
    const std::vector<ServerEvent> expected = {{"put", "{\"a\":\n1}"}, {"message", "unnamed"}, {"tight", "x"}};
    // Single bytes split every "\r\n" pair and every field name; steps of 7 cut at changing places
    // in the lines. The parser must keep unfinished text between calls to give equal events each
    // time.
    for (std::size_t step : {text.size(), std::size_t{1}, std::size_t{7}}) {
        EventStream stream(1024);
        for (std::size_t at = 0; at < text.size(); at += step) ASSERT_TRUE(stream.Feed(text.substr(at, step)));
        EXPECT_EQ(stream.Take(), expected) << "chunks of " << step;
        EXPECT_TRUE(stream.Take().empty());
    }
}

TEST(EventStreamTest, HeldTextStaysWithinItsBound) {
    EventStream stream(64);
    // The line has 106 characters and no end, so it can never become an event and must be refused
    // at the bound of 64. The refusal lasts until Clear, even for a harmless blank line.
    EXPECT_FALSE(stream.Feed("data: " + std::string(100, 'x'))) << "a line without an end";
    EXPECT_TRUE(stream.overflowed());
    EXPECT_FALSE(stream.Feed("\n\n")) << "nothing more is taken in";
    stream.Clear();
    // Each event carries 10 bytes of data and nothing is taken out, so 20 events would hold 200
    // bytes against a bound of 64.
    int accepted = 0;
    while (accepted < 20 && stream.Feed("data: 0123456789\n\n")) ++accepted;
    EXPECT_LT(accepted, 20) << "events not taken count too";
    stream.Clear();
    // The same 20 events pass when each is taken before the next arrives: the bound is on text
    // held at one time, not on the total fed.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(stream.Feed("data: 0123456789\n\n"));
        stream.Take();
    }
}

TEST(JsonPathTest, SetAtWritesAsTheDatabaseDoes) {
    // The rules in the rows: an empty path or "/" replaces the root; extra slashes are ignored;
    // missing parents are made; a plain value in the way becomes an object, as {"a":3} with a/b =
    // 1 gives {"a":{"b":1}}. Null removes a key, and under a plain value such as 5 it changes
    // nothing.
    struct Case {
        json root;
        std::string path;
        json value;
        json expected;
    } cases[] = {
        {json{{"a", 1}}, "", 5, 5},
        {json{{"a", 1}}, "/", json{{"b", 2}}, json{{"b", 2}}},
        {json::object(), "a/b", 1, json{{"a", {{"b", 1}}}}},
        {json{{"a", 3}}, "/a/b/", 1, json{{"a", {{"b", 1}}}}},
        {json{{"a", 1}, {"b", 2}}, "a", nullptr, json{{"b", 2}}},
        {json{{"a", {{"b", 1}, {"c", 2}}}}, "a//c", nullptr, json{{"a", {{"b", 1}}}}},
        {5, "x", nullptr, 5},
        {nullptr, "x", "y", json{{"x", "y"}}},
    };
    for (Case& c : cases) {
        // The write goes to a copy, so a failure message can still show the value from before it.
        json root = c.root;
        SetAt(root, c.path, c.value);
        EXPECT_EQ(root, c.expected) << c.root << " at \"" << c.path << "\" = " << c.value;
    }
    const json record = {{"a", {{"b", 1}}}};
    EXPECT_EQ(ValueAt(record, "/a/b"), 1);
    EXPECT_EQ(ValueAt(record, "a"), json({{"b", 1}}));
    EXPECT_EQ(ValueAt(record, ""), record);
    // The path leads through the number 1, which has no children. Like an absent key, this gives
    // null and no error.
    EXPECT_TRUE(ValueAt(record, "a/b/c").is_null());
    EXPECT_TRUE(ValueAt(record, "z").is_null());
}

TEST_F(RealtimeDatabaseTest, OneTimeReadGivesTheValueOrNothing) {
    const struct {
        std::string path;
        std::optional<json> expected;
    } cases[] = {
        {"record", json{{"maxver", 101}}},
        {"unreadable", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        // The outer optional tells whether the callback has run, the inner one whether it was
        // given a value. With a single optional, a failed read would look the same as one still
        // waiting.
        std::optional<std::optional<json>> got;
        database.Read(c.path, [&](std::optional<json> value) { got = std::move(value); });
        RunUntil([&] { return got.has_value(); });
        ASSERT_TRUE(got.has_value()) << c.path;
        EXPECT_EQ(*got, c.expected) << c.path;
    }
}

TEST_F(RealtimeDatabaseTest, StreamFollowsRedirectsAndAppliesPutAndPatchToItsCache) {
    // Trace of "moved", which redirects to /changes.json: the first put gives {"a":1,"b":{"c":2}},
    // keep-alive changes nothing, the patch turns b into {"c":3,"d":4} by merging, the null put
    // removes a, and the put at /e/f creates e on the way.
    const struct {
        std::string path;
        json value;  // after all the events of the stream, given in one call
    } cases[] = {
        {"moved", {{"b", {{"c", 3}, {"d", 4}}}, {"e", {{"f", "x"}}}}},
        {"patched", {{"a", 1}, {"b", {{"c", 3}, {"d", 4}}}}},
        {"first-patch", {{"x", 1}}},
        {"replaced", 7},
    };
    for (const auto& c : cases) {
        // Each case has its own client, so no cached value or open stream is left from the case
        // before.
        RealtimeDatabase following(server.Url("/"));
        std::vector<json> seen;
        following.Subscribe(c.path, [&](const json& value) { seen.push_back(value); });
        // Counted before the first frame, so index `before` is the first request this subscription
        // makes.
        std::size_t before = Requests();
        for (int frame = 0; frame < 300 && seen.empty(); ++frame) {
            engine.Frame();
            following.Update();
            std::this_thread::sleep_for(1ms);
        }
        // Exactly one call is expected although several events arrived: the callback gets the
        // value after all of them, not each step between.
        EXPECT_EQ(seen, std::vector<json>{c.value}) << c.path;
        ASSERT_GT(Requests(), before);
        EXPECT_NE(server.Requests()[before].find("GET /" + c.path + ".json "), std::string::npos);
        EXPECT_NE(server.Requests()[before].find("Accept: text/event-stream\r\n"), std::string::npos);
    }
    // The first case took request 0 for /moved.json, so request 1 is the one the redirect led to.
    EXPECT_NE(server.Requests()[1].find("GET /changes.json "), std::string::npos) << "the redirect was followed";
}

TEST_F(RealtimeDatabaseTest, StreamCutMidEventIsReopenedAfterGrowingPauses) {
    Subscribe("cut");
    std::vector<double> opened;
    // Notes the time at which each new request is first seen. Four openings span pauses of 1 + 2 +
    // 4 = 7 seconds, well within the 15 that RunUntil allows.
    RunUntil([&] {
        while (opened.size() < Requests()) opened.push_back(Time::realtimeAsDouble());
        return opened.size() == 4;
    });
    ASSERT_EQ(opened.size(), 4u);
    const double pauses[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(opened[i + 1] - opened[i], pauses[i], 0.25) << "pause " << i;
    // The stream ended inside the data line, so no event was ever completed and nothing may reach
    // the callback.
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(database.connected());
}

TEST_F(RealtimeDatabaseTest, CancelAndAuthRevokedEndTheSubscription) {
    // Each name serves twice: as the path to subscribe to and as the event that route sends, which
    // must also appear in the log.
    for (const std::string name : {"cancel", "auth_revoked"}) {
        RealtimeDatabase ending(server.Url("/"));
        std::vector<json> seen;
        ending.Subscribe(name, [&](const json& value) { seen.push_back(value); });
        std::size_t before = Requests();
        for (int frame = 0; frame < 300 && !ending.ended(); ++frame) {
            engine.Frame();
            ending.Update();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(ending.ended()) << name;
        EXPECT_EQ(seen, std::vector<json>{1}) << name << ": nothing after the end is applied";
        // Five seconds outlast the pauses of 1 and 2 seconds after which a cut stream would have
        // been opened again, so a client that still retried would be caught.
        double end = Time::realtimeAsDouble() + 5;
        while (Time::realtimeAsDouble() < end) {
            engine.Frame();
            ending.Update();
        }
        EXPECT_EQ(Requests(), before + 1) << name << " is not reopened";
        EXPECT_FALSE(ending.connected());
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines.back().find(name), std::string::npos) << log.lines.back();
    }
}

TEST_F(RealtimeDatabaseTest, FloodOrGarbageDropsTheStreamWithOneLineAndReopensIt) {
    // "garbage" ends with a valid put of 1, yet nothing is to be applied: the unreadable event
    // before it already drops the stream. "deep" is valid JSON, refused for its 100 nested arrays.
    const struct {
        std::string path;
        std::vector<json> applied;
        std::string logged;
    } cases[] = {
        {"flood", {}, "sent more than"},
        {"garbage", {}, "without a path and its data"},
        {"deep", {}, "without a path and its data"},
        {"long-path", {}, "without a path and its data"},
    };
    for (const auto& c : cases) {
        RealtimeDatabase hostile(server.Url("/"));
        std::vector<json> seen;
        hostile.Subscribe(c.path, [&](const json& value) { seen.push_back(value); });
        log.lines.clear();
        std::size_t before = Requests();
        auto limit = std::chrono::steady_clock::now() + 10s;
        // The second request is the reopening after the drop; waiting for it shows that bad data
        // costs one connection and not the subscription.
        while (Requests() < before + 2 && std::chrono::steady_clock::now() < limit) {
            engine.Frame();
            hostile.Update();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(Requests(), before + 2) << c.path << " is opened again";
        EXPECT_EQ(seen, c.applied) << c.path;
        ASSERT_FALSE(log.lines.empty()) << c.path;
        // The reopened stream gets the same bad data and may be dropped before the loop ends, so
        // the number of lines is not fixed; each line must give the expected reason.
        for (const std::string& line : log.lines)
            EXPECT_NE(line.find(c.logged), std::string::npos) << "one line for each drop, nothing more: " << line;
    }
}

TEST_F(RealtimeDatabaseTest, ValueThatKeepsGrowingIsCutOffAtItsBound) {
    // Keeps the size of the largest value ever delivered, so that what the callback saw can be
    // held against the bound once the stream has been dropped.
    std::size_t largest = 0;
    database.Subscribe("growing", [&](const json& value) { largest = std::max(largest, value.dump().size()); });
    RunUntil([&] { return !log.lines.empty(); });
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("built a value of more than 1048576 bytes"), std::string::npos) << log.lines[0];
    EXPECT_GT(largest, 512u * 1024) << "it grew in many frames before the bound";
    EXPECT_LE(largest, 1024u * 1024);
    EXPECT_FALSE(database.connected());
}

TEST_F(RealtimeDatabaseTest, SilentServerLeavesFramesRunning) {
    Subscribe("silent");
    RunUntil([&] { return Requests() == 1; });
    // These frames have neither a pause nor a time limit: a read that waited for the server would
    // stop the test here.
    for (int frame = 0; frame < 300; ++frame) {
        engine.Frame();
        database.Update();
    }
    EXPECT_EQ(Http::ActiveCount(), 1u) << "still waiting, without holding up a frame";
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(database.connected());
}
