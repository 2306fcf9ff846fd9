// The row of other games in the menu: built one button each 0.1 s from the fetched list, each with its
// picture from the cache and its link opened on a press; against the local services server and against
// hostile answers, which write nothing outside Images, open nothing and leave the menu running.
#include "crosspromo/CrossPromoFixture.h"
#include "crosspromo/PngBytes.h"
#include "platform/net/Http.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "support/LocalServices.h"
#include "support/TestServer.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace tarrow;

namespace {

// Each test loads the menu scene, runs frames until no transfer is active, and then reads the
// row's buttons and the shared record of opened addresses. The service addresses must be set
// before the menu starts, because its requests go out during that start. The fetched list outlives
// a scene reload while the buttons are built again, so a second start shows what is kept and what
// is new.
class AppsRowTest : public CrossPromoTest {
protected:
    void UseServices(const std::string& address) { Config::GAME_SERVICE_URL = Config::APPS_SERVICE_URL = address; }
    // The menu up and every download over.
    void StartAndSettle() {
        StartMenu();
        int quiet = 0;
        // One idle frame proves nothing, since a button comes only every 0.1 s and its picture is
        // requested after that. Thirty idle frames in a row, half a second at 60 a second, span
        // those gaps, and any active transfer sets the count back to 0. The result is not checked,
        // so a run that never settles shows up in the expectations that follow.
        RunUntil(1000, [&] { return (quiet = engine::Http::ActiveCount() == 0 ? quiet + 1 : 0) >= 30; });
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (ButtonGameOtherApp* button : Buttons())
            names.push_back(button->gameObject().GetComponentInChildren<engine::Text>(true)->text);
        return names;
    }
    static bool RowShown() {
        const GeneratorOtherApps* row = GeneratorOtherApps::Instance();
        // A missing row counts as not shown, so this can be called before the scene exists.
        return row && row->ScroviewGeneratorOtherApp->activeInHierarchy();
    }
};

}  // namespace

TEST_F(AppsRowTest, ButtonsAppearOneEach0_1SecondsInListOrder) {
    engine::World::Current().LoadScene("SceneMenu");
    engine.Frame();
    // The picture addresses are empty and Generate is called by hand, so the timing depends on no
    // download.
    Apps() = {{"One", "https://example.com/1", ""}, {"Two", "https://example.com/2", ""},
              {"Three", "https://example.com/3", ""}};
    const double start = engine::Time::time();
    GeneratorOtherApps::Instance()->Generate();
    EXPECT_TRUE(RowShown());
    std::vector<double> appeared;
    for (int i = 0; i < 40; ++i) {
        std::size_t before = Buttons().size();
        engine.Frame();
        // The time is noted once per frame, however many buttons came. Two buttons in one frame
        // would leave fewer than three times, so the size check below also proves that they came
        // in separate frames.
        if (Buttons().size() > before) appeared.push_back(engine::Time::time() - start);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"One", "Two", "Three"}));
    ASSERT_EQ(appeared.size(), 3u);
    // Due at 0.1, 0.2 and 0.3 s. A button can appear only on a frame, hence a tolerance of one and
    // a half frames, 0.025 s.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(appeared[i], 0.1 * (i + 1), 1.5 / 60) << i;
}

