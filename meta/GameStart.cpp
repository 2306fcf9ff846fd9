/*
 * Starts the coroutine that loads the menu scene, handing it the progress slider and the `async`
 * member.
 */
#include "meta/GameStart.h"

#include "meta/SceneLoad.h"

namespace tarrow {

void GameStart::Start() {
    StartCoroutine(AsynchronousLoad(sceneMenu, Sliderloading, async));
}

}  // namespace tarrow
