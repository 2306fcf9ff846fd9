/*
 * Reads the running game into JSON for scripts, and into plain structs for callers that want the
 * values without JSON. ScriptState calls one small builder per area (player, board, panels, menu,
 * map, ads); each looks its objects up afresh, and an area whose objects are absent comes out
 * null, empty, zero or left out. The board, the skill bar and the preview path are gathered once
 * as structs or points, which both the JSON and PlaySightNow draw on, so the two agree.
 * LookupState then walks such JSON by a dotted path, and ControlCovered decides which controls
 * count as pressable.
 */
#include "app/ScriptState.h"

#include "ads/AdsManager.h"
#include "ads/FirebaseManager.h"
#include "app/ScriptDriver.h"
#include "board/Item.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/LevelController.h"
#include "core/StoredKeys.h"
#include "crosspromo/ButtonGameOtherApp.h"
#include "crosspromo/DialogManager.h"
#include "crosspromo/GeneratorOtherApps.h"
#include "level_play/GameLevel.h"
#include "meta/ButtonScene.h"
#include "meta/CameraMoving.h"
#include "meta/GameMap.h"
#include "meta/GameMenu.h"
#include "meta/ReceiveDailyBonuses.h"
#include "meta/Scrollview.h"
#include "platform/ads/AdScreen.h"
#include "platform/clock/Clock.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/ParseNumber.h"
#include "platform/time/Time.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "shooting/Player.h"
#include "skills/ButtonSkill.h"
#include "skills/SkillItem.h"

#include <algorithm>
#include <cmath>

namespace tarrow {
namespace {

using Json = nlohmann::ordered_json;

// Where the gun stands: its own object, or the player's when it has none.
engine::Vector3 GunPosition(const Player& player) {
    return player.Gun ? player.Gun->transform().position() : player.transform().position();
}

// Null when there is no player. `preview` counts the points of the aimed path, the same points
// listed in `path`, while `dots` counts the dot objects switched on, so the two numbers can
// differ.
Json PlayerJson() {
    Player* player = Player::Instance();
    if (!player) return nullptr;
    // Indexed by the numeric value of `playerState`, so the order here has to match the enum, and
    // a state added there needs a name here.
    static const char* names[] = {"Standard", "Shooter", "Idle", "ItemSupport"};
    const engine::Vector3 gun = GunPosition(*player);
    int flying = 0, dots = 0;
    for (const auto& ball : player->listWeapon)
        if (ball && ball->isMoving) ++flying;
    for (const auto& dot : player->listDotPrefabs)
        if (dot && dot->activeSelf()) ++dots;
    Json path = Json::array();
    for (const auto& point : PreviewPath()) path.push_back(point);
    // The skills the gun holds armed or in force.
    Json armed = Json::array();
    // The first row spells out std::pair to give the list its element type, a flag and a `const
    // char*`; the bare braces after it convert to that. Several flags can be on at once, and the
    // names come out in this fixed order.
    for (const auto& [on, name] : {std::pair{player->isGlasses, "glasses"},
                                   {player->isBoomb, "bomb"},
                                   {player->isHammer, "hammer"},
                                   {player->isBoomb52, "projectile"},
                                   {player->isPercent, "percent"},
                                   {player->isPower, "power"}})
        if (on) armed.push_back(name);
    return Json{{"state", names[static_cast<int>(player->playerState)]},
                {"x", RoundForOutput(player->transform().position().x)},
                {"gunX", RoundForOutput(gun.x)},
                {"gunY", RoundForOutput(gun.y)},
                {"ballsInFlight", flying},
                {"atGun", player->NumberWeaponAtGun()},
                {"preview", player->listVtDot.size()},
                {"dots", dots},
                {"path", path},
                {"armed", armed},
                {"set", LevelController::indexPlay},
                {"ball", Player::spriteWeapon ? Json(Player::spriteWeapon->name) : Json(nullptr)},
                {"damage", Player::damageWeapon},
                {"percent", Player::percentWeapon}};
}

// The board's objects, top row first and left to right in a row, as the state lists them.
std::vector<BoardCell> BoardCells() {
    // Gathers the live objects first and sorts them before building the cells, so the output order
    // doesn't depend on how the map stores its nodes. Entries whose object is gone are dropped,
    // and no map gives an empty list.
    std::vector<BoardCell> board;
    MapLevel* map = MapLevel::Instance();
    if (!map) return board;
    std::vector<std::pair<Node, engine::GameObject*>> cells;
    cells.reserve(map->dictionaryMap.size());
    for (const auto& [node, object] : map->dictionaryMap)
        if (engine::GameObject* o = object.get()) cells.emplace_back(node, o);
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        // Rows with a higher Y come first: nodes (2,5), (0,5) and (1,7) are listed as (1,7),
        // (0,5), (2,5).
        return a.first.Y != b.first.Y ? a.first.Y > b.first.Y : a.first.X < b.first.X;
    });
    board.reserve(cells.size());
    for (const auto& [node, object] : cells) {
        BoardCell& cell = board.emplace_back();
        cell.x = node.X;
        cell.y = node.Y;
        cell.tag = object->tag;
        // A Tile is looked for first, so an object with both components is listed as a tile. One
        // with neither keeps both flags false and is described by its tag and position alone.
        if (const Tile* tile = object->GetComponent<Tile>()) {
            cell.isTile = true;
            cell.kind = tile->indexTile;
            cell.number = tile->number;
        } else if (const Item* item = object->GetComponent<Item>()) {
            cell.isItem = true;
            cell.item = item->indexItem;
        }
        // The position is taken from the object itself, not worked out from its node, so it shows
        // where the object stands at this moment.
        const engine::Vector3 at = object->transform().position();
        cell.wx = RoundForOutput(at.x);
        cell.wy = RoundForOutput(at.y);
    }
    return board;
}

