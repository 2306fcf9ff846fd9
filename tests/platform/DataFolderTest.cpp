// The data folder: where the environment and --data-dir put it, and whole-file writes that stay inside it.
#include "platform/files/DataFolder.h"
#include "platform/log/Log.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs each test with the data folder overridden to a fresh temporary folder.
class DataFolderTest : public ::testing::Test {
protected:
    // The order of these members matters: `folder` is built from `root`, and both must be ready
    // before the constructor's body passes the folder on.
    fs::path root = MakeRoot();
    fs::path folder = root / "data";
    // Drops log lines while a test runs and keeps the earlier sink for the destructor to put back.
    Log::Sink previousSink = Log::SetSink([](Log::Level, std::string_view) {});

    DataFolderTest() { DataFolder::SetOverride(folder); }
    ~DataFolderTest() override {
        // An empty path drops the override, so later tests do not use a folder that is about to be
        // deleted.
        DataFolder::SetOverride({});
        Log::SetSink(std::move(previousSink));
        fs::remove_all(root);
    }
    static fs::path MakeRoot() {
        // mkdtemp writes the chosen name over the X's, so it needs a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "tarrow-data-XXXXXX").string();
        return ::mkdtemp(pattern.data());
    }
    std::vector<std::string> Entries(const fs::path& where) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(where))
            names.push_back(fs::relative(entry.path(), where).string());
        // Directory iteration has no fixed order, so the names are sorted before they are compared
        // with a list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DataFolderTest, TheEnvironmentChoosesTheDefaultFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An XDG_DATA_HOME that is unset, empty or relative is passed over in favour of the folder
    // under HOME.
    for (const Case& c : {Case{"/xdg/data", "/home/p", "/xdg/data/tarrow"},
                          Case{nullptr, "/home/p", "/home/p/.local/share/tarrow"},
                          Case{"", "/home/p", "/home/p/.local/share/tarrow"},
                          Case{"relative/data", "/home/p", "/home/p/.local/share/tarrow"}}) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), fs::path(c.expected));
    }
}

TEST_F(DataFolderTest, TheFolderInUseIsCreatedOnFirstUseAndTheOverrideCanBeDropped) {
    // Setting the override creates nothing; the call to Path does, along with any parent folders
    // that are absent.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(fs::is_directory(folder));

    // Points the default inside `root`, so dropping the override does not touch the user's real
    // data folder and the cleanup removes what is created.
    ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), root / "xdg" / "tarrow");
    EXPECT_TRUE(fs::is_directory(root / "xdg" / "tarrow"));
}

TEST_F(DataFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Besides absolute paths and ones that climb out, this covers names that stay inside but stand
    // for a folder, such as "cache/.." and "cache/".
    for (const char* name :
         {"", "/etc/passwd", "..", "../escape", "cache/../../escape", "cache/..", ".", "cache/"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::Resolve(name).has_value());
        EXPECT_FALSE(DataFolder::WriteFile(name, "x"));
    }
    // The length is given so that the zero byte stays in the name; as a plain C string it would
    // end after "a".
    EXPECT_FALSE(DataFolder::Resolve(std::string("a\0b", 3)).has_value());
    EXPECT_FALSE(fs::exists(root / "escape"));
    // "a..b" is allowed: two dots are refused as a whole path part, not wherever they appear.
    for (const char* name : {"prefs.sqlite", "cache/promo.png", "a..b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DataFolder::Resolve(name), folder / name);
    }
}

TEST_F(DataFolderTest, AWriteReplacesTheWholeFileAndLeavesNothingElse) {
    // The explicit length keeps the bytes after the zero. The zero, the line ending and the 0xff
    // would show any treatment of the content as text.
    const std::string binary("\x89PNG\0\r\n\xff", 8);
    // Much longer than the second write, so a tail left over from it would show. The listing below
    // also proves that no temporary file stays behind.
    ASSERT_TRUE(DataFolder::WriteFile("cache/promo.png", std::string(10000, 'a')));
    ASSERT_TRUE(DataFolder::WriteFile("cache/promo.png", binary));
    EXPECT_EQ(DataFolder::ReadFile("cache/promo.png"), binary);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"cache", "cache/promo.png"}));

    ASSERT_TRUE(DataFolder::WriteFile("empty", ""));
    // An empty file reads as an empty string, which is distinct from the missing value for a file
    // that does not exist.
    EXPECT_EQ(DataFolder::ReadFile("empty"), "");
    EXPECT_FALSE(DataFolder::ReadFile("missing").has_value());
}

TEST_F(DataFolderTest, AFailedWriteKeepsWhatWasThere) {
    ASSERT_TRUE(DataFolder::WriteFile("settings.json", "{}"));
    fs::create_directory(folder / "busy");
    fs::create_directory(folder / "busy" / "inside");  // a folder in the way cannot be replaced
    EXPECT_FALSE(DataFolder::WriteFile("busy", "x"));
    EXPECT_EQ(DataFolder::ReadFile("settings.json"), "{}");
    // The failed write leaves no temporary file either.
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"busy", "busy/inside", "settings.json"}));
}

}  // namespace
