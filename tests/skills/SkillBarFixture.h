// The play view as the program opens it, with the bus's posts recorded and a fresh store, for the skill
// bar and the skill shop: start a level with a chosen gun/ball set, press controls by name as a finger.
#pragma once

#include "app/ScriptDriver.h"
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "level_play/GameLevel.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "shooting/Player.h"
#include "skills/ButtonSkill.h"
#include "skills/PanelShopSkillSupport.h"
#include "skills/SkillItem.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace skillstest {

using EventFramework::EventID;
using tarrow::ButtonSkill;
using tarrow::GameLevel;
using tarrow::SkillItem;

// The gun/ball sets of the shipped table, by the skills they bring.
inline constexpr int kSetGlassesPercentPower = 0;  // skills 0, 5, 6
inline constexpr int kSetGlassesBombHammer = 1;    // skills 0, 1, 2
inline constexpr int kSetStopProjectileBomb = 2;   // skills 3, 4, 1

class SkillBarTest : public GameTest {
protected:
    void SetUp() override {
        // Only ten levels ship; later ones borrow the tenth's layout, since the bar follows the number.
        for (int level = 11; level <= 16; ++level)
            engine::Resources::OverrideText("Level/Level" + std::to_string(level),
                                            std::string(TARROW_SOURCE_ASSETS) + "/Level/Level10.txt");
        engine::Random::Seed(3);
        tarrow::OpenPlayView(engine);
        EventFramework::EventDispatcher::Instance()->postObserver =
            [this](EventID id, const EventFramework::EventParam&) { posts.push_back(id); };
    }

    // Starts `level` with gun/ball set `set` and waits for the first aim. Presses are tested on levels
    // without a guide (6, 11, 16 open one, two and three buttons), so nothing stands over the bar.
    void StartLevel(int level, int set) {
        tarrow::LevelController::indexPlay = set;
        ASSERT_TRUE(driver.StartLevel(level)) << driver.error();
        posts.clear();
    }

    // Presses the control named `name` where a finger would, through the UI hit test.
    void Click(const std::string& name) {
        const tarrow::ScriptParse script = tarrow::ParseScript("click " + name + "\n", "test");
        ASSERT_EQ(driver.Run(script.commands, "test"), 0) << driver.error();
    }

    // A finger on the middle of `control`, whatever lies over it there.
    void Tap(const engine::GameObject& control) {
        engine::Vector2 corners[4];
        engine::RectTransform::Of(control)->GetWorldCorners(corners);
        const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Input::InjectTouchDown(0, centre);
        engine::Input::InjectTouchUp(0, centre);
        driver.Frames(3);
    }

    ButtonSkill& Button(int position) { return *SkillItem::Instance()->arrButtonSkillSupport.at(position); }
    bool Locked(int position) { return Button(position).imageBlock->activeSelf(); }
    GameLevel& Level() { return *GameLevel::Instance(); }
    bool ShopShown() { return Level().panelShopItemSupport->activeSelf(); }
    tarrow::PanelShopSkillSupport& Shop() {
        return *Level().panelShopItemSupport->GetComponent<tarrow::PanelShopSkillSupport>();
    }
    int Posted(EventID id) const { return static_cast<int>(std::count(posts.begin(), posts.end(), id)); }
    static int Stock(int skill) {
        return engine::PlayerPrefs::GetInt(ButtonSkill::KeyNumberSkill(skill), -1);
    }
    static void SetStock(int skill, int number) {
        engine::PlayerPrefs::SetInt(ButtonSkill::KeyNumberSkill(skill), number);
    }
    static int Price(int skill, int offer) {
        return tarrow::LevelController::Instance()->dataItemSupport.listItemSupport.at(skill).arrCoinBuyX.at(
            offer);
    }
    static void SetCoins(int coins) {
        GameLevel::coin = coins;
        engine::PlayerPrefs::SetInt("Coin", coins);
    }

    engine::Engine engine;
    std::ostringstream out;
    tarrow::ScriptDriver driver{engine, out};
    std::vector<EventID> posts;
};

}  // namespace skillstest
