/*
 * Sets up one level button and draws its state from the player's stored values. Init must come
 * before Start, because SetParam reads the index and key that Init sets. SetParam can be called
 * again later to redraw the button after its stored value or its stars have changed.
 */
#include "meta/ButtonScene.h"

#include "core/StoredKeys.h"
#include "meta/GameMap.h"
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>

namespace tarrow {

int ButtonScene::StoredStars(const std::string& key) {
    // A missing key counts as 0, and a stored 7 comes back as 3.
    return std::clamp(engine::PlayerPrefs::GetInt(key, 0), 0, 3);
}

void ButtonScene::Init(int IndexButton) {
    indexButton = IndexButton;
    nameButton = StoredKeys::Level(IndexButton + 1);
    const auto& children = transform().children();
    if (!children.empty()) textLevel = children[0]->gameObject().GetComponent<engine::Text>();
    if (textLevel) textLevel->text = std::to_string(IndexButton + 1);
}

void ButtonScene::Start() {
    imageButton = GetComponent<engine::Image>();
    SetParam();
}

void ButtonScene::SetParam() {
    // The first level is open without a stored value. Any other opens once its key exists, even if
    // the value is 0.
    if (indexButton != 0 && !engine::PlayerPrefs::HasKey(nameButton)) {
        isBlock = false;  // the locked look the scene gave it stays
        return;
    }
    isBlock = true;
    if (GameMap* map = GameMap::Instance(); map && imageButton && map->arrSpriteButtonPlayOpen)
        imageButton->sprite = map->arrSpriteButtonPlayOpen;
    const int value = StoredStars(nameButton);
    if (value <= 0) return;
    ActivateStars();
    if (!stars) return;
    const auto& pictures = stars->transform().children();
    for (std::size_t j = 0; j < pictures.size(); ++j)
        pictures[j]->gameObject().SetActive(static_cast<int>(j) < value);
}

void ButtonScene::DeactivateStars() {
    if (stars) stars->SetActive(false);
}

void ButtonScene::ActivateStars() {
    // Built at most once while the object lives; later calls only show it again.
    if (!stars && makeStars) stars = makeStars(transform());
    if (stars) stars->SetActive(true);
}

}  // namespace tarrow
