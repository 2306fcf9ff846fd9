// What a ball and the bomb projectile share: the straight segment they fly, from one ray-cast hit to the
// next.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

namespace tarrow {

struct BallFlight {
    explicit BallFlight(float speed) : speed(speed) {}

    float speed;                // world units per second
    engine::Vector2 direction;  // need not be of unit length; the motion normalises it
    float distanceMoving = 0;   // length of the current segment
    engine::Vector2 vtStart;
    engine::Vector2 vtEnd;
    bool isMoving = false;
    engine::RaycastHit2D hitTarget;  // what the current segment ends on, as cast when it began

    // Casts the segment from vtStart along direction; with flag 1 the object of hitTarget is looked past.
    void NextSegment(int flag);
    // Bounces off what hitTarget found and casts on from vtStart. Where two walls meet, the bounce off one
    // runs straight into the other: the flight comes back the way it came.
    void Bounce();
};

}  // namespace tarrow
