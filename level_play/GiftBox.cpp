/*
 * Turns a stored, earned gift into an opened box on the panel, with progress kept in PlayerPrefs
 * and in isShow. Enabling the box starts the wiggle loop when the stored state is 1; a tap stores
 * state 2 and plays the opening, whose completion callback moves the box to the panel. Once it has
 * moved, the next disable destroys it.
 */
#include "level_play/GiftBox.h"

#include "core/AudioManager.h"
#include "core/LevelController.h"
#include "core/StoredKeys.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

namespace tarrow {

void GiftBox::Awake() {
    ske = GetComponent<engine::SkeletonAnimation>();
    if (ske) ske->SetSkin(skill_Character);
}

int GiftBox::StoredState() const {
    return engine::PlayerPrefs::GetInt(StoredKeys::ShowGiftBox(indexPlayShow), 0);
}

void GiftBox::OnEnable() {
    const int state = StoredState();
    if (state == 1 && !isShow) SetAnimationShow();
    // A box opened in this showing stands on the panel until it closes.
    if (state == 2 && !isShow) engine::Destroy(&gameObject());
}

void GiftBox::OnDisable() {
    if (isDestroy) engine::Destroy(&gameObject());
}

void GiftBox::SetAnimationShow() {
    StartCoroutine(ChangeAnimation());
}

// With the default delays a round lasts 3 to 5 seconds: a rest of 1 to 3, then 2 for the wiggle.
engine::Routine GiftBox::ChangeAnimation() {
    while (!isShow && ske) {
        ske->state().SetAnimation(0, arrAnim[0], true);
        co_await engine::WaitForSeconds(engine::Random::Range(minDelay, maxDelay));
        // A tap may come during the wait, and a wiggle set now would replace the opening animation
        // on track 0.
        if (isShow) co_return;
        ske->state().SetAnimation(0, arrAnim[1], false);
        ske->state().AddAnimation(0, arrAnim[0], true, 0);
        co_await engine::WaitForSeconds(2);
    }
}

void GiftBox::ClickButton() {
    // Only an earned, unopened gift opens: a box the scene shows by mistake gives nothing away.
    if (isShow || StoredState() != 1) return;
    AudioManager::PlayClip("ClickButton");
    isShow = true;
    // Both keys are written before the animation, so the unlock does not depend on the opening
    // playing to its end.
    engine::PlayerPrefs::SetInt(StoredKeys::PlayActivate(indexPlayShow), 1);
    engine::PlayerPrefs::SetInt(StoredKeys::ShowGiftBox(indexPlayShow), 2);
    engine::TrackEntry* opening = ske ? ske->state().SetAnimation(0, arrAnim[2], false) : nullptr;
    // Without a track entry no completion would ever arrive, so the box moves at once.
    if (!opening) {
        MoveToPanel();
        return;
    }
    opening->Complete.Add(*this, [this](engine::TrackEntry&) { MoveToPanel(); });
}

engine::Transform* GiftBox::Holder(const engine::GameObject& panel) {
    const engine::Transform& root = panel.transform();
    engine::Transform* card = root.childCount() > 0 ? root.GetChild(0) : nullptr;
    return card && card->childCount() > 0 ? card->GetChild(0) : nullptr;
}

void GiftBox::MoveToPanel() {
    if (!panelShowCharacter) return;
    panelShowCharacter->SetActive(true);
    if (textGift)
        if (const LevelController* data = LevelController::Instance();
            data && indexPlayShow < static_cast<int>(data->data.listParamPlay.size()))
            textGift->text = data->data.listParamPlay[indexPlayShow].name + " set unlocked!";
    if (engine::Transform* holder = Holder(*panelShowCharacter)) {
        transform().SetParent(holder, false);
        if (auto* rect = engine::RectTransform::Of(gameObject())) rect->SetAnchoredPosition({0, 0});
    }
    if (ske) ske->state().SetAnimation(0, arrAnim[3], true);
    isDestroy = true;
}

}  // namespace tarrow
