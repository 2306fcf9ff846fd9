// Camera lookup by tag and depth, and the orthographic mapping between screen pixels and world units.
#include "platform/render/Camera.h"

#include "platform/render/Screen.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <string>

namespace engine {

// Builds the list afresh from the loaded objects; the stable sort leaves cameras of equal depth in
// the order they were found.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    static const std::string kMainTag = "MainCamera";
    for (Camera* c : enabled_)
        if (c->CompareTag(kMainTag)) return c;
    // With no tagged camera the earliest-created enabled one stands in; callers still get null
    // when none is enabled.
    return enabled_.empty() ? nullptr : enabled_.front();
}

Camera::Camera() = default;

// The list holds raw pointers, so a dying camera must leave it; erasing one that is already gone
// does nothing.
Camera::~Camera() { std::erase(enabled_, this); }

void Camera::OnEnable() {
    // Inserts before the first later-created camera, so re-enabling restores the old place: with 1
    // and 3 listed, 2 goes between them.
    auto later = std::find_if(enabled_.begin(), enabled_.end(), [this](Camera* c) { return c->order_ > order_; });
    enabled_.insert(later, this);
}

void Camera::OnDisable() { std::erase(enabled_, this); }

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    // A 960-pixel-high screen and size 5 give 96 pixels per unit, so a pixel 48 right of the
    // centre is 0.5 units right of the eye.
    float unitsPerPixel = 1 / pixelsPerUnit();
    return {eye.x + (screen.x - pixelWidth() / 2.f) * unitsPerPixel,
            eye.y + (screen.y - pixelHeight() / 2.f) * unitsPerPixel, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float scale = pixelsPerUnit();
    return {(world.x - eye.x) * scale + pixelWidth() / 2.f, (world.y - eye.y) * scale + pixelHeight() / 2.f,
            world.z - eye.z};
}

bool Camera::Draws(const GameObject& object) const {
    return (cullingMask >> object.layer()) & 1u;
}

}  // namespace engine
