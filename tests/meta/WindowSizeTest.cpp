// The game in windows of any shape: the game area keeps the phone's shape, centred with bars beside or above
// it, and a tap at a window point reaches the control drawn there.
#include "MenuFixture.h"
#include "support/Picture.h"
#include "level_play/GameLevel.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <filesystem>

using namespace tarrow;

namespace {

struct WindowCase {
    int width, height;
    engine::Rect area;  // where the game area sits, in window pixels
};

class WindowSizeTest : public MenuFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void OpenAt(const WindowCase& window) {
        engine.reset();
        engine::EngineOptions options = Options();
        options.display.width = window.width;
        options.display.height = window.height;
        engine = std::make_unique<engine::Engine>(options);
        OpenMenu();
    }
};

TEST_P(WindowSizeTest, TheAreaFitsTheWindowAndATapAtAControlsWindowPointPressesIt) {
    const WindowCase& window = GetParam();
    OpenAt(window);
    EXPECT_EQ(engine::Screen::area(), window.area);
    EXPECT_EQ(engine::Screen::size(), (engine::Vector2{window.area.width, window.area.height}));

    // Every shown control, mapped to the window, lies inside it.
    const engine::Rect whole{0, 0, static_cast<float>(window.width), static_cast<float>(window.height)};
    for (engine::Graphic* graphic : engine::FindObjectsOfType<engine::Graphic>()) {
        if (!graphic->gameObject().activeInHierarchy()) continue;
        engine::Vector2 c[4];
        engine::RectTransform::Of(graphic->gameObject())->GetWorldCorners(c);
        for (engine::Vector2 corner : {c[0], c[2]})
            EXPECT_TRUE(whole.Contains(engine::Screen::ToWindow(corner))) << graphic->gameObject().name;
    }

    // The frame fills the window: bars in the camera's colour, the game drawn inside the area.
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("tarrow-window-" + std::to_string(window.width) + ".png");
    ASSERT_TRUE(engine->display()->SaveScreenshot(shot));
    Picture picture(shot);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), window.width);
    EXPECT_EQ(picture.height(), window.height);
    const engine::Color bars = engine::Camera::main()->backgroundColor;
    const Rgba barColour{engine::Color::Byte(bars.r), engine::Color::Byte(bars.g), engine::Color::Byte(bars.b), 255};
    if (window.area.x >= 1) {
        EXPECT_TRUE(Near(picture.At(0, window.height / 2), barColour));
    }
    if (window.area.y >= 1) {
        EXPECT_TRUE(Near(picture.At(window.width / 2, 0), barColour));
    }
    std::filesystem::remove(shot);

    // A finger at the play button's point in the window starts the level.
    const engine::Vector2 atWindow = engine::Screen::ToWindow(CentreOf(*Shown("ButtonPlay")));
    const engine::Vector2 at = engine::Screen::FromWindow(atWindow);
    ASSERT_FALSE(engine::EventSystem::RaycastAll(at).empty());
    EXPECT_EQ(engine::EventSystem::RaycastAll(at).front().gameObject->name, "ButtonPlay");
    engine::Input::InjectTouchDown(kFinger, at);
    engine::Input::InjectTouchUp(kFinger, at);
    EXPECT_TRUE(engine->RunUntil([] { return GameLevel::Instance() != nullptr; }, 120));
}

// Tall windows get bars above and below, wide ones beside; the area is whole pixels, centred.
INSTANTIATE_TEST_SUITE_P(Windows, WindowSizeTest,
                         ::testing::Values(WindowCase{540, 960, {0, 0, 540, 960}},
                                           WindowCase{720, 1280, {0, 0, 720, 1280}},
                                           WindowCase{1280, 720, {437, 0, 405, 720}},
                                           WindowCase{360, 1200, {0, 280, 360, 640}},
                                           WindowCase{1920, 1080, {656, 0, 607, 1080}}));

}  // namespace
