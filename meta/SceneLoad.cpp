/*
 * A coroutine that starts a background scene load, copies its progress to an optional bar each
 * frame and lets the scene in near 0.9.
 */
#include "meta/SceneLoad.h"

#include "platform/scene/World.h"

namespace tarrow {

engine::Routine AsynchronousLoad(std::string scene, engine::Ref<engine::Slider> bar,
                                 std::shared_ptr<engine::AsyncOperation>& async) {
    co_await engine::NextFrame();
    async = engine::World::Current().LoadSceneAsync(scene);
    async->allowSceneActivation = false;
    constexpr float kLoaded = 0.9f - 1e-4f;  // the loader's "loaded, activation held" mark, with float slack
    while (!async->isDone) {
        if (bar) bar->SetValue(async->progress);
        // Progress of 0.89995 already passes, as kLoaded is 0.8999.
        if (async->progress >= kLoaded) async->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

}  // namespace tarrow
