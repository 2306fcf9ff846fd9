// The game's settings: fixed values, and the ids and addresses that the settings file or the command line
// set.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarrow {

// What reading a settings file came to.
enum class SettingsLoad {
    Applied,  // the file was read; values that were wrong were logged and skipped
    Missing,  // there is no such file: nothing changed
    Broken,   // the file could not be read or is not a JSON object: logged, nothing changed
};

class Config {
public:
    static inline const std::string STRBANNER = "TOP";
    // Ad test mode: test-device requests and the networks' error lines in the log ("mode_test").
    static inline bool MODE_TEST = false;

    // Ids and addresses are settings, empty until set, so a fresh install asks no network for anything.
    static inline std::string ADMOB_ID_APP, ADMOB_BANNER, ADMOB_FULL, ADMOB_REWARD;
    static inline std::string FB_ID_APP, FB_BANNER, FB_FULL;
    static inline std::string VIDEONET_ID_APP;
    static inline std::string VUNGLE_ID_APP, VUNGLE_DEFAULT, VUNGLE_FULL, VUNGLE_REWARD;
    static inline std::string FIREBASE_URL;
    static inline std::string LINK_POLICY;
    static inline std::string GAME_SERVICE_URL, APPS_SERVICE_URL;

    static inline const std::string LINK_APP =
        "https://play.google.com/store/apps/details?id=com.game.tarrow.blockshot";
    static inline const std::string NAME_APP = "Tarrow";
    // The version check of the web services applies from DAY_RW_END (local seconds since 1970) for DEL_DAY.
    static constexpr int64_t DAY_RW_END = 1548949262;
    static constexpr int64_t DEL_DAY = 604800;
    static inline const std::string GAMEID = "291";
    static constexpr int VERSION = 101;
    static inline const std::string PLATFORM = "ANDROID";
    static inline const std::string LEADER_ID_LEVEL = "com.game.tarrow.blockshot.highscore.level";
    static inline const std::string LEADER_ID_STAR = "com.game.tarrow.blockshot.highscore.star";

    // Desktop settings: the TTF for every text (empty: the system's DejaVu Sans) and the banner size the
    // desktop plug-in reports (0: no banner).
    static inline std::string FONT_FILE;
    static inline int BANNER_WIDTH = 0;
    static inline int BANNER_HEIGHT = 0;
    // Which of SDL's renderers draws the window ("renderer"): "auto" the graphics card's, or SDL's own
    // when there is none; "accelerated" the card's or no window; "software" SDL's own, which starts fastest
    // where the card's is only a software GL (a display without a GPU, as under Xvfb).
    static inline std::string RENDERER = "auto";

    // The desktop's simulated ad networks, by network number: the percent of loads that get an ad
    // ("ads_fill_N") and how long a load or the initialisation takes to answer ("ads_latency_N", ms).
    static inline std::array<int, 4> ADS_FILL{100, 100, 100, 100};
    static inline std::array<int, 4> ADS_LATENCY{1000, 1000, 1000, 1000};

    // The settings file kept in the data folder.
    static std::filesystem::path SettingsFile(const std::filesystem::path& dataFolder);
    // Sets the settings the JSON object in `file` names, e.g. {"firebase_url": "http://localhost:9000"};
    // each problem is one logged line naming the file, and the rest still applies. Never writes the file.
    static SettingsLoad LoadSettings(const std::filesystem::path& file);
    // Sets one setting by its settings-file name from text (a whole number for the numbers, true or false
    // for a switch); returns one line saying what is wrong, empty when it was set.
    static std::string ApplyOverride(std::string_view name, std::string_view value);
    // Every setting back to its value on a fresh install.
    static void ResetSettings();
};

}  // namespace tarrow
