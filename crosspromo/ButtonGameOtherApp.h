// One button of the other-apps row: the game's picture from the picture cache, and its link opened on a press.
#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace tarrow {

class ButtonGameOtherApp : public engine::Component {
public:
    std::string link;     // the address opened on a press
    std::string image;    // the picture's address
    bool loaded = false;  // the cached picture is shown

    // The game's link and picture address, before the button's first frame asks the cache for the picture.
    void SetParam(const std::string& Link, const std::string& Image);
    // Shows the picture in `fullName` on the button's own picture; one that does not decode leaves it as it is.
    void ReadImage(const std::string& fullName);
    // The press: the click sound, then the link in the browser or store.
    void Onclick();

protected:
    void Start() override;
};

}  // namespace tarrow
