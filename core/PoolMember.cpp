/*
 * Keeps its pool's free list in step with the copy's activation, and does nothing when the pool is
 * null.
 */
#include "core/PoolMember.h"

#include "core/ObjectPools.h"

namespace tarrow {

PoolMember::PoolMember(ObjectPools& pool, int slot, int index) : pool_(&pool), slot_(slot), index_(index) {}

void PoolMember::OnEnable() {
    if (ObjectPools* pool = pool_.get()) pool->MarkTaken(slot_, index_);
}

void PoolMember::OnDisable() {
    if (ObjectPools* pool = pool_.get()) pool->MarkFree(slot_, index_);
}

}  // namespace tarrow
