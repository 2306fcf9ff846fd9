// The floating text over a hit tile or a taken item: it rises, fades and goes back to its pool.
#pragma once

#include "platform/render/TextRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

namespace tarrow {

class CanvasTextAdd : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> textAddNumber;
    // How long the popup stays, and how far it rises meanwhile, in world units.
    float lifetime = 0.6f;
    float rise = 0.6f;

    // Shows `str`, such as the damage dealt or "+1 Weapon".
    void SetTextAddNumber(const std::string& str);
    // Shows "+" followed by the points a tile regained.
    void SetTextAddHP(int NumberIndex);
    // Hides the popup, which hands it back to its pool.
    void DeactivateObject();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace tarrow
