#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "board/Item.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "core/ShopKeys.h"
#include "level_play/GameLevel.h"
#include "level_play/GuideController.h"
#include "level_play/GuideStart.h"
#include "meta/ButtonScene.h"
#include "meta/CameraMoving.h"
#include "meta/GameMap.h"
#include "meta/GameMenu.h"
#include "meta/Scrollview.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GuideTemplates.h"
#include "scenes/PlayScene.h"
#include "scenes/Scenes.h"
#include "shooting/Player.h"
#include "skills/ButtonSkill.h"
#include "skills/SkillItem.h"

namespace tarrow {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFinger = 0;

std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> Number(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

const std::vector<std::string> kOperators = {"==", "!=", "<", "<=", ">", ">="};

// Checks the arguments of one command; returns what is wrong, empty when they are good.
using ArgCheck = std::function<std::string(const std::vector<std::string>&)>;

std::string NeedWhole(const std::string& what, const std::string& text, long long low, long long high) {
    auto v = WholeNumber(text);
    if (!v || *v < low || *v > high)
        return what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not \"" + text + "\"";
    return {};
}

std::string NeedNumber(const std::string& what, const std::string& text) {
    return Number(text) ? std::string() : what + " must be a number, not \"" + text + "\"";
}

std::string NeedOneOf(const std::string& what, const std::string& text,
                      const std::vector<std::string>& words) {
    if (std::find(words.begin(), words.end(), text) != words.end()) return {};
    std::string list;
    for (const std::string& w : words) list += (list.empty() ? "" : "|") + w;
    return what + " must be " + list + ", not \"" + text + "\"";
}

struct CommandRule {
    std::size_t minArgs, maxArgs;
    const char* usage;
    ArgCheck check;
};

const std::map<std::string, CommandRule>& Rules() {
    static const std::map<std::string, CommandRule> rules = {
        {"seed", {1, 1, "seed N", [](auto& a) { return NeedWhole("N", a[0], 0, 4294967295LL); }}},
        {"pref",
         {2, 3, "pref int|float|string KEY VALUE, or pref get KEY",
          [](auto& a) -> std::string {
              if (a[0] == "get") return a.size() == 2 ? "" : "pref get takes only KEY";
              if (auto e = NeedOneOf("the type", a[0], {"int", "float", "string", "get"}); !e.empty())
                  return e;
              if (a.size() != 3) return "pref " + a[0] + " needs KEY and VALUE";
              if (a[0] == "int") return NeedWhole("VALUE", a[2], INT32_MIN, INT32_MAX);
              if (a[0] == "float") return NeedNumber("VALUE", a[2]);
              return {};
          }}},
        {"level-text", {2, 2, "level-text N PATH", [](auto& a) { return NeedWhole("N", a[0], 1, 9999); }}},
        {"level", {1, 1, "level N", [](auto& a) { return NeedWhole("N", a[0], 1, 9999); }}},
        {"frames", {1, 1, "frames N", [](auto& a) { return NeedWhole("N", a[0], 0, 10000000); }}},
        {"wait", {1, 1, "wait SECONDS", [](auto& a) { return NeedNumber("SECONDS", a[0]); }}},
        {"wait-aim",
         {0, 1, "wait-aim [TIMEOUT]", [](auto& a) { return a.empty() ? "" : NeedNumber("TIMEOUT", a[0]); }}},
        {"aim",
         {1, 2, "aim DEGREES [LENGTH]",
          [](auto& a) {
              auto e = NeedNumber("DEGREES", a[0]);
              return e.empty() && a.size() == 2 ? NeedNumber("LENGTH", a[1]) : e;
          }}},
        {"release", {0, 0, "release", nullptr}},
        {"shoot", {1, 1, "shoot DEGREES", [](auto& a) { return NeedNumber("DEGREES", a[0]); }}},
        {"touch",
         {3, 3, "touch down|move|up X Y",
          [](auto& a) {
              auto e = NeedOneOf("the phase", a[0], {"down", "move", "up"});
              if (e.empty()) e = NeedNumber("X", a[1]);
              return e.empty() ? NeedNumber("Y", a[2]) : e;
          }}},
        {"tap",
         {2, 2, "tap X Y",
          [](auto& a) {
              auto e = NeedNumber("X", a[0]);
              return e.empty() ? NeedNumber("Y", a[1]) : e;
          }}},
        {"click", {1, 1, "click NAME", nullptr}},
        {"drag",
         {4, 5, "drag X1 Y1 X2 Y2 [SECONDS]",
          [](auto& a) -> std::string {
              static const char* names[] = {"X1", "Y1", "X2", "Y2", "SECONDS"};
              for (std::size_t i = 0; i < a.size(); ++i)
                  if (auto e = NeedNumber(names[i], a[i]); !e.empty()) return e;
              if (a.size() == 5 && *Number(a[4]) < 0) return "SECONDS must not be negative";
              return {};
          }}},
        {"skill", {1, 1, "skill I", [](auto& a) { return NeedWhole("I", a[0], 0, 6); }}},
        {"events",
         {1, 1, "events on|off",
          [](auto& a) {
              return NeedOneOf("the switch", a[0], {"on", "off"});
          }}},
        {"state", {0, 0, "state", nullptr}},
        {"expect", {3, 3, "expect PATH OP VALUE", [](auto& a) { return NeedOneOf("OP", a[1], kOperators); }}},
        {"screenshot", {1, 1, "screenshot PATH", nullptr}},
        {"quit", {0, 0, "quit", nullptr}},
    };
    return rules;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// The arguments of a line: `expect` and `pref` keep the rest of the line as their last argument, so a
// value may hold spaces. `keep` counts the command's own word.
std::vector<std::string> Arguments(const std::string& name, std::vector<std::string> words) {
    const bool setsPref = name == "pref" && words.size() > 1 && words[1] != "get";
    const std::size_t keep = name == "expect" || setsPref ? 4 : 0;
    if (keep && words.size() > keep) {
        for (std::size_t i = keep; i < words.size(); ++i) words[keep - 1] += " " + words[i];
        words.resize(keep);
    }
    return {words.begin() + 1, words.end()};
}

// Three decimals are plenty for a reader and keep float noise out of the output.
double Round(float v) {
    return std::round(static_cast<double>(v) * 1000) / 1000;
}

Json PlayerJson() {
    Player* player = Player::Instance();
    if (!player) return nullptr;
    static const char* names[] = {"Standard", "Shooter", "Idle", "ItemSupport"};
    const engine::Vector3 gun =
        player->Gun ? player->Gun->transform().position() : player->transform().position();
    int flying = 0, dots = 0;
    for (const auto& ball : player->listWeapon)
        if (ball && ball->isMoving) ++flying;
    for (const auto& dot : player->listDotPrefabs)
        if (dot && dot->activeSelf()) ++dots;
    // The skills the gun holds armed or in force.
    Json armed = Json::array();
    for (const auto& [on, name] : {std::pair{player->isGlasses, "glasses"},
                                   {player->isBoomb, "bomb"},
                                   {player->isHammer, "hammer"},
                                   {player->isBoomb52, "projectile"},
                                   {player->isPercent, "percent"},
                                   {player->isPower, "power"}})
        if (on) armed.push_back(name);
    return Json{{"state", names[static_cast<int>(player->playerState)]},
                {"x", Round(player->transform().position().x)},
                {"gunX", Round(gun.x)},
                {"gunY", Round(gun.y)},
                {"ballsInFlight", flying},
                {"preview", player->listVtDot.size()},
                {"dots", dots},
                {"armed", armed},
                {"set", LevelController::indexPlay},
                {"ball", Player::spriteWeapon ? Json(Player::spriteWeapon->name) : Json(nullptr)},
                {"damage", Player::damageWeapon},
                {"percent", Player::percentWeapon}};
}

Json Board() {
    Json board = Json::array();
    MapLevel* map = MapLevel::Instance();
    if (!map) return board;
    std::vector<std::pair<Node, engine::GameObject*>> cells;
    for (const auto& [node, object] : map->dictionaryMap)
        if (object) cells.emplace_back(node, object.get());
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.first.Y != b.first.Y ? a.first.Y > b.first.Y : a.first.X < b.first.X;
    });
    for (const auto& [node, object] : cells) {
        Json cell{{"x", node.X}, {"y", node.Y}, {"tag", object->tag}};
        if (const Tile* tile = object->GetComponent<Tile>()) {
            cell["kind"] = tile->indexTile;
            cell["number"] = tile->number;
        } else if (const Item* item = object->GetComponent<Item>()) {
            cell["item"] = item->indexItem;
        }
        cell["wx"] = Round(object->transform().position().x);
        cell["wy"] = Round(object->transform().position().y);
        board.push_back(std::move(cell));
    }
    return board;
}

Json Panels(const GameLevel& level) {
    Json panels = Json::array();
    for (const auto* panel : {&level.panelLoadScenePlay, &level.panelGameComplete, &level.panelGameOver,
                              &level.panelToBeContinueGame, &level.panelShopItemSupport})
        if (*panel && (*panel)->activeInHierarchy()) panels.push_back((*panel)->name);
    if (level.isShowPause) panels.push_back("ImagePause");
    if (const GameMap* map = GameMap::Instance(); map && map->isShowSetting) panels.push_back("ImageSettingMap");
    if (engine::GameObject* guide = ScriptDriver::GuideWaiting()) panels.push_back(guide->name);
    return panels;
}

// The bar's buttons in bar order: the skill each offers, its lock, its stock and its highlight.
Json Skills() {
    Json skills = Json::array();
    if (SkillItem* bar = SkillItem::Instance())
        for (const auto& button : bar->arrButtonSkillSupport) {
            if (!button) continue;
            skills.push_back({{"index", button->indexSkill},
                              {"locked", button->imageBlock && button->imageBlock->activeSelf()},
                              {"number", button->number},
                              {"lit", button->IsLit()}});
        }
    return skills;
}

// Walks a dotted path ("player.state", "board.0.kind", "board.length") into the state.
Json Lookup(const Json& state, const std::string& path) {
    const Json* at = &state;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (at->is_array() && key == "length") return at->size();
        if (at->is_array()) {
            auto index = WholeNumber(key);
            if (!index || *index < 0 || *index >= static_cast<long long>(at->size())) return nullptr;
            at = &(*at)[static_cast<std::size_t>(*index)];
        } else if (at->is_object() && at->contains(key)) {
            at = &(*at)[key];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *at;
}

template <class T>
bool Holds(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

// Numbers compare as numbers and strings as strings; anything else only for (in)equality.
bool Compare(const Json& actual, const std::string& op, const Json& expected) {
    if (actual.is_number() && expected.is_number())
        return Holds(actual.get<double>(), op, expected.get<double>());
    if (actual.is_string() && expected.is_string())
        return Holds(actual.get_ref<const std::string&>(), op, expected.get_ref<const std::string&>());
    if (op == "==" || op == "!=") return Holds(actual, op, expected);
    return false;
}

// A JSON literal ("GamePlay" in quotes, 3, true, null), or else the bare word as a string.
Json Literal(const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json(text) : value;
}

Json PayloadJson(const EventFramework::EventParam& p) {
    if (p.IsInt()) return p.AsInt();
    if (p.IsFloat()) return Round(p.AsFloat());
    if (p.IsObject()) {
        const engine::Object* object = p.AsObject();
        return object ? Json(object->name) : Json(nullptr);
    }
    return nullptr;
}

// The middle of a control on the screen.
engine::Vector2 Centre(engine::GameObject& control) {
    engine::Vector2 corners[4];
    engine::RectTransform::Of(control)->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// What lies over the control's middle instead of it ("NAME is covered by OTHER"); empty when a press there
// reaches it.
std::string Covered(engine::GameObject& control) {
    const engine::Vector2 centre = Centre(control);
    if (centre.x < 0 || centre.y < 0 || centre.x > engine::Screen::width() || centre.y > engine::Screen::height())
        return "\"" + control.name + "\" is off screen";
    std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(centre);
    engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    if (!top || (top != &control && !top->transform().IsChildOf(control.transform())))
        return "\"" + control.name + "\" is covered by \"" + (top ? top->name : "") + "\"";
    return {};
}

// The objects of the shown controls that take a click, in creation order, each once.
std::vector<engine::GameObject*> Clickable() {
    std::vector<engine::GameObject*> controls;
    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>())
        if (dynamic_cast<engine::IPointerClickHandler*>(c) && engine::RectTransform::Of(c->gameObject()) &&
            std::find(controls.begin(), controls.end(), &c->gameObject()) == controls.end())
            controls.push_back(&c->gameObject());
    return controls;
}

// The names a `click` can press now: shown, and not covered by anything else.
Json Controls() {
    Json names = Json::array();
    for (engine::GameObject* control : Clickable())
        if (Covered(*control).empty() && std::find(names.begin(), names.end(), control->name) == names.end())
            names.push_back(control->name);
    return names;
}

// The level map: the camera's height and glide, each level's lock and stars as its button shows them, and
// the level the marker stands on.
Json Map() {
    const GameMap* map = GameMap::Instance();
    const CameraMoving* camera = CameraMoving::Instance();
    if (!map || !camera || !map->built()) return nullptr;
    Json levels = Json::array();
    for (const auto& button : map->arrButtonScenePlay)
        levels.push_back({{"open", button && button->isBlock},
                          {"stars", button && button->isBlock ? ButtonScene::StoredStars(button->nameButton) : 0}});
    return {{"camY", Round(camera->transform().position().y)},
            {"speed", Round(camera->speed)},
            {"levels", std::move(levels)},
            {"marker", map->markerIndex() + 1}};
}

// The menu and its shop: the set in the list's centre, the chosen one, the coins, and per set its lock and
// its balls as the stored keys have them.
Json Menu() {
    GameMenu* menu = GameMenu::Instance();
    const LevelController* data = LevelController::Instance();
    if (!menu || !data) return nullptr;
    const Scrollview* list = Scrollview::Instance();
    Json sets = Json::array();
    for (std::size_t p = 0; p < data->data.listParamPlay.size(); ++p) {
        const int set = static_cast<int>(p);
        const int selected = engine::PlayerPrefs::GetInt(ShopKeys::WeaponSelect(set), 0);
        Json balls = Json::array();
        const auto& weapons = data->data.listParamPlay[p].arrParamWeapon;
        for (std::size_t w = 0; w < weapons.size(); ++w)
            balls.push_back({{"owned", w == 0 || engine::PlayerPrefs::GetInt(ShopKeys::WeaponBlock(set, static_cast<int>(w)), 0) != 0},
                             {"price", weapons[w].coinWeapon},
                             {"selected", static_cast<int>(w) == selected}});
        sets.push_back({{"locked", set != 0 && engine::PlayerPrefs::GetInt(ShopKeys::PlayActivate(set), 0) == 0},
                        {"balls", balls}});
    }
    return Json{{"set", list ? list->minButtonNum : LevelController::indexPlay},
                {"chosen", LevelController::indexPlay},
                {"coin", menu->coin},
                {"shop", menu->panelShopPlay && menu->panelShopPlay->activeInHierarchy()},
                {"sets", sets}};
}

engine::Vector2 ScreenOf(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {world.x, world.y};
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

ScriptParse ParseScript(std::string_view text, const std::string& source) {
    ScriptParse result;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size() && result.error.empty()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++number;
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        auto rule = Rules().find(words[0]);
        if (rule == Rules().end()) {
            result.error = where + "unknown command \"" + words[0] + "\"";
            break;
        }
        std::vector<std::string> args = Arguments(words[0], words);
        const CommandRule& r = rule->second;
        if (args.size() < r.minArgs || args.size() > r.maxArgs) {
            result.error = where + words[0] + ": expected \"" + r.usage + "\"";
            break;
        }
        if (r.check)
            if (std::string problem = r.check(args); !problem.empty()) {
                result.error = where + words[0] + ": " + problem;
                break;
            }
        result.commands.push_back({number, words[0], std::move(args)});
    }
    return result;
}

ScriptDriver::ScriptDriver(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    if (auto* bus = EventFramework::EventDispatcher::Instance())
        bus->postObserver = [this](EventFramework::EventID id, const EventFramework::EventParam& p) {
            Observe(static_cast<int>(id), PayloadJson(p));
        };
}

ScriptDriver::~ScriptDriver() {
    if (auto* bus = EventFramework::EventDispatcher::Instance()) bus->postObserver = nullptr;
}

void ScriptDriver::Observe(int eventId, const Json& payload) {
    const auto id = static_cast<EventFramework::EventID>(eventId);
    if (id == EventFramework::EventID::OnComplete) completed_ = true;
    if (id == EventFramework::EventID::OnGameOver) lost_ = true;
    if (printEvents_)
        Print(Json{{"event", EventFramework::EventName(id)},
                   {"payload", payload},
                   {"t", Round(engine::Time::time())}});
}

void ScriptDriver::Print(const Json& line) {
    out_ << line.dump() << '\n' << std::flush;
}

bool ScriptDriver::Fail(const ScriptCommand& command, const std::string& what) {
    error_ = source_ + ":" + std::to_string(command.line) + ": " + command.name + ": " + what;
    return false;
}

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

void ScriptDriver::WaitSeconds(float seconds) {
    const double until = engine::Time::timeAsDouble() + seconds;
    engine_.RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, 100000000);
}

bool ScriptDriver::WaitAim(float timeout) {
    const double until = engine::Time::timeAsDouble() + timeout;
    // A won or lost level has ended once its panel is up.
    auto ended = [this] {
        GameLevel* level = GameLevel::Instance();
        if (!level || !LevelEnded()) return false;
        return completed_ ? GameLevel::gameState == GameState::GameComplete
                          : level->panelGameOver && level->panelGameOver->activeSelf();
    };
    auto aiming = [] {
        Player* player = Player::Instance();
        return GameLevel::gameState == GameState::GamePlay && player &&
               player->playerState == PlayerState::Standard;
    };
    return engine_.RunUntil(
               [&] {
                   return ended() || GuideWaiting() || (!LevelEnded() && aiming()) ||
                          engine::Time::timeAsDouble() >= until;
               },
               100000000) &&
           engine::Time::timeAsDouble() < until;
}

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
    engine::Input::Reset();
    completed_ = lost_ = false;
    if (!controller->LoadPanelScenePlay(level)) {
        error_ = controller->levelError.empty() ? "level " + std::to_string(level) + " cannot be read"
                                                : controller->levelError;
        return false;
    }
    controller->LoadScenePlay();
    WaitAim();
    return true;
}

void ScriptDriver::Aim(float degrees, float length) {
    Player* player = Player::Instance();
    if (!player) return;
    const engine::Vector3 gun =
        player->Gun ? player->Gun->transform().position() : player->transform().position();
    const float radians = degrees * 3.14159265f / 180;
    const engine::Vector3 point{gun.x - length * std::sin(radians), gun.y + length * std::cos(radians), 0};
    pressedAt_ = ScreenOf(point);
    engine::Input::InjectTouchDown(kFinger, pressedAt_);
    Frames(2);
}

void ScriptDriver::Release() {
    engine::Input::InjectTouchUp(kFinger, pressedAt_);
    Frames(2);
}

bool ScriptDriver::Click(const ScriptCommand& command) {
    const std::string& name = command.args[0];
    // Buttons and the other controls that take a click, such as the touch-to-start picture.
    engine::GameObject* control = nullptr;
    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>())
        if (c->gameObject().name == name && dynamic_cast<engine::IPointerClickHandler*>(c))
            control = &c->gameObject();
    if (!control) return Fail(command, "no button named \"" + name + "\" is shown");
    return Press(command, *control);
}

