/*
 * Scrolls the map's camera up and down. LateUpdate turns the pointer into a drag and measures its
 * speed, and on release hands that speed to Update, which glides and slows down while no pointer
 * is active. Both move the camera through ChangePosition, which clamps to the band FitAndBand
 * worked out in Awake. The isMoving flag gates both, so the play view's camera stays where
 * InitScenePlay puts it.
 */
#include "meta/CameraMoving.h"

#include "level_play/BackGround.h"
#include "meta/GameMap.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace tarrow {
namespace {

// The first finger, else the mouse's left button: began, held and ended this frame, and where.
struct Pointer {
    bool began = false, held = false, ended = false;
    engine::Vector2 position;
};

Pointer ReadPointer() {
    using engine::Input;
    if (Input::touchCount() > 0) {
        const engine::Touch t = Input::GetTouch(0);
        // A cancelled touch counts as ended, so the drag still finishes when the system takes the
        // touch away.
        const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        return {t.phase == engine::TouchPhase::Began, !ended && t.phase != engine::TouchPhase::Began, ended,
                t.position};
    }
    if (!Input::mousePresent()) return {};
    const bool began = Input::GetMouseButtonDown(0), ended = Input::GetMouseButtonUp(0);
    // Held leaves out the frames of the press and the release, so LateUpdate can treat them as
    // separate steps.
    return {began, Input::GetMouseButton(0) && !began && !ended, ended, Input::mousePosition()};
}

bool OverControl(engine::Vector2 screen) {
    return !engine::EventSystem::RaycastAll(screen).empty();
}

}  // namespace

void CameraMoving::Awake() {
    FitAndBand(engine::Screen::size());
}

void CameraMoving::Start() {
    if (isMoving) InitSceneMap();  // a level started before this frame keeps the play view's camera
}

engine::Camera* CameraMoving::Camera() const {
    return GetComponent<engine::Camera>();
}

void CameraMoving::FitAndBand(engine::Vector2 screen) {
    engine::Camera* camera = Camera();
    if (!camera) return;
    const float s0 = camera->orthographicSize;
    sizeXB_g = BackGround::sizeBgX * 2;
    deltaY = 0;
    // A window of no size has no shape to fit; the camera keeps its size.
    if (screen.x >= 1 && screen.y >= 1) {
        sizeX = s0 * screen.x / screen.y * 2;
        if (sizeX < sizeXB_g) {
            // The size is half the visible height. A size of 5 on a 900 by 1800 screen shows a
            // width of 5; a background 6 wide needs 6 * 1800 / 1800 = 6, so deltaY becomes 1.
            camera->orthographicSize = sizeXB_g * screen.y / (2 * screen.x);
            deltaY = camera->orthographicSize - s0;
        }
    }
    const float y = transform().position().y;
    if (!pointStart || !pointEnd) {
        Ymin = Ymax = y;
        return;
    }
    // Taking deltaY off again leaves the size from before the widening as the margin. With ends at
    // 0 and 30, size 6 and deltaY 1, the band runs from 5 to 25.
    Ymin = pointStart->position().y + camera->orthographicSize - deltaY;
    Ymax = pointEnd->position().y - camera->orthographicSize + deltaY;
    // A map shorter than the view has no room to move in: the camera stays where it is.
    if (Ymin > Ymax) Ymin = Ymax = y;
}

void CameraMoving::ChangePosition(float y) {
    engine::Vector3 at = transform().position();
    // std::clamp needs Ymin no greater than Ymax, which FitAndBand ensures by collapsing the band
    // to one point when the ends are too close.
    at.y = std::clamp(y, Ymin, Ymax);
    transform().SetPosition(at);
}

void CameraMoving::InitSceneMap() {
    isMoving = true;
    isDragging = pressOnControl_ = false;
    // Until the map has its buttons there is no level to centre on, so the camera keeps its place.
    if (GameMap* map = GameMap::Instance(); map && map->built()) ChangePosition(map->SetPositionCamera().y);
    speed = 0;
}

void CameraMoving::InitScenePlay() {
    isMoving = false;
    isDragging = false;
    speed = 0;
    // Set directly, as ChangePosition would force y into the map's band.
    transform().SetPosition({0, 0, -10});
}

bool CameraMoving::isTouchOverUI() {
    return engine::Input::touchCount() > 0 && OverControl(engine::Input::GetTouch(0).position);
}

engine::Vector3 CameraMoving::WorldUnder(engine::Vector2 screen) const {
    const engine::Camera* camera = Camera();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{};
}

void CameraMoving::BeginDrag(engine::Vector2 screen) {
    previousPosition = WorldUnder(screen);
    timeDragStarted = engine::Time::time();
    isDragging = true;
    lastSpeed_ = 0;
}

void CameraMoving::LateUpdate() {
    if (!isMoving) return;
    const Pointer pointer = ReadPointer();
    // Tested only on the frame of the press. A drag that later slides over a control goes on, and
    // a press that began on a control stays ignored even after sliding off it.
    if (pointer.began) pressOnControl_ = isTouchOverUI() || OverControl(pointer.position);
    if (pressOnControl_) {
        if (pointer.ended) pressOnControl_ = false;
        return;
    }
    const float now = engine::Time::time();
    if (pointer.began) {
        BeginDrag(pointer.position);
    } else if (pointer.held) {
        // A pointer can be held with no drag under way, for instance when it was pressed before
        // the map view came up. Starting here makes the first move zero instead of a jump from an
        // old point.
        if (!isDragging) BeginDrag(pointer.position);
        // Old point less new point: a finger moving up by 1 gives -1, so the camera goes down and
        // the map follows the finger.
        const float moved = previousPosition.y - WorldUnder(pointer.position).y;
        const float elapsed = now - timeDragStarted;
        if (elapsed > 0) lastSpeed_ = moved / elapsed;
        ChangePosition(moved + transform().position().y);
        // Read again after the camera has moved, since the world point under a still finger moves
        // with the camera. Keeping the earlier reading would count the camera's own step as finger
        // movement next frame.
        previousPosition = WorldUnder(pointer.position);
        timeDragStarted = now;
    } else if (pointer.ended && isDragging) {
        const float moved = previousPosition.y - WorldUnder(pointer.position).y;
        const float elapsed = now - timeDragStarted;
        // A finger lifted where it last stopped carries the speed of its last move; a lift with no time
        // since the last sample has no speed of its own.
        const float release = moved != 0 ? (elapsed > 0 ? moved / elapsed : 0) : lastSpeed_;
        // A last move of 0.5 units in 0.02 seconds is a speed of 25, which is cut to 10.
        speed = std::clamp(release, -kSpeedMax, kSpeedMax);
        isDragging = false;
    }
}

void CameraMoving::Update() {
    if (!isMoving) return;
    const Pointer pointer = ReadPointer();
    // The frame of the release also stops here, so the glide starts on a later frame.
    if (pointer.began || pointer.held || pointer.ended) return;
    if (std::abs(speed) <= kSpeedStop) {
        speed = 0;
        return;
    }
    isDragging = false;
    const float dt = engine::Time::deltaTime();
    ChangePosition(transform().position().y + speed * dt);
    // The loss scales with frame time: a frame of 0.02 seconds keeps 98 percent. From the top
    // speed of 10 the glide takes about five seconds to fall to the stopping speed.
    speed *= 1 - dt;
}

}  // namespace tarrow
