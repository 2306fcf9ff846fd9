// A tutorial guide panel: the picture, description and guide picture of one skill or tile kind.
#pragma once

#include "level_play/StyleGuide.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarrow {

class PanelGuide : public engine::Component {
public:
    StyleGuide styleGuide = StyleGuide::ItemSupport;
    int indexObject = 0;
    engine::Ref<engine::Image> imageObject;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Image> imageGuide;
    engine::Ref<engine::Button> buttonOk;

    // Shows skill or tile record `IndexObject` of the data tables and lets buttonOk dismiss the guide. A
    // picture the tables lack leaves its image hidden; a record they lack leaves the panel empty.
    void Init(StyleGuide Style, int IndexObject);
    // The sound of the panel's buttons.
    void OnClickButton();

private:
    void Show(const std::shared_ptr<engine::Sprite>& object, const std::string& description,
              const std::shared_ptr<engine::Sprite>& guide);
};

}  // namespace tarrow
