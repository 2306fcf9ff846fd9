// The base of the game's test fixtures: each test starts from the process-wide state a fresh run has, and
// leaves it so, whatever it changed or however it failed.
#pragma once

#include "board/MapLevel.h"
#include "core/Config.h"
#include "core/LevelController.h"
#include "level_play/GameLevel.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

// The game's statics and the engine's process-wide settings as a fresh run has them: an empty in-memory
// store, the source tree's assets with no text replaced, no input, normal time, the first gun/ball set.
inline void ResetGameState() {
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
    engine::Resources::ClearOverrides();
    engine::Input::Reset();
    engine::Time::timeScale = 1;
    tarrow::GameLevel::coin = 0;
    tarrow::GameLevel::gameState = tarrow::GameState::GameStart;
    tarrow::GameLevel::levelStart = 0;
    tarrow::GameLevel::playAtOnce = false;
    tarrow::LevelController::indexPlay = 0;
    tarrow::LevelController::indexWeapon = 0;
    tarrow::LevelController::indexPlayGiftBoxShow = 0;
    tarrow::MapLevel::indexRescue = -10;
    tarrow::Config::ResetSettings();
}

// Derive a fixture from this: the reset runs before the fixture's members (its Engine) are built and
// after they are gone.
class GameTest : public ::testing::Test {
protected:
    GameTest() { ResetGameState(); }
    ~GameTest() override { ResetGameState(); }
};
