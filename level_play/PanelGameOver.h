// The level failed panel: its animation, then the buttons with the picture of the selected gun/ball set.
#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/TrackEntry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <string>

namespace tarrow {

class PanelGameOver : public engine::Component {
public:
    // The buttons; its first child holds one picture per gun/ball set, by set number.
    engine::Ref<engine::GameObject> bttnGameOver;
    std::string Anim;
    std::string eventShowButtonOver;
    engine::Ref<engine::SkeletonAnimation> ske;
    const engine::EventData* eventShowOver = nullptr;

    // Plays the failed animation once; its event is heard for this showing only.
    void SetAnimation();
    // Hides every set picture.
    void DeactiavateObjectImageOver();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Over();
    engine::Transform* SetPictures() const;
};

}  // namespace tarrow
