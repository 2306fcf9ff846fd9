// The bomb projectile: aimed like the balls, it flies their way segment by segment, passes whatever has
// left its path, and explodes at the first tile or item it reaches, which moves the board one row up.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Component.h"

namespace tarrow {

class ItemSupport_Boomb52 : public engine::Component {
public:
    float speed = 13;           // world units per second
    engine::Vector2 direction;  // need not be of unit length
    float distanceMoving = 0;   // length of the current segment
    engine::Vector2 vtStart;
    engine::Vector2 vtEnd;
    bool isMoving = false;
    engine::RaycastHit2D hitTarget;  // what the current segment ends on
    int floorRebounds = 0;           // times it came back down to the floor in this flight

    // Resolves the hit at vtEnd: passes on, explodes, or bounces, then casts the next segment.
    void GetPath();
    // Hides the projectile.
    void DeactivateObject();

protected:
    void Update() override;

private:
    void ProbeMovingTile();
    void Explode();
    // The throw ends without a blast: the gun aims again and the stock is kept.
    void Withdraw();
    void NextSegment(int flag);
};

}  // namespace tarrow
