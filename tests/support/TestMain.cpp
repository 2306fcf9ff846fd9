// The test programs' main: SDL without a display or a sound device, with pixels that repeat, and temporary
// files kept in the build's own folder so two builds or checkouts testing at once never share one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    // A developer may still choose a real window or sound device for a run by setting these first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::create_directories(TARROW_TEST_TMPDIR);
    setenv("TMPDIR", TARROW_TEST_TMPDIR, 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
