/*
 * Sets the sprite to the level's background through a handler that Start registers and OnDestroy
 * removes; only the copy for which RegisterPersistent returned true registers it.
 */
#include "level_play/BackGround.h"

#include "core/EventDispatcherExtension.h"
#include "core/LevelController.h"
#include "platform/render/SpriteRenderer.h"

namespace tarrow {

void BackGround::Awake() {
    kept_ = RegisterPersistent();
}

void BackGround::Start() {
    if (!kept_) return;  // a later copy, on its way out
    Ac_GetBackGround = {this, &BackGround::GetBackGroundLevel};
    listeners_.Register();
}

void BackGround::OnDestroy() {
    listeners_.Remove();
}

void BackGround::GetBackGroundLevel() {
    const LevelController* controller = LevelController::Instance();
    const int set = controller ? controller->GetIntBackGround() : LevelController::indexPlay;
    auto* look = GetComponent<engine::SpriteRenderer>();
    // An index outside arrSprite leaves the present picture: with 3 sprites, 0 to 2 change it.
    if (look && set >= 0 && set < static_cast<int>(arrSprite.size())) look->sprite = arrSprite[set];
}

}  // namespace tarrow
