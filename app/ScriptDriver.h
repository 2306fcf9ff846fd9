// The script driver: plays the game headless from a list of commands and reports in JSON Lines.
#pragma once

#include "app/ScriptParser.h"
#include "platform/math/Vector2.h"
#include "platform/os/Os.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tarrow {

class ScriptDriver;

// One row of the driver's table of commands: how a line is checked and what it does.
struct ScriptCommandRow {
    using Args = std::vector<std::string>;
    std::string name;
    std::size_t minArgs = 0, maxArgs = 0;
    std::string usage;  // the line as the refusal quotes it: "aim DEGREES [LENGTH]"
    // What is wrong with the arguments, empty when they are good; none checks only their count.
    std::function<std::string(const Args& args)> check;
    // Carries the command out; false (the driver's error set) stops the script.
    std::function<bool(ScriptDriver& driver, const ScriptCommand& command)> action;
    // For a value that may hold spaces: how many arguments the line has at most, the last keeping the rest
    // of the line; none splits every word.
    std::function<std::size_t(const Args& args)> restAt = {};
};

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
    // Presses at `from`, moves a finger's way to `to` over `seconds` of frames and lifts (screen pixels).
    void Drag(engine::Vector2 from, engine::Vector2 to, float seconds);
    // The tutorial guide on show, waiting to be dismissed; null when none is.
    static engine::GameObject* GuideWaiting();
    // Dismisses the guide on show as a player does, by its OK button or its touch-to-start picture;
    // false when no guide is shown or it cannot be reached.
    bool DismissGuide();
    // The level being played has been won or lost: read from the level itself, so a replay or the next
    // level, however it was begun, is playing again.
    static bool LevelEnded();
    static bool LevelWon();
    // The commands a script may use, one row each, in the order the README lists them.
    static const std::vector<ScriptCommandRow>& Commands();
    // The row of the command `name`; null when there is none.
    static const ScriptCommandRow* FindCommand(std::string_view name);

private:
    bool Execute(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& what);
    void Expect(const ScriptCommand& command);
    bool Pref(const ScriptCommand& command);
    bool Click(const ScriptCommand& command);
    // `clock YYYY-MM-DDTHH:MM:SS` fixes the local date and time; `clock +SECONDS` moves it on.
    bool SetClock(const ScriptCommand& command);
    // `ad interstitial|video`: the ad manager shows one as the game's callers ask for it; `ad
    // close|finish|fail`: the simulated networks' full-screen ad closed or played to its end, or their
    // pending loads failed; these fail when there is nothing to act on.
    bool ActOnAd(const ScriptCommand& command);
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
    // Runs frames at real pace until no web request has run for a few frames; false when `timeout` real
    // seconds pass first.
    bool WaitNet(float timeout);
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
    engine::Os::Launcher previousLauncher_;  // put back when the driver ends
};

}  // namespace tarrow
