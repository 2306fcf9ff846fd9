// The state a script sees: the game written as one JSON object, and the dotted paths `expect` reads in it.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tarrow {

// The state object that `state` prints and `expect` reads: {"state": {"scene": ..., "player": ..., ...}}.
nlohmann::ordered_json ScriptState();
// The same object with only its play part (scene, level, score, player, board, panels, skills), without
// the controls, menu, map, ads and apps: what the bots read many times a turn.
nlohmann::ordered_json PlayState();

// The value at a dotted path ("player.state", "board.0.kind", "board.length") in `state`; null when the
// path leads nowhere.
nlohmann::ordered_json LookupState(const nlohmann::ordered_json& state, const std::string& path);

// The middle of a control on the screen, in pixels.
engine::Vector2 ControlCentre(engine::GameObject& control);
// What keeps a finger from pressing the control: it is hidden, off the screen, not interactable, or
// something else lies over its middle ("NAME is covered by OTHER"); empty when a press there reaches it.
std::string ControlCovered(engine::GameObject& control);

// `v` to three decimals: plenty for a reader, and it keeps float noise out of the output.
double RoundForOutput(float v);

}  // namespace tarrow
