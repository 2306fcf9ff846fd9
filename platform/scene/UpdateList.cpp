/*
 * Walks components sorted by creation order and calls one member function on those that qualify.
 * Add inserts at once, even while Run is walking, but disabled components are only skipped until
 * the walk ends and are swept out then. The flag behind listed_ keeps a component from being
 * entered twice, also when it is enabled again before the sweep.
 */
#include "platform/scene/UpdateList.h"

#include "platform/scene/Component.h"

#include <algorithm>

namespace engine {

UpdateList::UpdateList(bool Component::*listed, bool Component::*wanted, Call call)
    : listed_(listed), wanted_(wanted), call_(call) {}

void UpdateList::Add(Component& c) {
    if (c.*listed_ || !(c.*wanted_)) return;
    c.*listed_ = true;
    // Newly started components are the newest: they go on the end; a pooled one back from the pool
    // takes its old place.
    auto at = components_.end();
    if (!components_.empty() && components_.back()->creationOrder_ > c.creationOrder_)
        at = std::upper_bound(
            components_.begin(), components_.end(), c.creationOrder_,
            [](uint64_t order, const Component* other) { return order < other->creationOrder_; });
    const std::size_t index = static_cast<std::size_t>(at - components_.begin());
    components_.insert(at, &c);
    // An insert at or before the cursor pushes the current component one place right. With the
    // cursor at 3 and an insert at 1 it moves to 4, so that component is not called twice.
    if (running_ && index <= cursor_) ++cursor_;
}

void UpdateList::Run() {
    running_ = true;
    for (cursor_ = 0; cursor_ < components_.size(); ++cursor_) {
        Component* c = components_[cursor_];
        if (!c->started_ || !c->enabledState_) continue;
        (c->*call_)();
        if (!(c->*wanted_)) stale_ = true;
    }
    running_ = false;
    if (!stale_) return;
    stale_ = false;
    std::erase_if(components_, [this](Component* c) {
        if (Keeps(*c)) return false;
        c->*listed_ = false;
        return true;
    });
}

void UpdateList::ForgetTornDown() {
    // Leaves cursor_ as it is, so this belongs between passes.
    std::erase_if(components_, [this](Component* c) {
        if (!c->pendingDestroy_) return false;
        c->*listed_ = false;
        return true;
    });
}

bool UpdateList::Keeps(const Component& c) const {
    return c.started_ && c.enabledState_ && c.*wanted_;
}

}  // namespace engine