Json Board() {
    Json board = Json::array();
    for (const BoardCell& c : BoardCells()) {
        Json cell{{"x", c.x}, {"y", c.y}, {"tag", c.tag}};
        // `kind` and `number` appear for tiles and `item` for items, so a script asking for the
        // wrong one gets null from LookupState.
        if (c.isTile) {
            cell["kind"] = c.kind;
            cell["number"] = c.number;
        } else if (c.isItem) {
            cell["item"] = c.item;
        }
        cell["wx"] = c.wx;
        cell["wy"] = c.wy;
        board.push_back(std::move(cell));
    }
    return board;
}

// The daily wheel on the map's panel; null when the map has none.
const ReceiveDailyBonuses* Wheel(const GameMap& map) {
    return map.panleDailyBonuses ? map.panleDailyBonuses->GetComponent<ReceiveDailyBonuses>() : nullptr;
}

// The order is fixed: the level's own panels, pause, settings, the wheel and its result, and last
// a waiting guide. It is not the order in which they were opened.
Json Panels(const GameLevel& level) {
    Json panels = Json::array();
    for (const auto* panel : {&level.panelLoadScenePlay, &level.panelGameComplete, &level.panelGameOver,
                              &level.panelToBeContinueGame, &level.panelShopItemSupport, &level.panelGiftBox,
                              &level.panelRate})
        if (*panel && (*panel)->activeInHierarchy()) panels.push_back((*panel)->name);
    // Pause and settings are known here by flags rather than panel objects, so their names are
    // written out; scripts that look for them depend on this spelling.
    if (level.isShowPause) panels.push_back("ImagePause");
    if (const GameMap* map = GameMap::Instance(); map && map->isShowSetting) panels.push_back("ImageSettingMap");
    // The daily wheel, then its result over it.
    if (const GameMap* map = GameMap::Instance(); map && map->panleDailyBonuses && map->panleDailyBonuses->activeInHierarchy()) {
        panels.push_back(map->panleDailyBonuses->name);
        const ReceiveDailyBonuses* wheel = Wheel(*map);
        if (wheel && wheel->panelDailyBonuses && wheel->panelDailyBonuses->activeInHierarchy())
            panels.push_back(wheel->panelDailyBonuses->name);
    }
    if (engine::GameObject* guide = ScriptDriver::GuideWaiting()) panels.push_back(guide->name);
    return panels;
}

