// The command line as a player and a test type it: accepted flags, refusals, and the program's exit status.
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using tarrow::ParseCommandLine;

// The parser is called directly with argument lists, then the built program is run through a shell
// for its exit status and the files it leaves. A parse gives back an error text and the options;
// an empty error means the line was accepted, so the tests check it before they read the options.
// Refusals are compared as whole sentences, so a change of wording in the parser has to be made
// here too.
TEST(CommandLineTest, AcceptsTheFlagsItKnows) {
    auto r = ParseCommandLine({"--headless", "--screenshot", "out.png", "--frames", "30", "--assets", "a",
                               "--data-dir", "d", "--config", "c.json", "--seed", "4294967295", "--set",
                               "firebase_url=http://x/?a=b", "--set", "link_policy="});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(r.options.config, std::filesystem::path("c.json"));
    EXPECT_EQ(r.options.seed, 4294967295u);
    using Setting = std::pair<std::string, std::string>;
    EXPECT_EQ(r.options.settings,
              (std::vector<Setting>{{"firebase_url", "http://x/?a=b"}, {"link_policy", ""}}));
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.assets, std::filesystem::path("a"));
}

// Holds the edges next to the accepted values: 4294967296 is one past the largest seed, and "=x"
// is refused for its empty name although an empty value is allowed.
TEST(CommandLineTest, RefusesWithOneLineNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
             {{"--frames", "-3"}, "--frames needs a whole number of frames, not \"-3\""},
             {{"--fly"}, "unknown option \"--fly\""},
             {{"--screenshot"}, "--screenshot needs a value"},
             {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
             {{"--seed", "4294967296"},
              "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
             {{"--set", "novalue"}, "--set needs NAME=VALUE, not \"novalue\""},
             {{"--set", "=x"}, "--set needs NAME=VALUE, not \"=x\""},
         })
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(CommandLineTest, ScriptSimulateAndLevelFlags) {
    auto r = ParseCommandLine({"--headless", "--simulate", "--levels", "3-7", "--runs", "4", "--bot",
                               "random", "--json", "--level", "2"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.simulate);
    EXPECT_EQ(r.options.levelsFirst, 3);
    EXPECT_EQ(r.options.levelsLast, 7);
    EXPECT_EQ(r.options.runs, 4);
    EXPECT_EQ(r.options.bots, (std::vector<std::string>{"random"}));
    EXPECT_TRUE(r.options.json);
    EXPECT_EQ(r.options.level, 2);
    // The dash comes through unchanged; the parser does not turn it into a path or read anything.
    EXPECT_EQ(ParseCommandLine({"--headless", "--script", "-"}).options.script, "-");
    // A single number ends the range at that same level.
    EXPECT_EQ(ParseCommandLine({"--headless", "--simulate", "--levels", "5"}).options.levelsLast, 5);
    // Without --bot the list is not empty but holds "aim".
    EXPECT_EQ(ParseCommandLine({"--headless", "--simulate"}).options.bots, (std::vector<std::string>{"aim"}));
    auto several = ParseCommandLine({"--headless", "--simulate", "--bot", "aim,random", "--plot", "w.svg"});
    EXPECT_EQ(several.options.bots, (std::vector<std::string>{"aim", "random"}));
    EXPECT_EQ(several.options.plot, "w.svg");

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each row breaks one rule. "7-3" runs backwards and "0-3" starts below 1, yet both get the
    // same text. In "aim,,lowest" the empty middle piece is looked up as a name and refused as "".
    // Any simulation flag without --simulate gets one shared sentence, as the --runs and --plot
    // rows show.
    for (const Case& c : std::vector<Case>{
             {{"--script", "s.txt"}, "--script needs --headless"},
             {{"--simulate"}, "--simulate needs --headless"},
             {{"--headless", "--script", "s", "--simulate"},
              "--script and --simulate cannot be used together"},
             {{"--headless", "--runs", "3"}, "--levels, --runs, --bot, --json and --plot need --simulate"},
             {{"--headless", "--simulate", "--levels", "7-3"},
              "--levels needs A-B with 1 <= A <= B, not \"7-3\""},
             {{"--headless", "--simulate", "--levels", "0-3"},
              "--levels needs A-B with 1 <= A <= B, not \"0-3\""},
             {{"--headless", "--simulate", "--runs", "0"},
              "--runs needs a whole number of runs from 1, not \"0\""},
             {{"--headless", "--simulate", "--bot", "genius"}, "--bot: there is no bot named \"genius\""},
             {{"--headless", "--simulate", "--bot", "aim,,lowest"}, "--bot: there is no bot named \"\""},
             {{"--headless", "--plot", "p.svg"},
              "--levels, --runs, --bot, --json and --plot need --simulate"},
             {{"--level", "0"}, "--level needs a level number from 1, not \"0\""},
         })
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

namespace {

// Gives the exit status of the program run with `args`, or -1 when the shell could not be started
// or did not exit normally. The arguments go into the shell line unquoted, so spaces split them
// and shell characters take effect. All output is dropped.
int ExitStatus(const std::string& args) {
    std::string command = std::string(TARROW_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Three statuses are told apart: 0 for a run that went well, 2 for a flag, setting or path
// refused, and 1 for a level that fails to load after the flags were accepted.
TEST(ProgramTest, ExitStatusTellsSuccessFromBadFlags) {
    EXPECT_EQ(ExitStatus("--help"), 0);
    EXPECT_EQ(ExitStatus("--version"), 0);
    EXPECT_EQ(ExitStatus("--headless --frames 3"), 0);
    EXPECT_EQ(ExitStatus("--bogus"), 2);
    EXPECT_EQ(ExitStatus("--headless --assets /nonexistent/folder"), 2);
    EXPECT_EQ(ExitStatus("--headless --config /nonexistent/settings.json"), 2);
    EXPECT_EQ(ExitStatus("--headless --set no_such_setting=1"), 2);
    EXPECT_EQ(ExitStatus("--headless --script /nonexistent/script.txt"), 2);
    EXPECT_EQ(ExitStatus("--headless --level 1 --frames 5"), 0);
    EXPECT_EQ(ExitStatus("--headless --level 999 --frames 5"), 1) << "a level that cannot be read";
}

// No --levels is given, so the range is the program's own default; the fixed seed gives every test
// run the same starting point.
TEST(ProgramTest, SimulateWithoutLevelsPlaysEveryShippedLevel) {
    EXPECT_EQ(ExitStatus("--headless --simulate --bot random --seed 1"), 0);
}

TEST(ProgramTest, DataDirKeepsTheStoredKeys) {
    auto folder = std::filesystem::temp_directory_path() / "tarrow_cli_data";
    // A store left by an earlier run would satisfy the check below, so the folder goes first.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(ExitStatus("--headless --frames 2 --data-dir " + folder.string()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
    std::filesystem::remove_all(folder);
}

// The start scene, the menu after its load and a level each give their picture.
TEST(ProgramTest, ScreenshotWorksInEveryScene) {
    for (const char* run : {"--frames 1", "--frames 6", "--level 2 --frames 2"}) {
        auto file = std::filesystem::temp_directory_path() / "tarrow_cli_scene_shot.png";
        // Removed before each run, so that the picture of the run before cannot pass for this
        // one's.
        std::filesystem::remove(file);
        ASSERT_EQ(ExitStatus(std::string("--headless ") + run + " --screenshot " + file.string()), 0) << run;
        // file_size throws when the file is missing, so that fails the test too; the 100 bytes
        // rule out an empty file.
        EXPECT_GT(std::filesystem::file_size(file), 100u) << run;
        std::filesystem::remove(file);
    }
}

TEST(ProgramTest, HeadlessScreenshotWritesAPng) {
    auto file = std::filesystem::temp_directory_path() / "tarrow_cli_shot.png";
    std::filesystem::remove(file);
    ASSERT_EQ(ExitStatus("--headless --frames 2 --screenshot " + file.string()), 0);
    // Checked first, so a missing picture is reported as a failed check and not as an exception
    // from file_size.
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}
