/*
 * Plays a script against the running game: Run takes the commands in order, Execute finds the row
 * of the table in Commands, and that row's action does the work. Actions inject touches for a
 * single finger, run engine frames so the game can react, and print what there is to report as
 * one-line JSON. Arguments must have passed the row's check before Run, so the actions parse them
 * without testing again. The members fingerDown_ and pressedAt_ link aim, release and level, while
 * expectFailed_ and quit_ carry results back to Run. As long as a driver lives it holds two global
 * hooks, the event observer and the link launcher.
 */
#include "app/ScriptDriver.h"

#include "ads/AdsManager.h"
#include "app/ScriptState.h"
#include "core/EventDispatcher.h"
#include "level_play/GameLevel.h"
#include "level_play/GuideController.h"
#include "level_play/GuideStart.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/log/Assert.h"
#include "platform/loop/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/net/Http.h"
#include "platform/net/Json.h"
#include "platform/os/Os.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/ParseNumber.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/GuideTemplates.h"
#include "scenes/PlayScene.h"
#include "scenes/Scenes.h"
#include "shooting/Player.h"
#include "skills/ButtonSkill.h"
#include "skills/SkillItem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <thread>

namespace tarrow {
namespace {

using Json = nlohmann::ordered_json;

// The one touch id used for all injected touches, so a press from one command and a lift from a
// later one belong to the same finger.
constexpr int kFinger = 0;

// A whole-number argument the row's check has already read.
long long Whole(const std::string& text) {
    // The parse result is dereferenced without a test, so a row whose action calls this needs a
    // check that refuses text that is not a number. The same goes for Real.
    return *engine::ParseNumber<long long>(text);
}

// A number argument the row's check has already read.
float Real(const std::string& text) {
    return *engine::ParseNumber<float>(text);
}

// The longest step `clock +SECONDS` takes: a hundred years.
constexpr long long kClockStepMax = 3'153'600'000LL;

// What is wrong with a `clock` argument: a moment "YYYY-MM-DDTHH:MM:SS" or a step "+SECONDS".
std::string CheckClock(const std::string& text) {
    // The sign is cut off before the digits are tested, so "+60" is tested as 60. The cap is 100 *
    // 365 * 86,400 seconds and bounds the factor that SetClock multiplies into ticks.
    if (text.starts_with('+')) return NeedWhole("SECONDS", text.substr(1), 0, kClockStepMax);
    if (engine::Clock::Parse(text)) return {};
    return "the time must be a real date and time YYYY-MM-DDTHH:MM:SS from year 1 to 9999, or +SECONDS, not \"" +
           text + "\"";
}

// Must stay in step with Holds: an operator added here without a branch there would be taken for
// ">=".
const std::vector<std::string> kOperators = {"==", "!=", "<", "<=", ">", ">="};

template <class T>
bool Holds(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    // Also reached by an operator none of the branches knows; the check of the expect row keeps
    // those out.
    return a >= b;
}

// Numbers compare as numbers and strings as strings; anything else only for (in)equality.
bool Compare(const Json& actual, const std::string& op, const Json& expected) {
    // Both sides become double, so the whole number 3 equals 3.0. Whole numbers beyond 2^53 may be
    // rounded before they are compared.
    if (actual.is_number() && expected.is_number())
        return Holds(actual.get<double>(), op, expected.get<double>());
    // Strings are ordered character by character, so "10" < "9" holds.
    if (actual.is_string() && expected.is_string())
        return Holds(actual.get_ref<const std::string&>(), op, expected.get_ref<const std::string&>());
    // Covers booleans, null, arrays, objects and mixed types. A number never equals a string: 3 ==
    // "3" is false and 3 != "3" is true.
    if (op == "==" || op == "!=") return Holds(actual, op, expected);
    // Ordering such values has no meaning here, so the expectation counts as failed instead of
    // stopping the script.
    return false;
}

// A JSON literal ("GamePlay" in quotes, 3, true, null), or else the bare word as a string.
Json Literal(const std::string& text) {
    // Quotes decide the type: 3 is read as a number and "3" in quotes as a string, while GamePlay
    // is no JSON and so stays the word itself.
    const engine::JsonRead read = engine::ReadJson(text);
    return read.document ? Json(*read.document) : Json(text);
}

// An object is reported by its name. A null object and a payload of none of the tested kinds both
// come out as null, so the output does not tell them apart.
Json PayloadJson(const EventFramework::EventParam& p) {
    if (p.IsInt()) return p.AsInt();
    if (p.IsFloat()) return RoundForOutput(p.AsFloat());
    if (p.IsObject()) {
        const engine::Object* object = p.AsObject();
        return object ? Json(object->name) : Json(nullptr);
    }
    return nullptr;
}

// Turns a world point into the screen point that touches are injected at. With no main camera the
// world x and y pass through unchanged.
engine::Vector2 ScreenOf(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {world.x, world.y};
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

// Both hooks capture this driver, so they must not outlive it; the destructor takes them back.
ScriptDriver::ScriptDriver(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    // Without a dispatcher at this moment no observer is set, and `events on` then prints nothing,
    // as nothing here tries again later.
    if (auto* bus = EventFramework::EventDispatcher::Instance())
        bus->postObserver = [this](EventFramework::EventID id, const EventFramework::EventParam& p) {
            Observe(static_cast<int>(id), PayloadJson(p));
        };
    // A link the game opens is printed, never opened: a script runs with nobody at the screen.
    previousLauncher_ = engine::Os::SetLauncher([this](const std::vector<std::string>& argv) {
        Print(Json{{"event", "OpenUrl"}, {"url", argv.back()}, {"t", RoundForOutput(engine::Time::time())}});
        return true;
    });
}

// The observer is cleared, not put back to an earlier one, while the launcher that was there
// before is restored. Leaving either hook in place would let the game call into a destroyed
// driver.
ScriptDriver::~ScriptDriver() {
    if (auto* bus = EventFramework::EventDispatcher::Instance()) bus->postObserver = nullptr;
    engine::Os::SetLauncher(std::move(previousLauncher_));
}

// Called for posted events whether or not they are printed; the `events` command flips
// printEvents_ while the hook stays in place.
void ScriptDriver::Observe(int eventId, const Json& payload) {
    const auto id = static_cast<EventFramework::EventID>(eventId);
    if (printEvents_)
        Print(Json{{"event", EventFramework::EventName(id)},
                   {"payload", payload},
                   {"t", RoundForOutput(engine::Time::time())}});
}

void ScriptDriver::Print(const Json& line) {
    // The indent of -1 keeps the object on one line. The replace handler turns invalid UTF-8, say
    // in an object's name, into a replacement character where dump would otherwise throw. The
    // flush lets a program reading the output see each line at once.
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

bool ScriptDriver::Fail(const ScriptCommand& command, const std::string& what) {
    // The argument may be error_ itself, as in the level row: the whole new string is built before
    // it is assigned, so the old text is still there to be read.
    error_ = source_ + ":" + std::to_string(command.line) + ": " + command.name + ": " + what;
    return false;
}

// Gives the exit code. A command that fails ends the script at once with 1, whereas a failed
// expect lets the rest run and shows in the code at the end, also when `quit` ends the script
// early.
int ScriptDriver::Run(const std::vector<ScriptCommand>& commands, const std::string& source) {
    source_ = source;
    for (const ScriptCommand& command : commands) {
        if (!Execute(command)) return 1;
        if (quit_) break;
    }
    return expectFailed_ ? 1 : 0;
}

void ScriptDriver::Frames(int count) {
    engine_.RunFrames(count);
}

// Measures the engine's time, unlike WaitNet, which measures real time. The sum is kept in double
// so that a short wait late in a long run is not lost to rounding.
void ScriptDriver::WaitSeconds(float seconds) {
    const double until = engine::Time::timeAsDouble() + seconds;
    engine_.RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, 100000000);
}

// Returns true after ten frames in a row without an active request, or false once the timeout has
// passed in real time. A timeout of 0 returns false before a frame is run.
bool ScriptDriver::WaitNet(float timeout) {
    // Requests come one after another (a list, then its pictures): the game is settled after a short quiet.
    constexpr int kQuietFrames = 10;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(timeout);
    int quiet = 0;
    // The ten frames include real sleeps of at least 16 ms, so a timeout of 0.1 s cannot succeed:
    // nine sleeps alone take 144 ms.
    while (quiet < kQuietFrames) {
        if (std::chrono::steady_clock::now() >= until) return false;
        engine_.Frame();
        // A single busy frame starts the count again: if the list is done, four frames are quiet
        // and then a picture is requested, quiet goes from 4 back to 0.
        quiet = engine::Http::ActiveCount() == 0 ? quiet + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));  // real pace: the servers answer in real time
    }
    return true;
}

// Runs frames until the player can aim, a guide is shown or the level is over, and returns true
// for all three; callers tell them apart with LevelEnded and GuideWaiting. False means the
// timeout, in engine time, came first.
bool ScriptDriver::WaitAim(float timeout) {
    const double until = engine::Time::timeAsDouble() + timeout;
    // A won or lost level has ended once its panel is up.
    auto ended = [this] {
        GameLevel* level = GameLevel::Instance();
        if (!level || !LevelEnded()) return false;
        // A win is known through IsWon before the state becomes GameComplete, so a won level is
        // waited on further. A lost one is recognised by its panel, which must be active.
        return LevelWon() ? GameLevel::gameState == GameState::GameComplete
                          : level->panelGameOver && level->panelGameOver->activeSelf();
    };
    auto aiming = [] {
        Player* player = Player::Instance();
        // Being in play is not enough: the player must also be back in its Standard state.
        return GameLevel::gameState == GameState::GamePlay && player &&
               player->playerState == PlayerState::Standard;
    };
    return engine_.RunUntil(
               [&] {
                   // Aiming counts only while the level has not ended. Without that test, a level
                   // already won but not yet GameComplete could be reported as ready for the next
                   // shot.
                   return ended() || GuideWaiting() || (!LevelEnded() && aiming()) ||
                          engine::Time::timeAsDouble() >= until;
               },
               100000000) &&
           engine::Time::timeAsDouble() < until;
}

bool ScriptDriver::LevelWon() {
    const GameLevel* level = GameLevel::Instance();
    return level && level->IsWon();
}

// True as soon as a win is decided, which is earlier than WaitAim's own test for an ended level.
// The shoot row relies on this to put no finger down after a win.
bool ScriptDriver::LevelEnded() {
    const GameLevel* level = GameLevel::Instance();
    return LevelWon() || (level && level->panelGameOver && level->panelGameOver->activeSelf());
}

// On failure the reason is left in error_ without the script position, which the level row adds
// through Fail.
bool ScriptDriver::StartLevel(int level) {
    // From the start scene, the menu or the loading scene, straight into the play view, as --level does.
    if (!GameLevel::Instance() && engine::World::Current().HasScene(kPlayScene)) EnterPlayScene(engine_);
    GameLevel* controller = GameLevel::Instance();
    if (!controller) {
        error_ = "level " + std::to_string(level) + ": the play scene is not loaded";
        return false;
    }
    // As a player does it: back to the map (the board cleared, the panels closed), then the level's button.
    controller->BackMap();
    if (controller->panelLoadScenePlay && controller->panelLoadScenePlay->activeSelf())
        controller->CancelPanelLoadScenePlay();
    // Drops a finger that an earlier `aim` still holds. fingerDown_ has to be cleared along with
    // it, or the next Aim would send a move for a finger that is not down.
    engine::Input::Reset();
    fingerDown_ = false;
    // The level must be loaded before LoadScenePlay goes on with it. The controller's own message
    // is preferred, and the general one is used when it left none.
    if (!controller->LoadPanelScenePlay(level)) {
        error_ = controller->levelError.empty() ? "level " + std::to_string(level) + " cannot be read"
                                                : controller->levelError;
        return false;
    }
    controller->LoadScenePlay();
    // The result is dropped on purpose of the return value's meaning: true says the level was
    // started, even if a guide is up or the wait timed out.
    WaitAim();
    return true;
}

// Holds the finger down at a point seen from the gun and leaves it there, so that Release can fire
// or another Aim can turn. Without a player nothing is pressed and no frame runs.
void ScriptDriver::Aim(float degrees, float length, int frames) {
    Player* player = Player::Instance();
    if (!player) return;
    const engine::Vector3 gun =
        player->Gun ? player->Gun->transform().position() : player->transform().position();
    const float radians = degrees * engine::Mathf::Deg2Rad;
    // Zero degrees is straight up and positive angles turn left. With length 5, 30 degrees gives a
    // point 2.5 to the left of the gun and about 4.33 above it; -30 mirrors it to the right.
    const engine::Vector3 point{gun.x - length * std::sin(radians), gun.y + length * std::cos(radians), 0};
    pressedAt_ = ScreenOf(point);
    // The first aim presses and later ones slide the same finger, so several aims in a row turn
    // the gun without a lift between them.
    if (fingerDown_)
        engine::Input::InjectTouchMove(kFinger, pressedAt_);
    else
        engine::Input::InjectTouchDown(kFinger, pressedAt_);
    fingerDown_ = true;
    Frames(frames);
}

// Lifts at the point of the last Aim, so the lift itself does not change the direction, then runs
// two frames for the game to act on it.
void ScriptDriver::Release() {
    engine::Input::InjectTouchUp(kFinger, pressedAt_);
    fingerDown_ = false;
    Frames(2);
}

// Takes world coordinates, unlike the tap row, which hands its numbers to the input as screen
// coordinates.
void ScriptDriver::TapWorld(float x, float y) {
    const engine::Vector2 at = ScreenOf({x, y, 0});
    engine::Input::InjectTouchDown(kFinger, at);
    engine::Input::InjectTouchUp(kFinger, at);
    Frames(2);
}

// Without a matching ad to act on, the command fails and ends the script, so a script cannot run
// past an ad step that did nothing.
bool ScriptDriver::ActOnAd(const ScriptCommand& command) {
    const std::string& action = command.args[0];
    AdsManager* ads = AdsManager::Instance();
    if (action == "interstitial" || action == "video") {
        if (!ads) return Fail(command, "there is no ad manager");
        if (action == "interstitial") ads->ShowInterstitialAds();
        if (action == "video") ads->ShowRewardedVideo(AdsType::COIN_MAP);
    } else if (action == "fail") {
        // The call returns how many loads it failed; zero means the command came when none was
        // pending.
        if (engine::SimulatedAdNetwork::FailAllPending() == 0) return Fail(command, "no ad is loading");
    } else {
        // Left for close and finish, as the row's check admits no other action. An ad screen that
        // is not full-screen counts as none.
        engine::AdScreen* screen = engine::AdScreen::Find();
        if (!screen || !screen->fullScreen()) return Fail(command, "no full-screen ad is shown");
        if (action == "close") screen->Close();
        if (action == "finish") screen->Finish();
    }
    Frames(2);  // the networks' reports reach the game on the next frame
    return true;
}

bool ScriptDriver::SetClock(const ScriptCommand& command) {
    const std::string& text = command.args[0];
    if (!text.starts_with('+')) {
        // Relies on CheckClock having parsed the same text; the result is dereferenced untested.
        engine::Clock::SetFixed(engine::Clock::ToTicks(*engine::Clock::Parse(text)));
        return true;
    }
    // From the system's clock the step starts at now, which stays fixed from then on.
    const int64_t step = Whole(text.substr(1)) * engine::Clock::kTicksPerSecond;
    const int64_t now = engine::Clock::Ticks();
    // The step is subtracted from the limit instead of added to now, because now + step could
    // overflow before it was compared. The step is never negative, so the subtraction stays in
    // range.
    if (now > engine::Clock::MaxTicks() - step) return Fail(command, "the clock would pass the year 9999");
    engine::Clock::SetFixed(now + step);
    return true;
}

bool ScriptDriver::Click(const ScriptCommand& command) {
    const std::string error = ClickNamed(command.args[0]);
    return error.empty() || Fail(command, error);
}

// The click command's path for callers that want just success or failure: the reason is dropped
// and error_ stays as it was. PressSkill does the same for the skill bar.
bool ScriptDriver::PressButton(const std::string& name) {
    return ClickNamed(name).empty();
}

std::string ScriptDriver::ClickNamed(const std::string& name) {
    // Buttons and the other controls that take a click, such as the touch-to-start picture.
    engine::GameObject* control = nullptr;
    engine::World::Current().ForEachObjectOfType<engine::IPointerClickHandler>(
        [&](engine::Component& c, engine::IPointerClickHandler&) {
            // The walk does not stop at a match, so of several controls with this name the last
            // one visited is pressed.
            if (c.gameObject().name == name) control = &c.gameObject();
        });
    if (!control) return "no button named \"" + name + "\" is shown";
    return PressControl(*control);
}

// An empty result means the press was made. A covered control is refused with the reason, since a
// touch at its centre would land on whatever lies over it.
std::string ScriptDriver::PressControl(engine::GameObject& control) {
    const engine::Vector2 centre = ControlCentre(control);
    if (std::string covered = ControlCovered(control); !covered.empty()) return covered;
    engine::Input::InjectTouchDown(kFinger, centre);
    engine::Input::InjectTouchUp(kFinger, centre);
    Frames(3);
    return {};
}

void ScriptDriver::Drag(engine::Vector2 from, engine::Vector2 to, float seconds) {
    // A finger's pace: one move a frame of the fixed step, at least one move between press and lift.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    engine::Input::InjectTouchDown(kFinger, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // The fraction runs from 1/steps to exactly 1, so the last move is already at the end
        // point and the lift adds no further jump.
        engine::Input::InjectTouchMove(kFinger, engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        Frames(1);
    }
    engine::Input::InjectTouchUp(kFinger, to);
    Frames(2);
}

engine::GameObject* ScriptDriver::GuideWaiting() {
    GuideController* guides = GuideController::Instance();
    return guides ? guides->GuideShown() : nullptr;
}

// False when no guide is shown, when it has no control known here, or when that control is
// covered.
bool ScriptDriver::DismissGuide() {
    engine::GameObject* guide = GuideWaiting();
    if (!guide) return false;
    // A guide with GuideStart takes the click itself; for others the first child button named
    // kButtonOkGuide is used.
    engine::GameObject* control = guide->GetComponent<GuideStart>() ? guide : nullptr;
    for (engine::Button* button : guide->GetComponentsInChildren<engine::Button>())
        if (!control && button->gameObject().name == kButtonOkGuide) control = &button->gameObject();
    return control && PressControl(*control).empty();
}

bool ScriptDriver::PressSkillCommand(const ScriptCommand& command) {
    const std::string error = PressSkillAt(static_cast<int>(Whole(command.args[0])));
    return error.empty() || Fail(command, error);
}

bool ScriptDriver::PressSkill(int position) {
    return PressSkillAt(position).empty();
}

std::string ScriptDriver::PressSkillAt(int position) {
    SkillItem* bar = SkillItem::Instance();
    if (!bar) return "this scene has no skill bar";
    // A negative position wraps to a huge unsigned value, so the one range test below refuses it
    // too. An empty slot is refused the same way.
    const auto at = static_cast<std::size_t>(position);
    if (at >= bar->arrButtonSkillSupport.size() || !bar->arrButtonSkillSupport[at])
        return "the skill bar has " + std::to_string(bar->arrButtonSkillSupport.size()) +
               " buttons, none at position " + std::to_string(position);
    return PressControl(bar->arrButtonSkillSupport[at]->gameObject());
}

bool ScriptDriver::Pref(const ScriptCommand& command) {
    const auto& a = command.args;
    if (a[0] == "int") engine::PlayerPrefs::SetInt(a[1], static_cast<int>(Whole(a[2])));
    if (a[0] == "float") engine::PlayerPrefs::SetFloat(a[1], Real(a[2]));
    if (a[0] == "string") engine::PlayerPrefs::SetString(a[1], a[2]);
    if (a[0] != "get") return true;
    Json value = nullptr;
    const std::string& key = a[1];
    // The type of a stored value is found by probing, which relies on a getter returning its
    // default when the key holds another type. This marker is the default that stands for "not a
    // string".
    constexpr std::string_view kNotString = "\x01";
    if (!engine::PlayerPrefs::HasKey(key))
        value = nullptr;
    else if (std::string s = engine::PlayerPrefs::GetString(key, kNotString); s != kNotString)
        value = s;
    else if (engine::PlayerPrefs::GetInt(key, 1) == engine::PlayerPrefs::GetInt(key, 2))
        value = engine::PlayerPrefs::GetInt(key);
    else
        value = engine::PlayerPrefs::GetFloat(key);
    Print(Json{{"pref", key}, {"value", value}});
    return true;
}

void ScriptDriver::Expect(const ScriptCommand& command) {
    // The state is built afresh for this command, and the path starts inside its "state" object.
    // The value printed as actual is the very one that was compared.
    const Json actual = LookupState(ScriptState()["state"], command.args[0]);
    const bool ok = Compare(actual, command.args[1], Literal(command.args[2]));
    if (!ok) expectFailed_ = true;
    Print(Json{{"expect", command.args[0] + " " + command.args[1] + " " + command.args[2]},
               {"ok", ok},
               {"actual", actual},
               {"line", command.line}});
}

// Null for an unknown name. The pointer stays valid after the call because the table is static.
const ScriptCommandRow* ScriptDriver::FindCommand(std::string_view name) {
    for (const ScriptCommandRow& row : Commands())
        if (row.name == name) return &row;
    return nullptr;
}

// Does not run the row's check or count the arguments. Commands put together by hand must meet
// both first, since the actions index and parse without testing.
bool ScriptDriver::Execute(const ScriptCommand& command) {
    const ScriptCommandRow* row = FindCommand(command.name);
    ENGINE_ASSERT(row, "the parser reads only commands of the table");
    return row->action(*this, command);
}

const std::vector<ScriptCommandRow>& ScriptDriver::Commands() {
    using Args = ScriptCommandRow::Args;
    using C = const ScriptCommand&;
    // Each row: name, fewest and most arguments, usage, check of the arguments, action, and for a value
    // that may hold spaces the argument that keeps the rest of the line.
    static const std::vector<ScriptCommandRow> rows = {
        {"seed", 1, 1, "seed N", [](const Args& a) { return NeedWhole("N", a[0], 0, 4294967295LL); },
         [](ScriptDriver&, C c) {
             // The check stops at 4294967295, the largest 32-bit unsigned value, so the cast loses
             // nothing.
             engine::Random::Seed(static_cast<uint32_t>(Whole(c.args[0])));
             return true;
         }},
        {"pref", 2, 3, "pref int|float|string KEY VALUE, or pref get KEY",
         [](const Args& a) -> std::string {
             // Tested first because get takes two arguments and the other types three; the row's
             // limits of 2 and 3 alone would accept either count for both.
             if (a[0] == "get") return a.size() == 2 ? "" : "pref get takes only KEY";
             if (auto e = NeedOneOf("the type", a[0], {"int", "float", "string", "get"}); !e.empty())
                 return e;
             if (a.size() != 3) return "pref " + a[0] + " needs KEY and VALUE";
             if (a[0] == "int") return NeedWhole("VALUE", a[2], INT32_MIN, INT32_MAX);
             if (a[0] == "float") return NeedNumber("VALUE", a[2]);
             return {};
         },
         [](ScriptDriver& d, C c) { return d.Pref(c); },
         [](const Args& a) -> std::size_t { return !a.empty() && a[0] != "get" ? 3 : 0; }},
        {"level-text", 2, 2, "level-text N PATH", [](const Args& a) { return NeedWhole("N", a[0], 1, 9999); },
         [](ScriptDriver& d, C c) {
             const auto& a = c.args;
             if (!std::filesystem::is_regular_file(a[1]))
                 return d.Fail(c, "\"" + a[1] + "\" is not a readable file");
             // For N = 7 the file stands in for the resource "Level/Level7". Give this before
             // `level 7`, which is where the level is read.
             engine::Resources::OverrideText("Level/Level" + a[0], a[1]);
             return true;
         }},
        {"level", 1, 1, "level N", [](const Args& a) { return NeedWhole("N", a[0], 1, 9999); },
         [](ScriptDriver& d, C c) {
             if (!d.StartLevel(static_cast<int>(Whole(c.args[0])))) return d.Fail(c, d.error_);
             // StartLevel also returns when a guide is up, so the script is told its name and can
             // deal with it before aiming.
             if (engine::GameObject* guide = GuideWaiting()) d.Print(Json{{"guide", guide->name}});
             return true;
         }},
        {"frames", 1, 1, "frames N", [](const Args& a) { return NeedWhole("N", a[0], 0, 10000000); },
         [](ScriptDriver& d, C c) {
             d.Frames(static_cast<int>(Whole(c.args[0])));
             return true;
         }},
        {"wait", 1, 1, "wait SECONDS", [](const Args& a) { return NeedNumber("SECONDS", a[0]); },
         [](ScriptDriver& d, C c) {
             d.WaitSeconds(Real(c.args[0]));
             return true;
         }},
        {"wait-net", 0, 1, "wait-net [TIMEOUT]",
         [](const Args& a) { return a.empty() ? "" : NeedNumber("TIMEOUT", a[0]); },
         [](ScriptDriver& d, C c) {
             // A timeout is printed, not treated as a failure, so the script goes on; the wait-aim
             // row does likewise.
             const bool done = d.WaitNet(c.args.empty() ? 20 : Real(c.args[0]));
             d.Print(Json{{"wait-net", done ? "done" : "timeout"}, {"t", RoundForOutput(engine::Time::time())}});
             return true;
         }},
        {"wait-aim", 0, 1, "wait-aim [TIMEOUT]",
         [](const Args& a) { return a.empty() ? "" : NeedNumber("TIMEOUT", a[0]); },
         [](ScriptDriver& d, C c) {
             const bool ready = d.WaitAim(c.args.empty() ? 120 : Real(c.args[0]));
             // The order matters: a timeout hides the other outcomes, and an ended level is
             // reported as such even if a guide is shown as well.
             d.Print(Json{{"wait-aim", !ready           ? "timeout"
                                       : d.LevelEnded() ? "ended"
                                       : GuideWaiting() ? "guide"
                                                        : "aim"},
                          {"t", RoundForOutput(engine::Time::time())}});
             return true;
         }},
        {"aim", 1, 2, "aim DEGREES [LENGTH]",
         [](const Args& a) {
             auto e = NeedNumber("DEGREES", a[0]);
             return e.empty() && a.size() == 2 ? NeedNumber("LENGTH", a[1]) : e;
         },
         [](ScriptDriver& d, C c) {
             d.Aim(Real(c.args[0]), c.args.size() > 1 ? Real(c.args[1]) : 5);
             return true;
         }},
        {"release", 0, 0, "release", nullptr,
         [](ScriptDriver& d, C) {
             d.Release();
             return true;
         }},
        {"shoot", 1, 1, "shoot DEGREES", [](const Args& a) { return NeedNumber("DEGREES", a[0]); },
         [](ScriptDriver& d, C c) {
             if (d.LevelEnded()) {
                 // Nothing is left to shoot at, and a finger put down now would land on the level's panel.
                 d.Print(Json{{"shoot", "the level has ended"}, {"line", c.line}});
                 return true;
             }
             d.Aim(Real(c.args[0]));
             d.Release();
             // Waits out the shot so that the next command finds the player ready, the level over
             // or a guide up. The result is dropped, so a timeout does not stop the script.
             d.WaitAim();
             return true;
         }},
        {"touch", 3, 3, "touch down|move|up X Y",
         [](const Args& a) {
             auto e = NeedOneOf("the phase", a[0], {"down", "move", "up"});
             if (e.empty()) e = NeedNumber("X", a[1]);
             return e.empty() ? NeedNumber("Y", a[2]) : e;
         },
         [](ScriptDriver& d, C c) {
             const auto& a = c.args;
             const engine::Vector2 p{Real(a[1]), Real(a[2])};
             if (a[0] == "down") engine::Input::InjectTouchDown(kFinger, p);
             if (a[0] == "move") engine::Input::InjectTouchMove(kFinger, p);
             if (a[0] == "up") engine::Input::InjectTouchUp(kFinger, p);
             // One frame per phase, so a script can spread a gesture over several touch lines.
             // fingerDown_ is left alone, as it tracks the finger of aim alone.
             d.Frames(1);
             return true;
         }},
        {"tap", 2, 2, "tap X Y",
         [](const Args& a) {
             auto e = NeedNumber("X", a[0]);
             return e.empty() ? NeedNumber("Y", a[1]) : e;
         },
         [](ScriptDriver& d, C c) {
             const engine::Vector2 p{Real(c.args[0]), Real(c.args[1])};
             engine::Input::InjectTouchDown(kFinger, p);
             engine::Input::InjectTouchUp(kFinger, p);
             d.Frames(2);
             return true;
         }},
        {"click", 1, 1, "click NAME", nullptr, [](ScriptDriver& d, C c) { return d.Click(c); }},
        {"drag", 4, 5, "drag X1 Y1 X2 Y2 [SECONDS]",
         [](const Args& a) -> std::string {
             static const char* names[] = {"X1", "Y1", "X2", "Y2", "SECONDS"};
             for (std::size_t i = 0; i < a.size(); ++i)
                 if (auto e = NeedNumber(names[i], a[i]); !e.empty()) return e;
             // Reading the number is allowed here because the loop above has already accepted all
             // the arguments.
             if (a.size() == 5 && Real(a[4]) < 0) return "SECONDS must not be negative";
             return {};
         },
         [](ScriptDriver& d, C c) {
             const auto& a = c.args;
             d.Drag({Real(a[0]), Real(a[1])}, {Real(a[2]), Real(a[3])}, a.size() > 4 ? Real(a[4]) : 0.3f);
             return true;
         }},
        {"skill", 1, 1, "skill I", [](const Args& a) { return NeedWhole("I", a[0], 0, 2); },
         [](ScriptDriver& d, C c) { return d.PressSkillCommand(c); }},
        {"ad", 1, 1, "ad interstitial|video|close|finish|fail",
         [](const Args& a) {
             return NeedOneOf("the action", a[0], {"interstitial", "video", "close", "finish", "fail"});
         },
         [](ScriptDriver& d, C c) { return d.ActOnAd(c); }},
        {"clock", 1, 1, "clock YYYY-MM-DDTHH:MM:SS|+SECONDS", [](const Args& a) { return CheckClock(a[0]); },
         [](ScriptDriver& d, C c) { return d.SetClock(c); }},
        {"events", 1, 1, "events on|off",
         [](const Args& a) {
             return NeedOneOf("the switch", a[0], {"on", "off"});
         },
         [](ScriptDriver& d, C c) {
             d.printEvents_ = c.args[0] == "on";
             return true;
         }},
        {"state", 0, 0, "state", nullptr,
         [](ScriptDriver& d, C) {
             d.Print(ScriptState());
             return true;
         }},
        {"expect", 3, 3, "expect PATH OP VALUE",
         [](const Args& a) { return NeedOneOf("OP", a[1], kOperators); },
         [](ScriptDriver& d, C c) {
             d.Expect(c);
             return true;
         },
         [](const Args&) -> std::size_t { return 3; }},
        {"screenshot", 1, 1, "screenshot PATH", nullptr,
         [](ScriptDriver& d, C c) {
             // A run without a display fails with the same message as a file that cannot be
             // written.
             if (!d.engine_.display() || !d.engine_.display()->SaveScreenshot(c.args[0]))
                 return d.Fail(c, "cannot write the screenshot \"" + c.args[0] + "\"");
             return true;
         }},
        {"quit", 0, 0, "quit", nullptr,
         [](ScriptDriver& d, C) {
             // Sets the flag that Run reads once this action has returned; the lines after it are
             // not executed.
             d.quit_ = true;
             return true;
         }},
    };
    return rows;
}

}  // namespace tarrow
