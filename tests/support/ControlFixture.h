// The base of fixtures whose tests press the game's controls on the screen: finding a shown control and
// the screen point a finger would press.
#pragma once

#include "platform/loop/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ControlFixture : public GameTest {
protected:
    static constexpr int kFinger = 0;

    // An engine with the game's screen, which the controls are laid out on.
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.openDisplay = true;
        options.display.aspect = tarrow::kGameAspect;
        return options;
    }
    // The shown picture or control called `name`, or null.
    static engine::GameObject* Shown(const std::string& name) {
        for (engine::Graphic* graphic : engine::FindObjectsOfType<engine::Graphic>())
            if (graphic->gameObject().name == name) return &graphic->gameObject();
        return nullptr;
    }
    // The middle of `object` on the screen, in pixels.
    static engine::Vector2 CentreOf(const engine::GameObject& object) {
        engine::Vector2 corners[4];
        engine::RectTransform::Of(object)->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Success, with the middle of the control called `name` in `at`, when it is shown and on top there, so
    // that a finger pressing that point presses it.
    static ::testing::AssertionResult PressPoint(const std::string& name, engine::Vector2& at) {
        engine::GameObject* control = Shown(name);
        if (!control) return ::testing::AssertionFailure() << name << " is not shown";
        at = CentreOf(*control);
        const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(at);
        if (hits.empty()) return ::testing::AssertionFailure() << name << " takes no touch";
        if (hits.front().gameObject != control && !hits.front().gameObject->transform().IsChildOf(control->transform()))
            return ::testing::AssertionFailure() << name << " is covered by " << hits.front().gameObject->name;
        return ::testing::AssertionSuccess();
    }
};
