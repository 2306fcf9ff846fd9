// The gun's ball count label, read from the gun after every frame's updates.
#include "shooting/GunBallCount.h"

#include "shooting/Player.h"

namespace tarrow {

std::string GunBallCount::Text(int count) {
    return count > 0 ? "x" + std::to_string(count) : std::string();
}

void GunBallCount::LateUpdate() {
    if (label && player) label->text = Text(player->NumberWeaponAtGun());
}

}  // namespace tarrow
