// One asynchronous HTTP GET on the shared curl multi handle, awaitable by a routine.
#pragma once

#include "platform/routine/Routine.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct curl_slist;

namespace engine {

// How one request may behave; the defaults suit small JSON replies and pictures.
struct HttpOptions {
    long connectTimeoutMs = 10'000;
    // Whole transfer, redirects included; 0 waits for ever (event streams).
    long totalTimeoutMs = 30'000;
    // A transfer that receives nothing for this long fails; 0 never does. Bounds a stream that hangs.
    long idleTimeoutSeconds = 0;
    // A longer body fails the request and stops the transfer.
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    long maxRedirects = 5;
    // Extra request lines, e.g. "Accept: text/event-stream".
    std::vector<std::string> headers;
    // When set, body chunks go here as they arrive instead of into the response (and the size cap
    // does not apply). Return false to end the transfer without an error. Called from Http::Pump.
    std::function<bool(std::string_view chunk)> onData;
};

// What came back. `error` is empty only for a 2xx reply; the body is kept for other statuses too.
struct HttpResponse {
    long status = 0;  // 0 when no reply arrived
    std::string body;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Starts on construction, runs while Http::Pump is called, and is cancelled when destroyed, so a
// stopped routine takes its request with it. `HttpResponse r = co_await Http::Get(url);`
class HttpRequest final : public Wait {
public:
    explicit HttpRequest(std::string url, HttpOptions options = {});
    ~HttpRequest() override;

    // True once the transfer has ended, well or not.
    bool done() const { return done_; }
    // The outcome; complete once done().
    const HttpResponse& response() const { return response_; }
    const std::string& url() const { return url_; }

    bool await_ready() const { return done_; }
    bool Ready() override { return done_; }
    const HttpResponse& await_resume() const { return response_; }

private:
    friend class Http;
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    bool Keep(std::string_view chunk);
    // Called by Http::Pump when curl reports the transfer over.
    void Finish(int curlCode);
    std::string Cause(int curlCode) const;

    std::string url_;
    HttpOptions options_;
    HttpResponse response_;
    void* easy_ = nullptr;  // the curl easy handle
    curl_slist* headerList_ = nullptr;
    std::string errorBuffer_;
    bool overCap_ = false;
    bool stoppedByReader_ = false;
    bool done_ = false;
};

}  // namespace engine
