#include "app/ScriptState.h"

#include "app/ScriptDriver.h"
#include "board/Item.h"
#include "board/MapLevel.h"
#include "board/Tile.h"
#include "level_play/GameLevel.h"
#include "platform/scene/World.h"
#include "platform/text/ParseNumber.h"
#include "platform/time/Time.h"
#include "shooting/Player.h"
#include "skills/ButtonSkill.h"
#include "skills/SkillItem.h"

#include <algorithm>
#include <cmath>

namespace tarrow {
namespace {

using Json = nlohmann::ordered_json;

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
                {"x", RoundForOutput(player->transform().position().x)},
                {"gunX", RoundForOutput(gun.x)},
                {"gunY", RoundForOutput(gun.y)},
                {"ballsInFlight", flying},
                {"preview", player->listVtDot.size()},
                {"dots", dots},
                {"armed", armed}};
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
        cell["wx"] = RoundForOutput(object->transform().position().x);
        cell["wy"] = RoundForOutput(object->transform().position().y);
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

}  // namespace

double RoundForOutput(float v) {
    return std::round(static_cast<double>(v) * 1000) / 1000;
}

Json LookupState(const Json& state, const std::string& path) {
    const Json* at = &state;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (at->is_array() && key == "length") return at->size();
        if (at->is_array()) {
            auto index = engine::ParseNumber<long long>(key);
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

Json ScriptState() {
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
    state["timeScale"] = RoundForOutput(engine::Time::timeScale);
    state["time"] = RoundForOutput(engine::Time::time());
    state["player"] = PlayerJson();
    state["board"] = Board();
    state["panels"] = level ? Panels(*level) : Json::array();
    state["skills"] = Skills();
    if (level && !level->levelError.empty()) state["levelError"] = level->levelError;
    return Json{{"state", state}};
}

}  // namespace tarrow
