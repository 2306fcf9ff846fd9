// The templates of the gun ("Prefabs/Player1" to "Prefabs/Player3"), the ball and the laser beam.
#pragma once

#include <string>

namespace tarrow {

class PlayerTemplates {
public:
    // Resource paths of the pool templates of the ball (slot 2) and the laser beam (slot 11).
    static inline const std::string kWeapon = "Prefabs/Weapon";
    static inline const std::string kLaser = "Prefabs/Laser";
    // Registers the three guns, the ball and the laser; calling it again changes nothing.
    static void Register();
};

}  // namespace tarrow
