/*
 * Compares callbacks by target and member, and tells whether an engine object they call still
 * exists.
 */
#include "core/EventCallback.h"

namespace EventFramework {

bool EventCallback::operator==(const EventCallback& other) const {
    return target_ == other.target_ && memberType_ == other.memberType_ && member_ == other.member_;
}

bool EventCallback::TargetAlive() const {
    // A target that is not an engine object is not tracked and counts as alive.
    return !hasOwner_ || static_cast<bool>(owner_);
}

}  // namespace EventFramework
