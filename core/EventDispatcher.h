// The event bus: a persistent manager that calls the callbacks registered for an event, in order.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/EventParam.h"
#include "core/Singleton.h"

#include <functional>
#include <map>
#include <vector>

namespace EventFramework {

class EventDispatcher : public tarrow::Singleton<EventDispatcher> {
public:
    // Callbacks per event, in registration order. An entry may stand with an empty list until the next post.
    std::map<EventID, std::vector<EventCallback>> _listeners;

    // Sees every post before its listeners, including posts nobody listens to (the script's event log).
    std::function<void(EventID, const EventParam&)> postObserver;

    // Appends `callback` to the event's list, creating the entry; the same callback twice is called twice.
    void RegisterListener(EventID eventID, EventCallback callback);
    // Calls the event's callbacks with `param`, synchronously, in registration order, over the list as it
    // stood when the post began. An empty entry is removed instead. A callback that throws ends the post
    // and the exception reaches the poster.
    void PostEvent(EventID eventID, const EventParam& param = {});
    // Removes the last registration equal to `callback`; the entry stays even when it empties.
    void RemoveListener(EventID eventID, const EventCallback& callback);
    // Forgets every entry.
    void ClearAllListener();
    // True when a dispatcher can be found.
    static bool HasInstance();

protected:
    void Awake() override;
};

}  // namespace EventFramework
