// The calls the game makes into its Android plug-in class, com.helper.GameHelper, named as the plug-in names
// them.
#pragma once

#include <string>

namespace engine {

class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    // Buzzes the device; `type` picks the pattern (the game sends 1).
    virtual void Vibration(int type) = 0;
    // Offers `text` to the device's share targets.
    virtual void ShareText(const std::string& text) = 0;
    // Shares the picture at `path` with a link and a title.
    virtual void ShareFBImage(const std::string& path, const std::string& url, const std::string& title) = 0;
    // Signs the player in to the leaderboard service for the leaderboard `id`.
    virtual void authenLeaderboard(const std::string& id) = 0;
    // Shows the leaderboard screen.
    virtual void ShowLeaderboard() = 0;
    // Reports `score` to the leaderboard `id`; the service keeps the best.
    virtual void SubmitScore(int score, const std::string& id) = 0;
    // The banner's width and height in pixels, 0 when there is none.
    virtual int GetWithBanner() = 0;
    virtual int GetHeighBanner() = 0;
    // This device's test id for the AdMob and Audience Network SDKs, empty when it has none.
    virtual std::string GetDeviceTestAdmob() = 0;
    virtual std::string GetDeviceTestFb() = 0;
};

}  // namespace engine
