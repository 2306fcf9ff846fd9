// The promo dialog: the update announced at once, the promotion's picture shown one start later and once
// a run, fitted into its area, and stored values and links from outside refused when they are not safe.
#include "crosspromo/CrossPromoFixture.h"
#include "crosspromo/PngBytes.h"
#include "platform/net/Http.h"
#include "platform/ui/RectTransform.h"
#include "support/TestServer.h"

#include <fstream>
#include <memory>
#include <string>

using namespace tarrow;

namespace {

// A test serves one update answer, starts the menu, waits for the transfers to end and then looks
// at the dialogs, the stored preferences and the opened addresses. A promotion takes two starts:
// the first stores its link and the name of its cached picture, the second shows it. Showing it
// sets isCheckDialog on the LevelController, which outlives the scene and stops later requests.
// Serve must come before the start it is meant for.
const std::string kUpdate = "/paymentgame/naptien/getverupdate?platform=ANDROID&lang=EN&gameid=291&version=101";

class DialogManagerTest : public CrossPromoTest {
protected:
    // The game service answering the update request with `body`.
    void Serve(const std::string& body) {
        // Every call makes a new server with an empty request record, so Asked() counts from zero
        // again and the address in Config has to be written anew.
        server = std::make_unique<TestServer>(std::map<std::string, TestServer::Route>{
            {kUpdate, {TestServer::Kind::Answer, Reply("200 OK", body)}}});
        Config::GAME_SERVICE_URL = server->Url("");
    }
    // It has neither link nor text, so it never brings up the update dialog as well.
    std::string Promotion() const {
        return R"({"linkpr": "https://example.com/promo", "imgpr": ")" + pictures.Url("/promo.png") + R"("})";
    }
    void StartAndSettle() {
        StartMenu();
        int quiet = 0;
        // Five idle frames in a row bridge the gap between the service's answer and the picture
        // download that follows from it.
        RunUntil(500, [&] { return (quiet = engine::Http::ActiveCount() == 0 ? quiet + 1 : 0) >= 5; });
    }
    int Asked() {
        int count = 0;
        // The space after the target ends the match, so a longer query with the same beginning is
        // not counted. Needs a server, so not to be called after server.reset().
        for (const std::string& head : server->Requests()) count += head.starts_with("GET " + kUpdate + " ");
        return count;
    }
    static DialogManager& Manager() { return *DialogManager::Instance(); }
    static bool Shown(const engine::Ref<engine::GameObject>& dialog) { return dialog && dialog->activeInHierarchy(); }

    std::unique_ptr<TestServer> server;
    // Separate from the game service, so the picture can still be fetched when that one is
    // replaced or gone. Its 200 by 100 size is the one the fitted dialog is measured against.
    TestServer pictures{{{"/promo.png", {TestServer::Kind::Answer, Reply("200 OK", PngBytes(200, 100))}}}};
};

}  // namespace

