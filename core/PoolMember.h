// Marks a pooled copy so its pool hears when it becomes free or taken, and a take need not walk every copy.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tarrow {

class ObjectPools;

class PoolMember : public engine::Component {
public:
    PoolMember(ObjectPools& pool, int slot, int index);

protected:
    // Enabled and disabled exactly when its object becomes active or inactive in the hierarchy.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<ObjectPools> pool_;  // a copy on the board may outlive the pool at a scene change
    int slot_;
    int index_;
};

}  // namespace tarrow
