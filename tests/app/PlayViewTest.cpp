// The play view as a player sees it: a shot while aiming shows the tiles and the dotted preview, a shot in
// the middle of the volley shows the tiles and the balls in flight.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/ScriptDriver.h"
#include "board/MapLevel.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/PlayScene.h"
#include "scenes/Scenes.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"

using namespace tarrow;

namespace {

struct Rgb {
    int r, g, b;
};

// A screenshot read back from its PNG; pixels addressed in screen space (lower-left origin).
class Shot {
public:
    explicit Shot(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool loaded() const { return surface_ != nullptr; }
    Rgb At(engine::Vector2 screen) const {
        int x = static_cast<int>(screen.x), y = surface_->h - 1 - static_cast<int>(screen.y);
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{nullptr, SDL_FreeSurface};
};

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class PlayViewTest : public ::testing::Test {
protected:
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.openDisplay = true;
        return options;
    }
    void SetUp() override {
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        engine::Random::Seed(11);
        RegisterScenes(engine.world());
        engine.world().LoadScene(kStartScene);
        engine.world().ProcessSceneSwitch();
        engine.world().LoadScene(kPlayScene);
        engine.RunFrames(2);
        ASSERT_TRUE(driver.StartLevel(1)) << driver.error();
    }
    Shot Screenshot(const std::string& name) {
        auto file = std::filesystem::temp_directory_path() /
                    ("tarrow_playview_" + name + "_" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(engine.display()->SaveScreenshot(file));
        Shot shot(file);
        std::filesystem::remove(file);
        return shot;
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        return engine::Camera::main()->WorldToScreenPoint(world);
    }
    // Every tile shows its face a little off its centre, where the number does not cover it.
    void ExpectTilesShown(const Shot& shot, Rgb background) {
        int tiles = 0;
        for (const auto& [node, object] : MapLevel::Instance()->dictionaryMap) {
            if (!object || object->tag != "Tile") continue;
            ++tiles;
            engine::Vector3 face = object->transform().position() + engine::Vector3{0.45f, 0.45f, 0};
            EXPECT_GT(Distance(shot.At(ScreenOf(face)), background), 60) << "tile at " << node.X << "," << node.Y;
        }
        EXPECT_GT(tiles, 0);
    }

    engine::Engine engine{Options()};
    std::ostringstream out;
    ScriptDriver driver{engine, out};
};

}  // namespace

TEST_F(PlayViewTest, AimingShowsTilesAndDotsAndTheVolleyShowsBalls) {
    const Rgb background = Screenshot("empty").At(ScreenOf({0, -2.5f, 0}));

    driver.Aim(15);
    driver.Frames(2);
    Player* player = Player::Instance();
    ASSERT_GT(player->NumberDotShown(), 3);
    Shot aiming = Screenshot("aiming");
    ExpectTilesShown(aiming, background);
    int dots = 0;
    for (const auto& dot : player->listDotPrefabs)
        if (dot && dot->activeInHierarchy())
            dots += Distance(aiming.At(ScreenOf(dot->transform().position())), background) > 60;
    EXPECT_GE(dots, player->NumberDotShown() - 1) << "each dot shown stands out from the board";

    driver.Release();
    driver.Frames(30);  // half a second: five balls are out
    Shot volley = Screenshot("volley");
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
