// The start scene's manager: the menu scene loads behind its progress bar.
#pragma once

#include "core/Singleton.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Object.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <string>

namespace tarrow {

class GameStart : public Singleton<GameStart> {
public:
    static inline const std::string sceneMenu = "SceneMenu";

    engine::Ref<engine::Slider> Sliderloading;
    std::shared_ptr<engine::AsyncOperation> async;  // the load under way

protected:
    void Start() override;
};

}  // namespace tarrow
