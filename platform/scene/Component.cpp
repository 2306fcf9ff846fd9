#include "platform/scene/Component.h"

#include "platform/routine/Scheduler.h"
#include "platform/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    World::Current().Refresh(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) { return Scheduler::Current().Start(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { Scheduler::Current().Stop(handle); }
void Component::StopAllCoroutines() { Scheduler::Current().StopAll(*this); }

void Component::ListenToTransform() {
    if (listensToTransform_) return;
    listensToTransform_ = true;
    ++gameObject_->transformListeners_;
}

}  // namespace engine
