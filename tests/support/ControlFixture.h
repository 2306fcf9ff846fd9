// The base of fixtures whose tests press the game's controls on the screen: finding a shown control and
// the screen point a finger would press.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/GameTest.h"

#include <string>

class ControlFixture : public GameTest {
protected:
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
};
