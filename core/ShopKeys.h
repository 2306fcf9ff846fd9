// The stored keys of the gun/ball shop, formed in one place so the menu, the shop and the play view agree.
#pragma once

#include <string>

namespace tarrow {

struct ShopKeys {
    static inline const std::string strPlaySelect = "PlaySelect";
    static inline const std::string strWeaponSelect = "WeaponSelect";
    static inline const std::string strWeaponBlock = "WeaponBlock";
    static inline const std::string strPlayActivate = "PlayActivate";

    // "WeaponSelect" + set: the chosen ball of that set.
    static std::string WeaponSelect(int set) { return strWeaponSelect + std::to_string(set); }
    // "WeaponBlock" + set + ball, no separator: 1 once that ball is bought.
    static std::string WeaponBlock(int set, int ball) {
        return strWeaponBlock + std::to_string(set) + std::to_string(ball);
    }
    // "PlayActivate" + set: 1 once the gift box has opened that set.
    static std::string PlayActivate(int set) { return strPlayActivate + std::to_string(set); }
};

}  // namespace tarrow
