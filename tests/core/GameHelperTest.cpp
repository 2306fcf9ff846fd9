// GameHelper: plug-in calls under the plug-in's names, the system language, the local clock, web addresses.
#include "core/Config.h"
#include "core/GameHelper.h"
#include "core/TempFolder.h"
#include "platform/clock/Clock.h"
#include "platform/files/DataFolder.h"
#include "platform/loop/Engine.h"
#include "platform/os/Os.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using tarrow::Config;
using tarrow::GameHelper;

namespace {

// Writes down each plug-in call as "name arguments".
class RecordingBridge : public engine::NativeBridge {
public:
    // The list is borrowed, so it must outlive the bridge. In the fixture it is a member, and
    // TearDown takes the bridge out before the members are destroyed.
    explicit RecordingBridge(std::vector<std::string>* calls) : calls(calls) {}
    void Vibration(int type) override { Record("Vibration " + std::to_string(type)); }
    void ShareText(const std::string& text) override { Record("ShareText " + text); }
    void ShareFBImage(const std::string& path, const std::string& url, const std::string& title) override {
        Record("ShareFBImage " + path + " " + url + " " + title);
    }
    void authenLeaderboard(const std::string& id) override { Record("authenLeaderboard " + id); }
    void ShowLeaderboard() override { Record("ShowLeaderboard"); }
    void SubmitScore(int score, const std::string& id) override {
        Record("SubmitScore " + std::to_string(score) + " " + id);
    }
    // The comma operator records the call first and then gives the number. The two banner sizes
    // differ, 320 and 50, so a mix-up of width and height shows in the result.
    int GetWithBanner() override { return Record("GetWithBanner"), 320; }
    int GetHeighBanner() override { return Record("GetHeighBanner"), 50; }
    std::string GetDeviceTestAdmob() override { return Record("GetDeviceTestAdmob"), "admob-id"; }
    std::string GetDeviceTestFb() override { return Record("GetDeviceTestFb"), "fb-id"; }

private:
    void Record(std::string call) { calls->push_back(std::move(call)); }
    std::vector<std::string>* calls;
};

class GameHelperTest : public GameTest {
protected:
    // SetBridge hands back the bridge that was installed before. It is kept here because the
    // bridge is shared by the whole process and must return for later tests.
    void SetUp() override { previous = GameHelper::SetBridge(std::make_unique<RecordingBridge>(&calls)); }
    // Putting the old bridge back drops the recorder while `calls` still exists. The folder
    // override is cleared for every test, though only the screenshot test sets one.
    void TearDown() override {
        GameHelper::SetBridge(std::move(previous));
        engine::DataFolder::SetOverride({});
    }

    std::vector<std::string> calls;
    std::unique_ptr<engine::NativeBridge> previous;
};

// Each case runs one GameHelper call and compares both what the plug-in received and what came
// back. The spellings on the two sides differ on purpose of the table: SumitScore must arrive as
// SubmitScore, GetLeardBoard as ShowLeaderboard and GetWidthBanner as GetWithBanner. Calls without
// a result give an empty string, so that all cases share one signature.
TEST_F(GameHelperTest, EachCallReachesThePluginUnderThePluginsName) {
    struct Case {
        std::function<std::string()> call;
        std::string plugin;
        std::string result;
    };
    const std::vector<Case> cases = {
        {[] { return GameHelper::Vibration(1), ""; }, "Vibration 1", ""},
        {[] { return GameHelper::ShareApp(Config::LINK_APP), ""; }, "ShareText " + Config::LINK_APP, ""},
        {[] { return GameHelper::authenLeaderboard(Config::LEADER_ID_LEVEL), ""; },
         "authenLeaderboard " + Config::LEADER_ID_LEVEL, ""},
        {[] { return GameHelper::GetLeardBoard(), ""; }, "ShowLeaderboard", ""},
        {[] { return GameHelper::SumitScore(12, Config::LEADER_ID_STAR), ""; },
         "SubmitScore 12 " + Config::LEADER_ID_STAR, ""},
        {[] { return std::to_string(GameHelper::GetWidthBanner()); }, "GetWithBanner", "320"},
        {[] { return std::to_string(GameHelper::GetHeightBanner()); }, "GetHeighBanner", "50"},
        {[] { return GameHelper::GetDeviceTestAdmob(); }, "GetDeviceTestAdmob", "admob-id"},
        {[] { return GameHelper::GetDeviceTestFb(); }, "GetDeviceTestFb", "fb-id"},
    };
    for (const Case& c : cases) {
        // Starting from an empty list makes the comparison below prove exactly one plug-in call
        // per case, with no second call hidden behind it.
        calls.clear();
        EXPECT_EQ(c.call(), c.result) << c.plugin;
        EXPECT_EQ(calls, std::vector<std::string>{c.plugin});
    }
}

TEST_F(GameHelperTest, WithoutABridgeCallsAreSkippedAndQueriesGiveNothing) {
    // The recorder is destroyed here, as nobody keeps the returned pointer. `previous` is
    // untouched, so TearDown still restores the right bridge.
    GameHelper::SetBridge(nullptr);
    GameHelper::Vibration(1);
    GameHelper::SumitScore(3, Config::LEADER_ID_LEVEL);
    EXPECT_EQ(GameHelper::GetWidthBanner(), 0);
    EXPECT_EQ(GameHelper::GetDeviceTestAdmob(), "");
}

// No Engine is built in this test, so there is no frame to save. The plug-in must then not be
// called at all, since it would be given the path of a picture that was not taken, and one log
// line has to name the display as the cause.
TEST_F(GameHelperTest, ShareFBImageWithoutADisplaySharesNothingAndSaysSo) {
    LogCapture log;
    GameHelper::ShareFBImage(Config::LINK_APP, "Tarrow");
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("display"), std::string::npos) << log.lines[0];
}

