// The map's camera: the fit to the background's width, the band, the drag that ignores presses on controls,
// the release speed and the glide; the camera of the play view; the follower and the width fit.
#include "meta/CameraController.h"
#include "meta/FolowCamera.h"
#include "meta/MapFixture.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"

#include <vector>

using namespace tarrow;

namespace {

class CameraTest : public MapFixture {
protected:
    void TearDown() override {
        engine::Time::timeScale = 1;
        engine::Screen::SetWindowSize(540, 960);
        MapFixture::TearDown();
    }
    // The map's two ends in the world.
    float Bottom() { return Camera().pointStart->position().y; }
    float Top() { return Camera().pointEnd->position().y; }
};

TEST_F(CameraTest, ADragThatStartsOnAButtonMovesNothingAndOneOnTheMapMovesItWithTheFinger) {
    OpenMap();
    const float start = CamY();
    const engine::Vector2 onButton = CentreOf(Button(2).gameObject());
    Drag(onButton, onButton - engine::Vector2{0, 300}, 0.3f);
    EXPECT_FLOAT_EQ(CamY(), start);
    EXPECT_EQ(Camera().speed, 0);
    Seconds(0.3f);
    // Beside the road: 300 pixels down is 6 units at 50 pixels a unit; the map follows the finger.
    Drag({30, 600}, {30, 300}, 0.3f);
    EXPECT_NEAR(CamY(), start + 6, 1e-3f);
    EXPECT_GT(Camera().speed, 0) << "it glides on upwards";
}

TEST_F(CameraTest, TheReleaseSpeedIsCappedEitherWayAndTheGlideSlowsAndStops) {
    engine::PlayerPrefs::SetInt("Level25", 0);
    engine::PlayerPrefs::SetInt("ImageCharacter", 24);  // the middle of the map: room both ways
    OpenMap();
    struct Case {
        const char* name;
        engine::Vector2 from, to;
        float seconds, speed;
    } cases[] = {{"flick down", {30, 800}, {30, 200}, 0.1f, 10},
                 {"flick up", {30, 200}, {30, 800}, 0.1f, -10},
                 {"slow", {30, 500}, {30, 400}, 1.0f, 2}};  // 100 pixels, 2 units, in a second
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera().InitSceneMap();
        Drag(c.from, c.to, c.seconds);
        EXPECT_NEAR(Camera().speed, c.speed, 0.05f);
        float y = CamY(), speed = Camera().speed;
        engine->RunFrames(1);
        EXPECT_NEAR(CamY() - y, speed / 60, 1e-3f) << "the glide moves by the speed";
        EXPECT_NEAR(Camera().speed, speed * (1 - 1 / 60.f), 1e-3f) << "and slows by the frame time";
        Seconds(12);
        EXPECT_EQ(Camera().speed, 0) << "stopped once at 0.05 or less";
        y = CamY();
        Seconds(1);
        EXPECT_EQ(CamY(), y);
    }
}

TEST_F(CameraTest, TheCameraNeverLeavesTheBandDraggedGlidingOrPlaced) {
    engine::PlayerPrefs::SetInt("Level50", 0);
    engine::PlayerPrefs::SetInt("ImageCharacter", 49);
    OpenMap();
    EXPECT_FLOAT_EQ(Camera().Ymin, Bottom() + 9.6f);
    EXPECT_FLOAT_EQ(Camera().Ymax, Top() - 9.6f);
    EXPECT_FLOAT_EQ(CamY(), Camera().Ymax) << "the last button lies above the band's top";
    Drag({30, 200}, {30, 800}, 0.1f);  // down the map
    Drag({30, 800}, {30, 200}, 0.1f);  // and a flick back up past the top
    for (int i = 0; i < 120; ++i) {
        engine->RunFrames(1);
        ASSERT_LE(CamY(), Camera().Ymax);
    }
    EXPECT_FLOAT_EQ(CamY(), Camera().Ymax);
    for (float y : {-1000.f, 1000.f}) {
        Camera().ChangePosition(y);
        EXPECT_FLOAT_EQ(CamY(), y < 0 ? Camera().Ymin : Camera().Ymax);
    }
}

