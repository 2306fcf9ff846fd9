/*
 * Forwards a component's requests to its object, the World and the Scheduler, recording its own
 * state first. All but ClassIndexOf and SetEnabled's no-change case need the component attached or
 * a scheduler alive.
 */
#include "platform/scene/Component.h"

#include "platform/routine/Scheduler.h"
#include "platform/scene/World.h"

#include <unordered_map>

namespace engine {

Component::~Component() = default;

uint32_t Component::ClassIndexOf(const std::type_info& type) {
    static std::unordered_map<const std::type_info*, uint32_t> indices;  // by the type's one type_info
    // The size is read before the insertion, so new classes get 0, 1, 2 and so on, while a known
    // class keeps its number.
    return indices.try_emplace(&type, static_cast<uint32_t>(indices.size())).first->second;
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    World::Current().Refresh(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    startedRoutine_ = true;
    return Scheduler::Current().Start(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { Scheduler::Current().Stop(handle); }
void Component::StopAllCoroutines() { Scheduler::Current().StopAll(*this); }

void Component::ListenToTransform() {
    if (listensToTransform_) return;
    listensToTransform_ = true;
    // The object counts its listeners; the check above keeps a repeated call from counting this
    // component twice.
    ++gameObject_->transformListeners_;
}

}  // namespace engine
