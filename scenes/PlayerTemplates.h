// The templates of the gun ("Prefabs/Player1" to "Prefabs/Player3"), the ball and the laser beam.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarrow {

class PlayerTemplates {
public:
    // Resource paths of the pool templates of the ball (slot 2) and the laser beam (slot 11).
    static inline const std::string kWeapon = "Prefabs/Weapon";
    static inline const std::string kLaser = "Prefabs/Laser";
    // The body colour of each set's gun, by set number (0xRRGGBB).
    static constexpr std::array<uint32_t, 3> kGunColours{0x2EC4B6, 0xE94F9A, 0xF4B43A};
    // Registers the three guns, the ball and the laser; calling it again changes nothing.
    static void Register();
};

}  // namespace tarrow
