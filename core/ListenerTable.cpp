/*
 * Attaches and detaches an owner's callbacks on the event bus as one group.
 */
#include "core/ListenerTable.h"

#include "core/EventDispatcherExtension.h"

namespace EventFramework {

void ListenerTable::Register() {
    if (registered_) return;
    for (const auto& [eventID, callback] : rows_)
        EventDispatcherExtension::RegisterListener(nullptr, eventID, *callback);
    registered_ = true;
}

void ListenerTable::Remove() {
    if (!registered_) return;
    // The callbacks are read again here, so rebuilding one while registered would break the match.
    for (const auto& [eventID, callback] : rows_)
        EventDispatcherExtension::RemoveListener(nullptr, eventID, *callback);
    registered_ = false;
}

}  // namespace EventFramework
