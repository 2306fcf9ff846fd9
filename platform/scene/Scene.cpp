/*
 * Builds the root list afresh on each call, so a caller can reparent objects while walking it.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because deleting through unique_ptr needs GameObject complete.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

}  // namespace engine
