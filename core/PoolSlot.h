// One slot of the object pools, as the scene lays it out: which template, and how many copies to make early.
#pragma once

#include <cstdint>
#include <string>

namespace tarrow {

struct PoolSlot {
    std::string objectPool;   // resource path of the slot's template; empty for a slot nothing takes
    int32_t totalObject = 0;  // copies made when the pool is created
};

}  // namespace tarrow
