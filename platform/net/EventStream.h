// Reads a text/event-stream body into whole events, holding a bounded amount of unfinished text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One dispatched event: its name ("message" when the stream gave none) and its data lines joined by \n.
struct ServerEvent {
    std::string name;
    std::string data;
    bool operator==(const ServerEvent&) const = default;
};

class EventStream {
public:
    // `maxHeldBytes` bounds the text kept between calls: a line not yet ended, an event not yet dispatched
    // and the events not yet taken.
    explicit EventStream(std::size_t maxHeldBytes) : maxHeldBytes_(maxHeldBytes) {}

    // Adds bytes as they came; false once the held text would pass the bound (the stream should be
    // dropped, and nothing more is taken in).
    bool Feed(std::string_view chunk);
    // The events completed since the last call, in order.
    std::vector<ServerEvent> Take();
    // Feed refused text since the last Clear.
    bool overflowed() const { return overflowed_; }
    // Forgets everything held, for a new connection.
    void Clear();

private:
    void Line(std::string_view line);
    std::size_t Held() const { return partial_.size() + name_.size() + data_.size() + queuedBytes_; }

    std::size_t maxHeldBytes_;
    std::string partial_;  // the line being received
    std::string name_;
    std::string data_;
    bool hasData_ = false;
    std::vector<ServerEvent> queued_;
    std::size_t queuedBytes_ = 0;
    bool overflowed_ = false;
};

}  // namespace engine
