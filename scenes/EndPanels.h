// The end-of-level panels of the play view, with their animations: level complete (stars, rescues, running
// score, NEXT / REPLAY / MAP), level failed (the selected set's gun, REPLAY / MAP) and the last-level notice.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"

#include <memory>

namespace tarrow {

class GameLevel;

// Builds the three panels on `canvas`, hidden, and hands them to `level`; the complete panel's stars use
// the two sprites.
void AddEndPanels(engine::Transform& canvas, GameLevel& level, const std::shared_ptr<engine::Sprite>& starLit,
                  const std::shared_ptr<engine::Sprite>& starUnlit);

}  // namespace tarrow
