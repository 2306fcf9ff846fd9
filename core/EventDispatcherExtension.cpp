/*
 * Forwards bus calls from components to the EventDispatcher instance, which is looked up anew on
 * each call. Registering and posting go through Require, which logs an error when there is no
 * dispatcher; removing asks for the instance directly and stays silent.
 */
#include "core/EventDispatcherExtension.h"

#include "core/EventDispatcher.h"
#include "platform/log/Log.h"

#include <string>

namespace EventFramework {
namespace {

// The dispatcher, or null with a line saying which call went nowhere.
EventDispatcher* Require(const char* what, EventID eventID) {
    // Require only reports the lack of a dispatcher; the caller must still test the result for
    // null before using it.
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    if (!dispatcher)
        engine::Log::Error(std::string("no EventDispatcher in the loaded scenes: ") + what + " " +
                           EventName(eventID) + " went nowhere");
    return dispatcher;
}

}  // namespace

void EventDispatcherExtension::RegisterListener(const engine::Component*, EventID eventID,
                                                EventCallback callback) {
    if (EventDispatcher* dispatcher = Require("registering for", eventID))
        dispatcher->RegisterListener(eventID, std::move(callback));
}

void EventDispatcherExtension::PostEvent(const engine::Component*, EventID eventID, const EventParam& param) {
    if (EventDispatcher* dispatcher = Require("posting", eventID)) dispatcher->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(const engine::Component* sender, EventID eventID) {
    // Passing a payload picks the overload above, so both forms of posting share its dispatcher
    // check.
    PostEvent(sender, eventID, EventParam{});
}

void EventDispatcherExtension::RemoveListener(const engine::Component*, EventID eventID,
                                              const EventCallback& callback) {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance())
        dispatcher->RemoveListener(eventID, callback);
}

}  // namespace EventFramework
