// The shortcuts every component uses to reach the bus; the first argument names the caller only.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/EventParam.h"

namespace engine {
class Component;
}

namespace EventFramework {

class EventDispatcherExtension {
public:
    // Registers on the dispatcher found through Instance; without one, logs an error and does nothing.
    static void RegisterListener(const engine::Component* listener, EventID eventID, EventCallback callback);
    // Posts with `param` on the dispatcher found through Instance; without one, logs an error.
    static void PostEvent(const engine::Component* listener, EventID eventID, const EventParam& param);
    // Posts with an empty payload.
    static void PostEvent(const engine::Component* sender, EventID eventID);
    // Removes only if a dispatcher exists: at shutdown components die in any order, so none is no error.
    static void RemoveListener(const engine::Component* sender, EventID eventID,
                               const EventCallback& callback);
};

}  // namespace EventFramework
