/*
 * A click sets the shared game state to play and destroys the picture's own object.
 */
#include "level_play/GuideStart.h"

#include "level_play/GameLevel.h"
#include "platform/scene/World.h"

namespace tarrow {

void GuideStart::OnPointerClick(engine::PointerEventData&) {
    GameLevel::gameState = GameState::GamePlay;
    engine::Destroy(&gameObject());
}

}  // namespace tarrow
