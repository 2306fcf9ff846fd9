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
    // Shows a hit's damage quietly: smaller and gone sooner than other popups, so the tile numbers stay
    // readable.
    void SetDamage(int damage);
    // Adds a later hit on the same tile to this damage popup while it is young; false when it has grown too
    // old or went back to its pool since `shown` (then a fresh popup is needed).
    bool MergeDamage(int damage, int shown);
    // Counts the times the popup was taken from its pool, so a holder can tell it is still its own.
    int timesShown() const { return timesShown_; }
    // Hides the popup, which hands it back to its pool.
    void DeactivateObject();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
    float life_ = 0;       // this showing's lifetime
    float fullSize_ = 0;   // the label's size as built
    int damage_ = 0;
    int timesShown_ = 0;
};

}  // namespace tarrow
