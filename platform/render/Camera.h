// An orthographic camera: which part of the world the screen shows, and conversions between the two.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClearFlags {
    SolidColor,  // fills the screen with backgroundColor before drawing
    Nothing,     // draws over what cameras of lower depth drew
};

// Looks down -z from its object's position (the game's sits at (0, 0, -10)); rotation is not applied.
class Camera : public Component {
public:
    // Half the visible height in world units; the visible width follows from the screen's aspect.
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x1E2433);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw from the lowest depth up; equal depths in creation order.
    float depth = 0;
    // Bit n set: objects on layer n are drawn by this camera.
    uint32_t cullingMask = 0xFFFFFFFF;
    // World units the picture is moved by when drawn, for a shake; the conversions below ignore it, so
    // touches land where they did.
    Vector2 drawOffset;

    // The first active camera tagged "MainCamera", else the first active camera, else null.
    static Camera* main();
    // Active and enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelHeight() / (2 * orthographicSize); }

    // Screen pixels (lower-left origin) to world; z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World to screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Whether the object's layer is in cullingMask.
    bool Draws(const GameObject& object) const;

    Camera();
    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Active and enabled cameras in creation order: main() is asked many times a frame, and a walk of
    // the world's cameras costs several times one of these few.
    static inline std::vector<Camera*> enabled_;
    static inline uint64_t created_ = 0;
    uint64_t order_ = ++created_;
};

}  // namespace engine
