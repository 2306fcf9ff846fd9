#include "shooting/BallFlight.h"

#include "shooting/Player.h"

namespace tarrow {

void BallFlight::NextSegment(int flag) {
    Player* player = Player::Instance();
    if (!player) return;
    const ParamMovingWeapon next = player->paramMovingTarget(vtStart, direction, hitTarget, flag);
    vtEnd = next.vtTarget;
    hitTarget = next.hitTarget;
    distanceMoving = engine::Vector2::Distance(vtStart, vtEnd);
}

}  // namespace tarrow