TEST_F(GameHelperTest, ShareFBImageSharesTheFrameOnScreenAsAJpegInTheDataFolder) {
    // Declared before the engine, the folder is destroyed after it, so it is still there while the
    // engine shuts down.
    TempFolder temp;
    // The override has to be in place before the share call, or the picture would be written to
    // the ordinary data folder.
    engine::DataFolder::SetOverride(temp.path);
    engine::EngineOptions options;
    options.openDisplay = true;
    engine::Engine engine(options);
    const engine::Display* display = engine.display();
    ASSERT_NE(display, nullptr) << engine.startupError();

    GameHelper::ShareFBImage(Config::LINK_APP, "Tarrow");

    // GameHelper is given only the link and the title. It adds the picture's path in front, so the
    // plug-in sees path, link, title in that order.
    const std::filesystem::path picture = temp.path / "screenshot.jpg";
    EXPECT_EQ(calls, std::vector<std::string>{"ShareFBImage " + picture.string() + " " + Config::LINK_APP +
                                              " Tarrow"});
    // The 1 tells SDL_image to close the file itself, also when loading fails, and the deleter
    // frees the surface on each way out of the test.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> jpeg(
        IMG_LoadTyped_RW(SDL_RWFromFile(picture.c_str(), "rb"), 1, "JPG"), SDL_FreeSurface);
    ASSERT_NE(jpeg, nullptr) << IMG_GetError();
    EXPECT_EQ(jpeg->w, static_cast<int>(display->screenSize().x));
    EXPECT_EQ(jpeg->h, static_cast<int>(display->screenSize().y));
    EXPECT_FALSE(std::filesystem::exists(temp.path / "screenshot.png"));
}

TEST(GameHelperClockTest, SecondsSince1970AreCountedInLocalTimeWithTheFractionCutOff) {
    struct Case {
        engine::DateTime local;
        int64_t seconds;
    };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 59, 9'000'000}, 59},
        {{1970, 1, 1, 0, 0, 0, 0}, 0},
        // The moment the web services' version check is measured from.
        {{2019, 1, 31, 15, 41, 2, 5'000'000}, Config::DAY_RW_END},
    };
    // In the first case the time has a fraction after second 59 and must still give 59, so
    // rounding up to 60 would fail.
    for (const Case& c : cases) {
        engine::Clock::SetFixed(engine::Clock::ToTicks(c.local));
        EXPECT_EQ(GameHelper::systemCurrentSecond(), c.seconds) << c.local.year;
    }
    // The fixed clock is process-wide and this test has no fixture to reset it. The loop uses
    // EXPECT, which carries on after a failure, so this line is reached.
    engine::Clock::UseSystem();
}

// Sets the locale variables for one test and puts the old ones back.
class GameHelperLanguageTest : public GameTest {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty text, so
            // TearDown can restore either state. The value is copied because later setenv calls
            // may invalidate getenv's pointer.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved[i])
                setenv(kNames[i], saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    // An empty argument leaves its variable set but empty. The tests expect such a variable to be
    // passed over just as if it were missing.
    static void SetLocale(const char* lcAll, const char* lcMessages, const char* lang) {
        setenv("LC_ALL", lcAll, 1);
        setenv("LC_MESSAGES", lcMessages, 1);
        setenv("LANG", lang, 1);
    }

    // SetUp and TearDown both walk this array, so saved[i] belongs to kNames[i].
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

TEST_F(GameHelperLanguageTest, VietnameseGivesVIAndEveryOtherLanguageEN) {
    struct Case {
        const char* lang;
        const char* code;
    };
    // "video" begins with the letters vi but is another language code, so comparing only the first
    // two letters would fail. "vi" alone shows that the country part is optional.
    const Case cases[] = {
        {"vi_VN.UTF-8", "VI"}, {"vi", "VI"}, {"en_US", "EN"}, {"fr_FR.UTF-8", "EN"},
        {"C", "EN"},           {"", "EN"},   {"xx_YY", "EN"}, {"video", "EN"},
    };
    for (const Case& c : cases) {
        SetLocale("", "", c.lang);
        EXPECT_EQ(GameHelper::GetLanguage(), c.code) << "LANG=" << c.lang;
    }
}

TEST_F(GameHelperLanguageTest, TheFirstLocaleVariableSetDecides) {
    // LC_ALL outranks LANG here, which gives VI. In the second setting LC_ALL is empty, so
    // LC_MESSAGES with en_GB decides before LANG with vi_VN, which gives EN.
    SetLocale("vi_VN.UTF-8", "", "en_US.UTF-8");
    EXPECT_EQ(GameHelper::GetLanguage(), "VI");
    SetLocale("", "en_GB", "vi_VN");
    EXPECT_EQ(GameHelper::GetLanguage(), "EN");
}

TEST(GameHelperUrlTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // The replacement launcher starts no program. It keeps the last argument, where the address
    // stands, and reports success. It refers to the local list, so it must be taken out before the
    // test returns.
    const engine::Os::Launcher previous = engine::Os::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    LogCapture log;

    GameHelper::OpenUrl("https://example.com/policy");
    GameHelper::RateApp(Config::LINK_APP);
    GameHelper::OpenUrl("file:///etc/passwd");
    GameHelper::OpenUrl("javascript:alert(1)");
    GameHelper::OpenUrl("");

    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/policy", Config::LINK_APP}));
    // Of the five addresses two are opened, in order, and the other three are refused with one log
    // line each, the empty one included.
    EXPECT_EQ(log.lines.size(), 3u);
    engine::Os::SetLauncher(previous);
}

}  // namespace
