// The progress of an asynchronous scene load, as a loading screen reads it.
#pragma once

namespace engine {

struct AsyncOperation {
    // 0 until the scene is built, 0.9 while its activation is held, 1 once it is the active scene.
    float progress = 0;
    bool isDone = false;
    // While false, the built scene waits at progress 0.9 instead of replacing the current one.
    bool allowSceneActivation = true;
};

}  // namespace engine