bool ScriptDriver::Press(const ScriptCommand& command, engine::GameObject& control) {
    const std::string error = PressControl(control);
    return error.empty() || Fail(command, error);
}

std::string ScriptDriver::PressControl(engine::GameObject& control) {
    const engine::Vector2 centre = Centre(control);
    if (std::string covered = Covered(control); !covered.empty()) return covered;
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

bool ScriptDriver::DismissGuide() {
    engine::GameObject* guide = GuideWaiting();
    if (!guide) return false;
    engine::GameObject* control = guide->GetComponent<GuideStart>() ? guide : nullptr;
    for (engine::Button* button : guide->GetComponentsInChildren<engine::Button>())
        if (!control && button->gameObject().name == kButtonOkGuide) control = &button->gameObject();
    return control && PressControl(*control).empty();
}

bool ScriptDriver::PressSkill(const ScriptCommand& command) {
    SkillItem* bar = SkillItem::Instance();
    if (!bar) return Fail(command, "this scene has no skill bar");
    const auto position = static_cast<std::size_t>(*WholeNumber(command.args[0]));
    if (position >= bar->arrButtonSkillSupport.size() || !bar->arrButtonSkillSupport[position])
        return Fail(command, "the skill bar has " + std::to_string(bar->arrButtonSkillSupport.size()) +
                                 " buttons, none at position " + command.args[0]);
    return Press(command, bar->arrButtonSkillSupport[position]->gameObject());
}

bool ScriptDriver::Pref(const ScriptCommand& command) {
    const auto& a = command.args;
    if (a[0] == "int") engine::PlayerPrefs::SetInt(a[1], static_cast<int>(*WholeNumber(a[2])));
    if (a[0] == "float") engine::PlayerPrefs::SetFloat(a[1], *Number(a[2]));
    if (a[0] == "string") engine::PlayerPrefs::SetString(a[1], a[2]);
    if (a[0] != "get") return true;
    Json value = nullptr;
    const std::string& key = a[1];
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
    const Json actual = Lookup(State()["state"], command.args[0]);
    const bool ok = Compare(actual, command.args[1], Literal(command.args[2]));
    if (!ok) expectFailed_ = true;
    Print(Json{{"expect", command.args[0] + " " + command.args[1] + " " + command.args[2]},
               {"ok", ok},
               {"actual", actual},
               {"line", command.line}});
}

bool ScriptDriver::Execute(const ScriptCommand& c) {
    const std::string& n = c.name;
    const auto& a = c.args;
    if (n == "seed") {
        engine::Random::Seed(static_cast<uint32_t>(*WholeNumber(a[0])));
    } else if (n == "pref") {
        return Pref(c);
    } else if (n == "level-text") {
        if (!std::filesystem::is_regular_file(a[1]))
            return Fail(c, "\"" + a[1] + "\" is not a readable file");
        engine::Resources::OverrideText("Level/Level" + a[0], a[1]);
    } else if (n == "level") {
        if (!StartLevel(static_cast<int>(*WholeNumber(a[0])))) return Fail(c, error_);
        if (engine::GameObject* guide = GuideWaiting()) Print(Json{{"guide", guide->name}});
    } else if (n == "frames") {
        Frames(static_cast<int>(*WholeNumber(a[0])));
    } else if (n == "wait") {
        WaitSeconds(*Number(a[0]));
    } else if (n == "wait-aim") {
        const bool ready = WaitAim(a.empty() ? 120 : *Number(a[0]));
        Print(Json{{"wait-aim", !ready           ? "timeout"
                                : LevelEnded()   ? "ended"
                                : GuideWaiting() ? "guide"
                                                 : "aim"},
                   {"t", Round(engine::Time::time())}});
    } else if (n == "aim") {
        Aim(*Number(a[0]), a.size() > 1 ? *Number(a[1]) : 5);
    } else if (n == "release") {
        Release();
    } else if (n == "shoot" && LevelEnded()) {
        // Nothing is left to shoot at, and a finger put down now would land on the level's panel.
        Print(Json{{"shoot", "the level has ended"}, {"line", c.line}});
    } else if (n == "shoot") {
        Aim(*Number(a[0]));
        Release();
        WaitAim();
    } else if (n == "touch") {
        const engine::Vector2 p{*Number(a[1]), *Number(a[2])};
        if (a[0] == "down") engine::Input::InjectTouchDown(kFinger, p);
        if (a[0] == "move") engine::Input::InjectTouchMove(kFinger, p);
        if (a[0] == "up") engine::Input::InjectTouchUp(kFinger, p);
        Frames(1);
    } else if (n == "tap") {
        const engine::Vector2 p{*Number(a[0]), *Number(a[1])};
        engine::Input::InjectTouchDown(kFinger, p);
        engine::Input::InjectTouchUp(kFinger, p);
        Frames(2);
    } else if (n == "click") {
        return Click(c);
    } else if (n == "drag") {
        Drag({*Number(a[0]), *Number(a[1])}, {*Number(a[2]), *Number(a[3])}, a.size() > 4 ? *Number(a[4]) : 0.3f);
    } else if (n == "skill") {
        return PressSkill(c);
    } else if (n == "events") {
        printEvents_ = a[0] == "on";
    } else if (n == "state") {
        Print(State());
    } else if (n == "expect") {
        Expect(c);
    } else if (n == "screenshot") {
        if (!engine_.display() || !engine_.display()->SaveScreenshot(a[0]))
            return Fail(c, "cannot write the screenshot \"" + a[0] + "\"");
    } else if (n == "quit") {
        quit_ = true;
    }
    return true;
}

Json ScriptDriver::State() {
    Json state;
    state["scene"] = engine::World::Current().activeScene().name();
    GameLevel* level = GameLevel::Instance();
    state["gameState"] = GameStateName(GameLevel::gameState);
    if (level) {
        state["level"] = level->indexLevel;
        state["score"] = level->score;
        state["scoreMax"] = level->scoreMax;
        state["stars"] = level->numberStar;
        state["rescue"] = level->numberRescue;
        state["rescueMax"] = level->numberRescueMax;
        state["balls"] = level->numberWeapon;
    }
    state["coin"] = GameLevel::coin;
    state["timeScale"] = Round(engine::Time::timeScale);
    state["time"] = Round(engine::Time::time());
    state["player"] = PlayerJson();
    state["board"] = Board();
    state["panels"] = level ? Panels(*level) : Json::array();
    state["skills"] = Skills();
    state["controls"] = Controls();
    if (Json menu = Menu(); !menu.is_null()) state["menu"] = std::move(menu);
    if (Json map = Map(); !map.is_null()) state["map"] = std::move(map);
    if (level && !level->levelError.empty()) state["levelError"] = level->levelError;
    return Json{{"state", state}};
}

}  // namespace tarrow
