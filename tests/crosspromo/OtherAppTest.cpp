// The other-apps service: when the switch and the list are asked for, what their answers come to, and the
// list kept for the run.
#include "crosspromo/CrossPromoFixture.h"
#include "crosspromo/OtherApp.h"
#include "crosspromo/ServiceReply.h"
#include "platform/net/Http.h"
#include "support/TestServer.h"

#include <memory>
#include <string>

using namespace tarrow;

namespace {

// The menu's service works in two steps: it asks a switch, and only on a status of 1 does it ask
// for the list. Two kinds of state shorten this: a list already held by the LevelController stops
// all requests, and a stored "_key_show_app" of 1 skips the switch. Tests that start the menu more
// than once therefore clear this state or rely on it. Serve must run before a start, as it sets
// both addresses.
const std::string kSwitch = "/paymentgame/naptien/checkenablepayment?platform=ANDROID&lang=EN&gameid=291&version=101";
// The targets are compared character by character, so the order of the parameters and the spelling
// gameId, unlike gameid in the switch, matter.
const std::string kList = "/MiniGame/service/getfreecoin?platform=ANDROID&gameId=291&lang=EN";

std::string Json(const std::string& body) {
    return Reply("200 OK", body, "Content-Type: application/json\r\n");
}

// The pictures point to port 1 of this machine, where normally nothing listens, so the row's
// downloads fail quickly and never leave the machine.
const std::string kThreeApps = R"({"list": [
    {"name": "One", "linkdown": "https://example.com/1", "linkpic": "http://127.0.0.1:1/1.png"},
    {"name": "Two", "linkdown": "https://example.com/2", "linkpic": "http://127.0.0.1:1/2.png"},
    {"name": "Three", "linkdown": "https://example.com/3", "linkpic": "http://127.0.0.1:1/3.png"}]})";

class OtherAppTest : public CrossPromoTest {
protected:
    // Both services on one test server, answering the switch and the list with these bodies.
    void Serve(const std::string& switchBody, const std::string& listBody) {
        // A new server for each call, so the counts of Asked() begin at zero in every case of a
        // loop.
        server = std::make_unique<TestServer>(std::map<std::string, TestServer::Route>{
            {kSwitch, {TestServer::Kind::Answer, Json(switchBody)}},
            {kList, {TestServer::Kind::Answer, Json(listBody)}}});
        Config::GAME_SERVICE_URL = Config::APPS_SERVICE_URL = server->Url("");
    }
    // Starts the menu and lets the service finish.
    void StartAndSettle() {
        StartMenu();
        int quiet = 0;  // frames in a row with no transfer running
        // Between the switch's answer and the request for the list there can be frames without a
        // transfer. Five in a row are needed so that the wait does not end in that gap.
        RunUntil(500, [&] { return (quiet = engine::Http::ActiveCount() == 0 ? quiet + 1 : 0) >= 5; });
    }
    int Asked(const std::string& target) {
        int count = 0;
        // The space ends the target, so a request with further parameters is not taken for this
        // one.
        for (const std::string& head : server->Requests()) count += head.starts_with("GET " + target + " ");
        return count;
    }

    std::unique_ptr<TestServer> server;
};

}  // namespace

TEST_F(OtherAppTest, VersionWindowDecidesWhetherTheSwitchIsAsked) {
    // Inside the window a stored version of 100, below this build's 101, holds the request back,
    // while 101 lets it through. The last case is the exact end: at DAY_RW_END + DEL_DAY the
    // window is over and the version no longer matters.
    const struct {
        int64_t now;  // seconds since 1970
        int maxver;   // stored "_key_maxver"
        int switches;
    } cases[] = {
        {kInWindow, 100, 0},
        {Config::DAY_RW_END - 100, 100, 0},  // before the window counts as inside it
        {kInWindow, 101, 1},
        {Config::DAY_RW_END + Config::DEL_DAY, 100, 1},
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::Use(nullptr);
        Serve(R"({"status": 0})", kThreeApps);
        SetClock(c.now);
        engine::PlayerPrefs::SetInt("_key_maxver", c.maxver);
        StartAndSettle();
        EXPECT_EQ(Asked(kSwitch), c.switches) << c.now << " " << c.maxver;
        EXPECT_EQ(Asked(kList), 0);
        // A status of 0 leaves the key unwritten, so the next start goes through the window and
        // the switch again.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("_key_show_app"));
    }
}

