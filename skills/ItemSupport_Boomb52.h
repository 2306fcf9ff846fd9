// The bomb projectile: aimed like the balls, it flies their way segment by segment, passes whatever has
// left its path, and explodes at the first tile or item it reaches, which moves the board one row up.
#pragma once

#include "platform/scene/Component.h"
#include "shooting/BallFlight.h"

namespace tarrow {

class ItemSupport_Boomb52 : public engine::Component, public BallFlight {
public:
    ItemSupport_Boomb52() : BallFlight(13) {}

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
};

}  // namespace tarrow
