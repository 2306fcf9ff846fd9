// The single-instance accessor every manager is reached through, and the rule that keeps persistent ones.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"

namespace tarrow {

// Base of a manager component T (T derives from Singleton<T>): one shared, weakly held instance per T.
template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance; when it is empty or destroyed, the first active T of the loaded scenes
    // becomes it. Never creates one: null when none exists, and the search runs again on the next call.
    static T* Instance() {
        if (!instance) instance = engine::FindObjectOfType<T>();
        return static_cast<T*>(instance.get());
    }

protected:
    // A handle, so an instance the engine has destroyed (a scene change) reads empty. It holds only Ts;
    // typed as Component because a Ref<T> member would need T complete before T itself is.
    static inline engine::Ref<engine::Component> instance;

    // The persistent rule, for Awake: the first copy registers itself and survives scene loads; a later
    // copy destroys its own object and returns false. A copy that an earlier lookup already registered
    // counts as the first, so asking for it before its Awake does not make it destroy itself.
    bool RegisterPersistent() {
        if (instance && instance.get() != this) {
            engine::Destroy(&gameObject());
            return false;
        }
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
        return true;
    }
};

}  // namespace tarrow
