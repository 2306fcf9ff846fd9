// The settings file and command-line overrides set the ids and addresses; a bad value never stops the rest.
#include "core/Config.h"
#include "core/TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tarrow::Config;
using tarrow::SettingsLoad;

namespace {

// Settings reach Config in two ways here: a whole JSON file through LoadSettings, and one name and
// value through ApplyOverride. The file cases write settings.json into a temp folder, load it, and
// check the returned state, the Config fields and the captured log lines. An override reports its
// fault in the string it returns. Config's fields are static and shared by all the cases, so the
// fixture resets them before and after each one, and the override case resets them itself near its
// end.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { Config::ResetSettings(); }
    void TearDown() override { Config::ResetSettings(); }

    // True when every logged line names the settings file.
    bool EachLineNamesTheFile() const {
        // With nothing logged this is true as well, so the cases that expect complaints also check
        // the number of lines.
        for (const std::string& line : log.lines) {
            if (line.find(file.string()) == std::string::npos) return false;
        }
        return true;
    }

    TempFolder temp;
    // Built from temp.path, so temp has to stay declared above it: members are initialised in
    // declaration order.
    std::filesystem::path file = Config::SettingsFile(temp.path);
    LogCapture log;
};

TEST_F(SettingsFileTest, GoodValuesAreApplied) {
    temp.Write("settings.json", R"({
        "firebase_url": "http://localhost:9000",
        "admob_banner": "ca-app-pub-1/2",
        "vungle_reward": "REWARD-1",
        "game_service_url": "http://localhost:8080",
        "apps_service_url": "http://localhost:8081",
        "link_policy": "https://example.com/policy",
        "font_file": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "banner_width": 320,
        "mode_test": true,
        "ads_fill_0": 40,
        "renderer": "software"
    })");

    EXPECT_EQ(Config::LoadSettings(file), SettingsLoad::Applied);
    EXPECT_EQ(Config::FIREBASE_URL, "http://localhost:9000");
    EXPECT_EQ(Config::ADMOB_BANNER, "ca-app-pub-1/2");
    EXPECT_EQ(Config::VUNGLE_REWARD, "REWARD-1");
    EXPECT_EQ(Config::GAME_SERVICE_URL, "http://localhost:8080");
    EXPECT_EQ(Config::APPS_SERVICE_URL, "http://localhost:8081");
    EXPECT_EQ(Config::LINK_POLICY, "https://example.com/policy");
    EXPECT_EQ(Config::FONT_FILE, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(Config::BANNER_WIDTH, 320);
    EXPECT_TRUE(Config::MODE_TEST);
    // The number at the end of the key picks the array element: ads_fill_0 sets ADS_FILL[0].
    EXPECT_EQ(Config::ADS_FILL[0], 40);
    EXPECT_EQ(Config::RENDERER, "software");
    EXPECT_EQ(Config::ADMOB_ID_APP, "");  // not in the file: stays empty
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsFileTest, ABrokenFileIsLoggedAndIgnoredAndLeftAsItWas) {
    // In order: an object cut short, an array where an object is needed, an empty file, text that
    // is not JSON, and a number too large to hold.
    const std::string contents[] = {
        R"({"firebase_url": "http://localhost:9000",)",
        R"(["firebase_url", "http://localhost:9000"])",
        "",
        "firebase_url = http://localhost:9000",
        R"({"banner_width": 1e400})",  // past a double
    };
    for (const std::string& content : contents) {
        // A marker set before each load. The first text holds a readable firebase_url before it
        // breaks off, so applying values while still reading would overwrite the marker.
        Config::FIREBASE_URL = "http://kept";
        // The capture adds up over the loop, so it is emptied to count one load's lines.
        log.lines.clear();
        temp.Write("settings.json", content);

        EXPECT_EQ(Config::LoadSettings(file), SettingsLoad::Broken) << content;
        EXPECT_EQ(Config::FIREBASE_URL, "http://kept") << content;
        EXPECT_EQ(log.lines.size(), 1u) << content;
        EXPECT_TRUE(EachLineNamesTheFile()) << content;
        EXPECT_EQ(temp.Read("settings.json"), content);
    }
}

