// The shop's information pop-up of one gun/ball set: its name, its chosen ball and the skills it brings.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace tarrow {

class ParamImagePlay : public engine::Component {
public:
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Image> imageWeaponSelect;
    engine::Ref<engine::Text> textDamage, textPercent;
    // One picture and one description per skill slot (three in the scene).
    std::vector<engine::Ref<engine::Image>> arrImageSupport;
    std::vector<engine::Ref<engine::Text>> arrTextDescriptionSupport;

    // Fills the pop-up; skill slots beyond the given skills are hidden, skills beyond the slots are left out.
    void Init(const std::string& Name, std::shared_ptr<engine::Sprite> SpriteWeapon, int Damage, int Percent,
              const std::vector<std::shared_ptr<engine::Sprite>>& ArrImageSupport,
              const std::vector<std::string>& ArrDesCriptionSupport);
};

}  // namespace tarrow
