// A coin picture that flies to a target, slowing as it nears it, and disappears there with a sound.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace tarrow {

// Template path of a flying coin of the user interface.
inline constexpr const char* kTemplateImageCoin = "Prefabs/ImageCoin";

class ImageCoin : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float speed = 3;  // fraction of the remaining distance covered per second

    // Sends `count` coins from `from` (world position) to `target`, a little apart and at staggered speeds.
    static void FlyTo(engine::GameObject& target, engine::Vector3 from, int count);

protected:
    void Update() override;
};

}  // namespace tarrow
