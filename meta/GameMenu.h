// The menu's manager: the coins, the chosen gun/ball set shown on the menu, the shop panel and the way on.
#pragma once

#include "core/Singleton.h"
#include "core/StoredKeys.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace tarrow {

class GameMenu : public Singleton<GameMenu> {
public:
    static inline const std::string& strCoin = StoredKeys::Coin;
    // The scene the play button opens.
    static inline const std::string sceneLoading = "SceneLoading";

    engine::Ref<engine::GameObject> imageCoin;  // the coin counter shown with the shop
    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Text> textCoinMenu;  // the menu's own counter, shown with the shop closed too
    int coin = 0;  // the stored "Coin", held while the menu is up
    engine::Ref<engine::GameObject> panelShopPlay;
    // One picture per set on the menu; only the chosen set's is shown.
    std::vector<engine::Ref<engine::GameObject>> arrBttnPlayShowShop;
    engine::Ref<engine::Image> imageWeapon;  // the chosen ball of the chosen set

    // Opens the shop on the chosen set, or on set `IndexPlay`.
    void ShowShopPlay();
    void ShowShopPlay(int IndexPlay);
    void CancelShopPlay();
    // The shop's confirm button: set `IndexPlay` is the one played from now on.
    void ClickButtonSelectPlay(int IndexPlay);
    // Shows set `IndexPlay` and its stored chosen ball on the menu; that ball is the one the next level uses.
    void SetImagePlay(int IndexPlay);
    // Every change of the balance is stored under "Coin" at once.
    void SetAddCoin(int number);
    void SetSubtractCoin(int number);
    // Sizes the image's rectangle to the sprite's bounds × 100.
    static void SetSizeImage(engine::Image& image, const engine::Sprite& sprite);
    // Where the chosen ball sits in the picture of set `IndexPlay`.
    static engine::Vector2 GetAnchorePosition(int IndexPlay);
    // The play button: the loading scene, loaded at once.
    void PlayGame();
    // The privacy-policy link, opened in the browser; logged when no address is set.
    void OpenPolicy();

protected:
    void Start() override;

private:
    void ShowCoin();
};

}  // namespace tarrow
