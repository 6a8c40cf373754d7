#include <cstdlib>

#include <gtest/gtest.h>

// Every test runs headless: no real display, sound card or settings folder is touched unless a
// test asks for one. Values already in the environment win, so a developer can override them.
int main(int argc, char** argv) {
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("GC_TEST_SOURCE_DIR", GC_TEST_SOURCE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