TEST_F(DialogManagerTest, PromotionFitsItsAreaKeepingItsProportions) {
    // The smaller of the two scales wins: 200x100 in 400x400 could grow by 2 or by 4, and 2 gives
    // 400x200. For 300x300 in 400x200 the height decides and gives 200x200. A side of zero or less
    // allows no scale, so no size is expected.
    const struct {
        float width, height, areaWidth, areaHeight;
        std::optional<engine::Vector2> size;
    } cases[] = {
        {200, 100, 400, 400, engine::Vector2{400, 200}},
        {100, 200, 400, 400, engine::Vector2{200, 400}},
        {300, 300, 400, 200, engine::Vector2{200, 200}},
        {200, 100, 0, 400, std::nullopt},
        {200, 100, 400, 0, std::nullopt},
        {200, 100, -5, 400, std::nullopt},
        {0, 100, 400, 400, std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<engine::Vector2> size = DialogManager::FitSize(c.width, c.height, c.areaWidth, c.areaHeight);
        // Has to stop the test on a mismatch, because c.size is dereferenced below whenever a size
        // came back.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.width << "x" << c.height << " in " << c.areaWidth;
        if (size) {
            EXPECT_FLOAT_EQ(size->x, c.size->x);
            EXPECT_FLOAT_EQ(size->y, c.size->y);
        }
    }
}

TEST_F(DialogManagerTest, UpdateDialogNeedsBothLinkAndText) {
    // Beyond a missing or empty value, a number in place of the link, a text of 301 characters, an
    // array and an answer that is not JSON must each leave the dialog closed.
    const struct {
        std::string body;
        bool shown;
    } cases[] = {
        {R"({"link": "https://example.com/update", "text": "Version 102 is out"})", true},
        {R"({"link": "https://example.com/update", "text": ""})", false},
        {R"({"link": "https://example.com/update"})", false},
        {R"({"text": "Version 102 is out"})", false},
        {R"({"link": 5, "text": "Version 102 is out"})", false},
        {R"({"link": "https://example.com/update", "text": ")" + std::string(301, 'x') + R"("})", false},
        {R"(["link", "text"])", false},
        {"<html>", false},
    };
    // The opened addresses are not cleared between cases. That works because a single case, the
    // first, opens anything; another shown case would find two entries.
    for (const auto& c : cases) {
        Serve(c.body);
        StartAndSettle();
        EXPECT_EQ(Shown(Manager().dialogPBM), c.shown) << c.body;
        if (c.shown) {
            EXPECT_EQ(Manager().textDialogPBM->text, "Version 102 is out");
            Manager().UpdatePBM();
            EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/update"});
            EXPECT_FALSE(Shown(Manager().dialogPBM));
        }
    }
}

TEST_F(DialogManagerTest, PromotionIsShownOnTheNextStartAndOnlyOnceARun) {
    Serve(Promotion());
    StartAndSettle();
    EXPECT_FALSE(Shown(Manager().dialogAds)) << "announced, not shown yet";
    const std::string name = engine::PlayerPrefs::GetString(DialogManager::FILENAME_IMG_ADS);
    // The preference holds the cache name made from the address, not a path, so it can be checked
    // as a plain name before it is used.
    EXPECT_EQ(name, ImageLoader::FileName(pictures.Url("/promo.png")));
    EXPECT_TRUE(std::filesystem::exists(ImageLoader::Folder() / name));

    StartAndSettle();
    // Must stop the test when it fails: Control returns null for a button that is not shown, and
    // the result is dereferenced for the tap.
    ASSERT_TRUE(Shown(Manager().dialogAds));
    EXPECT_TRUE(LevelController::Instance()->isCheckDialog);
    const engine::Vector2 size = engine::RectTransform::Of(Manager().imageDialogAds->gameObject())->sizeDelta();
    EXPECT_EQ(size, *DialogManager::FitSize(200, 100, Manager().widthCanvas, Manager().heightCanvas));
    Tap(*Control("ButtonOpenAds"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/promo"});
    EXPECT_FALSE(Shown(Manager().dialogAds));

    // Compared with the count so far, since the earlier starts have made requests of their own.
    const int asked = Asked();
    StartAndSettle();
    EXPECT_EQ(Asked(), asked) << "no request once the promotion has been shown";
    EXPECT_FALSE(Shown(Manager().dialogAds));
}

TEST_F(DialogManagerTest, AnswerWithoutPromotionClearsItAndAFailedRequestKeepsIt) {
    Serve(Promotion());
    StartAndSettle();
    const std::string name = engine::PlayerPrefs::GetString(DialogManager::FILENAME_IMG_ADS);
    // Config still holds the old address, so the next start tries to connect and gets no answer,
    // which differs from an answer without a promotion.
    server.reset();  // the service is gone: the request fails
    StartAndSettle();
    EXPECT_EQ(engine::PlayerPrefs::GetString(DialogManager::FILENAME_IMG_ADS), name);
    // The start before has shown the promotion and set this flag. Left set, it would keep the next
    // start from asking, and the empty answer that clears the name would never arrive.
    LevelController::Instance()->isCheckDialog = false;
    Serve(R"({"link": "", "text": ""})");
    StartAndSettle();
    EXPECT_EQ(engine::PlayerPrefs::GetString(DialogManager::FILENAME_IMG_ADS), "");
}

TEST_F(DialogManagerTest, StoredPictureNameOutsideTheCacheIsRefused) {
    std::filesystem::create_directories(ImageLoader::Folder());
    const std::string picture = PngBytes(20, 10);
    // A real picture at the place that "../outside.png" leads to from the Images folder, so a
    // refusal there can come only from the name and not from a missing or broken file.
    std::ofstream(data / "outside.png", std::ios::binary) << picture;
    for (const char* stored : {"../outside.png", "/etc/passwd", "sub/x", ".."}) {
        engine::PlayerPrefs::SetString(DialogManager::FILENAME_IMG_ADS, stored);
        // One line is expected per start, so lines from the case before must not be counted.
        log.lines.clear();
        StartAndSettle();
        EXPECT_FALSE(Shown(Manager().dialogAds)) << stored;
        ASSERT_EQ(log.lines.size(), 1u) << stored;
        EXPECT_NE(log.lines[0].find("refusing the stored picture name"), std::string::npos) << log.lines[0];
    }
}

TEST_F(DialogManagerTest, LinksOpenOnlyOnTheWeb) {
    const struct {
        std::string link;
        std::string opened;  // empty: nothing is opened
    } cases[] = {
        {"https://example.com/promo", "https://example.com/promo"},
        {"http://example.com/a b", ""},  // not a well-formed address
        {"market://details?id=com.game.other", "https://play.google.com/store/apps/details?id=com.game.other"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"market://launch?id=x", ""},
        {"xdg-open https://example.com", ""},
        {"--help", ""},
        {"", ""},
    };
    StartAndSettle();
    for (const auto& c : cases) {
        opened.clear();
        // Written after the start, because OpenUrlAds reads the stored link at the moment it is
        // called; one start therefore serves all the cases.
        engine::PlayerPrefs::SetString(DialogManager::LINK_ADS, c.link);
        Manager().OpenUrlAds();
        // A store link is accepted only in its details form and opens as the web page with the
        // same id. When nothing may open, the expected list has no element, not one empty string.
        EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened}) << c.link;
    }
}

TEST_F(DialogManagerTest, NotAskedWhileThisBuildIsNewerThanTheLiveVersion) {
    // This build asks as version 101. A stored live version of 100 is older, so no request goes
    // out; 101 is not, so the service is asked.
    const struct {
        int maxver;
        int asked;
    } cases[] = {{100, 0}, {101, 1}};
    for (const auto& c : cases) {
        Serve(R"({"link": "https://example.com/update", "text": "Version 102 is out"})");
        // The stored version counts only inside the window. At the fixture's usual date both cases
        // would ask.
        SetClock(kInWindow);
        engine::PlayerPrefs::SetInt("_key_maxver", c.maxver);
        StartAndSettle();
        EXPECT_EQ(Asked(), c.asked) << c.maxver;
        EXPECT_EQ(Shown(Manager().dialogPBM), c.asked == 1) << c.maxver;
    }
}
