// A client of a realtime database's REST protocol: a one-time read of a path and a subscription to its
// changes over an event stream, both on the frame loop's HTTP transfers, without threads.
#pragma once

#include "platform/net/EventStream.h"
#include "platform/net/HttpRequest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class RealtimeDatabase {
public:
    using ReadDone = std::function<void(std::optional<nlohmann::json> value)>;
    using ValueChanged = std::function<void(const nlohmann::json& value)>;

    // `address` is the database's base address, e.g. "http://127.0.0.1:9000" (a trailing / is dropped).
    explicit RealtimeDatabase(std::string address);
    ~RealtimeDatabase();

    // Reads `path` ("game_config/android") once; `done` gets its value, or nothing when the read failed.
    void Read(const std::string& path, ReadDone done);
    // Follows `path`: `changed` gets the whole value in the frame after each put or patch (once for all
    // that came in that frame), the first being the current one. A dropped stream is opened again after a growing pause; cancel and auth_revoked end it.
    void Subscribe(const std::string& path, ValueChanged changed);
    // Completes the read, hands on what the stream brought and reopens a dropped one. Once per frame.
    void Update();

    // The stream is open and has delivered the current value.
    bool connected() const { return connected_; }
    // The server ended the subscription; it is not opened again.
    bool ended() const { return ended_; }

private:
    std::string Url(const std::string& path) const { return address_ + "/" + path + ".json"; }
    void UpdateRead();
    void UpdateStream();
    void OpenStream();
    void DropStream(const std::string& why);
    // Applies one event to the cache, setting `changed` for a put or patch; false when the stream is
    // over (ended by the server, or dropped for an event that cannot be trusted).
    bool Apply(const ServerEvent& event, bool& changed);

    std::string address_;
    std::unique_ptr<HttpRequest> read_;
    ReadDone readDone_;

    std::string streamPath_;
    ValueChanged changed_;
    std::unique_ptr<HttpRequest> stream_;
    EventStream events_;
    nlohmann::json cache_;
    std::size_t cacheBytes_ = 0;  // at least the size of cache_ as text
    double retryAt_ = 0;
    double retryPause_;
    bool connected_ = false;
    bool ended_ = false;
};

}  // namespace engine
