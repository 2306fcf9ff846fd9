// The program on damaged files, stores and scripts: each refused or recovered with one line on standard
// error, and a killed scratch run leaves nothing in the temp folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Each test prepares a private folder with its own copy of the assets, runs the real program in it
// through a shell, and judges it by exit status, standard output and standard error. Input and
// output pass through files in that folder, which a later run overwrites, so a result is read into
// an Outcome at once. The program's temp folder is a separate subfolder, so anything left in it
// came from the program.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that is missing or cannot be opened reads as an empty string, with no error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts line ends, so a last line without one is not counted and empty text gives 0.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tarrow-hostile-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs a buffer it may change.
        folder = ::mkdtemp(pattern.data());
        fs::create_directories(folder / "tmp");
        // The tests damage these files, so they work on a copy and leave the source assets alone.
        fs::copy(TARROW_SOURCE_ASSETS, folder / "assets", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // Runs the program on our copy of the assets with `args`, standard input from `input`.
    Outcome Run(const std::string& args, const std::string& input = "") {
        // Written even when empty: the shell needs the file for "<", and the input of an earlier
        // run must not be read again.
        Write(folder / "in.txt", input);
        const std::string command = "TMPDIR=" + (folder / "tmp").string() + " " + TARROW_BINARY +
                                    " --headless --assets " + (folder / "assets").string() + " " + args + " <" +
                                    (folder / "in.txt").string() + " >" + (folder / "out.txt").string() +
                                    " 2>" + (folder / "err.txt").string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(folder / "out.txt"), Read(folder / "err.txt")};
    }
    bool ScratchEmpty() const { return fs::is_empty(folder / "tmp"); }

    fs::path folder;
};

}  // namespace

TEST_F(HostileInputTest, ADamagedFileStopsTheStartWithOneLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* says;
    };
    // The fourth number of a level's first line is the ball count, here 65536 against a limit of
    // 1000; the third is the row count, limited to 500.
    const Case cases[] = {
        {"Data/DataPlay.json", "{}", "DataPlay.json: listParamPlay is missing"},
        {"Data/DataTile.json", "{\"listParamTile\": []}", "the game needs tile kinds 0 to 12"},
        {"Data/DataItemSupport.json", "\x99\n\n{", "DataItemSupport.json: not valid JSON"},
        {"Level/Level1.txt", "2 8 4 65536 2 2 1 1\n0\n3\n", "(number of balls) is outside 1 to 1000"},
        {"Level/Level1.txt", "2 8 100000000 10 2 2 1 1\n0\n3\n", "(row count) is outside 1 to 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shipped = Read(folder / "assets" / c.file);
        Write(folder / "assets" / c.file, c.text);
        const Outcome run = Run("--level 1 --frames 5");
        // Put back before the checks, so the next case has only its own file damaged.
        Write(folder / "assets" / c.file, shipped);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(HostileInputTest, ADamagedStoreIsMovedAsideOnceAndTheRunGoesOn) {
    const fs::path data = folder / "data";
    // The folder inside keeps it from being empty, so it can neither be opened as a file nor
    // removed by a plain rmdir.
    fs::create_directories(data / "prefs.sqlite" / "inside");  // a folder where the store should be
    const std::string script = "pref int Coin 7\npref get Coin\n";
    Outcome run = Run("--data-dir " + data.string() + " --script -", script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("moved it to"), std::string::npos) << run.err;
    // Same data folder, no damage: an empty standard error shows the recovery is not repeated, and
    // the 7 shows the new store was kept on disk.
    run = Run("--data-dir " + data.string() + " --script -", "pref get Coin\n");
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"value\":7"), std::string::npos) << run.out;
}

TEST_F(HostileInputTest, InvalidUtf8InAScriptIsReplacedInTheOutput) {
    // \x99 is a continuation byte with no start and \xc3 a start with no continuation; each comes
    // out as one U+FFFD, the bytes EF BF BD, with the z between them kept.
    const Outcome run = Run("--script -", "pref string K \x99z\xc3\npref get K\nexpect scene != \xff\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"value\":\"\xEF\xBF\xBDz\xEF\xBF\xBD\""), std::string::npos) << run.out;
    EXPECT_EQ(Lines(run.out), 2);
    EXPECT_NE(run.out.find("\"ok\":true"), std::string::npos) << run.out;
}

TEST_F(HostileInputTest, AScratchRunLeavesNothingInTheTempFolderKilledOrNot) {
    EXPECT_EQ(Run("--frames 3").status, 0);
    EXPECT_TRUE(ScratchEmpty());

    // Run would put a shell in between; after fork and exec this pid is the program itself, so the
    // kill reaches it. The 1000 runs keep it busy until then.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
        ::execl(TARROW_BINARY, TARROW_BINARY, "--headless", "--simulate", "--runs", "1000", "--assets",
                (folder / "assets").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Killed once its folder is there, as a test runner's timeout would.
    for (int i = 0; i < 500 && ScratchEmpty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // An EXPECT and not an ASSERT, so the child is still killed and reaped when this fails.
    EXPECT_FALSE(ScratchEmpty()) << "the run made its folder";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL cannot be caught, so the killed process cannot tidy up itself; the folder may go a
    // little later, and this waits about two seconds for it.
    for (int i = 0; i < 200 && !ScratchEmpty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ScratchEmpty());
}
