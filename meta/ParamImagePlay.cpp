/*
 * Fills the pop-up from values handed in, reading no stored state of its own. Parts that are not
 * assigned are passed over.
 */
#include "meta/ParamImagePlay.h"

#include "meta/GameMenu.h"

namespace tarrow {

void ParamImagePlay::Init(const std::string& Name, std::shared_ptr<engine::Sprite> SpriteWeapon, int Damage,
                          int Percent, const std::vector<std::shared_ptr<engine::Sprite>>& ArrImageSupport,
                          const std::vector<std::string>& ArrDesCriptionSupport) {
    if (textName) textName->text = Name;
    if (imageWeaponSelect) {
        imageWeaponSelect->sprite = SpriteWeapon;
        if (SpriteWeapon) GameMenu::SetSizeImage(*imageWeaponSelect, *SpriteWeapon);
    }
    if (textDamage) textDamage->text = std::to_string(Damage);
    if (textPercent) textPercent->text = std::to_string(Percent);
    // The loop runs over the slots, not the skills: with three slots and two skills, i = 2 gives
    // used = false, so that picture is hidden and its description emptied.
    for (std::size_t i = 0; i < arrImageSupport.size(); ++i) {
        const bool used = i < ArrImageSupport.size();
        // A slot without a picture is skipped whole, its description left untouched.
        if (!arrImageSupport[i]) continue;
        arrImageSupport[i]->gameObject().SetActive(used);
        if (used) arrImageSupport[i]->sprite = ArrImageSupport[i];
        if (i < arrTextDescriptionSupport.size() && arrTextDescriptionSupport[i])
            arrTextDescriptionSupport[i]->text = used && i < ArrDesCriptionSupport.size() ? ArrDesCriptionSupport[i] : "";
    }
}

}  // namespace tarrow
