// One level button of the map: its level number, its open or locked look and the stars won there.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace tarrow {

class ButtonScene : public engine::Component {
public:
    // "Level" + the level number: the button's name and its stored key.
    std::string nameButton;
    // The level number less one.
    int indexButton = 0;
    // The button's second child once shown: the star pictures. They are built when first shown, as most
    // buttons of a run show none and the map is built again for every level.
    engine::Ref<engine::GameObject> stars;
    // Builds the star pictures as the button's second child, all three shown.
    std::function<engine::GameObject*(engine::Transform& button)> makeStars;
    // The text of the button's first child: the level number.
    engine::Ref<engine::Text> textLevel;
    // The level can be played (true means open).
    bool isBlock = false;
    // The button's own picture: locked or open.
    engine::Ref<engine::Image> imageButton;

    // The stars a stored key holds, kept within 0…3.
    static int StoredStars(const std::string& key);

    // Makes this the button of index `IndexButton` (level IndexButton + 1).
    void Init(int IndexButton);
    // Reads the level's stored state: open or locked, and its stars.
    void SetParam();
    // Hide and show the star pictures.
    void DeactivateStars();
    void ActivateStars();

protected:
    void Start() override;
};

}  // namespace tarrow
