// The level complete panel: its star animation, then the buttons, the rescue count and the running score,
// then the advert and rate step.
#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/TrackEntry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>

namespace tarrow {

class PanelGameComplete : public engine::Component {
public:
    engine::Ref<engine::Image> imageRescue;
    engine::Ref<engine::Text> textRescue;
    // The level number the panel names; the scene may leave it out.
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::GameObject> bttnComplete;  // hidden until the show event
    engine::Ref<engine::SkeletonAnimation> ske;
    // The animations for 1, 2 and 3 stars, and the names of the events that reveal the buttons and end
    // the show.
    std::array<std::string, 3> arrAnim_sao;
    std::string eventShowButtonComplete;
    std::string eventEndButtonComplete;
    const engine::EventData* eventShowComplete = nullptr;
    const engine::EventData* eventEndComplete = nullptr;
    int numberStar = 0;  // stars shown, 1 to 3

    // Plays the animation of indexAnm + 1 stars once; its events are heard for this showing only.
    void SetAnimation(int indexAnm);

protected:
    void Awake() override;
    // Hidden: tracks cleared, the setup pose back, the buttons hidden; the advert step stops with it.
    void OnDisable() override;

private:
    void OnEvent(engine::TrackEntry& entry, const engine::EventData& event);
    void PlayComplete();
    void EndComplete();
};

}  // namespace tarrow
