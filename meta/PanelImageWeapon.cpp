/*
 * Draws one ball of the shop in one of three states: for sale, owned or empty. Awake finds the
 * parts not already assigned, then InitShow or InitHide sets the state, and BuyWeapon moves a
 * panel from for sale to owned. Only the display changes here; the store is read but never
 * written.
 */
#include "meta/PanelImageWeapon.h"

#include "core/StoredKeys.h"
#include "meta/GameMenu.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PlayerPrefs.h"

#include <string>

namespace tarrow {
namespace {

// Null when there are too few children, so a panel lacking a part leaves that reference empty and
// the later checks pass over it.
engine::GameObject* Child(engine::GameObject& object, int i) {
    return object.transform().childCount() > i ? &object.transform().GetChild(i)->gameObject() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void PanelImageWeapon::Awake() {
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (engine::GameObject* ball = Child(gameObject(), 0); ball && !imageWeapon)
        imageWeapon = ball->GetComponent<engine::Image>();
    // The buttons are found before the price text and the mark, which are looked up inside them.
    if (!buttonBuy) buttonBuy = Child(gameObject(), 1);
    if (buttonBuy && !textNumberCoin) textNumberCoin = buttonBuy->GetComponentInChildren<engine::Text>(true);
    if (!buttonSelect) buttonSelect = Child(gameObject(), 2);
    if (buttonSelect && !imageSelect) imageSelect = buttonSelect->GetComponent<engine::Image>();
}

void PanelImageWeapon::InitShow(std::shared_ptr<engine::Sprite> spriteSelect, int IndexPlay,
                                const Weapon_Play& Weapon_Data, std::shared_ptr<engine::Sprite> spriteImageSelect) {
    if (imageWeapon) {
        imageWeapon->gameObject().SetActive(true);
        // A ball without a picture clears the old one but leaves the rectangle at its former size.
        imageWeapon->sprite = Weapon_Data.spriteWeapon;
        if (Weapon_Data.spriteWeapon) GameMenu::SetSizeImage(*imageWeapon, *Weapon_Data.spriteWeapon);
    }
    if (image) image->sprite = std::move(spriteSelect);
    ShowNumbers(true);
    if (textDamage) textDamage->text = std::to_string(Weapon_Data.damageWeapon);
    if (textPercent) textPercent->text = std::to_string(Weapon_Data.percentWeapon) + "%";
    // Ball 0 is never for sale. For ball 2 with no stored key, GetInt gives 0 and the price is
    // shown; once a 1 is stored there, the select button takes its place.
    const bool forSale =
        index != 0 && engine::PlayerPrefs::GetInt(StoredKeys::WeaponBlock(IndexPlay, index), 0) == 0;
    Show(buttonBuy, forSale);
    Show(buttonSelect, !forSale);
    if (forSale) {
        // Set only for a ball on sale; for an owned one `coin` keeps its earlier value.
        coin = Weapon_Data.coinWeapon;
        if (textNumberCoin) textNumberCoin->text = std::to_string(coin);
    } else {
        SetMark(std::move(spriteImageSelect));
    }
}

void PanelImageWeapon::InitHide(std::shared_ptr<engine::Sprite> sprite) {
    Show(buttonBuy, false);
    if (imageWeapon) imageWeapon->gameObject().SetActive(false);
    Show(buttonSelect, false);
    if (image) image->sprite = std::move(sprite);
    ShowNumbers(false);
}

// Taking the coins and storing the purchase are left to the caller.
void PanelImageWeapon::BuyWeapon(std::shared_ptr<engine::Sprite> spriteSelectShow) {
    Show(buttonBuy, false);
    Show(buttonSelect, true);
    SetMark(std::move(spriteSelectShow));
}

void PanelImageWeapon::ShowImageSelect(std::shared_ptr<engine::Sprite> spriteShow) {
    SetMark(std::move(spriteShow));
}

void PanelImageWeapon::HideImageSelect(std::shared_ptr<engine::Sprite> spriteSelectHide) {
    SetMark(std::move(spriteSelectHide));
}

void PanelImageWeapon::ShowNumbers(bool shown) {
    for (const auto* text : {&textDamage, &textPercent})
        if (*text) (*text)->gameObject().SetActive(shown);
}

// Whether the mark reads as chosen depends solely on the sprite passed in: ShowImageSelect and
// HideImageSelect do the same work.
void PanelImageWeapon::SetMark(std::shared_ptr<engine::Sprite> sprite) {
    if (imageSelect) imageSelect->sprite = std::move(sprite);
}

}  // namespace tarrow
