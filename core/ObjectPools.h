// The per-scene pools of reusable objects: copies are taken by slot number and handed back by deactivation.
#pragma once

#include "core/PoolSlot.h"
#include "core/Singleton.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <set>
#include <vector>

namespace tarrow {

class ObjectPools : public Singleton<ObjectPools> {
public:
    // The slot numbers every caller uses; 12, 13, 14 and 18 are taken by nothing.
    enum Slot : int {
        SlotTile = 0,
        SlotItem = 1,
        SlotWeapon = 2,
        SlotTextAdd = 3,      // floating number text
        SlotTextAddGrow = 4,  // floating text of a growing tile
        SlotItemRotate0 = 5,  // the two rotate items: 5 and 6
        SlotItemRotate1 = 6,
        SlotTileHalf0 = 7,  // the four half-tile shapes: 7 to 10
        SlotTileHalf3 = 10,
        SlotLaser = 11,
        SlotEffBreakGem = 15,    // tile break effect
        SlotEffBoomb52 = 16,     // bomb projectile blast
        SlotEffCoin = 17,        // coin reward
        SlotEffHammer = 19,      // hammer break effect
        SlotEffClickSkill = 20,  // skill button click
        SlotEffPower = 21,       // power-up hit
        SlotCount = 22,          // the length of the scene's slot table
    };

    // `slots` is the scene's slot table, indexed by slot number.
    explicit ObjectPools(std::vector<PoolSlot> slots);

    std::vector<PoolSlot> slots;
    // Every copy ever made, one list per slot, in slot order.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> listPool;

    // The first free copy of slot `index` (one not active in the hierarchy): activated first, then moved
    // to `position` and turned to `rotation` degrees, so its OnEnable sees where it was. With none free,
    // a new copy is made under the pool, already at `position` when its Awake runs. The slot must exist.
    engine::GameObject* GetPooledObject(int index, engine::Vector3 position, float rotation);
    // Hands `oj` back: deactivated and parented under the pool, keeping its world position.
    void Deactivate(engine::GameObject& oj);
    // Hands back every active direct child of the pool.
    void ResetObjectPools();

    // How many copies of slot `index` are out of the pool (active in the hierarchy).
    std::size_t TakenCount(int index) const { return listPool[index].size() - freeCopies_[index].size(); }

    // Kept by each copy's PoolMember: the copies of a slot that are not active in the hierarchy.
    void MarkFree(int slot, int index) { freeCopies_[slot].insert(index); }
    void MarkTaken(int slot, int index) { freeCopies_[slot].erase(index); }

protected:
    // Makes every slot's advance copies at the origin, inactive and not yet woken: each wakes when first taken.
    void Awake() override;

private:
    // A new copy of slot `index` under the pool, woken when `active`, else put away unwoken.
    engine::GameObject* MakeCopy(int index, engine::Vector3 position, float rotation, bool active);

    // Inactive holder a new copy is built under, so it can be placed before it wakes.
    engine::Ref<engine::GameObject> staging_;
    // Per slot, the indices in listPool of free copies, lowest first: the first free copy is the one taken.
    std::vector<std::set<int>> freeCopies_;
};

}  // namespace tarrow
