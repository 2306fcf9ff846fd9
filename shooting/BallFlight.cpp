#include "shooting/BallFlight.h"

#include "shooting/Player.h"
#include "shooting/Weapon.h"

namespace tarrow {
namespace {

// The side walls and the top wall: the board's corners are where two of them meet.
bool IsWall(const engine::RaycastHit2D& hit) {
    return hit.collider && hit.collider->gameObject().tag.starts_with("SideWall");
}

}  // namespace

void BallFlight::NextSegment(int flag) {
    Player* player = Player::Instance();
    if (!player) return;
    const ParamMovingWeapon next = player->paramMovingTarget(vtStart, direction, hitTarget, flag);
    vtEnd = next.vtTarget;
    hitTarget = next.hitTarget;
    distanceMoving = engine::Vector2::Distance(vtStart, vtEnd);
}

void BallFlight::Bounce() {
    const engine::Vector2 incoming = direction;
    const engine::Collider2D* left = hitTarget.collider.get();
    direction = Weapon::Rebound(direction, hitTarget);
    NextSegment(0);
    // A cast that starts inside the other wall finds it at once and could only send the flight back along
    // the bounce, between the two walls for ever.
    const bool corner = IsWall(hitTarget) && hitTarget.collider.get() != left && hitTarget.distance == 0;
    if (!corner) return;
    direction = -incoming;
    NextSegment(1);
}

}  // namespace tarrow
