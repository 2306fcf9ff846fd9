/*
 * Cuts arriving bytes into lines, gathers their fields into one pending event, and queues it at a
 * blank line until Take collects it. Chunks may split anywhere, because the unfinished line and
 * event carry over between Feed calls. After an overflow, Feed refuses everything until Clear.
 */
#include "platform/net/EventStream.h"

#include <utility>

namespace engine {

bool EventStream::Feed(std::string_view chunk) {
    if (overflowed_) return false;
    while (!chunk.empty()) {
        std::size_t end = chunk.find('\n');
        std::string_view piece = chunk.substr(0, end);
        // Tested before copying; events not yet taken count too, so a slow caller can cause the
        // overflow.
        if (Held() + piece.size() > maxHeldBytes_) {
            overflowed_ = true;
            return false;
        }
        partial_.append(piece);
        if (end == std::string_view::npos) break;
        chunk.remove_prefix(end + 1);
        std::string line = std::move(partial_);
        partial_.clear();
        // Done on the joined line, so a \r\n split between two chunks still ends it properly.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Line(line);
    }
    return true;
}

void EventStream::Line(std::string_view line) {
    if (line.empty()) {  // a blank line dispatches what was gathered
        if (hasData_) {
            // Counted before the moves below, which may leave both strings empty.
            queuedBytes_ += name_.size() + data_.size();
            queued_.push_back({name_.empty() ? "message" : std::move(name_), std::move(data_)});
        }
        name_.clear();
        data_.clear();
        hasData_ = false;
        return;
    }
    if (line.front() == ':') return;  // a comment
    std::size_t colon = line.find(':');
    std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "event") {
        name_ = value;
    } else if (field == "data") {
        // The flag, not the text, marks a first line: an empty one followed by "a" gives "\na".
        if (hasData_) data_ += '\n';
        data_.append(value);
        hasData_ = true;
    }
}

std::vector<ServerEvent> EventStream::Take() {
    queuedBytes_ = 0;
    return std::exchange(queued_, {});
}

void EventStream::Clear() {
    partial_.clear();
    name_.clear();
    data_.clear();
    hasData_ = false;
    queued_.clear();
    queuedBytes_ = 0;
    overflowed_ = false;
}

}  // namespace engine
