// The play view as the program opens it, on a fresh install, with a finger to press its controls.
#pragma once

#include "level_play/GameLevel.h"
#include "level_play/GuideController.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "support/ControlFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

class PlayViewFixture : public ControlFixture {
protected:
    void SetUp() override {
        engine::Random::Seed(7);
        tarrow::OpenPlayView(engine);
        level = tarrow::GameLevel::Instance();
        guides = tarrow::GuideController::Instance();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(guides, nullptr);
    }

    // Only some levels ship yet: level `number` is played on the layout of shipped level `shipped`.
    static void PlayOnLayoutOf(int number, int shipped) {
        engine::Resources::OverrideText("Level/Level" + std::to_string(number),
                                        engine::Resources::assetsRoot() / "Level" /
                                            ("Level" + std::to_string(shipped) + ".txt"));
    }

    // As the map's level button and then the start panel's play button do it.
    void StartLevel(int number) {
        if (level->panelLoadScenePlay && level->panelLoadScenePlay->activeSelf()) level->CancelPanelLoadScenePlay();
        ASSERT_TRUE(level->LoadPanelScenePlay(number)) << level->levelError;
        level->LoadScenePlay();
    }
    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(std::ceil(seconds * 60))); }

    // A finger down and up at a screen point.
    void Tap(engine::Vector2 screen) {
        engine::Input::InjectTouchDown(kFinger, screen);
        engine::Input::InjectTouchUp(kFinger, screen);
        engine.RunFrames(3);
    }
    // Taps the middle of the control called `name`, which must be shown and on top there.
    void Press(const std::string& name) {
        engine::Vector2 at;
        ASSERT_TRUE(PressPoint(name, at));
        Tap(at);
    }
    std::string GuideShown() const {
        const engine::GameObject* guide = guides->GuideShown();
        return guide ? guide->name : "";
    }

    engine::Engine engine{Options()};
    tarrow::GameLevel* level = nullptr;
    tarrow::GuideController* guides = nullptr;
};
