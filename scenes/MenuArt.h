// The menu's and the shop's pictures, painted in code: set cards open and locked, guns, ball panels,
// select marks, the coin and every set's balls.
#pragma once

#include "platform/render/Sprite.h"

#include <array>
#include <memory>

namespace tarrow {

class MenuArt {
public:
    // The card behind a set's gun: [0] open, in the set's colour, [1] locked, grey.
    static std::array<std::shared_ptr<engine::Sprite>, 2> SetCard(int set);
    // The set's gun, or a padlock for the locked look: [0] open, [1] locked.
    static std::array<std::shared_ptr<engine::Sprite>, 2> SetGun(int set);
    // Ball panel backgrounds: [0] with a ball, [1] empty.
    static std::array<std::shared_ptr<engine::Sprite>, 2> BallPanel();
    // Select marks: [0] chosen (a green tick), [1] not chosen (an empty ring).
    static std::array<std::shared_ptr<engine::Sprite>, 2> SelectMark();
    static std::shared_ptr<engine::Sprite> Coin();
    // Registers "Ball" + set + "_" + ball for every set and ball of the data table's naming, 0.3 world
    // units across like the play view's ball; before the data tables are read.
    static void RegisterBalls();
};

}  // namespace tarrow
