/*
 * Starts the coroutine that loads the play scene and is given the slider.
 */
#include "meta/GameLoading.h"

#include "meta/SceneLoad.h"

namespace tarrow {

void GameLoading::Start() {
    StartCoroutine(AsynchronousLoad(scenePlay, Sliderloading, async));
}

}  // namespace tarrow
