/*
 * Runs two dialogs at scene start: an upgrade message taken straight from the service's reply, and
 * a promotion shown from a cached picture. The reply only stores the promotion's link and file
 * name and fetches a picture that cannot be read. ReadImage is what shows it, working from those
 * stored values, so the two halves meet in PlayerPrefs and the cache folder rather than in memory.
 */
#include "crosspromo/DialogManager.h"

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/GameHelper.h"
#include "core/LevelController.h"
#include "crosspromo/ImageLoader.h"
#include "crosspromo/OtherApp.h"
#include "crosspromo/ServiceReply.h"
#include "platform/log/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

#include <filesystem>

namespace tarrow {
namespace {

void Hide(const engine::Ref<engine::GameObject>& dialog) {
    if (dialog && dialog->activeSelf()) dialog->SetActive(false);
}

}  // namespace

void DialogManager::Start() {
    const LevelController* controller = LevelController::Instance();
    // ReadImage sets this flag once it has shown a promotion; from then on a new Start neither
    // asks the service nor shows the dialog.
    if (controller && controller->isCheckDialog) return;
    if (OtherApp::HeldBackByVersion()) return;
    StartCoroutine(requestCheckShow());
    // This does not wait for the request, and neither coroutine calls ReadImage, so a picture
    // fetched now appears only when ReadImage next runs.
    ReadImage();
}

engine::Routine DialogManager::requestCheckShow() {
    if (Config::GAME_SERVICE_URL.empty()) {
        engine::Log::Info("no game service address is set (game_service_url): no update or promotion");
        co_return;
    }
    const std::string address = ServiceReply::GameServiceAddress("/paymentgame/naptien/getverupdate");
    engine::HttpRequest request(address, ServiceReply::Options());
    const engine::HttpResponse& response = co_await request;
    if (!response.ok()) co_return;
    const std::optional<nlohmann::json> answer = ServiceReply::Object(response.body, address);
    if (!answer) co_return;
    const std::string link = ServiceReply::Text(*answer, "link");
    const std::string text = ServiceReply::Text(*answer, "text", ServiceReply::kMaxMessageBytes);
    const std::string linkpr = ServiceReply::Text(*answer, "linkpr");
    const std::string imgpr = ServiceReply::Text(*answer, "imgpr");
    // Both parts are needed: a text without a link, or a link without a text, opens no upgrade
    // dialog.
    if (!link.empty() && !text.empty()) {
        if (dialogPBM) dialogPBM->SetActive(true);
        if (textDialogPBM) textDialogPBM->text = text;
        linkUpgradePBM = link;
    }
    // Clearing the name first means a valid answer without a promotion ends the stored one. A
    // failed request or unreadable answer has already returned above, so it leaves the earlier
    // promotion in place.
    engine::PlayerPrefs::SetString(FILENAME_IMG_ADS, "");
    if (linkpr.empty() || imgpr.empty()) co_return;
    const std::string name = ImageLoader::FileName(imgpr);
    engine::PlayerPrefs::SetString(LINK_ADS, linkpr);
    engine::PlayerPrefs::SetString(FILENAME_IMG_ADS, name);
    // A file that is there but is not a picture is fetched again.
    if (!ImageLoader::ReadPicture(ImageLoader::Folder() / name)) StartCoroutine(LoadImage(imgpr, linkpr));
}

// The address is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
engine::Routine DialogManager::LoadImage(std::string image, std::string) {
    engine::HttpRequest request(image, ImageLoader::PictureOptions());
    const engine::HttpResponse& response = co_await request;
    if (response.ok()) ImageLoader::StorePicture(ImageLoader::FileName(image), response.body);
}

void DialogManager::ReadImage() {
    const std::string name = engine::PlayerPrefs::GetString(FILENAME_IMG_ADS);
    if (name.empty()) return;
    // The stored name is checked before it is joined to the cache folder's path.
    if (!ImageLoader::IsCacheName(name)) {
        engine::Log::Warning("promo dialog: refusing the stored picture name \"" + name + "\": not a cache file name");
        return;
    }
    const std::shared_ptr<engine::Sprite> picture = ImageLoader::ReadPicture(ImageLoader::Folder() / name);
    if (!picture || !imageDialogAds) return;
    const std::optional<engine::Vector2> size =
        FitSize(static_cast<float>(picture->width()), static_cast<float>(picture->height()), widthCanvas, heightCanvas);
    if (!size) {
        engine::Log::Warning("promo dialog: the picture's area is empty; nothing is shown");
        return;
    }
    imageDialogAds->sprite = picture;
    if (engine::RectTransform* rect = engine::RectTransform::Of(imageDialogAds->gameObject())) rect->SetSizeDelta(*size);
    if (dialogAds) dialogAds->SetActive(true);
    // Reached only after a picture has been set, so a missing or unreadable one leaves the flag
    // alone and a later Start tries again.
    if (LevelController* controller = LevelController::Instance()) controller->isCheckDialog = true;
}

std::optional<engine::Vector2> DialogManager::FitSize(float pictureWidth, float pictureHeight, float width,
                                                      float height) {
    // Written as a negated test so that NaN sizes are refused along with zero and negative ones.
    if (!(pictureWidth > 0 && pictureHeight > 0 && width > 0 && height > 0)) return std::nullopt;
    // Fits the picture inside the area with its proportions kept. In a 600 by 600 area, a 200 by
    // 400 picture gives 200 < 400, so height limits it and the result is 300 by 600; a 400 by 200
    // one is limited by width and becomes 600 by 300.
    if (height * pictureWidth / width < pictureHeight) return engine::Vector2{height * pictureWidth / pictureHeight, height};
    return engine::Vector2{width, width * pictureHeight / pictureWidth};
}

void DialogManager::UpdatePBM() {
    AudioManager::PlayClip("ClickButton");
    GameHelper::OpenUrl(linkUpgradePBM);
    Hide(dialogPBM);
}

void DialogManager::CancelPBM() {
    AudioManager::PlayClip("ClickButton");
    Hide(dialogPBM);
}

void DialogManager::CancelAds() {
    AudioManager::PlayClip("ClickButton");
    Hide(dialogAds);
}

void DialogManager::OpenUrlAds() {
    AudioManager::PlayClip("ClickButton");
    // With no link stored, the press only clicks and the dialog stays open.
    if (!engine::PlayerPrefs::HasKey(LINK_ADS)) return;
    GameHelper::OpenUrl(engine::PlayerPrefs::GetString(LINK_ADS));
    Hide(dialogAds);
}

}  // namespace tarrow