TEST_F(SettingsFileTest, AWrongTypedValueIsSkippedWithTheRestApplied) {
    Config::FIREBASE_URL = "http://kept";
    temp.Write("settings.json", R"({
        "firebase_url": 9000,
        "link_policy": "https://example.com/policy",
        "banner_width": "wide",
        "banner_height": -50,
        "fb_full": null,
        "firebase": "http://typo",
        "apps_service_url": "http://localhost:8081"
    })");

    EXPECT_EQ(Config::LoadSettings(file), SettingsLoad::Applied);
    EXPECT_EQ(Config::FIREBASE_URL, "http://kept");
    EXPECT_EQ(Config::LINK_POLICY, "https://example.com/policy");
    EXPECT_EQ(Config::APPS_SERVICE_URL, "http://localhost:8081");
    // 0 is what the reset in SetUp left, so neither the text "wide" nor the negative height got
    // through.
    EXPECT_EQ(Config::BANNER_WIDTH, 0);
    EXPECT_EQ(Config::BANNER_HEIGHT, 0);
    // Five of the seven entries are refused, with one line each: the number for firebase_url, the
    // text for banner_width, the negative height, the null, and the unknown name "firebase".
    EXPECT_EQ(log.lines.size(), 5u);
    EXPECT_TRUE(EachLineNamesTheFile());
}

TEST_F(SettingsFileTest, AMissingFileChangesNothing) {
    // A missing file has a result of its own and logs nothing, unlike a broken one.
    EXPECT_EQ(Config::LoadSettings(file), SettingsLoad::Missing);
    EXPECT_TRUE(log.lines.empty());
}

TEST(ConfigOverrideTest, SetsOneSettingOrSaysWhatIsWrong) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
    };
    // Rows share one Config and run in order. Empty text is accepted for font_file but not for a
    // number or for renderer. Names and renderer values are case-sensitive, a fill of 101 is too
    // high, and ads_latency takes index 3 but not 4.
    const Case cases[] = {
        {"firebase_url", "http://localhost:9000", true},
        {"font_file", "", true},
        {"banner_height", "50", true},
        {"banner_height", "50px", false},
        {"banner_height", "-1", false},
        {"banner_height", "", false},
        {"banner_height", "99999999999", false},
        {"FIREBASE_URL", "http://localhost:9000", false},
        {"mode_test", "true", true},
        {"mode_test", "yes", false},
        {"ads_fill_1", "0", true},
        {"ads_fill_2", "101", false},
        {"ads_latency_3", "5000", true},
        {"ads_latency_4", "5000", false},
        {"renderer", "accelerated", true},
        {"renderer", "Software", false},
        {"renderer", "", false},
    };
    for (const Case& c : cases) {
        const std::string error = Config::ApplyOverride(c.name, c.value);
        // An empty string means the override was accepted; otherwise the text has to name the
        // setting.
        EXPECT_EQ(error.empty(), c.accepted) << c.name << "=" << c.value << ": " << error;
        if (!error.empty()) {
            EXPECT_NE(error.find(c.name), std::string::npos) << error;
        }
    }
    EXPECT_EQ(Config::FIREBASE_URL, "http://localhost:9000");
    // The four refused heights came after "50", so this also shows that a refusal leaves the
    // earlier value in place. The same holds for MODE_TEST after "yes".
    EXPECT_EQ(Config::BANNER_HEIGHT, 50);
    EXPECT_TRUE(Config::MODE_TEST);
    EXPECT_EQ(Config::ADS_FILL[1], 0);
    EXPECT_EQ(Config::ADS_LATENCY[3], 5000);

    // A fresh install's values come back, not zeros: every network fills and answers in a second.
    Config::ResetSettings();
    EXPECT_FALSE(Config::MODE_TEST);
    EXPECT_EQ(Config::ADS_FILL[1], 100);
    EXPECT_EQ(Config::ADS_LATENCY[3], 1000);
    EXPECT_EQ(Config::RENDERER, "auto");
}

}  // namespace
