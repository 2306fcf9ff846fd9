// The state of the level being played, as the gun, the skills and the board read it.
#pragma once

#include <cstdint>

namespace tarrow {

enum class GameState : int32_t {
    GameStart = 0,
    GamePlay = 1,
    GameComplete = 2,
    GameOver = 3,
};

// The state's name as written in the code ("GamePlay"), for logs and the script driver.
const char* GameStateName(GameState state);

}  // namespace tarrow
