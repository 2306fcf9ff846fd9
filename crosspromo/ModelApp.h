// One entry of the other-apps list shown for cross-promotion.
#pragma once

#include <string>

namespace tarrow {

struct ModelApp {
    std::string name;  // the game's display name
    std::string link;  // the store page opened when its button is pressed
    std::string img;   // address of the button's picture
};

}  // namespace tarrow
