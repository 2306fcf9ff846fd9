#include "meta/CameraController.h"

#include "level_play/BackGround.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

namespace tarrow {

void CameraController::Awake() {
    Fit(engine::Screen::size());
}

void CameraController::Fit(engine::Vector2 screen) {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || screen.x < 1 || screen.y < 1) return;  // a window of no size has no shape to fit
    sizeX = camera->orthographicSize * screen.x / screen.y * 2;
    if (BackGround::sizeBgX * 2 > sizeX) camera->orthographicSize = BackGround::sizeBgX * screen.y / screen.x;
}

}  // namespace tarrow
