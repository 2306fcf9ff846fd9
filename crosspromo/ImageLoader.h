// The picture cache: pictures named by address, downloaded one at a time into the data folder's Images
// folder and handed to whoever asked by the file's path.
#pragma once

#include "core/Singleton.h"
#include "crosspromo/ImageLoaderModel.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tarrow {

class ImageLoader : public Singleton<ImageLoader> {
public:
    static inline const std::string folder = "/Images";  // inside the data folder
    // The longest picture taken; a longer download fails.
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

    bool isLoading = false;                   // a download is running
    std::deque<ImageLoaderModel> listImages;  // waiting requests, first in first out; the first is downloading

    // Answers at once when a good picture of the address is cached; otherwise queues the request.
    void AddImage(ImageLoaderModel item);
    // Starts the first queued download unless one is running.
    void LoadImage();

    // The cache's file name of an address: URL-safe Base64 of its bytes (no "/", so the name never leaves
    // the folder), or "h" and a hash for an address too long for a file name.
    static std::string FileName(std::string_view address);
    // A name FileName can give; anything else read from a store is refused.
    static bool IsCacheName(std::string_view name);
    // The Images folder inside the data folder.
    static std::filesystem::path Folder();
    // The full path of the cached picture of `address`.
    static std::filesystem::path CachePath(std::string_view address);
    // The picture in `file`, lower-left pivot and 100 pixels a unit, or null when it is missing or is not a
    // picture.
    static std::shared_ptr<engine::Sprite> ReadPicture(const std::filesystem::path& file);
    // Writes `bytes` as the cached file `name`, atomically, when they decode as a picture with pixels;
    // false (with one logged line) otherwise, leaving any earlier file as it was.
    static bool StorePicture(const std::string& name, std::string_view bytes);
    // How a picture is downloaded: bounded in size and time.
    static engine::HttpOptions PictureOptions();

protected:
    // The persistent rule: a second copy destroys itself.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DownImage(std::string image);
};

}  // namespace tarrow
