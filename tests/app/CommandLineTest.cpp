// The command line as a player and a test type it: accepted flags, refusals, and the program's exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "app/CommandLine.h"

using tarrow::ParseCommandLine;

TEST(CommandLineTest, AcceptsTheFlagsItKnows) {
    auto r = ParseCommandLine({"--headless", "--screenshot", "out.png", "--frames", "30", "--assets", "a"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.assets, std::filesystem::path("a"));
}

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
         })
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

namespace {

int ExitStatus(const std::string& args) {
    std::string command = std::string(TARROW_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(ProgramTest, ExitStatusTellsSuccessFromBadFlags) {
    EXPECT_EQ(ExitStatus("--help"), 0);
    EXPECT_EQ(ExitStatus("--version"), 0);
    EXPECT_EQ(ExitStatus("--headless --frames 3"), 0);
    EXPECT_EQ(ExitStatus("--bogus"), 2);
    EXPECT_EQ(ExitStatus("--headless --assets /nonexistent/folder"), 2);
}

TEST(ProgramTest, HeadlessScreenshotWritesAPng) {
    auto file = std::filesystem::temp_directory_path() / "tarrow_cli_shot.png";
    std::filesystem::remove(file);
    ASSERT_EQ(ExitStatus("--headless --frames 2 --screenshot " + file.string()), 0);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}