TEST_F(AppsRowTest, AnEmptyListShowsNoRowAndNoButton) {
    StartAndSettle();
    EXPECT_FALSE(RowShown());
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(AppsRowTest, AgainstTheLocalServicesTheRowShowsThreeGamesWithPicturesAndThePromotionFollows) {
    LocalServices services;
    UseServices(services.Url());
    StartAndSettle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Tarrow Blocks", "Tarrow Bubbles", "Tarrow Rockets"}));
    for (ButtonGameOtherApp* button : Buttons()) {
        EXPECT_TRUE(button->loaded) << button->image;
        // The template's picture is 200 wide, so 256 means the downloaded one has replaced it.
        EXPECT_EQ(button->GetComponent<engine::Image>()->sprite->width(), 256);
    }
    EXPECT_FALSE(DialogManager::Instance()->dialogAds->activeInHierarchy());

    // A press on the second game, a player's tap at its place on screen: the store link, as its web page.
    RunFrames(20);
    Tap(Buttons()[1]->gameObject());
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.game.tarrow.bubbles"});

    StartAndSettle();
    EXPECT_TRUE(DialogManager::Instance()->dialogAds->activeInHierarchy());
    EXPECT_EQ(Buttons().size(), 3u) << "the list is kept; the row is built anew";
    for (const std::string& file : FilesWritten())
        EXPECT_TRUE(file.starts_with("Images/")) << file;
    // Three pictures for the row and one for the promotion; the second start adds none.
    EXPECT_EQ(FilesWritten().size(), 4u);
}

TEST_F(AppsRowTest, HostileAnswersWriteNothingOutsideImagesOpenNothingAndTheMenuRuns) {
    TestServer pictures({{"/html.png", {TestServer::Kind::Answer, Reply("200 OK", "<html>not found</html>")}},
                         {"/huge.png", {TestServer::Kind::Endless, "HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n"}},
                         {"/x.png", {TestServer::Kind::Answer, Reply("200 OK", PngBytes(8, 8))}}});
    // Each entry pairs a link with a picture address that fails in its own way, except that the
    // third picture is real and the fourth link is a web address.
    const std::string list = R"J({"list": [
        {"name": "Html", "linkdown": "file:///etc/passwd", "linkpic": ")J" + pictures.Url("/html.png") + R"J("},
        {"name": "Huge", "linkdown": "javascript:alert(1)", "linkpic": ")J" + pictures.Url("/huge.png") + R"J("},
        {"name": "Dots", "linkdown": "ftp://example.com/", "linkpic": ")J" + pictures.Url("/../../x.png") + R"J("},
        {"name": "Shell", "linkdown": "https://example.com/$(reboot)", "linkpic": "/etc/passwd"}]})J";
    const std::string promo = R"J({"link": "javascript:alert(1)", "text": "Update", "linkpr": "file:///etc/passwd",
        "imgpr": ")J" + pictures.Url("/html.png") + R"J("})J";
    TestServer services({
        {"/paymentgame/naptien/checkenablepayment?platform=ANDROID&lang=EN&gameid=291&version=101",
         {TestServer::Kind::Answer, Reply("200 OK", R"({"status": 1})")}},
        {"/MiniGame/service/getfreecoin?platform=ANDROID&gameId=291&lang=EN", {TestServer::Kind::Answer, Reply("200 OK", list)}},
        {"/paymentgame/naptien/getverupdate?platform=ANDROID&lang=EN&gameid=291&version=101",
         {TestServer::Kind::Answer, Reply("200 OK", promo)}},
    });
    UseServices(services.Url(""));
    StartAndSettle();
    const std::vector<ButtonGameOtherApp*> buttons = Buttons();
    // A refused link or picture does not drop the entry: it still gets its button.
    ASSERT_EQ(buttons.size(), 4u);
    // The third one loads because the client shortens /../../x.png to /x.png, which the server
    // answers with a real 8 by 8 picture.
    EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](auto* b) { return b->loaded; }), 1)
        << "only the real picture";
    EXPECT_EQ(buttons[0]->GetComponent<engine::Image>()->sprite->width(), 200) << "the template's picture stays";
    // Called directly and not by a tap, so every link is tried wherever its button lies on the
    // screen.
    for (ButtonGameOtherApp* button : buttons) button->Onclick();
    DialogManager::Instance()->UpdatePBM();
    // A stored promotion is shown one start later, so only this second start can prove that the
    // HTML answer was not kept as its picture.
    StartAndSettle();
    DialogManager::Instance()->OpenUrlAds();
    // The file, javascript and ftp links, the update link and the promotion link are all missing
    // here. The launcher takes a list of arguments, so $(reboot) arrives as plain text.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/$(reboot)"}) << "an address, never a command";
    EXPECT_FALSE(DialogManager::Instance()->dialogAds->activeInHierarchy());
    for (const std::string& file : FilesWritten()) EXPECT_TRUE(file.starts_with("Images/")) << file;
    const double before = engine::Time::time();
    RunFrames(30);
    EXPECT_GT(engine::Time::time(), before) << "the menu goes on";
}