// The menu's dialogs shown: the update and the promotion picture.
Json Dialogs() {
    Json shown = Json::array();
    // Both dialogs can be listed at once; without a dialog manager the list is empty.
    if (const DialogManager* dialogs = DialogManager::Instance())
        for (const auto* dialog : {&dialogs->dialogPBM, &dialogs->dialogAds})
            if (*dialog && (*dialog)->activeInHierarchy()) shown.push_back((*dialog)->name);
    return shown;
}

// The menu's row of other games as built so far: each game's name and whether its picture is in.
Json Apps() {
    Json apps = Json::array();
    const GeneratorOtherApps* row = GeneratorOtherApps::Instance();
    if (!row || !row->GeneratorOtherApp) return apps;
    for (const engine::Transform* child : row->GeneratorOtherApp->transform().children()) {
        const auto* button = child->gameObject().GetComponent<ButtonGameOtherApp>();
        const auto* name = child->gameObject().GetComponentInChildren<engine::Text>(true);
        // A child counts as a game only when it has both the button component and a text to name
        // it; other children of the row are passed over.
        if (button && name) apps.push_back({{"name", name->text}, {"picture", button->loaded}});
    }
    return apps;
}

// The bar's buttons in bar order: the skill each offers, its lock, its stock and its highlight.
std::vector<SkillSlot> SkillSlots() {
    std::vector<SkillSlot> skills;
    if (SkillItem* bar = SkillItem::Instance()) {
        skills.reserve(bar->arrButtonSkillSupport.size());
        // An empty handle adds no slot, so a slot's place in the result counts the buttons
        // present. `index` is the skill the button offers, not its place in the bar.
        for (const auto& handle : bar->arrButtonSkillSupport)
            if (const ButtonSkill* button = handle.get())
                skills.push_back({button->indexSkill, button->imageBlock && button->imageBlock->activeSelf(),
                                  button->number, button->IsLit()});
    }
    return skills;
}

Json Skills() {
    Json skills = Json::array();
    for (const SkillSlot& s : SkillSlots())
        skills.push_back({{"index", s.index}, {"locked", s.locked}, {"number", s.number}, {"lit", s.lit}});
    return skills;
}

// The objects of the shown controls that take a click, in creation order, each once.
std::vector<engine::GameObject*> Clickable() {
    std::vector<engine::GameObject*> controls;
    // The search is by interface, so each handler is cast across to Component to reach its object.
    // Objects without a RectTransform are dropped because ControlCovered and ControlCentre use it
    // unchecked, and the find keeps an object with two click handlers from being listed twice.
    for (engine::IPointerClickHandler* handler : engine::FindObjectsOfType<engine::IPointerClickHandler>())
        if (auto* c = dynamic_cast<engine::Component*>(handler); c && engine::RectTransform::Of(c->gameObject()) &&
            std::find(controls.begin(), controls.end(), &c->gameObject()) == controls.end())
            controls.push_back(&c->gameObject());
    return controls;
}

// The names a `click` can press now: shown, and not covered by anything else.
Json Controls() {
    Json names = Json::array();
    // Names are listed once even when several pressable controls share one, so the list's length
    // is not a count of controls.
    for (engine::GameObject* control : Clickable())
        if (ControlCovered(*control).empty() && std::find(names.begin(), names.end(), control->name) == names.end())
            names.push_back(control->name);
    return names;
}

// The level map: the camera's height and glide, each level's lock and stars as its button shows them, and
// the level the marker stands on.
Json Map() {
    const GameMap* map = GameMap::Instance();
    const CameraMoving* camera = CameraMoving::Instance();
    // Null until the map has been built, which makes ScriptState leave the whole `map` section
    // out.
    if (!map || !camera || !map->built()) return nullptr;
    Json levels = Json::array();
    // Despite its name, `isBlock` is read as "open" here: stars are looked up only when it is set.
    // A closed level or an empty handle is listed as closed with 0 stars, which keeps every level
    // at its own place in the list.
    for (const auto& button : map->arrButtonScenePlay)
        levels.push_back({{"open", button && button->isBlock},
                          {"stars", button && button->isBlock ? ButtonScene::StoredStars(button->nameButton) : 0}});
    // The marker's index counts from 0 and is given as a level number from 1, so index 0 is
    // printed as 1. Entries of `levels` are still addressed from 0.
    return {{"camY", RoundForOutput(camera->transform().position().y)},
            {"speed", RoundForOutput(camera->speed)},
            {"levels", std::move(levels)},
            {"marker", map->markerIndex() + 1}};
}

