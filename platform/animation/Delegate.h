// A list of handlers for one notification, each tied to the component that owns it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A handler whose owner has been destroyed is skipped, so no callback runs into a dead component.
template <class... Args>
class Delegate {
public:
    using Handler = std::function<void(Args...)>;

    // Adds `handler`, called while `owner` lives; the returned key removes it again.
    int Add(Component& owner, Handler handler) {
        entries_.push_back({nextKey_, Ref<Component>(owner), std::move(handler)});
        return nextKey_++;
    }
    // Removes the handler added under `key`; an unknown key is ignored.
    void Remove(int key) {
        std::erase_if(entries_, [key](const Entry& e) { return e.key == key; });
    }
    // Removes every handler.
    void Clear() { entries_.clear(); }

    // Calls the handlers in the order they were added. A handler may add or remove handlers: those added
    // wait for the next call, those removed are not called.
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (e.owner && Contains(e.key)) e.handler(args...);
    }

private:
    struct Entry {
        int key;
        Ref<Component> owner;
        Handler handler;
    };
    bool Contains(int key) const {
        return std::any_of(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
    }

    std::vector<Entry> entries_;
    int nextKey_ = 1;
};

}  // namespace engine
