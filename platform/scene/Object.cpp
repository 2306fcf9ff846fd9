#include "platform/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct Table {
    std::vector<ObjectRegistry::Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
    uint64_t nextInstanceId = 1;
};

// Never destroyed: objects held by other statics (a sprite library, say) may die after this file's
// statics at exit, and each one still unregisters itself.
Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

Object::Object() { ObjectRegistry::Add(*this); }
Object::~Object() { ObjectRegistry::Remove(*this); }

void ObjectRegistry::Add(Object& object) {
    Table& t = table();
    if (t.freeSlots.empty()) {
        t.freeSlots.push_back(static_cast<uint32_t>(t.slots.size()));
        t.slots.emplace_back();
        slots_ = t.slots.data();
        slotCount_ = t.slots.size();
    }
    object.slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
    Slot& s = t.slots[object.slot_];
    s.object = &object;
    object.generation_ = s.generation;
    object.instanceId_ = t.nextInstanceId++;
    ++t.live;
}

void ObjectRegistry::Remove(Object& object) {
    Table& t = table();
    Slot& s = t.slots[object.slot_];
    s.object = nullptr;
    ++s.generation;  // every handle taken so far now reads empty
    t.freeSlots.push_back(object.slot_);
    --t.live;
}

std::size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace engine
