// The game's door to the device: the Android plug-in's calls, web addresses, the system language and the
// clock.
#pragma once

#include "platform/bridge/NativeBridge.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarrow {

class GameHelper {
public:
    // Where the plug-in calls go from now on; returns the previous bridge. Without a bridge the calls are
    // skipped and the queries give 0 or an empty text.
    static std::unique_ptr<engine::NativeBridge> SetBridge(std::unique_ptr<engine::NativeBridge> bridge);

    // Opens an http or https address in the browser or store app; a store link (market://details?...) opens
    // its web page; any other address is refused and logged.
    static void OpenUrl(const std::string& url);
    // The same, for the store page of the game (Config::LINK_APP).
    static void RateApp(const std::string& url);
    // Whole seconds from 1970-01-01 00:00 to now, both read as local time; the fraction is cut off.
    static int64_t systemCurrentSecond();
    // "VI" when the system language is Vietnamese, otherwise "EN" (also when there is none).
    static std::string GetLanguage();

    // Buzzes the device (the plug-in's "Vibration").
    static void Vibration(int type);
    // Offers the text, usually the store link, to the share targets (the plug-in's "ShareText").
    static void ShareApp(const std::string& url);
    // Writes the frame on screen to the data folder's "screenshot.jpg" and shares it with the link and
    // title; without a display or a picture nothing is shared, with a logged line.
    static void ShareFBImage(const std::string& url, const std::string& title);
    // Signs the player in to the leaderboard service.
    static void authenLeaderboard(const std::string& idLeaderboard);
    // Shows the leaderboard screen (the plug-in's "ShowLeaderboard").
    static void GetLeardBoard();
    // Reports a score to a leaderboard (the plug-in's "SubmitScore").
    static void SumitScore(int score, const std::string& idLeaderboard);
    // The banner's size in pixels, 0 when there is none (the plug-in's "GetWithBanner", "GetHeighBanner").
    static int GetWidthBanner();
    static int GetHeightBanner();
    // This device's ad SDK test ids, empty when it has none.
    static std::string GetDeviceTestAdmob();
    static std::string GetDeviceTestFb();

private:
    // The current bridge, or null with a logged line naming the skipped call.
    static engine::NativeBridge* Bridge(const char* call);

    static inline std::unique_ptr<engine::NativeBridge> bridge;
};

}  // namespace tarrow
