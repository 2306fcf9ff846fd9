// The number of balls waiting at the gun, shown under it and counting down as a volley leaves.
#pragma once

#include "platform/render/TextRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

namespace tarrow {

class Player;

class GunBallCount : public engine::Component {
public:
    engine::Ref<Player> player;               // whose balls are counted
    engine::Ref<engine::TextRenderer> label;  // where the count shows

    // What the label shows for `count` balls: "x12", nothing when none are left at the gun.
    static std::string Text(int count);

protected:
    // After every Update, so a ball launched this frame is already off the count.
    void LateUpdate() override;

private:
    int textCount_ = -1;  // the count text_ was made for; none yet
    std::string text_;
};

}  // namespace tarrow
