// One gun/ball set in the shop's list: its open or locked picture, and the stored choices of its balls.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

#include <array>
#include <memory>
#include <string>

namespace tarrow {

class ImagePlayer : public engine::Component {
public:
    // [0] the open look, [1] the locked look, of the picture and of its first child's picture.
    std::array<std::shared_ptr<engine::Sprite>, 2> arrSpriteImage, arrSpriteImageChild;
    engine::Ref<engine::Image> image, imageChild;
    int index = 0;              // the set
    int indexWeaponSelect = 0;  // the chosen ball of the set

    // Set 0 is always open; another set once the gift box has opened it.
    bool CheckPrefabsShow() const;
    // Ball `indexWeapon` of this set is bought.
    void SetPrefabsBlock(int indexWeapon);
    // Ball `IndexWeapon` of this set is the chosen one.
    void SetPrefabsSelect(int IndexWeapon);
    // The ball bought already (ball 0 always is).
    bool IsBought(int indexWeapon) const;

protected:
    void Start() override;
};

}  // namespace tarrow
