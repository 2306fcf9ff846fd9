// Small helpers for the animations the scenes build in code.
#pragma once

#include "platform/animation/PoseDriver.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tarrow::Tweens {

inline engine::Vector3 Uniform(float scale) {
    return {scale, scale, 1};
}

// Lets colour and alpha tweens reach anything drawn with a `color` field: images, texts, sprites.
template <class Drawn>
engine::ColorTarget ColorOf(Drawn& drawn) {
    Drawn* d = &drawn;
    return {engine::Ref<engine::Component>(d), [d] { return d->color; },
            [d](engine::Color c) { d->color = c; }};
}

}  // namespace tarrow::Tweens