TEST_F(OtherAppTest, OnlyAStatusOfTheInteger1AsksForTheList) {
    const struct {
        std::string answer;
        int lists;
    } cases[] = {
        {R"({"status": 1})", 1},
        {R"({"status": 0})", 0},
        {R"({})", 0},
        {R"({"status": "1"})", 0},
        {R"({"status": 1.5})", 0},
        {R"({"status": true})", 0},
        {R"([1])", 0},
        {"<html>status 1</html>", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::Use(nullptr);
        // The first case fills the list, and a filled list stops all requests, so without this the
        // later cases would ask nothing.
        Apps().clear();
        Serve(c.answer, kThreeApps);
        StartAndSettle();
        EXPECT_EQ(Asked(kSwitch), 1) << c.answer;
        EXPECT_EQ(Asked(kList), c.lists) << c.answer;
        EXPECT_EQ(Apps().size(), c.lists ? 3u : 0u) << c.answer;
        // A missing key reads as 0, so this covers both a refused answer and one that never stored
        // anything.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_key_show_app"), c.lists) << c.answer;
        // Must be false after the unreadable answers too, not only after a complete run.
        EXPECT_FALSE(engine::FindObjectOfType<OtherApp>()->isProcessing) << c.answer;
    }
}

TEST_F(OtherAppTest, ThreeEntriesInTheirOrderAndTheListIsKeptForTheRun) {
    Serve(R"({"status": 1})", kThreeApps);
    StartAndSettle();
    ASSERT_EQ(Apps().size(), 3u);
    EXPECT_EQ(Apps()[0].name, "One");
    EXPECT_EQ(Apps()[1].link, "https://example.com/2");
    EXPECT_EQ(Apps()[2].img, "http://127.0.0.1:1/3.png");

    StartAndSettle();  // back to the menu: no request, the same list
    EXPECT_EQ(Asked(kSwitch), 1);
    EXPECT_EQ(Asked(kList), 1);
    EXPECT_EQ(Apps().size(), 3u);
}

TEST_F(OtherAppTest, OnceTheListWasAskedLaterStartsGoStraightToIt) {
    // The switch would say no, so a list can arrive only by way of the stored key.
    Serve(R"({"status": 0})", kThreeApps);
    engine::PlayerPrefs::SetInt("_key_show_app", 1);
    SetClock(kInWindow);  // neither the window nor the switch matters any more
    StartAndSettle();
    EXPECT_EQ(Asked(kSwitch), 0);
    EXPECT_EQ(Asked(kList), 1);
    EXPECT_EQ(Apps().size(), 3u);
}

TEST_F(OtherAppTest, AnEmptyListIsAskedForAgainOnTheNextStart) {
    Serve(R"({"status": 1})", R"({"list": []})");
    StartAndSettle();
    EXPECT_TRUE(Apps().empty());
    StartAndSettle();
    // The first start stored the key, so the second skips the switch. An empty list does not count
    // as a kept one, so that start asks for it again.
    EXPECT_EQ(Asked(kSwitch), 1);
    EXPECT_EQ(Asked(kList), 2);
}

TEST_F(OtherAppTest, NoAddressesNoRequests) {
    Serve(R"({"status": 1})", kThreeApps);
    // Has to follow Serve, which sets both addresses. The server stays up so that its record can
    // prove that nothing was sent.
    Config::GAME_SERVICE_URL = Config::APPS_SERVICE_URL = "";
    StartAndSettle();
    // The first start goes no further than the switch. With the key stored, the second one reaches
    // the step that asks for the list, so both addresses are tried empty.
    engine::PlayerPrefs::SetInt("_key_show_app", 1);
    StartAndSettle();
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_TRUE(Apps().empty());
}

TEST_F(OtherAppTest, ListAnswersAreCheckedValueByValue) {
    // One byte over the limit for names; the link below is over its own limit by the 20 characters
    // of its beginning.
    const std::string longName(ServiceReply::kMaxNameBytes + 1, 'n');
    const std::string longLink = "https://example.com/" + std::string(ServiceReply::kMaxAddressBytes, 'a');
    std::string many = R"({"list": [)";
    for (int i = 0; i < 25; ++i) many += std::string(i ? "," : "") + R"({"name": "G)" + std::to_string(i) + R"("})";
    many += "]}";
    // An item that is not an object is skipped, but an object is always kept: a value that is
    // missing, of the wrong type or too long becomes an empty string and does not cost the entry
    // its place.
    const struct {
        std::string body;
        std::vector<std::string> names;  // the entries' names, in order
        std::string firstLink;
    } cases[] = {
        {kThreeApps, {"One", "Two", "Three"}, "https://example.com/1"},
        {"not json", {}, ""},
        {R"({"list": {"name": "One"}})", {}, ""},
        {R"({"list": "One"})", {}, ""},
        {R"({"apps": []})", {}, ""},
        {R"([{"name": "One"}])", {}, ""},
        {R"({"list": [1, "Two", null, [], {"name": "Four"}]})", {"Four"}, ""},
        {R"({"list": [{"name": 5, "linkdown": ["x"], "linkpic": {"a": 1}}]})", {""}, ""},
        {R"({"list": [{"linkdown": "https://example.com/x"}]})", {""}, "https://example.com/x"},
        {R"({"list": [{"name": ")" + longName + R"(", "linkdown": ")" + longLink + R"("}]})", {""}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        std::vector<ModelApp> apps = OtherApp::ReadList(c.body, "test");
        for (const ModelApp& app : apps) names.push_back(app.name);
        EXPECT_EQ(names, c.names) << c.body.substr(0, 80);
        // Several bodies give no entries, and then there is no first link to look at.
        if (!apps.empty()) {
            EXPECT_EQ(apps[0].link, c.firstLink) << c.body.substr(0, 80);
        }
    }
    std::vector<ModelApp> capped = OtherApp::ReadList(many, "test");
    ASSERT_EQ(capped.size(), OtherApp::kMaxApps);
    // Of G0 to G24 the first twenty are kept, so the last is G19: the cap cuts the end and leaves
    // the order alone.
    EXPECT_EQ(capped.back().name, "G19");
}

TEST_F(OtherAppTest, QueryValuesAreEscaped) {
    // The slash that ends the base and the one that begins the path become one. The space, "&" and
    // "=" inside the value turn into %20, %26 and %3D, so they cannot be read as separators, and
    // the pairs keep their order.
    EXPECT_EQ(ServiceReply::Address("http://h:1/", "/p", {{"a", "A B&c=d"}, {"lang", "EN"}}),
              "http://h:1/p?a=A%20B%26c%3Dd&lang=EN");
}
