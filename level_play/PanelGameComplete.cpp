/*
 * Runs the complete panel from events inside its star animation. SetAnimation picks and starts the
 * animation and listens on its track entry; the show event then reveals the buttons and fills in
 * the rescue figures, and the end event starts the rate step. Disabling the panel resets the
 * skeleton and hides the buttons for the next showing.
 */
#include "level_play/PanelGameComplete.h"

#include "level_play/GameLevel.h"

#include <algorithm>

namespace tarrow {

void PanelGameComplete::Awake() {
    ske = GetComponent<engine::SkeletonAnimation>();
}

void PanelGameComplete::SetAnimation(int indexAnm) {
    // The index comes from the stars earned; a value out of the table's range shows the nearest animation.
    indexAnm = std::clamp(indexAnm, 0, static_cast<int>(arrAnim_sao.size()) - 1);
    // Index 1 means 2 stars; an index of 5 is clamped to 2 and counts as 3 stars.
    numberStar = indexAnm + 1;
    if (textLevel)
        if (const GameLevel* level = GameLevel::Instance())
            textLevel->text = "LEVEL " + std::to_string(level->indexLevel);
    if (!ske) return;
    const engine::SkeletonData* data = ske->skeletonData();
    eventShowComplete = data ? data->FindEvent(eventShowButtonComplete) : nullptr;
    eventEndComplete = data ? data->FindEvent(eventEndButtonComplete) : nullptr;
    // Listening on the entry of this showing, so earlier showings leave no listeners behind.
    if (engine::TrackEntry* entry = ske->state().SetAnimation(0, arrAnim_sao[indexAnm], false))
        entry->Event.Add(
            *this, [this](engine::TrackEntry& e, const engine::EventData& event) { OnEvent(e, event); });
}

void PanelGameComplete::OnEvent(engine::TrackEntry&, const engine::EventData& event) {
    // Events are matched by address against the records looked up in SetAnimation; a name not
    // found leaves null, which matches nothing.
    if (&event == eventShowComplete) PlayComplete();
    if (&event == eventEndComplete) EndComplete();
}

void PanelGameComplete::PlayComplete() {
    GameLevel* level = GameLevel::Instance();
    if (numberStar <= 0 || !level) return;
    if (bttnComplete) bttnComplete->SetActive(true);
    if (imageRescue) imageRescue->sprite = level->GetSpriteRescue();
    // Both halves show the target number, such as 8/8, not a separate tally of rescues.
    const std::string target = std::to_string(level->GetNumberRescue());
    if (textRescue) textRescue->text = target + "/" + target;
    level->RunText_Button_Complete();
}

void PanelGameComplete::EndComplete() {
    if (GameLevel* level = GameLevel::Instance()) StartCoroutine(level->ShowRate());
}

void PanelGameComplete::OnDisable() {
    if (ske) {
        ske->state().ClearTracks();
        ske->SetToSetupPose();
    }
    if (bttnComplete) bttnComplete->SetActive(false);
}

}  // namespace tarrow
