/*
 * Fills a guide panel from one record of the level's data tables. Init picks the skill or tile
 * table by style, fetches the record with a bounds check and passes its two sprites and its text
 * to Show. A press on buttonOk goes to the GuideController that exists at that moment, so the
 * panel keeps no pointer to it.
 */
#include "level_play/PanelGuide.h"

#include "core/AudioManager.h"
#include "core/LevelController.h"
#include "core/SpriteLibrary.h"
#include "level_play/GuideController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <string>

namespace tarrow {
namespace {

void ShowPicture(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image) return;
    image->sprite = sprite;
    // Setting the object active both ways lets a later call with a sprite bring back an image
    // hidden earlier.
    image->gameObject().SetActive(sprite != nullptr);
}

// Record `index` of `list`, or null when the table does not reach it.
template <class Record>
const Record* At(const std::vector<Record>& list, int index) {
    // With three records, 0 to 2 give a pointer into the list, while -1 and 3 give null. The
    // pointer holds only while the list is unchanged.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

void PanelGuide::Init(StyleGuide Style, int IndexObject) {
    styleGuide = Style;
    indexObject = IndexObject;
    if (buttonOk)
        buttonOk->onClick.AddListener([] {
            if (GuideController* guides = GuideController::Instance()) guides->OnClickButtonOK();
        });
    const LevelController* data = LevelController::Instance();
    if (Style == StyleGuide::ItemSupport) {
        const ParamItemSupport* skill = data ? At(data->dataItemSupport.listItemSupport, IndexObject) : nullptr;
        // Returning here leaves the lines below to the failures alone: no LevelController, or an
        // index its table does not reach.
        if (skill) return Show(SpriteLibrary::Find(skill->sprite), skill->description, SpriteLibrary::Find(skill->spriteGuide));
    } else {
        const ParamTile* tile = data ? At(data->dataTile.listParamTile, IndexObject) : nullptr;
        if (tile) return Show(SpriteLibrary::Find(tile->spriteTile), tile->strDescription, SpriteLibrary::Find(tile->spriteGuide));
    }
    engine::Log::Error("guide: the data tables have no " +
                       std::string(Style == StyleGuide::ItemSupport ? "skill " : "tile kind ") +
                       std::to_string(IndexObject) + " to present");
    Show(nullptr, {}, nullptr);
}

void PanelGuide::Show(const std::shared_ptr<engine::Sprite>& object, const std::string& description,
                      const std::shared_ptr<engine::Sprite>& guide) {
    ShowPicture(imageObject, object);
    if (textDescription) textDescription->text = description;
    ShowPicture(imageGuide, guide);
}

void PanelGuide::OnClickButton() {
    AudioManager::PlayClip("ClickButton");
}

}  // namespace tarrow
