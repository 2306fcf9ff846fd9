// The level map's camera: dragged up and down by one finger, gliding on after release, kept in the map's band.
#pragma once

#include "core/Singleton.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace tarrow {

class CameraMoving : public Singleton<CameraMoving> {
public:
    // Game time and world point under the finger at the last drag sample.
    float timeDragStarted = 0;
    engine::Vector3 previousPosition;
    // A drag is under way: previousPosition holds the point under the finger.
    bool isDragging = false;
    // The band the camera's y stays in.
    float Ymin = 0, Ymax = 0;
    // The lower and the upper end of the map.
    engine::Ref<engine::Transform> pointStart, pointEnd;
    // The camera's visible width and the background's, in world units.
    float sizeX = 0;
    float sizeXB_g = 0;
    // The glide after a drag, world units a second.
    float speed = 0;
    // How much the camera's size grew to show the background's width.
    float deltaY = 0;
    // The map view is up: drags and glides move the camera.
    bool isMoving = true;

    // The fastest glide, in world units a second either way.
    static constexpr float kSpeedMax = 10;
    // Slower than this, the glide stops.
    static constexpr float kSpeedStop = 0.05f;

    // Widens the camera so the background fills the screen's width, and sets the band from the two ends.
    void FitAndBand(engine::Vector2 screen);
    // Map view: the camera over the level last chosen, still.
    void InitSceneMap();
    // Play view: the camera fixed where the play view is laid out.
    void InitScenePlay();
    // Moves the camera to `y`, kept in the band.
    void ChangePosition(float y);
    // A touch is over a control.
    static bool isTouchOverUI();

protected:
    void Awake() override;
    void Start() override;
    // Gliding.
    void Update() override;
    // Dragging, after everything else has moved.
    void LateUpdate() override;

private:
    engine::Camera* Camera() const;
    engine::Vector3 WorldUnder(engine::Vector2 screen) const;
    void BeginDrag(engine::Vector2 screen);

    bool pressOnControl_ = false;  // the press began on a control: it moves nothing until it ends
    float lastSpeed_ = 0;          // the finger's speed over its last move, for a lift where it stopped
};

}  // namespace tarrow
