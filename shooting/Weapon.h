// A ball: flies in straight segments from one ray-cast hit to the next and resolves each hit at its end.
#pragma once

#include "board/Node.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "shooting/BallFlight.h"

#include <memory>

namespace tarrow {

class Item;

class Weapon : public engine::Component, public BallFlight {
public:
    Weapon() : BallFlight(15) {}

    int damage = 1;
    int percent = 0;  // chance in percent that a tile hit deals one point more
    bool isPower = false;  // every tile hit deals 1000 and the ball passes through tiles
    float flightTime = 0;  // game seconds since the launch
    engine::Ref<engine::SpriteRenderer> theSpriteRenderer;
    engine::Material materialPower;
    engine::Material materialDefault;
    engine::Ref<engine::GameObject> objectMovingTarget;  // the last moving tile the probe turned on
    engine::Ref<engine::AudioSource> audio;

    // Takes the selected gun's damage, bonus chance and picture from Player's statics.
    void Init();
    // Shows `spriteSelect` on the ball.
    void SetSprite(std::shared_ptr<engine::Sprite> spriteSelect);
    // Starts a segment from where the ball stands along `Direction`; after a cast that hits nothing the
    // ball is lost at its next step. Does not set isMoving.
    void InitMoving(engine::Vector2 Direction);
    // Resolves the hit at vtEnd (damage, item, reflection, pass-through, loss) and casts the next segment.
    void GetPath();
    // Applies an item's effect; `Direction` is the ball's own direction, which the effect may replace.
    void ColliderItem(Item& item, engine::Vector2& Direction);
    // The power-up item: one more point of damage and the powered look.
    void ItemSetCollider(engine::Vector3 point);
    // The laser item: a beam along its row or column takes 1 from every tile on it.
    void ItemLaze(Item& itemLaze);
    // The black hole at `node`: the ball leaves from another black hole in a random direction.
    void ItemBlackHoleCollider(Node node);
    // Ends the flight and undoes every per-flight modifier.
    void ResetWeapon();

    // The mirror reflection of `d` about a surface of normal `n`, of unit length.
    static engine::Vector2 Reflection(engine::Vector2 d, engine::Vector2 n);
    // `d` bounced off what `hit` found: reflected, and tilted 2 degrees when it leaves a side wall almost
    // flat. Shared with the bomb projectile.
    static engine::Vector2 Rebound(engine::Vector2 d, const engine::RaycastHit2D& hit);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool EndOfSegment();
    void ProbeMovingTile();
    void Land(float x);
    // Gone off the board or flying for ever: parked below it and counted as landed at x 0.
    void Lose();
    int TileDamage() const;
};

}  // namespace tarrow
