// The local services server: the database's REST reads and writes and what its event streams send, and
// the web services and pictures answered from the sample folder.
#include "support/LocalServices.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <mutex>
#include <string>

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

class DevServerTest : public ::testing::Test {
protected:
    // A failed request is recorded but does not stop the test: no reply gives a null value, and a
    // body that is not JSON gives a discarded one instead of an exception.
    json Read(const std::string& path) {
        auto reply = client.Get(path);
        EXPECT_TRUE(reply && reply->status == 200) << path;
        return reply ? json::parse(reply->body, nullptr, false) : json();
    }
    // The stream of `path` as text, from its opening until it holds `marker` (or five seconds pass), while
    // `act` runs once the first event is in.
    std::string Follow(const std::string& path, const std::string& marker, const std::function<void()>& act) {
        std::string text;
        std::mutex mutex;
        std::promise<void> opened;
        bool told = false;
        auto deadline = std::chrono::steady_clock::now() + 5s;
        // The streaming Get returns only when the stream ends, so it runs on its own thread and
        // leaves this one free to run `act`.
        std::thread reader([&] {
            httplib::Client streamClient(services.Url());
            streamClient.Get(path, {{"Accept", "text/event-stream"}}, [&](const char* data, std::size_t size) {
                std::lock_guard lock(mutex);
                text.append(data, size);
                // A blank line ends an event, so the first one shows that the stream has sent its
                // starting value; writes made by `act` then arrive as changes and are not folded
                // into that value. `told` keeps set_value to one call, as a second would throw.
                if (!told && text.find("\n\n") != std::string::npos) {
                    told = true;
                    opened.set_value();
                }
                // Returning false makes the client drop the stream. The deadline is looked at only
                // when data arrives.
                return text.find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline;
            });
        });
        // Without a first event in time, `act` is skipped and the caller gets whatever text came.
        if (opened.get_future().wait_for(5s) == std::future_status::ready) act();
        reader.join();
        return text;
    }

    // Declared before `client`, whose initializer asks it for the port in its address.
    LocalServices services;
    httplib::Client client{services.Url()};
};

}  // namespace

TEST_F(DevServerTest, RestReadGivesTheValueAtAnyPath) {
    const json android = {{"maxver", 101}, {"step_show_ads", "1,0,3"}, {"step_show_gift", "2,0"}};
    EXPECT_EQ(Read("/game_config/android.json"), android);
    // The path before ".json" is a lone slash here, which stands for the root of the data.
    EXPECT_EQ(Read("/.json"), json({{"game_config", {{"android", android}}}}));
    EXPECT_EQ(Read("/game_config/android/maxver.json"), 101);
    // A path that leads nowhere answers 200 with the body null, not 404.
    EXPECT_EQ(Read("/nothing/here.json"), nullptr);
}

TEST_F(DevServerTest, WritesChangeTheDataAndBadBodiesAreRefused) {
    // The rows run in order on one database. The PUT sets step_show_ads to "3", the PATCH changes
    // the two other keys and leaves that one, and the two refused bodies must leave no trace in
    // the final read.
    const struct {
        const char* method;
        std::string path, body;
        int status;
    } writes[] = {
        {"PUT", "/game_config/android/step_show_ads.json", R"("3")", 200},
        {"PATCH", "/game_config/android.json", R"({"maxver":120,"step_show_gift":"0"})", 200},
        {"PATCH", "/game_config/android.json", R"("not an object")", 400},
        {"PUT", "/game_config/android.json", "{broken", 400},
    };
    for (const auto& w : writes) {
        auto reply = std::string(w.method) == "PUT" ? client.Put(w.path, w.body, "application/json")
                                                    : client.Patch(w.path, w.body, "application/json");
        ASSERT_TRUE(reply) << w.method << " " << w.path;
        EXPECT_EQ(reply->status, w.status) << w.method << " " << w.body;
    }
    EXPECT_EQ(Read("/game_config/android.json"),
              json({{"maxver", 120}, {"step_show_ads", "3"}, {"step_show_gift", "0"}}));
}

