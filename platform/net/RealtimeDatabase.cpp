#include "platform/net/RealtimeDatabase.h"

#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/net/Json.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

using nlohmann::json;

// The stream's unfinished text; a real record is a few hundred bytes.
constexpr std::size_t kMaxHeldBytes = 256 * 1024;
// The server sends keep-alive every half minute or so: a stream silent for longer has hung.
constexpr long kStreamIdleSeconds = 90;
constexpr std::size_t kMaxReadBytes = 1024 * 1024;
// The value the stream builds, so many small puts at new paths cannot grow it without end.
constexpr std::size_t kMaxCacheBytes = 1024 * 1024;
constexpr double kFirstRetryPause = 1;

// At most 32 segments: with the data's own bounded nesting the cache stays shallow enough to print.
bool ShallowPath(const std::string& path) {
    return std::count(path.begin(), path.end(), '/') < kMaxJsonDepth / 2;
}
constexpr double kLongestRetryPause = 60;

}  // namespace

RealtimeDatabase::RealtimeDatabase(std::string address)
    : address_(std::move(address)), events_(kMaxHeldBytes), retryPause_(kFirstRetryPause) {
    while (!address_.empty() && address_.back() == '/') address_.pop_back();
}

RealtimeDatabase::~RealtimeDatabase() = default;

void RealtimeDatabase::Read(const std::string& path, ReadDone done) {
    HttpOptions options;
    options.maxBodyBytes = kMaxReadBytes;
    readDone_ = std::move(done);
    read_ = std::make_unique<HttpRequest>(Url(path), std::move(options));
}

void RealtimeDatabase::Subscribe(const std::string& path, ValueChanged changed) {
    streamPath_ = path;
    changed_ = std::move(changed);
    ended_ = false;
    OpenStream();
}

void RealtimeDatabase::Update() {
    UpdateRead();
    UpdateStream();
}

void RealtimeDatabase::UpdateRead() {
    if (!read_ || !read_->done()) return;
    std::unique_ptr<HttpRequest> read = std::move(read_);
    std::optional<json> value;
    if (read->response().ok()) value = ParseJson(read->response().body, read->url());
    readDone_(std::move(value));
}

void RealtimeDatabase::UpdateStream() {
    if (stream_) {
        // One call for all that came this frame: a flood of events cannot become a flood of calls.
        bool changed = false;
        for (const ServerEvent& event : events_.Take()) {
            if (!Apply(event, changed)) break;
        }
        if (changed) changed_(cache_);
        if (stream_ && stream_->done()) {
            DropStream(events_.overflowed()
                           ? "sent more than " + std::to_string(kMaxHeldBytes) + " bytes without an end"
                           : "ended");
        }
        return;
    }
    if (!ended_ && changed_ && Time::realtimeAsDouble() >= retryAt_) OpenStream();
}

void RealtimeDatabase::OpenStream() {
    events_.Clear();
    cache_ = nullptr;
    cacheBytes_ = 0;
    connected_ = false;
    HttpOptions options;
    options.totalTimeoutMs = 0;
    options.idleTimeoutSeconds = kStreamIdleSeconds;
    options.headers = {"Accept: text/event-stream"};
    options.onData = [this](std::string_view chunk) { return events_.Feed(chunk); };
    stream_ = std::make_unique<HttpRequest>(Url(streamPath_), std::move(options));
}

void RealtimeDatabase::DropStream(const std::string& why) {
    Log::Warning("event stream " + stream_->url() + " " + why + "; opened again in " +
                 std::to_string(static_cast<int>(retryPause_)) + " s");
    stream_.reset();
    connected_ = false;
    retryAt_ = Time::realtimeAsDouble() + retryPause_;
    retryPause_ = std::min(retryPause_ * 2, kLongestRetryPause);
}

bool RealtimeDatabase::Apply(const ServerEvent& event, bool& changed) {
    if (event.name == "cancel" || event.name == "auth_revoked") {
        Log::Warning("event stream " + stream_->url() + " ended by the server (" + event.name + ")");
        stream_.reset();
        connected_ = false;
        ended_ = true;
        return false;
    }
    if (event.name != "put" && event.name != "patch") return true;  // keep-alive and the unknown
    json message = TryParseJson(event.data).value_or(json());  // refused below with the one line
    bool usable = message.is_object() && message.contains("path") && message["path"].is_string() &&
                  ShallowPath(message["path"].get<std::string>()) && message.contains("data") &&
                  (event.name == "put" || message["data"].is_object());
    if (!usable) {
        DropStream("sent a " + event.name + " without a path and its data");
        return false;
    }
    const std::string path = message["path"];
    json& data = message["data"];
    if (event.name == "put") {
        SetAt(cache_, path, std::move(data));
    } else {
        for (auto& [key, value] : data.items()) SetAt(cache_, path + "/" + key, std::move(value));
    }
    // Each event adds at most its own size; the real size is measured only when that bound runs out.
    cacheBytes_ += event.data.size();
    if (cacheBytes_ > kMaxCacheBytes && (cacheBytes_ = cache_.dump().size()) > kMaxCacheBytes) {
        changed = false;
        DropStream("built a value of more than " + std::to_string(kMaxCacheBytes) + " bytes");
        return false;
    }
    connected_ = true;
    retryPause_ = kFirstRetryPause;
    changed = true;
    return true;
}

}  // namespace engine
