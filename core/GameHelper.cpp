/*
 * Forwards the game's device requests either to the engine's own services (addresses, language,
 * clock) or to the one static bridge that SetBridge installs. Each plug-in call fetches that
 * bridge through Bridge(), which gives null when none is set, so callers test the pointer before
 * using it. Sharing a picture has a local step first: the frame is saved as a JPEG, and the bridge
 * gets its path, not its pixels.
 */
#include "core/GameHelper.h"

#include "platform/clock/Clock.h"
#include "platform/files/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/render/Display.h"

#include <SDL_image.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace tarrow {
namespace {

constexpr int kJpegQuality = 90;

// Writes the frame on screen to `file` as a JPEG; false with a logged line when it cannot.
bool CaptureJpeg(engine::Display& display, const std::filesystem::path& file) {
    // The screenshot goes through a temporary PNG beside the target: for "screenshot.jpg" that is
    // "screenshot.png", which is overwritten if it exists.
    std::filesystem::path png = file;
    png.replace_extension(".png");
    if (!display.SaveScreenshot(png)) return false;
    // The surface is owned here, so both returns below free it; a failed load leaves it null.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> frame(IMG_Load(png.c_str()),
                                                                         SDL_FreeSurface);
    // The PNG is already decoded into memory, so it can go whether or not the JPEG succeeds. A
    // failed removal must not stop the share, hence the ignored error code.
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    // The null test has to come first, as the save reads the surface; IMG_SaveJPG returns 0 on
    // success.
    if (!frame || IMG_SaveJPG(frame.get(), file.c_str(), kJpegQuality) != 0) {
        engine::Log::Warning("cannot write the picture to share, " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// The store app's own links have a web page of the same content, which any desktop can open.
std::string WebFormOf(const std::string& url) {
    const std::pair<std::string_view, std::string_view> stores[] = {
        {"market://details?", "https://play.google.com/store/apps/details?"},
        {"market://search?", "https://play.google.com/store/search?"},
    };
    for (const auto& [market, web] : stores)
        if (url.starts_with(market)) return std::string(web) + url.substr(market.size());
    return url;
}

}  // namespace

std::unique_ptr<engine::NativeBridge> GameHelper::SetBridge(
    std::unique_ptr<engine::NativeBridge> replacement) {
    // The caller now owns the old bridge, and dropping the result destroys it. Passing null leaves
    // the game without a bridge.
    return std::exchange(bridge, std::move(replacement));
}

void GameHelper::OpenUrl(const std::string& url) {
    engine::Os::OpenUrl(WebFormOf(url));
}

void GameHelper::RateApp(const std::string& url) {
    OpenUrl(url);
}

int64_t GameHelper::systemCurrentSecond() {
    return engine::Clock::SecondsSince1970();
}

std::string GameHelper::GetLanguage() {
    return engine::Os::SystemLanguage() == "vi" ? "VI" : "EN";
}

void GameHelper::Vibration(int type) {
    if (engine::NativeBridge* plugin = Bridge("Vibration")) plugin->Vibration(type);
}

void GameHelper::ShareApp(const std::string& url) {
    if (engine::NativeBridge* plugin = Bridge("ShareText")) plugin->ShareText(url);
}

void GameHelper::ShareFBImage(const std::string& url, const std::string& title) {
    engine::Display* display = engine::Display::Current();
    if (!display) {
        engine::Log::Warning("no display to capture: the picture is not shared");
        return;
    }
    const std::filesystem::path picture = engine::DataFolder::Path() / "screenshot.jpg";
    // The picture is written before the bridge is looked up, so without a bridge the file is still
    // left in the data folder.
    if (!CaptureJpeg(*display, picture)) return;
    if (engine::NativeBridge* plugin = Bridge("ShareFBImage"))
        plugin->ShareFBImage(picture.string(), url, title);
}

void GameHelper::authenLeaderboard(const std::string& idLeaderboard) {
    if (engine::NativeBridge* plugin = Bridge("authenLeaderboard")) plugin->authenLeaderboard(idLeaderboard);
}

void GameHelper::GetLeardBoard() {
    if (engine::NativeBridge* plugin = Bridge("ShowLeaderboard")) plugin->ShowLeaderboard();
}

void GameHelper::SumitScore(int score, const std::string& idLeaderboard) {
    if (engine::NativeBridge* plugin = Bridge("SubmitScore")) plugin->SubmitScore(score, idLeaderboard);
}

int GameHelper::GetWidthBanner() {
    engine::NativeBridge* plugin = Bridge("GetWithBanner");
    return plugin ? plugin->GetWithBanner() : 0;
}

int GameHelper::GetHeightBanner() {
    engine::NativeBridge* plugin = Bridge("GetHeighBanner");
    return plugin ? plugin->GetHeighBanner() : 0;
}

std::string GameHelper::GetDeviceTestAdmob() {
    engine::NativeBridge* plugin = Bridge("GetDeviceTestAdmob");
    return plugin ? plugin->GetDeviceTestAdmob() : std::string();
}

std::string GameHelper::GetDeviceTestFb() {
    engine::NativeBridge* plugin = Bridge("GetDeviceTestFb");
    return plugin ? plugin->GetDeviceTestFb() : std::string();
}

engine::NativeBridge* GameHelper::Bridge(const char* call) {
    if (!bridge) engine::Log::Info(std::string("no plug-in bridge: ") + call + " skipped");
    // The pointer is borrowed: it must not be kept across a SetBridge call.
    return bridge.get();
}

}  // namespace tarrow