// The map's gift boxes: each one's set, its stored state (0 not earned, 1 earned, 2 opened) and whether it
// stands shown, on the map or on the gift panel.
Json Gifts(const GameMap& map) {
    Json gifts = Json::array();
    // Both sets are listed even when the map has no box for one of them: the stored state is read
    // by set number, and only `shown` depends on finding the box.
    for (int set : {1, 2}) {
        const auto box = std::find_if(map.arrGiftBox.begin(), map.arrGiftBox.end(),
                                      [set](const auto& b) { return b && b->indexPlayShow == set; });
        gifts.push_back({{"set", set},
                         {"stored", engine::PlayerPrefs::GetInt(StoredKeys::ShowGiftBox(set), 0)},
                         {"shown", box != map.arrGiftBox.end() && (*box)->gameObject().activeInHierarchy()}});
    }
    return gifts;
}

// The daily wheel: shown, spinning at `speed` radians per second, its picture's angle (0 up to 360) and
// the coins it paid.
Json WheelJson(const GameMap& map) {
    const ReceiveDailyBonuses* wheel = Wheel(map);
    if (!wheel) return nullptr;
    // fmod keeps the sign of its input, so a negative remainder is lifted by a full turn below:
    // 750 gives 30, while -390 gives -30 and then 330. Without a picture the angle is 0.
    const float angle = wheel->imageRotation ? std::fmod(wheel->imageRotation->localAngle(), 360.f) : 0;
    // The panel needs no test here, since Wheel returns null when the map has none.
    return {{"shown", map.panleDailyBonuses->activeInHierarchy()},
            {"spinning", wheel->isRotation},
            {"speed", RoundForOutput(wheel->SpeedNow())},
            {"angle", RoundForOutput(angle < 0 ? angle + 360 : angle)},
            {"reward", wheel->reward}};
}

// The free-coins video: waiting, and until when (local time), null before the first press.
Json FreeCoinsJson(const GameMap& map) {
    // A stored time of 0 stands for no time set and gives null. Both branches are wrapped in Json
    // because the conditional needs one common type.
    const Json until =
        map.mTimeStart_Video > 0 ? Json(engine::Clock::Format(engine::Clock::FromTicks(map.mTimeStart_Video))) : Json(nullptr);
    return {{"waiting", map.isVideoReward}, {"until", until}};
}

// The menu and its shop: the set in the list's centre, the chosen one, the coins, and per set its lock and
// its balls as the stored keys have them.
Json Menu() {
    // Needs both the menu and the level data; without either, ScriptState leaves out the `menu`
    // section.
    GameMenu* menu = GameMenu::Instance();
    const LevelController* data = LevelController::Instance();
    if (!menu || !data) return nullptr;
    const Scrollview* list = Scrollview::Instance();
    Json sets = Json::array();
    for (std::size_t p = 0; p < data->data.listParamPlay.size(); ++p) {
        const int set = static_cast<int>(p);
        // With nothing stored the choice falls to ball 0, the one that is also owned without a
        // stored key.
        const int selected = engine::PlayerPrefs::GetInt(StoredKeys::WeaponSelect(set), 0);
        Json balls = Json::array();
        const auto& weapons = data->data.listParamPlay[p].arrParamWeapon;
        for (std::size_t w = 0; w < weapons.size(); ++w) {
            const int ball = static_cast<int>(w);
            // Ball 0 of each set counts as owned whatever is stored, just as set 0 below is never
            // locked; the others are owned only when their stored value is not 0.
            balls.push_back({{"owned", ball == 0 || engine::PlayerPrefs::GetInt(StoredKeys::WeaponBlock(set, ball), 0) != 0},
                             {"price", weapons[w].coinWeapon},
                             {"selected", ball == selected}});
        }
        sets.push_back({{"locked", set != 0 && engine::PlayerPrefs::GetInt(StoredKeys::PlayActivate(set), 0) == 0},
                        {"balls", balls}});
    }
    // `set` follows the list as it is scrolled and `chosen` is the set in force, so they can
    // differ while browsing; without a list both give the chosen set.
    return Json{{"set", list ? list->minButtonNum : LevelController::indexPlay},
                {"chosen", LevelController::indexPlay},
                {"coin", menu->coin},
                {"shop", menu->panelShopPlay && menu->panelShopPlay->activeInHierarchy()},
                {"sets", sets}};
}

