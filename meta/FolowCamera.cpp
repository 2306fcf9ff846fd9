/*
 * Copies the main camera's y to this object in LateUpdate, holding x at 0 and keeping the object's
 * own z.
 */
#include "meta/FolowCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace tarrow {

void FolowCamera::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float z = transform().position().z;
    transform().SetPosition({0, camera->transform().position().y, z});
}

}  // namespace tarrow
