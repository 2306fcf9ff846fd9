// HTTP GET on the frame loop: replies, failures and their causes, time-outs, the body cap, cancelled
// requests and streamed bodies, against a small server the test runs itself on 127.0.0.1.
#include "platform/loop/Engine.h"
#include "platform/net/Http.h"
#include "platform/scene/World.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Holds the reply for the test to look at, and counts its own updates to show that frames keep
// running while a request is pending.
class Fetcher : public Component {
public:
    std::optional<HttpResponse> response;
    int updates = 0;

    // The arguments are taken by value because the coroutine outlives the call: references to a
    // caller's temporaries would dangle once it suspends.
    Routine Fetch(std::string url, HttpOptions options = {}) {
        response = co_await Http::Get(std::move(url), std::move(options));
    }

protected:
    void Update() override { ++updates; }
};

class HttpTest : public ::testing::Test {
protected:
    // Runs frames until `done` holds; bounded in real time so a fault fails rather than hangs.
    int RunUntil(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + 15s;
        int frames = 0;
        // The condition is tested before each frame, so one that already holds returns 0 without
        // running any.
        while (!done() && std::chrono::steady_clock::now() < limit) {
            engine.Frame();
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }
    // Waits for `response` to be filled, so a test that fetches more than once must reset it
    // first, or the wait ends at once with the previous reply. A request that outlasts the limit
    // comes back as status 0 with an error text.
    HttpResponse Fetch(const std::string& url, HttpOptions options = {}) {
        fetcher->StartCoroutine(fetcher->Fetch(url, std::move(options)));
        RunUntil([this] { return fetcher->response.has_value(); });
        return fetcher->response.value_or(HttpResponse{0, "", "never finished"});
    }

    // Server and log are declared before the engine, so they are still there when the engine is
    // destroyed. A path not listed here, such as /missing, is answered with a 404 and a short
    // body.
    TestServer server{{
        {"/hello", {TestServer::Kind::Answer, Reply("200 OK", "hello")}},
        {"/empty", {TestServer::Kind::Answer, Reply("200 OK", "")}},
        {"/old", {TestServer::Kind::Answer, Reply("301 Moved Permanently", "", "Location: /hello\r\n")}},
        {"/to-file", {TestServer::Kind::Answer, Reply("302 Found", "", "Location: file:///etc/passwd\r\n")}},
        {"/loop", {TestServer::Kind::Answer, Reply("302 Found", "", "Location: /loop\r\n")}},
        {"/thousand", {TestServer::Kind::Answer, Reply("200 OK", std::string(1000, 'a'))}},
        {"/thousand-and-one", {TestServer::Kind::Answer, Reply("200 OK", std::string(1001, 'a'))}},
        {"/endless", {TestServer::Kind::Endless, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"}},
        {"/stream",
         {TestServer::Kind::Answer,
          "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
          "event: put\ndata: {\"path\":\"/\",\"data\":1}\n\nevent: keep-alive\ndata: null\n\n"}},
        {"/silent", {TestServer::Kind::Silent, ""}},
    }};
    LogCapture log;
    Engine engine;
    Fetcher* fetcher = NewGameObject("fetcher")->AddComponent<Fetcher>();
};

// An address nothing listens on: a port the system handed out and took back.
std::string ClosedPortUrl() {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, which lets the system choose a free one; getsockname then tells
    // which. The socket never listens, and closing it gives the port back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

}  // namespace

TEST_F(HttpTest, AwaitedRequestGivesTheBodyAfterRedirects) {
    struct Case {
        std::string path;
        std::string body;
    };
    // /old redirects to /hello, so the status and body must be those of the final reply, not the
    // 301. An empty body counts as success.
    for (const Case& c : {Case{"/hello", "hello"}, Case{"/empty", ""}, Case{"/old", "hello"}}) {
        SCOPED_TRACE(c.path);
        fetcher->response.reset();
        HttpResponse response = Fetch(server.Url(c.path));
        EXPECT_TRUE(response.ok()) << response.error;
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, c.body);
    }
    // Successful requests write nothing to the log.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HttpTest, FailureCarriesItsCauseAndIsLoggedWithTheAddress) {
    struct Case {
        std::string url;
        long status;
        std::string cause;  // a part of the error text
    };
    // The status is 0 when no HTTP reply came at all, and stays at the last one received when
    // following a redirect fails, hence 302 for the file target and the loop. A file address is
    // refused both when asked for directly and when a server redirects to it.
    const Case cases[] = {
        {server.Url("/missing"), 404, "HTTP status 404"},
        {"file:///etc/passwd", 0, "file"},
        {"ftp://127.0.0.1/", 0, "ftp"},
        {server.Url("/to-file"), 302, "file"},
        {server.Url("/loop"), 302, "redirects"},
        {ClosedPortUrl(), 0, "connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        fetcher->response.reset();
        // Cleared so that the count below shows exactly one line for this failure.
        log.lines.clear();
        HttpResponse response = Fetch(c.url);
        EXPECT_FALSE(response.ok());
        EXPECT_EQ(response.status, c.status);
        EXPECT_NE(response.error.find(c.cause), std::string::npos) << response.error;
        ASSERT_EQ(log.lines.size(), 1u);
        // The log names the address that was asked for, even when the failure came from the
        // redirect's target.
        EXPECT_NE(log.lines[0].find(c.url), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(response.error), std::string::npos) << log.lines[0];
    }
}

TEST_F(HttpTest, NotFoundKeepsTheBodyItCameWith) {
    HttpResponse response = Fetch(server.Url("/missing"));
    // An error status does not discard the body, so a caller can still read what the server said.
    EXPECT_EQ(response.body, "no such page");
}

TEST_F(HttpTest, SilentServerTimesOutWhileFramesGoOn) {
    HttpOptions whole, idle;  // a limit on the whole transfer, or none but one on silence (event streams)
    whole.totalTimeoutMs = 200;
    // Zero switches the overall limit off, leaving the silence limit, which is counted in seconds
    // and not milliseconds, to end the request.
    idle.totalTimeoutMs = 0;
    idle.idleTimeoutSeconds = 1;
    for (const HttpOptions& options : {whole, idle}) {
        log.lines.clear();
        // A new component for each round starts with no response and zero updates, which the
        // comparison with the frame count relies on.
        Fetcher* waiting = NewGameObject("waiting")->AddComponent<Fetcher>();
        waiting->StartCoroutine(waiting->Fetch(server.Url("/silent"), options));
        int frames = RunUntil([&] { return waiting->response.has_value(); });
        ASSERT_TRUE(waiting->response.has_value());
        // Picks the expected text by which limit is set, so it depends on `idleTimeoutSeconds`
        // being zero by default.
        EXPECT_NE(waiting->response->error.find(options.idleTimeoutSeconds ? "too slow" : "timed out"),
                  std::string::npos)
            << waiting->response->error;
        EXPECT_GT(frames, 1);  // the frame loop never blocked on the transfer
        EXPECT_EQ(waiting->updates, frames);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(server.Url("/silent")), std::string::npos);
    }
}

TEST_F(HttpTest, BodyOverTheCapFailsAndStopsTheTransfer) {
    struct Case {
        std::string path;
        bool ok;
    };
    // The endless body announces no length: only stopping the transfer ends it before the time-out.
    for (const Case& c :
         {Case{"/thousand", true}, Case{"/thousand-and-one", false}, Case{"/endless", false}}) {
        SCOPED_TRACE(c.path);
        fetcher->response.reset();
        HttpOptions options;
        options.maxBodyBytes = 1000;
        HttpResponse response = Fetch(server.Url(c.path), options);
        EXPECT_EQ(response.ok(), c.ok);
        EXPECT_EQ(response.error, c.ok ? "" : "body longer than 1000 bytes");
    }
}

TEST_F(HttpTest, StoppingTheAwaitingRoutineCancelsItsRequest) {
    // The two ways a waiting routine can end early: it is stopped by itself, or its whole object
    // is destroyed.
    const std::function<void(Fetcher*)> stoppers[] = {
        [](Fetcher* f) { f->StopAllCoroutines(); },
        [](Fetcher* f) { Destroy(&f->gameObject()); },
    };
    int cancelled = 0;
    for (const auto& stop : stoppers) {
        Fetcher* waiting = NewGameObject("waiting")->AddComponent<Fetcher>();
        // The server's list grows over the test, so the wait below looks for one request more than
        // before. That makes sure the stop hits a transfer under way, not one that has yet to
        // reach the server.
        std::size_t requestsBefore = server.Requests().size();
        waiting->StartCoroutine(waiting->Fetch(server.Url("/silent")));
        RunUntil([&] { return server.Requests().size() > requestsBefore; });
        ASSERT_EQ(Http::ActiveCount(), 1u);
        stop(waiting);
        engine.RunFrames(1);
        EXPECT_EQ(Http::ActiveCount(), 0u);
        ++cancelled;
        // The server notices the closed connection on its own time, so the test waits for it. Its
        // count is a running total: 1 after the first round, 2 after the second.
        RunUntil([&] { return server.closedByClient() == cancelled; });
        EXPECT_EQ(server.closedByClient(), cancelled);  // the connection went with the request
    }
    // A few more frames give a late failure the chance to show up, since a cancelled request must
    // not be logged as an error.
    engine.RunFrames(3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HttpTest, StreamGoesToTheReaderAsItArrivesWithTheRequestHeaders) {
    std::string streamed;
    HttpOptions options;
    options.headers = {"Accept: text/event-stream"};
    // The view is appended at once, so the test keeps its own copy of the bytes. Returning true
    // asks for more.
    options.onData = [&](std::string_view chunk) {
        streamed.append(chunk);
        return true;
    };
    HttpResponse response = Fetch(server.Url("/stream"), options);
    EXPECT_TRUE(response.ok()) << response.error;
    // The pieces are joined before comparing, so the test does not depend on how the network
    // splits the stream.
    EXPECT_EQ(streamed, "event: put\ndata: {\"path\":\"/\",\"data\":1}\n\nevent: keep-alive\ndata: null\n\n");
    // With a reader set, the bytes go to it alone and the body stays empty.
    EXPECT_EQ(response.body, "");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].find("Accept: text/event-stream\r\n"), std::string::npos);
}

TEST_F(HttpTest, ReaderEndsAnEndlessStreamWithoutAnError) {
    int chunks = 0;
    HttpOptions options;
    // Gives true for the first two chunks and false for the third, which ends the transfer. The
    // count of exactly 3 below shows that the reader is not called again after that.
    options.onData = [&](std::string_view) { return ++chunks < 3; };
    HttpResponse response = Fetch(server.Url("/endless"), options);
    // Ending the stream from the reader counts as success, unlike going over the body cap, which
    // stops the same endless reply with an error.
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(Http::ActiveCount(), 0u);
    EXPECT_TRUE(log.lines.empty());
}
