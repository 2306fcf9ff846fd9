// The play view's character, drawn in code: a round little creature on the board's top wall, under the
// header, that idles, cheers a completed level and droops at a lost one.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tarrow {

// Builds the character under `view`, on the top wall at the left, clear of the board and the header.
engine::GameObject* AddCharacter(engine::Transform& view);

}  // namespace tarrow