TEST_F(DevServerTest, StreamSendsTheValueThenEachChangeBelowOrAboveItsPath) {
    // The marker is written last, so once it shows up the events of all earlier writes are in the
    // text too. It is sought with its JSON quotes, as the stream sends it.
    std::string text = Follow("/game_config/android.json", "\"END\"", [&] {
        services.server.Write("game_config/android", {{"step_show_ads", "3"}}, true);
        services.server.Write("game_config/android/step_show_gift", "0", false);
        services.server.Write("elsewhere", 1, false);
        services.server.Write("game_config", {{"android", {{"maxver", 5}}}}, false);
        services.server.Write("game_config/android/x", "END", false);
    });
    // A keep-alive comes whenever the stream has been quiet for the server's pause, which a loaded
    // machine can reach between two writes; it carries nothing.
    for (std::size_t at; (at = text.find("event: keep-alive\ndata: null\n\n")) != std::string::npos;)
        text.erase(at, std::string("event: keep-alive\ndata: null\n\n").size());
    // The write to "elsewhere" leaves no event, and the one to "game_config" above the stream's
    // path arrives as a put of its "android" part alone. The text can be compared byte for byte
    // because the JSON library sorts object keys, which puts "data" before "path".
    EXPECT_EQ(text,
              "event: put\ndata: {\"data\":{\"maxver\":101,\"step_show_ads\":\"1,0,3\",\"step_show_gift\":\"2,0\"},"
              "\"path\":\"/\"}\n\n"
              "event: patch\ndata: {\"data\":{\"step_show_ads\":\"3\"},\"path\":\"/\"}\n\n"
              "event: put\ndata: {\"data\":\"0\",\"path\":\"/step_show_gift\"}\n\n"
              "event: put\ndata: {\"data\":{\"maxver\":5},\"path\":\"/\"}\n\n"
              "event: put\ndata: {\"data\":\"END\",\"path\":\"/x\"}\n\n");
}

TEST_F(DevServerTest, QuietStreamGetsKeepAlive) {
    // Set before the stream opens, so that its first wait is already the short one and ends well
    // within the five seconds Follow allows.
    services.server.SetKeepAliveSeconds(0.05);
    std::string text = Follow("/game_config/android.json", "keep-alive", [] {});
    EXPECT_NE(text.find("event: keep-alive\ndata: null\n\n"), std::string::npos) << text;
}

TEST_F(DevServerTest, WebServicesAndPicturesComeFromTheSampleFolder) {
    json check = Read("/paymentgame/naptien/checkenablepayment?platform=ANDROID&lang=EN&gameid=291&version=101");
    EXPECT_EQ(check.value("status", 0), 1);
    json update = Read("/paymentgame/naptien/getverupdate?platform=ANDROID&lang=EN&gameid=291&version=101");
    // Indexing a missing key adds a null, which is not a string, so an absent field fails here by
    // name.
    for (const char* key : {"link", "text", "linkpr", "imgpr"}) EXPECT_TRUE(update[key].is_string()) << key;
    json apps = Read("/MiniGame/service/getfreecoin?platform=ANDROID&gameId=291&lang=EN");
    ASSERT_TRUE(apps["list"].is_array());
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(apps["list"].empty());
    for (const json& app : apps["list"])
        for (const char* key : {"name", "linkdown", "linkpic"}) EXPECT_TRUE(app[key].is_string()) << key;

    auto picture = client.Get("/pictures/promo.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // A PNG file starts with one non-text byte and then these three letters.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
    auto outside = client.Get("/pictures/../database.json");
    ASSERT_TRUE(outside);
    EXPECT_NE(outside->body.find("game_config"), 0u) << "nothing outside the pictures folder";
    EXPECT_EQ(client.Get("/pictures/none.png")->status, 404);
}

TEST_F(DevServerTest, SamplePictureAddressesNameTheServerItself) {
    json apps = Read("/MiniGame/service/getfreecoin?platform=ANDROID&gameId=291&lang=EN");
    std::vector<std::string> pictures;
    // A missing address becomes an empty string, which fails the prefix check below.
    for (const json& app : apps["list"]) pictures.push_back(app.value("linkpic", ""));
    pictures.push_back(Read("/paymentgame/naptien/getverupdate?platform=ANDROID&lang=EN&gameid=291&version=101")
                           .value("imgpr", ""));
    // Three apps in the sample's list and the one picture of the update answer.
    ASSERT_EQ(pictures.size(), 4u);
    for (const std::string& address : pictures) {
        // The port is picked at run time, so this prefix can only come from the server filling in
        // its own address.
        ASSERT_TRUE(address.starts_with(services.Url() + "/pictures/")) << address;
        // The client already holds the host and port, so only the path is passed on.
        auto picture = client.Get(address.substr(services.Url().size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200) << address;
        EXPECT_EQ(picture->body.substr(1, 3), "PNG") << address;
    }
}
