// The marker of the bomb and hammer skills: it shows the skill's picture where the finger is, glides to
// the bomb's target and blasts the tiles around it, or plays the hammer's strike on one tile.
#pragma once

#include "board/Tile.h"
#include "platform/animation/Animator.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <memory>

namespace tarrow {

class Hove : public engine::Component {
public:
    // Names of the strike's animation events.
    static inline const std::string kEventStrike = "DeactivateTileSelect";
    static inline const std::string kEventEnd = "DeactivateEvent";

    engine::Ref<engine::SpriteRenderer> theSpriteRenderer;  // the chosen skill's picture
    engine::Ref<engine::Animator> theAnimator;              // the hammer strike; disabled between strikes
    engine::Ref<Tile> tileSelect;                           // the tile the hammer will destroy
    engine::Vector3 positionTarget;                         // the bomb's glide goal
    // A glide is under way. Not read from positionTarget being (0, 0, 0): a press on the very centre of
    // the view aims there, and would leave the bomb waiting for ever.
    bool isGliding = false;

    // Shows the marker with `TheSprite` at the pointer.
    void Init(std::shared_ptr<engine::Sprite> TheSprite);
    // The bomb glides to `target` and blasts there.
    void GlideTo(engine::Vector3 target);
    // Starts the hammer strike on `TileSelect`.
    void SetAnimation(Tile* TileSelect);
    // The strike lands: the tile breaks.
    void DeactivateTileSelect();
    // The strike is over: the marker goes and the hammer is taken from stock.
    void DeactivateEvent();
    // Hides the marker.
    void Deactivate();
    // Back at rest: no strike, no tile, no glide, hidden.
    void ResetHove();

    // The pointer's world position: the first touch, else the mouse.
    static engine::Vector3 PointerWorld();
    // The world position of screen point `screen`.
    static engine::Vector3 ScreenToWorld(engine::Vector2 screen);

protected:
    void Awake() override;
    void Update() override;

private:
    void Blast();
};

}  // namespace tarrow
