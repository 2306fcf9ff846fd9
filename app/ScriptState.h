// The state a script sees: the game written as one JSON object, and the dotted paths `expect` reads in it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tarrow {

// The state object that `state` prints and `expect` reads: {"state": {"scene": ..., "player": ..., ...}}.
nlohmann::ordered_json ScriptState();

// The value at a dotted path ("player.state", "board.0.kind", "board.length") in `state`; null when the
// path leads nowhere.
nlohmann::ordered_json LookupState(const nlohmann::ordered_json& state, const std::string& path);

// `v` to three decimals: plenty for a reader, and it keeps float noise out of the output.
double RoundForOutput(float v);

}  // namespace tarrow