// The remote settings in force: the two network orders, the highest enabled version stored, and whether
// the database's stream is open.
Json RemoteJson(const FirebaseManager& remote) {
    return {{"lists", {{"full", remote.arrStringFull}, {"reward", remote.arrStringReward}}},
            {"maxver", engine::PlayerPrefs::GetInt(StoredKeys::MaxVer, 0)},
            {"connected", remote.connected()}};
}

// What the ad networks have on screen, and the manager's two rotation counters.
Json Ads() {
    // Without an ad screen the banners are empty and nothing is full screen, so every key below is
    // still present, with false or null. When several banners are up, only the first one's network
    // is named.
    const engine::AdScreen* screen = engine::AdScreen::Find();
    const std::vector<engine::ShownBanner> banners = screen ? screen->banners() : std::vector<engine::ShownBanner>{};
    const std::optional<engine::ShownAd> shown = screen ? screen->fullScreen() : std::nullopt;
    const AdsManager* manager = AdsManager::Instance();
    // A full-screen ad of any format other than rewarded video is reported as an interstitial.
    Json ads{{"banner", !banners.empty()},
             {"bannerNetwork", banners.empty() ? Json(nullptr) : Json(banners.front().network)},
             {"fullScreen", shown.has_value()},
             {"network", shown ? Json(shown->network) : Json(nullptr)},
             {"kind", !shown                                              ? Json(nullptr)
                      : shown->format == engine::AdFormat::RewardedVideo ? Json("video")
                                                                          : Json("interstitial")}};
    ads["countInitialization"] = manager ? manager->countInitialization : 0;
    ads["countRewardBasedVideo"] = manager ? manager->countRewardBasedVideo : 0;
    return ads;
}

}  // namespace

