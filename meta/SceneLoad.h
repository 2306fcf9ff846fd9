// The loading routine shared by the start scene and the loading scene: a scene loaded in the background
// behind a progress bar.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Object.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <string>

namespace tarrow {

// Waits a frame, then loads `scene` with its activation held; the bar shows the raw progress, and the
// scene is let in once the load reports 0.9 (loaded, only the switch left). `async` is the owner's field
// and outlives the routine, which ends with its owner. A scene that is not registered never loads: the
// world names it in one line and the current scene stays.
engine::Routine AsynchronousLoad(std::string scene, engine::Ref<engine::Slider> bar,
                                 std::shared_ptr<engine::AsyncOperation>& async);

}  // namespace tarrow
