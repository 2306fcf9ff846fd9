// The picture cache: answered at once from disk, downloads one at a time in order, requesters that are
// gone, failures that drop one request, and answers that are not pictures.
#include "crosspromo/CrossPromoFixture.h"
#include "crosspromo/PngBytes.h"
#include "support/TestServer.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace tarrow;

namespace {

// Requests are queued from short-lived objects, frames run until the queue is empty, and then
// three records are compared: the callbacks, the requests the server saw and the files on disk.
// Serve must come first, because the addresses, and with them the cache names, are built from the
// current server. A name taken from Cached is therefore valid only until the next Serve.
std::string Png(int width = 4, int height = 4) {
    return Reply("200 OK", PngBytes(width, height), "Content-Type: image/png\r\n");
}

class ImageLoaderTest : public CrossPromoTest {
protected:
    void Serve(std::map<std::string, TestServer::Route> routes) { server = std::make_unique<TestServer>(std::move(routes)); }
    // A request from a new object, noting the path it is called back with under `name`.
    engine::GameObject* Ask(const std::string& path, const std::string& name) {
        engine::GameObject* requester = engine::NewGameObject(name);
        // The name is captured by value because the callback can run many frames after this
        // function has returned. The requester goes along so that the loader can tell whether it
        // still exists.
        Loader().AddImage(ImageLoaderModel(server->Url(path), [this, name](const std::string& file) {
            answered.push_back(name + " " + file);
        }, requester));
        return requester;
    }
    static ImageLoader& Loader() { return *ImageLoader::Instance(); }
    bool Idle() { return !Loader().isLoading && Loader().listImages.empty(); }
    std::string Cached(const std::string& path) { return ImageLoader::CachePath(server->Url(path)).string(); }
    std::vector<std::string> Downloads() {
        std::vector<std::string> paths;
        // For "GET /a.png HTTP/1.1" the path starts at 4 and the next space is at 10, so 6
        // characters are taken: "/a.png".
        for (const std::string& head : server->Requests()) paths.push_back(head.substr(4, head.find(' ', 4) - 4));
        return paths;
    }

    std::unique_ptr<TestServer> server;
    std::vector<std::string> answered;
};

}  // namespace

TEST_F(ImageLoaderTest, DownloadsOneAtATimeInOrderAndAnswersFromDiskAtOnce) {
    Serve({{"/a.png", {TestServer::Kind::Answer, Png()}},
           {"/b.png", {TestServer::Kind::Answer, Png()}},
           {"/c.png", {TestServer::Kind::Answer, Png()}}});
    Ask("/a.png", "A");
    Ask("/b.png", "B");
    Ask("/c.png", "C");
    EXPECT_TRUE(Loader().isLoading);
    // Loading has begun, yet all three are counted: the request being worked on is still in the
    // list.
    EXPECT_EQ(Loader().listImages.size(), 3u);
    ASSERT_TRUE(RunUntil(500, [&] { return Idle(); }));
    // The server's own record proves the order and that no file was fetched twice.
    EXPECT_EQ(Downloads(), (std::vector<std::string>{"/a.png", "/b.png", "/c.png"}));
    EXPECT_EQ(answered, (std::vector<std::string>{"A " + Cached("/a.png"), "B " + Cached("/b.png"), "C " + Cached("/c.png")}));

    answered.clear();
    Ask("/b.png", "again");  // on disk: answered in the same call, with no download
    EXPECT_EQ(answered, std::vector<std::string>{"again " + Cached("/b.png")});
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Downloads().size(), 3u);
}

TEST_F(ImageLoaderTest, RequesterGoneBeforeTheDownloadEndsStillGetsTheFileCachedButNoCall) {
    Serve({{"/a.png", {TestServer::Kind::Answer, Png()}}, {"/b.png", {TestServer::Kind::Answer, Png()}}});
    // Destroyed before a single frame has run, so the download is sure to end after its requester
    // is gone. The file is kept all the same, ready for a later request.
    engine::Destroy(Ask("/a.png", "gone"));
    Ask("/b.png", "here");
    ASSERT_TRUE(RunUntil(500, [&] { return Idle(); }));
    EXPECT_TRUE(std::filesystem::exists(Cached("/a.png")));
    EXPECT_EQ(answered, std::vector<std::string>{"here " + Cached("/b.png")});
}

TEST_F(ImageLoaderTest, TwoRequestsForOneAddressQueuedTogetherDownloadTwiceAndBothAreCalled) {
    Serve({{"/a.png", {TestServer::Kind::Answer, Png()}}});
    Ask("/a.png", "first");
    Ask("/a.png", "second");
    ASSERT_TRUE(RunUntil(500, [&] { return Idle(); }));
    // The disk is looked at when a request is added, not again when its turn comes. Both were
    // added while there was no file, so the second downloads it once more.
    EXPECT_EQ(Downloads().size(), 2u);
    EXPECT_EQ(answered, (std::vector<std::string>{"first " + Cached("/a.png"), "second " + Cached("/a.png")}));
}