// Rounds to three decimals, halves away from zero. Widening to double before the division matters
// for the printed text: 0.1f becomes about 100.0000015, rounds to 100 and prints as 0.1, where a
// float result would show its stray digits once widened.
double RoundForOutput(float v) {
    return std::round(static_cast<double>(v) * 1000) / 1000;
}

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (10,20) and (50,40) give
// (30,30). The control must have a RectTransform, as the pointer is used without a test.
engine::Vector2 ControlCentre(engine::GameObject& control) {
    engine::Vector2 corners[4];
    engine::RectTransform::Of(control)->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Returns why a press at the control's centre would not land, or empty when it would. The tests
// run from the control's own size to what lies over it, so the first cause found is the one
// reported. Like ControlCentre, it needs a control with a RectTransform.
std::string ControlCovered(engine::GameObject& control) {
    engine::Vector2 corners[4];
    engine::RectTransform::Of(control)->GetWorldCorners(corners);
    const engine::Vector2 centre = ControlCentre(control);
    // A finger could not press it: it has no size, lies off the screen or takes no press now.
    if (corners[2].x - corners[0].x <= 0 || corners[2].y - corners[0].y <= 0)
        return "\"" + control.name + "\" is hidden";
    // Only the centre has to be on the screen, edges included; a control partly off the screen can
    // still pass.
    if (centre.x < 0 || centre.y < 0 || centre.x > engine::Screen::width() || centre.y > engine::Screen::height())
        return "\"" + control.name + "\" is off the screen";
    if (const auto* selectable = control.GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
        return "\"" + control.name + "\" takes no press now";
    std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(centre);
    engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    // The front hit is taken as the topmost. A hit on a child, such as a button's label, counts as
    // the control itself. When the ray hits nothing, the message names an empty cover.
    if (!top || (top != &control && !top->transform().IsChildOf(control.transform())))
        return "\"" + control.name + "\" is covered by \"" + (top ? top->name : "") + "\"";
    return {};
}

// Follows a dotted path one key at a time and returns a copy of what it reaches. On the object
// ScriptState returns, "state.board.0.tag" steps through two object keys, array element 0 and a
// last key. Null means either that the path leads nowhere or that the value there is null; the
// caller cannot tell which.
Json LookupState(const Json& state, const std::string& path) {
    const Json* at = &state;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Tested before the key is read as a number, so "state.board.length" gives the count. It
        // works for arrays only; in an object "length" is an ordinary key.
        if (at->is_array() && key == "length") return at->size();
        if (at->is_array()) {
            auto index = engine::ParseNumber<long long>(key);
            if (!index || *index < 0 || *index >= static_cast<long long>(at->size())) return nullptr;
            at = &(*at)[static_cast<std::size_t>(*index)];
        } else if (at->is_object() && at->contains(key)) {
            // Reading through a const Json with [] requires the key to exist, which is why
            // contains is asked first.
            at = &(*at)[key];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *at;
}

namespace {

// The level, the gun, the board and the skill bar: what a player looks at while playing.
Json PlayObject() {
    // Fields that belong to a level are left out when there is none, while the game state, coins
    // and time are static and always given. `player` stays in the object as null when there is no
    // player.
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
        state["rescueKind"] = MapLevel::indexRescue;
        state["balls"] = level->numberWeapon;
    }
    state["coin"] = GameLevel::coin;
    state["timeScale"] = RoundForOutput(engine::Time::timeScale);
    state["time"] = RoundForOutput(engine::Time::time());
    state["player"] = PlayerJson();
    state["board"] = Board();
    state["panels"] = level ? Panels(*level) : Json::array();
    // The menu's dialogs join the level's panels in one list, so a script looks in a single place
    // for whatever is open.
    for (Json& dialog : Dialogs()) state["panels"].push_back(std::move(dialog));
    state["skills"] = Skills();
    // Present only when the level reports an error, so a lookup of `levelError` gives null for a
    // level without one.
    if (level && !level->levelError.empty()) state["levelError"] = level->levelError;
    return state;
}

}  // namespace

// Uses the same gatherers and rounding as the JSON, so its numbers match what a script sees in the
// same frame. Without a player the gun fields keep their defaults and `player` is not set, so test
// it before using them.
PlaySight PlaySightNow() {
    PlaySight sight;
    if (const Player* player = Player::Instance()) {
        const engine::Vector3 gun = GunPosition(*player);
        sight.player = true;
        sight.gunX = RoundForOutput(gun.x);
        sight.gunY = RoundForOutput(gun.y);
    }
    if (GameLevel::Instance()) sight.rescueKind = MapLevel::indexRescue;
    sight.board = BoardCells();
    sight.skills = SkillSlots();
    return sight;
}

// One rounded x, y pair per preview point, in the player's order; empty when there is no player or
// no preview.
std::vector<std::array<double, 2>> PreviewPath() {
    std::vector<std::array<double, 2>> path;
    if (const Player* player = Player::Instance()) {
        path.reserve(player->listVtDot.size());
        for (const engine::Vector2& point : player->listVtDot)
            path.push_back({RoundForOutput(point.x), RoundForOutput(point.y)});
    }
    return path;
}

// Sections that come back null are left out, as are those whose manager is absent; `ads` and
// `controls` are always there. A lookup into a left-out section gives null, so a script need not
// know which scene is loaded.
Json ScriptState() {
    Json state = PlayObject();
    state["controls"] = Controls();
    if (Json menu = Menu(); !menu.is_null()) state["menu"] = std::move(menu);
    if (Json map = Map(); !map.is_null()) state["map"] = std::move(map);
    // Asks for the same built map as Map does, because the gifts, the wheel and the free coins are
    // read from its objects.
    if (const GameMap* map = GameMap::Instance(); map && map->built()) {
        state["gifts"] = Gifts(*map);
        if (Json wheel = WheelJson(*map); !wheel.is_null()) state["wheel"] = std::move(wheel);
        state["freeCoins"] = FreeCoinsJson(*map);
    }
    state["ads"] = Ads();
    if (const FirebaseManager* remote = FirebaseManager::Instance()) state["remote"] = RemoteJson(*remote);
    if (GeneratorOtherApps::Instance()) state["apps"] = Apps();
    // Everything sits under one `state` key, so paths into the returned object start with
    // "state.".
    return Json{{"state", state}};
}

}  // namespace tarrow
