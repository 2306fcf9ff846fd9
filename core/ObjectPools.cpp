#include "core/ObjectPools.h"

#include "core/PoolMember.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace tarrow {

ObjectPools::ObjectPools(std::vector<PoolSlot> slotTable) : slots(std::move(slotTable)) {}

void ObjectPools::Awake() {
    staging_ = engine::NewGameObject("PoolStaging", &transform());
    staging_->SetActive(false);
    listPool.resize(slots.size());
    freeCopies_.resize(slots.size());
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        for (int n = 0; n < slots[i].totalObject; ++n) MakeCopy(i, {}, 0, false);
}

engine::GameObject* ObjectPools::MakeCopy(int index, engine::Vector3 position, float rotation, bool active) {
    engine::Ref<engine::GameObject> copy =
        engine::Resources::Instantiate(slots[index].objectPool, &staging_->transform());
    if (!copy) return nullptr;
    copy->AddComponent<PoolMember>(*this, index, static_cast<int>(listPool[index].size()));
    // An advance copy is put away before it reaches the pool, so it wakes when first taken, not to be put
    // straight back; a free one is marked so here, as its OnDisable never comes.
    if (!active) {
        copy->SetActive(false);
        MarkFree(index, static_cast<int>(listPool[index].size()));
    }
    copy->transform().SetPosition(position);
    copy->transform().SetAngle(rotation);
    copy->transform().SetParent(&transform(), true);  // wakes an active one, in place
    listPool[index].push_back(copy);
    return copy.get();
}

engine::GameObject* ObjectPools::GetPooledObject(int index, engine::Vector3 position, float rotation) {
    std::set<int>& free = freeCopies_[index];
    while (!free.empty()) {
        engine::GameObject* copy = listPool[index][*free.begin()].get();
        if (!copy) {  // destroyed by someone else: never free again
            free.erase(free.begin());
            continue;
        }
        copy->SetActive(true);
        copy->transform().SetPosition(position);
        copy->transform().SetAngle(rotation);
        return copy;
    }
    return MakeCopy(index, position, rotation, true);
}

void ObjectPools::Deactivate(engine::GameObject& oj) {
    oj.SetActive(false);
    oj.transform().SetParent(&transform(), true);
}

void ObjectPools::ResetObjectPools() {
    const std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children)
        if (child->gameObject().activeSelf()) Deactivate(child->gameObject());
}

}  // namespace tarrow
