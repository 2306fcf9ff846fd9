// The loading scene's component: the play scene loads behind its progress bar.
#pragma once

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <string>

namespace tarrow {

class GameLoading : public engine::Component {
public:
    static inline const std::string scenePlay = "ScenePlay";

    engine::Ref<engine::Slider> Sliderloading;
    std::shared_ptr<engine::AsyncOperation> async;  // the load under way

protected:
    void Start() override;
};

}  // namespace tarrow
