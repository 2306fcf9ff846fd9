/*
 * Maps a level state to a fixed text through a switch; a value outside the four enumerators comes
 * back as "GameStart".
 */
#include "level_play/GameState.h"

namespace tarrow {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::GameStart:
            return "GameStart";
        case GameState::GamePlay:
            return "GamePlay";
        case GameState::GameComplete:
            return "GameComplete";
        case GameState::GameOver:
            return "GameOver";
    }
    return "GameStart";
}

}  // namespace tarrow