TEST_F(CameraTest, ANarrowScreenWidensTheCameraToTheBackgroundAndKeepsTheBand) {
    struct Case {
        int width, height;
        float size;
    } cases[] = {{540, 960, 9.6f}, {1080, 2400, 12}, {1080, 1600, 9.6f}};
    // The camera's own answer to a screen of another shape: the game keeps a 9:16 area in its window, so
    // here the area fills the window as it does without that fit.
    engine::Screen::SetAspect(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetWindowSize(c.width, c.height);
        OpenMap();  // the play scene made anew on that screen
        const engine::Camera& camera = *engine::Camera::main();
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
        EXPECT_NEAR(Camera().deltaY, c.size - 9.6f, 1e-4f);
        EXPECT_GE(2 * camera.orthographicSize * camera.aspect(), 10.8f - 1e-3f);
        EXPECT_FLOAT_EQ(Camera().Ymin, Bottom() + 9.6f) << "the band stays where the size before enlarging puts it";
        EXPECT_FLOAT_EQ(Camera().Ymax, Top() - 9.6f);
    }
}

TEST_F(CameraTest, AWindowOfNoSizeAndAMapShorterThanTheViewLeaveTheCameraWhereItIs) {
    OpenMap();
    const float size = engine::Camera::main()->orthographicSize;
    Camera().FitAndBand({0, 0});
    EXPECT_EQ(engine::Camera::main()->orthographicSize, size);
    Camera().pointEnd->SetPosition({0, Bottom() + 5, 0});
    const float y = CamY();
    Camera().FitAndBand({540, 960});
    EXPECT_EQ(Camera().Ymin, y);
    EXPECT_EQ(Camera().Ymax, y);
    Drag({30, 800}, {30, 200}, 0.3f);
    Seconds(1);
    EXPECT_EQ(CamY(), y);
}

TEST_F(CameraTest, AReleaseWithNoTimeSinceTheLastSampleHasNoSpeed) {
    engine::PlayerPrefs::SetInt("Level25", 0);
    engine::PlayerPrefs::SetInt("ImageCharacter", 24);
    OpenMap();
    engine::Time::timeScale = 0;  // game time stands: every sample is at the same moment
    engine::Input::InjectTouchDown(kFinger, {30, 600});
    engine->RunFrames(1);
    engine::Input::InjectTouchMove(kFinger, {30, 550});
    engine->RunFrames(1);
    engine::Input::InjectTouchUp(kFinger, {30, 300});  // lifted away from where it was last seen
    engine->RunFrames(1);
    EXPECT_EQ(Camera().speed, 0);
}

TEST_F(CameraTest, ThePlayViewHasTheCameraFixedAndTheMapTakesItBackOnItsLevel) {
    engine::PlayerPrefs::SetInt("Level2", 0);
    OpenMap();
    Press("Level2");
    Press("ButtonPlay");
    const engine::Vector3 fixed{0, 0, -10};
    EXPECT_EQ(Camera().transform().position(), fixed);
    EXPECT_FALSE(Camera().isMoving);
    Level().BackMap();
    engine->RunFrames(1);
    EXPECT_TRUE(Camera().isMoving);
    EXPECT_FLOAT_EQ(CamY(), CamYFor(2));
}

TEST_F(CameraTest, TheFollowerKeepsLevelWithTheCameraAndTheControllerFitsTheWidth) {
    OpenMap();
    auto* follower = engine::NewGameObject("Follower")->AddComponent<FolowCamera>();
    follower->transform().SetPosition({3, 0, 5});
    Camera().ChangePosition(Camera().Ymin + 4);
    engine->RunFrames(1);
    EXPECT_EQ(follower->transform().position(), (engine::Vector3{0, CamY(), 5}));
    struct Case {
        engine::Vector2 screen;
        float size;
    } cases[] = {{{1080, 2400}, 12}, {{540, 960}, 9.6f}, {{0, 0}, 9.6f}};
    for (const Case& c : cases) {
        auto* camera = engine::NewGameObject("Other")->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        auto* controller = camera->gameObject().AddComponent<CameraController>();
        controller->Fit(c.screen);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
