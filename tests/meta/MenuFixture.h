// The menu as a player reaches it: the program opens on the start scene and its bar loads the menu; a
// finger presses the controls at their places on the screen.
#pragma once

#include "core/LevelController.h"
#include "meta/GameMenu.h"
#include "meta/Scrollview.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "support/ControlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class MenuFixture : public ControlFixture {
protected:
    // Opens the program on the start scene and runs until the menu is up; the stored keys are set first.
    void OpenMenu() {
        tarrow::OpenStartScene(*engine);
        engine->RunUntil([] { return tarrow::GameMenu::Instance() != nullptr; }, 30);
        ASSERT_NE(tarrow::GameMenu::Instance(), nullptr);
        engine->RunFrames(2);
        engine::AudioSystem::ClearPlayed();
    }
    tarrow::GameMenu& Menu() { return *tarrow::GameMenu::Instance(); }
    tarrow::Scrollview& List() { return *tarrow::Scrollview::Instance(); }
    std::string Scene() { return engine->world().activeScene().name(); }
    void Seconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60)); }

    // Taps the middle of the control called `name`, which must be shown and on top there, then lets 0.3 s
    // pass as a player's next press would.
    void Press(const std::string& name) {
        engine::Vector2 at;
        ASSERT_TRUE(PressPoint(name, at));
        engine::Input::InjectTouchDown(kFinger, at);
        engine::Input::InjectTouchUp(kFinger, at);
        Seconds(0.3f);
    }
    // A finger dragged sideways across the screen over `seconds`.
    void Drag(engine::Vector2 from, engine::Vector2 to, float seconds) {
        const int steps = static_cast<int>(seconds * 60);
        engine::Input::InjectTouchDown(kFinger, from);
        engine->RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectTouchMove(kFinger, engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            engine->RunFrames(1);
        }
        engine::Input::InjectTouchUp(kFinger, to);
        engine->RunFrames(1);
    }
    static int Played(const std::string& clip) {
        const auto& played = engine::AudioSystem::played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip == clip; }));
    }
    static bool IsShown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    // A new process on the same store: the engine rebuilt, the program opened again up to the menu.
    void Restart() {
        engine.reset();
        tarrow::LevelController::indexPlay = tarrow::LevelController::indexWeapon = 0;
        engine = std::make_unique<engine::Engine>(Options());
        OpenMenu();
    }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(Options());
};
