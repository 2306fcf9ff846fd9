/*
 * Keeps one set's open state, bought balls and chosen ball in PlayerPrefs, under keys built from
 * `index`. That field must therefore hold the set's number before Start runs, since Start reads
 * the chosen ball and picks the open or locked pictures by it.
 */
#include "meta/ImagePlayer.h"

#include "core/LevelController.h"
#include "core/StoredKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

namespace tarrow {

void ImagePlayer::Start() {
    const LevelController* data = LevelController::Instance();
    indexWeaponSelect = data ? data->StoredWeaponSelect(index) : 0;
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (!imageChild && gameObject().transform().childCount() > 0)
        imageChild = gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    const std::size_t look = CheckPrefabsShow() ? 0 : 1;
    if (image) image->sprite = arrSpriteImage[look];
    if (imageChild) imageChild->sprite = arrSpriteImageChild[look];
}

bool ImagePlayer::CheckPrefabsShow() const {
    return index == 0 || engine::PlayerPrefs::GetInt(StoredKeys::PlayActivate(index), 0) != 0;
}

// The stored 1 marks the ball as bought, not as locked: IsBought takes any value but 0 under this
// key as owned.
void ImagePlayer::SetPrefabsBlock(int indexWeapon) {
    engine::PlayerPrefs::SetInt(StoredKeys::WeaponBlock(index, indexWeapon), 1);
}

void ImagePlayer::SetPrefabsSelect(int IndexWeapon) {
    engine::PlayerPrefs::SetInt(StoredKeys::WeaponSelect(index), IndexWeapon);
    indexWeaponSelect = IndexWeapon;
}

// Ball 0 needs no stored key, so an empty store still leaves each set one ball.
bool ImagePlayer::IsBought(int indexWeapon) const {
    return indexWeapon == 0 || engine::PlayerPrefs::GetInt(StoredKeys::WeaponBlock(index, indexWeapon), 0) != 0;
}

}  // namespace tarrow