TEST_F(ImageLoaderTest, AnAnswerThatIsNotAPictureDropsThatRequestAndKeepsNothing) {
    const std::string html = Reply("200 OK", "<html><body>Service unavailable</body></html>", "Content-Type: text/html\r\n");
    // The status and the content must both be right: the 500 answer carries a real picture and is
    // still dropped. The 50 MB case announces 52428800 bytes and must be given up for the queue to
    // go on.
    const struct {
        std::string name;
        TestServer::Route route;
    } cases[] = {
        {"html", {TestServer::Kind::Answer, html}},
        {"missing", {TestServer::Kind::Answer, Reply("404 Not Found", "no")}},
        {"error page with a picture", {TestServer::Kind::Answer, Reply("500 Internal Server Error", PngBytes(4, 4))}},
        {"50 MB", {TestServer::Kind::Endless, "HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n"}},
        {"empty", {TestServer::Kind::Answer, Reply("200 OK", "")}},
    };
    for (const auto& c : cases) {
        answered.clear();
        Serve({{"/bad.png", c.route}, {"/good.png", {TestServer::Kind::Answer, Png()}}});
        Ask("/bad.png", "bad");
        // Queued behind the bad one, so its callback proves that a failure drops one request and
        // does not block the rest.
        Ask("/good.png", "good");
        ASSERT_TRUE(RunUntil(2000, [&] { return Idle(); })) << c.name;
        EXPECT_EQ(answered, std::vector<std::string>{"good " + Cached("/good.png")}) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Cached("/bad.png"))) << c.name;
        EXPECT_EQ(FilesWritten().size(), 1u) << c.name;  // the good picture, nothing else
        // Otherwise the files of this case would be counted in the next, where exactly one is
        // expected.
        std::filesystem::remove_all(data);
    }
}

TEST_F(ImageLoaderTest, ABadCachedFileIsReplacedOnTheNextRequest) {
    // 6 by 3 and not the usual 4 by 4, so the width at the end shows which picture is in the
    // cache.
    Serve({{"/a.png", {TestServer::Kind::Answer, Png(6, 3)}}});
    std::filesystem::create_directories(ImageLoader::Folder());
    // The stream does not create folders, hence the line before. Being a temporary, it is closed
    // at the end of the statement, so the file is complete when Ask looks at it.
    std::ofstream(Cached("/a.png")) << "<html>not a picture</html>";
    Ask("/a.png", "A");
    EXPECT_TRUE(answered.empty()) << "the bad file is not handed over";
    ASSERT_TRUE(RunUntil(500, [&] { return Idle(); }));
    ASSERT_EQ(answered.size(), 1u);
    std::shared_ptr<engine::Sprite> picture = ImageLoader::ReadPicture(Cached("/a.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 6);
}

TEST_F(ImageLoaderTest, FileNamesStayInsideTheImagesFolder) {
    // 423 characters, which Base64 would turn into 564, far over the 200 allowed below. Such an
    // address gets a short name of 17 characters instead.
    const std::string longAddress = "http://example.com/" + std::string(400, 'x') + ".png";
    const struct {
        std::string address;
        std::string name;  // empty: only checked to be a plain name
    } cases[] = {
        // Standard Base64 of this address holds "/"; the URL-safe alphabet gives "_" there.
        {"http://a/???", "aHR0cDovL2EvPz8_"},
        {"http://a/??", "aHR0cDovL2EvPz8="},
        {"http://h/../../../etc/passwd", ""},
        {"../../prefs.sqlite", ""},
        {"/", "Lw=="},
        {"", ""},
        {longAddress, ""},
    };
    for (const auto& c : cases) {
        const std::string name = ImageLoader::FileName(c.address);
        if (!c.name.empty()) {
            EXPECT_EQ(name, c.name);
        }
        EXPECT_EQ(name.find('/'), std::string::npos) << c.address;
        EXPECT_LE(name.size(), 200u) << c.address;
        // The parent must be the Images folder itself, so neither a slash nor dots in an address
        // can lead to another folder.
        EXPECT_EQ(ImageLoader::CachePath(c.address).parent_path(), ImageLoader::Folder()) << c.address;
        // An empty address has no usable name, and the check on stored names must refuse it; every
        // other address yields a name that passes.
        EXPECT_EQ(ImageLoader::IsCacheName(name), !c.address.empty()) << c.address;
    }
    EXPECT_EQ(ImageLoader::FileName(longAddress).size(), 17u);
    // The two differ only in their last character, so the short name must depend on the whole
    // address and not on its beginning.
    EXPECT_NE(ImageLoader::FileName(longAddress), ImageLoader::FileName(longAddress + "?"));
    for (const char* stored : {"../prefs.sqlite", "a/b", "/etc/passwd", "..", "a b", ""})
        EXPECT_FALSE(ImageLoader::IsCacheName(stored)) << stored;
}

TEST_F(ImageLoaderTest, AnAddressWithSlashesAndDotsIsCachedUnderItsName) {
    // The client takes the dots out of the path it asks for; the name keeps them, encoded.
    Serve({{"/x.png", {TestServer::Kind::Answer, Png()}}});
    Ask("/pictures/../../x.png", "dots");
    ASSERT_TRUE(RunUntil(500, [&] { return Idle(); }));
    // The name comes from the address as it was asked for, not from the shortened path the server
    // saw, so a later request with the same address finds the file.
    EXPECT_TRUE(std::filesystem::exists(Cached("/pictures/../../x.png")));
    EXPECT_EQ(FilesWritten().size(), 1u);
    for (const std::string& file : FilesWritten()) EXPECT_TRUE(file.starts_with("Images/")) << file;
}
