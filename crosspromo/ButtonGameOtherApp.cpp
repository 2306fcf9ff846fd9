/*
 * Asks the shared image loader for the button's picture once, in Start, and shows it when the
 * loader calls back with a file. A press opens the link whether or not a picture arrived.
 */
#include "crosspromo/ButtonGameOtherApp.h"

#include "core/AudioManager.h"
#include "core/GameHelper.h"
#include "crosspromo/ImageLoader.h"
#include "platform/ui/Image.h"

namespace tarrow {

void ButtonGameOtherApp::SetParam(const std::string& Link, const std::string& Image) {
    link = Link;
    image = Image;
}

void ButtonGameOtherApp::Start() {
    if (ImageLoader* loader = ImageLoader::Instance())
        loader->AddImage(ImageLoaderModel(image, [this](const std::string& file) { ReadImage(file); }, &gameObject()));
}

void ButtonGameOtherApp::ReadImage(const std::string& fullName) {
    auto* picture = GetComponent<engine::Image>();
    std::shared_ptr<engine::Sprite> sprite = ImageLoader::ReadPicture(fullName);
    // On failure the placeholder keeps its sprite and tint, and loaded keeps its value.
    if (!picture || !sprite) return;
    picture->sprite = std::move(sprite);
    picture->color = engine::Color::White();  // the template's placeholder is tinted; the picture is not
    loaded = true;
}

void ButtonGameOtherApp::Onclick() {
    AudioManager::PlayClip("ClickButton");
    GameHelper::OpenUrl(link);
}

}  // namespace tarrow
