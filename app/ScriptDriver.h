// The script driver: plays the game headless from a list of commands and reports in JSON Lines.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tarrow {

// One line of a script: the command, its arguments and where it stood.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    // "SOURCE:LINE: what is wrong" for the first bad line; empty when every line is good.
    std::string error;
};

// Reads a whole script: one command a line, `#` starts a comment, blank lines are skipped. Every line is
// checked (the command is known, its arguments are there and of the right kind) before anything runs.
ScriptParse ParseScript(std::string_view text, const std::string& source);

class ScriptDriver {
public:
    // Drives `engine`, whose world holds the game, and writes one JSON object a line to `out`.
    ScriptDriver(engine::Engine& engine, std::ostream& out);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Runs the commands in order. 0 when all went well; 1 when an expect failed (the script goes on) or a
    // command could not be carried out (the script stops; `error` names the line and the cause). A `shoot`
    // after the level has been won or lost only says so.
    int Run(const std::vector<ScriptCommand>& commands, const std::string& source);
    const std::string& error() const { return error_; }

    // The primitives the commands and the bot use.
    // Starts level `level` as the start panel's play button does and waits until the gun takes aim;
    // false (error set) when the level cannot be read.
    bool StartLevel(int level);
    // Presses and holds at `length` world units from the gun, `degrees` from straight up (positive left);
    // a finger already down moves there instead, as a player sweeps the aim. The preview is drawn once
    // `frames` frames have run.
    void Aim(float degrees, float length = 5, int frames = 2);
    void Release();
    // Presses the skill button at bar position `position` through the UI hit test; false when there is
    // none or something covers it.
    bool PressSkill(int position);
    // Presses the control named `name` through the UI hit test; false when none is shown or something
    // covers it.
    bool PressButton(const std::string& name);
    // Puts a finger down and up at the world point (x, y), as a tap on the board.
    void TapWorld(float x, float y);
    // Runs frames until the gun takes aim, a guide waits to be dismissed or the level has ended; false
    // when `timeout` game seconds pass.
    bool WaitAim(float timeout = 120);
    void Frames(int count);
    // The tutorial guide on show, waiting to be dismissed; null when none is.
    static engine::GameObject* GuideWaiting();
    // Dismisses the guide on show as a player does, by its OK button or its touch-to-start picture;
    // false when no guide is shown or it cannot be reached.
    bool DismissGuide();
    // The level has been won or lost since it began.
    bool LevelEnded() const { return completed_ || lost_; }
    bool LevelWon() const { return completed_; }
    // The state object that `state` prints and `expect` reads.
    static nlohmann::ordered_json State();

private:
    bool Execute(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& what);
    void Expect(const ScriptCommand& command);
    bool Pref(const ScriptCommand& command);
    bool Click(const ScriptCommand& command);
    // What keeps the control named `name` from being pressed, or empty when the press landed.
    std::string ClickNamed(const std::string& name);
    // Presses the skill button at the bar position the command names.
    bool PressSkillCommand(const ScriptCommand& command);
    // What keeps the skill button at `position` from being pressed, or empty when the press landed.
    std::string PressSkillAt(int position);
    // Presses the middle of `control` through the UI hit test, as a finger would; what is wrong (something
    // else lies over it there), or empty when the press landed.
    std::string PressControl(engine::GameObject& control);
    void WaitSeconds(float seconds);
    void Print(const nlohmann::ordered_json& line);
    void Observe(int eventId, const nlohmann::ordered_json& payload);

    engine::Engine& engine_;
    std::ostream& out_;
    std::string source_;
    std::string error_;
    engine::Vector2 pressedAt_;  // where the finger went down, in screen pixels; it lifts there
    bool fingerDown_ = false;
    bool printEvents_ = false;
    bool expectFailed_ = false;
    bool quit_ = false;
    bool completed_ = false;
    bool lost_ = false;
};

}  // namespace tarrow
