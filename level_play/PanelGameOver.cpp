/*
 * Plays the failed animation and waits for one named event inside it before showing the button
 * object and the picture chosen by LevelController::indexPlay. SetAnimation needs the skeleton
 * that Awake finds and returns early without it. Disabling the panel switches the pictures and
 * buttons off again, so the next showing starts bare.
 */
#include "level_play/PanelGameOver.h"

#include "core/LevelController.h"
#include "platform/scene/Transform.h"

namespace tarrow {

void PanelGameOver::Awake() {
    ske = GetComponent<engine::SkeletonAnimation>();
}

void PanelGameOver::SetAnimation() {
    if (!ske) return;
    const engine::SkeletonData* data = ske->skeletonData();
    // The listener compares event addresses, so this must be looked up before the animation
    // starts. A name the skeleton lacks gives null, which matches no event.
    eventShowOver = data ? data->FindEvent(eventShowButtonOver) : nullptr;
    // Listening on the entry of this showing, so earlier showings leave no listeners behind.
    if (engine::TrackEntry* entry = ske->state().SetAnimation(0, Anim, false))
        entry->Event.Add(*this, [this](engine::TrackEntry&, const engine::EventData& event) {
            if (&event == eventShowOver) Over();
        });
}

void PanelGameOver::Over() {
    if (bttnGameOver) bttnGameOver->SetActive(true);
    engine::Transform* pictures = SetPictures();
    const int set = LevelController::indexPlay;
    // An index outside the pictures, such as 4 with four children, shows the buttons alone.
    if (pictures && set >= 0 && set < pictures->childCount())
        pictures->GetChild(set)->gameObject().SetActive(true);
}

engine::Transform* PanelGameOver::SetPictures() const {
    if (!bttnGameOver || bttnGameOver->transform().childCount() == 0) return nullptr;
    return bttnGameOver->transform().GetChild(0);
}

void PanelGameOver::DeactiavateObjectImageOver() {
    if (engine::Transform* pictures = SetPictures())
        for (int i = 0; i < pictures->childCount(); ++i) pictures->GetChild(i)->gameObject().SetActive(false);
}

void PanelGameOver::OnDisable() {
    DeactiavateObjectImageOver();
    if (bttnGameOver) bttnGameOver->SetActive(false);
}

}  // namespace tarrow
