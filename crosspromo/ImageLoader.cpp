/*
 * Serves pictures from files named after their address. AddImage answers from the file when it
 * decodes, else queues the request; LoadImage starts DownImage for the front of the queue, and
 * DownImage stores the result, calls back and starts the next. They share isLoading and
 * listImages: the front entry stays queued while its download runs. A failed download drops its
 * request without a callback.
 */
#include "crosspromo/ImageLoader.h"

#include "platform/files/DataFolder.h"
#include "platform/log/Log.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

namespace tarrow {
namespace {

// Base64 names longer than this give way to a hash: file systems stop at 255 bytes.
constexpr std::size_t kMaxBase64Name = 200;

std::string UrlSafeBase64(std::string_view bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        // Three bytes become four characters of six bits each, and a short last group is padded
        // with "=": "Man" packs to 0x4D616E and gives "TWFu", "M" alone gives "TQ==". The casts
        // keep bytes above 127 from spreading sign bits over the group.
        uint32_t group = static_cast<uint8_t>(bytes[at]) << 16;
        if (at + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[at + 1]) << 8;
        if (at + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[at + 2]);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += at + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += at + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

// FNV-1a: stable across builds and machines, which std::hash is not promised to be.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
    return hash;
}

}  // namespace

std::string ImageLoader::FileName(std::string_view address) {
    std::string name = UrlSafeBase64(address);
    // 150 bytes give exactly 200 characters and keep their Base64 name; 151 give 204 and are
    // hashed.
    if (name.size() <= kMaxBase64Name) return name;
    // 17 characters: no Base64 name has that length (they come in fours), so the two kinds never meet.
    char hashed[18];
    // Zero padding keeps the length at 17 even for a small hash; the last byte of the buffer holds
    // the terminator.
    std::snprintf(hashed, sizeof hashed, "h%016llx", static_cast<unsigned long long>(Fnv1a(address)));
    return hashed;
}

bool ImageLoader::IsCacheName(std::string_view name) {
    // An empty address gives an empty name, refused here because joined to the folder it would
    // name the folder itself.
    if (name.empty() || name.size() > kMaxBase64Name) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '=')) return false;
    return true;
}

std::filesystem::path ImageLoader::Folder() {
    // The leading "/" is cut because joining an absolute path would replace the data folder
    // instead of extending it.
    return engine::DataFolder::Path() / folder.substr(1);
}

std::filesystem::path ImageLoader::CachePath(std::string_view address) {
    return Folder() / FileName(address);
}

std::shared_ptr<engine::Sprite> ImageLoader::ReadPicture(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form turns a failed lookup into false instead of an exception.
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    std::shared_ptr<engine::Sprite> picture = engine::Sprite::Load(file, 100, {0, 0});
    if (picture && (picture->width() == 0 || picture->height() == 0)) return nullptr;
    return picture;
}

bool ImageLoader::StorePicture(const std::string& name, std::string_view bytes) {
    const std::shared_ptr<engine::Sprite> picture = engine::Sprite::Decode(name, bytes);
    if (!picture || picture->width() == 0 || picture->height() == 0) {
        engine::Log::Warning("picture cache: the download for " + name + " is not a picture; nothing is kept");
        return false;
    }
    return engine::DataFolder::WriteFile(folder.substr(1) + "/" + name, bytes);
}

engine::HttpOptions ImageLoader::PictureOptions() {
    engine::HttpOptions options;
    options.maxBodyBytes = kMaxPictureBytes;
    options.totalTimeoutMs = 20'000;
    return options;
}

void ImageLoader::Awake() {
    RegisterPersistent();
}

void ImageLoader::OnDestroy() {
    listImages.clear();
}

void ImageLoader::AddImage(ImageLoaderModel item) {
    const std::filesystem::path file = CachePath(item.image);
    // A cached file that is not a good picture counts as missing, so this request replaces it.
    if (ReadPicture(file)) {
        item.CallCallback(file.string());
        return;
    }
    listImages.push_back(std::move(item));
    LoadImage();
}

void ImageLoader::LoadImage() {
    if (!isLoading && !listImages.empty()) StartCoroutine(DownImage(listImages.front().image));
}

// The address is taken by value: the coroutine runs on after the call, and the queue entry it came
// from can be cleared during the download.
engine::Routine ImageLoader::DownImage(std::string image) {
    isLoading = true;
    engine::HttpRequest request(image, PictureOptions());
    const engine::HttpResponse& response = co_await request;
    isLoading = false;
    if (listImages.empty()) co_return;  // cleared meanwhile
    // The entry leaves the queue before its callback runs, since a callback may call AddImage and
    // change the queue.
    const ImageLoaderModel item = std::move(listImages.front());
    listImages.pop_front();
    if (response.ok() && StorePicture(FileName(image), response.body)) item.CallCallback(CachePath(image).string());
    LoadImage();
}

}  // namespace tarrow
