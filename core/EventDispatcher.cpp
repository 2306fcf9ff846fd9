/*
 * Keeps a list of callbacks per event and calls them synchronously when the event is posted.
 * Registering and removing change the list itself while a post walks a copy, so a change made by a
 * callback takes effect from the next post.
 */
#include "core/EventDispatcher.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace EventFramework {

void EventDispatcher::Awake() {
    RegisterPersistent();
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
    _listeners[eventID].push_back(std::move(callback));
}

void EventDispatcher::PostEvent(EventID eventID, const EventParam& param) {
    if (postObserver) postObserver(eventID, param);
    auto entry = _listeners.find(eventID);
    if (entry == _listeners.end()) return;
    if (entry->second.empty()) {
        _listeners.erase(entry);
        return;
    }
    // A copy: callbacks may register, remove or post while we walk it.
    const std::vector<EventCallback> callbacks = entry->second;
    // A callback removed by an earlier one in this walk is still called, as the copy holds it.
    for (const EventCallback& callback : callbacks) {
        if (!callback.TargetAlive()) {
            engine::Log::Warning(std::string("a listener of ") + EventName(eventID) +
                                 " was destroyed without removing its callback; skipped");
            continue;
        }
        callback(param);
    }
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
    auto entry = _listeners.find(eventID);
    if (entry == _listeners.end()) return;
    std::vector<EventCallback>& list = entry->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    // A reverse iterator's base lies one past its element, hence the step before base(). Removing
    // A from A, B, A leaves A, B.
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::ClearAllListener() {
    _listeners.clear();
}

bool EventDispatcher::HasInstance() {
    return Instance() != nullptr;
}

}  // namespace EventFramework
