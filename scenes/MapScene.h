// The play scene's map view: the world-space map with its fifty level buttons and marker, its two ends for
// the camera, and the screen controls over it (the settings button and pop-up).
#pragma once

#include "level_play/GameLevel.h"
#include "platform/math/Vector2.h"

namespace tarrow {

class CameraMoving;

// Template path of the map view.
inline constexpr const char* kTemplateMap = "Map/SceneMap";

// The map's layout, in canvas units (a hundredth of a world unit).
struct MapLayout {
    static constexpr int kLevels = 50;
    static constexpr float kWidth = 1080;
    static constexpr float kStep = 300;    // from one button up to the next
    static constexpr float kMargin = 560;  // below the first button and above the last
    static constexpr float kHeight = kStep * (kLevels - 1) + 2 * kMargin;
    // Where the button of index `index` stands, from the map's centre.
    static engine::Vector2 ButtonAt(int index);
};

// Registers the map's template; calling it again is harmless.
void RegisterMapTemplates();

// Puts the map view into the play scene under `level` and gives `camera` the map's two ends; false, with
// one line said, when the map's template cannot be loaded.
bool AddMap(GameLevel& level, CameraMoving& camera);

}  // namespace tarrow
