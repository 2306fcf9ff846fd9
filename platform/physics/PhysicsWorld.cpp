#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld* current = nullptr;
}

PhysicsWorld::PhysicsWorld() { current = this; }
PhysicsWorld::~PhysicsWorld() {
    if (current == this) current = nullptr;
}
PhysicsWorld& PhysicsWorld::Current() { return *current; }

}  // namespace engine
