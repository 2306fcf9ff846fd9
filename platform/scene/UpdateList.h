// The components one per-frame pass calls (Update or LateUpdate), kept to those that may take the call.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Pooled objects outnumber the live ones many times over: the pass walks only components that are
// started, active and enabled, in creation order, so the calls come in the order they always did.
class UpdateList {
public:
    using Call = void (Component::*)();
    // `listed` marks a component as held here; `wanted` is cleared once it shows it has no such call.
    UpdateList(bool Component::*listed, bool Component::*wanted, Call call);

    // The component has become started, active and enabled: it takes its place by creation order. One
    // added during the pass after the component being called gets its call in this pass too.
    void Add(Component& component);
    // A component stopped being active and enabled: it leaves after the pass, unless it is back by then.
    void MarkStale() { stale_ = true; }
    // Calls every listed component that is started and enabled when its turn comes.
    void Run();
    // Lets go of the components being destroyed.
    void ForgetTornDown();

private:
    bool Keeps(const Component& component) const;

    std::vector<Component*> components_;  // creation order
    bool Component::*listed_;
    bool Component::*wanted_;
    Call call_;
    std::size_t cursor_ = 0;  // the component being called while the pass runs
    bool running_ = false;
    bool stale_ = false;
};

}  // namespace engine
