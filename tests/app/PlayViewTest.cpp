// The play view as a player sees it: a shot while aiming shows the tiles and the dotted preview, a shot in
// the middle of the volley shows the tiles and the balls in flight.
#include "app/ScriptDriver.h"
#include "board/MapLevel.h"
#include "core/EventDispatcher.h"
#include "level_play/GameLevel.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"
#include "support/GameTest.h"
#include "support/Picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

using namespace tarrow;

namespace {

int Distance(Rgba a, Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class PlayViewTest : public GameTest {
protected:
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.openDisplay = true;
        return options;
    }
    void SetUp() override {
        engine::Random::Seed(11);
        OpenPlayView(engine);
        ASSERT_TRUE(driver.StartLevel(2)) << driver.error();  // a level that opens without a guide
    }
    Picture Screenshot(const std::string& name) {
        auto file = std::filesystem::temp_directory_path() /
                    ("tarrow_playview_" + name + "_" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(engine.display()->SaveScreenshot(file));
        Picture shot(file);
        std::filesystem::remove(file);
        return shot;
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        return engine::Camera::main()->WorldToScreenPoint(world);
    }
    // Every tile shows its face a little off its centre, where the number does not cover it.
    void ExpectTilesShown(const Picture& shot, Rgba background) {
        int tiles = 0;
        for (const auto& [node, object] : MapLevel::Instance()->dictionaryMap) {
            if (!object || object->tag != "Tile") continue;
            ++tiles;
            engine::Vector3 face = object->transform().position() + engine::Vector3{0.45f, 0.45f, 0};
            EXPECT_GT(Distance(shot.At(ScreenOf(face)), background), 60)
                << "tile at " << node.X << "," << node.Y;
        }
        EXPECT_GT(tiles, 0);
    }

    engine::Engine engine{Options()};
    std::ostringstream out;
    ScriptDriver driver{engine, out};
};

}  // namespace

TEST_F(PlayViewTest, AimingShowsTilesAndDotsAndTheVolleyShowsBalls) {
    const Rgba background = Screenshot("empty").At(ScreenOf({0, -2.5f, 0}));

    driver.Aim(15);
    driver.Frames(2);
    Player* player = Player::Instance();
    ASSERT_GT(player->NumberDotShown(), 3);
    Picture aiming = Screenshot("aiming");
    ExpectTilesShown(aiming, background);
    int dots = 0;
    for (const auto& dot : player->listDotPrefabs)
        if (dot && dot->activeInHierarchy())
            dots += Distance(aiming.At(ScreenOf(dot->transform().position())), background) > 60;
    EXPECT_GE(dots, player->NumberDotShown() - 1) << "each dot shown stands out from the board";

    driver.Release();
    driver.Frames(30);  // half a second: five balls are out
    Picture volley = Screenshot("volley");
    ExpectTilesShown(volley, background);
    int flying = 0, seen = 0;
    for (const auto& ball : player->listWeapon) {
        if (!ball || !ball->isMoving) continue;
        ++flying;
        seen += Distance(volley.At(ScreenOf(ball->transform().position())), background) > 60;
    }
    EXPECT_GE(flying, 3);
    EXPECT_EQ(seen, flying) << "every ball in flight is drawn where it is";
}

// The stored set and ball, as a session opens them: each volley's balls hit with the chosen ball's damage
// and bonus chance, the first volley of the session and every later one alike.
TEST(BoughtBallTest, TheChosenBallsDamageAndBonusHoldOnEveryVolley) {
    const struct {
        int set, ball, damage, percent;
    } cases[] = {{2, 0, 2, 0}, {0, 3, 2, 15}, {1, 3, 3, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.set) + " ball " + std::to_string(c.ball));
        engine::PlayerPrefs::Use(nullptr);
        engine::PlayerPrefs::SetInt("PlaySelect", c.set);
        engine::PlayerPrefs::SetInt("WeaponSelect" + std::to_string(c.set), c.ball);
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        engine::Engine engine;
        std::ostringstream out;
        ScriptDriver driver{engine, out};
        OpenPlayView(engine);
        ASSERT_TRUE(driver.StartLevel(2)) << driver.error();
        Player* player = Player::Instance();
        for (int volley = 0; volley < 3; ++volley) {
            for (const auto& ball : player->listWeapon) {
                EXPECT_EQ(ball->damage, c.damage) << "volley " << volley;
                EXPECT_EQ(ball->percent, c.percent) << "volley " << volley;
            }
            driver.Aim(volley * 10.f - 10);
            driver.Release();
            ASSERT_TRUE(driver.WaitAim(60));
        }
    }
    engine::PlayerPrefs::Use(nullptr);
}

// At the end of a turn the board brings in its row before the level controller counts the turn: the board
// registers when it is created, the controller before its first frame.
TEST_F(PlayViewTest, TheBoardHearsTheEndOfATurnBeforeTheLevelController) {
    const auto& listeners =
        EventFramework::EventDispatcher::Instance()->_listeners.at(EventFramework::EventID::OnEndTurn);
    const EventFramework::EventCallback board(MapLevel::Instance(), &MapLevel::OnEndTurn);
    const EventFramework::EventCallback level(GameLevel::Instance(), &GameLevel::OnEndTurn);
    auto boardAt = std::find(listeners.begin(), listeners.end(), board);
    auto levelAt = std::find(listeners.begin(), listeners.end(), level);
    ASSERT_NE(boardAt, listeners.end());
    ASSERT_NE(levelAt, listeners.end());
    EXPECT_LT(boardAt, levelAt);
}
