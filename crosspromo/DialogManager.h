// The menu's dialogs from the game service: an update announced at once, and a promotion picture
// announced by one start and shown, from the cache, on the next.
#pragma once

#include "core/Singleton.h"
#include "core/StoredKeys.h"
#include "platform/math/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace tarrow {

class DialogManager : public Singleton<DialogManager> {
public:
    engine::Ref<engine::GameObject> dialogAds;  // the promotion picture dialog
    engine::Ref<engine::GameObject> dialogPBM;  // the update dialog
    engine::Ref<engine::Text> textDialogPBM;    // the update dialog's message
    engine::Ref<engine::Image> imageDialogAds;  // the promotion's picture
    std::string linkUpgradePBM;                 // the update link
    static inline const std::string folder = "/Images";  // the picture cache's folder in the data folder
    static inline const std::string& FILENAME_IMG_ADS = StoredKeys::FilenameImgAds;  // the cached picture's name
    static inline const std::string& LINK_ADS = StoredKeys::LinkAds;                 // the promotion's link
    // The largest size of the promotion picture.
    float widthCanvas = 400, heightCanvas = 400;

    // Asks the game service for an update and a promotion.
    engine::Routine requestCheckShow();
    // Downloads the promotion's picture into the cache, kept only when it is a picture.
    engine::Routine LoadImage(std::string image, std::string linkUrl);
    // Shows the promotion stored by an earlier start, when its picture is cached.
    void ReadImage();
    // The update dialog's buttons: open the update link and close, or only close.
    void UpdatePBM();
    void CancelPBM();
    // The promotion dialog's buttons: close, or open the stored link and close.
    void CancelAds();
    void OpenUrlAds();

    // The picture's size fitted into the area keeping its proportions; nothing when either size is not
    // positive.
    static std::optional<engine::Vector2> FitSize(float pictureWidth, float pictureHeight, float width,
                                                  float height);

protected:
    void Start() override;
};

}  // namespace tarrow
