// The state a script sees: the game written as one JSON object, and the dotted paths `expect` reads in it.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace tarrow {

// The state object that `state` prints and `expect` reads: {"state": {"scene": ..., "player": ..., ...}}.
nlohmann::ordered_json ScriptState();

// One object on the board as the state shows it, its world place to three decimals.
struct BoardCell {
    int x = 0, y = 0;  // the cell
    std::string tag;
    bool isTile = false, isItem = false;
    int kind = -1, number = 0;  // a tile's kind and number; kind -1 for anything else
    int item = -1;              // an item's kind; -1 for anything else
    double wx = 0, wy = 0;
};

// The bar's skill button at one place of the bar.
struct SkillSlot {
    int index = 0;
    bool locked = false;
    int number = 0;
    bool lit = false;
};

// What the bots look at while playing, read from the game objects as the state shows it, without building
// the JSON many times a turn.
struct PlaySight {
    bool player = false;            // a gun is in play
    double gunX = 0, gunY = 0;      // the gun's place, to three decimals
    int rescueKind = -1;            // the tile kind to rescue; -1 without a level
    std::vector<BoardCell> board;   // top row first, left to right
    std::vector<SkillSlot> skills;  // in bar order
};
// What the bots see now.
PlaySight PlaySightNow();
// The gun's preview as the state shows it: the gun, then each point where the dotted line meets something,
// to three decimals; empty without a gun.
std::vector<std::array<double, 2>> PreviewPath();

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
