// The board's effects, drawn in code: the tile break burst (a pool template) and the bomb tile's blast.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

#include <string>

namespace tarrow {

// Template path of the tile break effect (pool slot 15).
inline constexpr const char* kTemplateEffBreakGem = "Prefabs/EffBreakGem";

// Registers the board's effect templates with Resources; calling it again is harmless.
void RegisterBoardTemplates();

// The bomb tile's ring and shake, under the play view `view`.
void AddBombBlast(engine::Transform& view);

// One burst of `count` particles on `object` that fade out, drawn above the board; no emission after it.
engine::ParticleSystem* AddBurst(engine::GameObject& object, int count, engine::MinMax lifetime,
                                 engine::MinMax speed, engine::MinMax size);

// A one-shot burst of `count` round `color` particles over everything, on an object of its own under
// `parent`, that hands itself back to its pool once its last particle is gone.
engine::ParticleSystem* NewPooledBurst(engine::Transform* parent, const std::string& name, engine::Color color,
                                       int count);

}  // namespace tarrow
