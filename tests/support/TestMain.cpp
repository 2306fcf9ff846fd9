// The test programs' main: SDL without a display or a sound device, with pixels that repeat, and temporary
// files kept in a folder of this process's own under the build's folder, so two builds, checkouts or runs
// of the same test at once never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    // A developer may still choose a real window or sound device for a run by setting these first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path temp =
        std::filesystem::path(TARROW_TEST_TMPDIR) / ("run-" + std::to_string(getpid()));
    std::filesystem::create_directories(temp);
    setenv("TMPDIR", temp.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(temp, ignored);
    return result;
}
