/*
 * Keeps the menu's balance and chosen set in step with the store, the labels and the pictures.
 * Start loads both from the store, and a later choice in the shop goes through
 * ClickButtonSelectPlay. Both paths write LevelController's static indexPlay and then call
 * SetImagePlay, which adds the stored ball of that set. Coin changes run through SetAddCoin, so
 * the held, stored and shown amounts move together.
 */
#include "meta/GameMenu.h"

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/LevelController.h"
#include "level_play/GameLevel.h"
#include "meta/Scrollview.h"
#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

#include <utility>

namespace tarrow {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void GameMenu::Start() {
    // Taken once: a later visit to the menu opens as usual.
    const int gift = std::exchange(LevelController::indexPlayGiftBoxShow, 0);
    // 0 means that no set is waiting. The stored set is still loaded into indexPlay below, so
    // showing the gift's set in the shop does not choose it.
    if (gift != 0) ShowShopPlay(gift);
    coin = engine::PlayerPrefs::GetInt(strCoin, 0);
    ShowCoin();
    const LevelController* data = LevelController::Instance();
    LevelController::indexPlay = data ? data->StoredPlaySelect() : 0;
    SetImagePlay(LevelController::indexPlay);
}

void GameMenu::ShowShopPlay() {
    ShowShopPlay(LevelController::indexPlay);
}

void GameMenu::ShowShopPlay(int IndexPlay) {
    AudioManager::PlayClip("ClickButton");
    Show(imageCoin, true);
    Show(panelShopPlay, true);
    if (Scrollview* list = Scrollview::Instance()) list->Init(IndexPlay);
}

void GameMenu::CancelShopPlay() {
    AudioManager::PlayClip("ClickButton");
    Show(imageCoin, false);
    Show(panelShopPlay, false);
}

void GameMenu::ClickButtonSelectPlay(int IndexPlay) {
    AudioManager::PlayClip("ClickButton");
    LevelController::indexPlay = IndexPlay;
    CancelShopPlay();
    SetImagePlay(IndexPlay);
}

void GameMenu::SetImagePlay(int IndexPlay) {
    for (std::size_t i = 0; i < arrBttnPlayShowShop.size(); ++i)
        Show(arrBttnPlayShowShop[i], static_cast<int>(i) == IndexPlay);
    const LevelController* data = LevelController::Instance();
    // An index outside the list has already hidden the set pictures above; the chosen ball and its
    // image then stay as they were.
    if (!data || IndexPlay < 0 || static_cast<std::size_t>(IndexPlay) >= data->data.listParamPlay.size()) return;
    // GetSpriteWeaponSelect is given no index, so the choice must be in LevelController before it
    // is asked. Start and ClickButtonSelectPlay set indexPlay ahead of this call for the same
    // reason.
    LevelController::indexWeapon = data->StoredWeaponSelect(IndexPlay);
    if (!imageWeapon) return;
    if (auto sprite = data->GetSpriteWeaponSelect()) {
        imageWeapon->sprite = sprite;
        SetSizeImage(*imageWeapon, *sprite);
        imageWeapon->gameObject().SetActive(true);
    }
    imageWeapon->rectTransform()->SetAnchoredPosition(GetAnchorePosition(IndexPlay));
}

// The sum has no lower bound: with 20 coins held, SetSubtractCoin(30) arrives here as -30 and
// stores -10. Whether a price can be paid is for the caller to check.
void GameMenu::SetAddCoin(int number) {
    coin += number;
    engine::PlayerPrefs::SetInt(strCoin, coin);
    ShowCoin();
}

void GameMenu::SetSubtractCoin(int number) {
    SetAddCoin(-number);
}

void GameMenu::ShowCoin() {
    for (const auto* label : {&textCoin, &textCoinMenu})
        if (*label) (*label)->text = std::to_string(coin);
}

void GameMenu::SetSizeImage(engine::Image& image, const engine::Sprite& sprite) {
    GameLevel::SetSizeImage(image, sprite);
}

// Set 0 shares the default position with every index other than 1 and 2.
engine::Vector2 GameMenu::GetAnchorePosition(int IndexPlay) {
    switch (IndexPlay) {
        case 1: return {-119.8f, -413.2f};
        case 2: return {-106.3f, -430.2f};
        default: return {-87.2f, -411.9f};
    }
}

void GameMenu::PlayGame() {
    AudioManager::PlayClip("ClickButton");
    engine::World::Current().LoadScene(sceneLoading);
}

void GameMenu::OpenPolicy() {
    AudioManager::PlayClip("ClickButton");
    if (Config::LINK_POLICY.empty()) {
        engine::Log::Info("no privacy-policy address is set (link_policy)");
        return;
    }
    if (!engine::Os::OpenUrl(Config::LINK_POLICY))
        engine::Log::Warning("the privacy-policy address cannot be opened: " + Config::LINK_POLICY);
}

}  // namespace tarrow
