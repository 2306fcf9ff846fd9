// A headless menu-like scene with the cross-promotion in it (the row of other games and the two dialogs),
// the persistent managers it needs, a fixed clock and a data folder of its own.
#pragma once

#include "core/Config.h"
#include "core/LevelController.h"
#include "crosspromo/ButtonGameOtherApp.h"
#include "crosspromo/DialogManager.h"
#include "crosspromo/GeneratorOtherApps.h"
#include "crosspromo/ImageLoader.h"
#include "platform/clock/Clock.h"
#include "platform/files/DataFolder.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/os/Os.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CrossPromoScreens.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CrossPromoTest : public ::testing::Test {
protected:
    // Long after the version window: the services are asked.
    static constexpr engine::DateTime kToday{2026, 12, 25, 6, 0, 0};
    // Inside it: one day after its reference moment.
    static constexpr int64_t kInWindow = tarrow::Config::DAY_RW_END + 86400;

    CrossPromoTest() {
        setenv("LC_ALL", "en_GB.UTF-8", 1);  // the services are asked in English
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        std::filesystem::remove_all(data);
        engine::DataFolder::SetOverride(data);
        engine::Clock::SetFixed(engine::Clock::ToTicks(kToday));
        previousLauncher = engine::Os::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        tarrow::RegisterCrossPromoTemplates();
        engine::World::Current().RegisterScene("SceneMenu", [](engine::Scene&) {
            engine::GameObject* canvas = engine::NewGameObject<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::NewGameObject("EventSystem")->AddComponent<engine::EventSystem>();
            tarrow::AddOtherAppsRow(canvas->transform(), {0, -620});
            tarrow::AddPromoDialogs(canvas->transform());
        });
        engine::NewGameObject("LevelController")->AddComponent<tarrow::LevelController>();
        engine::NewGameObject("ImageLoader")->AddComponent<tarrow::ImageLoader>();
    }
    ~CrossPromoTest() override {
        unsetenv("LC_ALL");
        tarrow::Config::ResetSettings();
        engine::Os::SetLauncher(std::move(previousLauncher));
        engine::Clock::UseSystem();
        engine::DataFolder::SetOverride({});
        std::filesystem::remove_all(data);
    }

    // The clock at `seconds` since 1970, local time.
    static void SetClock(int64_t seconds) {
        engine::Clock::SetFixed(engine::Clock::ToTicks({1970, 1, 1}) + seconds * engine::Clock::kTicksPerSecond);
    }
    // The menu scene starts (again): a new row, its service and the dialogs.
    void StartMenu() {
        engine::World::Current().LoadScene("SceneMenu");
        engine.Frame();
    }
    // Frames at about a player's pace until `done` holds or `frames` have run.
    bool RunUntil(int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames && !done(); ++i) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return done();
    }
    void RunFrames(int frames) {
        RunUntil(frames, [] { return false; });
    }
    // Every file under the data folder, relative to it.
    std::vector<std::string> FilesWritten() const {
        std::vector<std::string> files;
        if (!std::filesystem::exists(data)) return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
            if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), data).string());
        return files;
    }
    static std::vector<tarrow::ModelApp>& Apps() { return tarrow::LevelController::Instance()->listApp; }
    // The buttons of the row, in order.
    static std::vector<tarrow::ButtonGameOtherApp*> Buttons() {
        std::vector<tarrow::ButtonGameOtherApp*> buttons;
        tarrow::GeneratorOtherApps* row = tarrow::GeneratorOtherApps::Instance();
        if (!row || !row->GeneratorOtherApp) return buttons;
        for (engine::Transform* child : row->GeneratorOtherApp->transform().children())
            if (auto* button = child->gameObject().GetComponent<tarrow::ButtonGameOtherApp>()) buttons.push_back(button);
        return buttons;
    }

    // The shown button called `name`, or null.
    static engine::GameObject* Control(const std::string& name) {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name == name) return &button->gameObject();
        return nullptr;
    }
    // A finger down and, 0.1 s later, up on the middle of `control`, which must be on top there.
    void Tap(const engine::GameObject& control) {
        engine::Vector2 corners[4];
        engine::RectTransform::Of(control)->GetWorldCorners(corners);
        const engine::Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(middle);
        ASSERT_FALSE(hits.empty()) << control.name << " takes no touch";
        ASSERT_TRUE(hits.front().gameObject == &control || hits.front().gameObject->transform().IsChildOf(control.transform()))
            << control.name << " is covered by " << hits.front().gameObject->name;
        engine::Input::InjectTouchDown(0, middle);
        RunFrames(6);
        engine::Input::InjectTouchUp(0, middle);
        RunFrames(18);
    }

    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.openDisplay = true;  // the screen the controls are laid out on
        return options;
    }

    LogCapture log;
    engine::Engine engine{Options()};
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarrow-crosspromo-" + std::to_string(getpid()));
    std::vector<std::string> opened;  // addresses handed to the desktop's handler
    engine::Os::Launcher previousLauncher;
};
