#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/window/message_box.h"

#if defined(GC_TEST_PROGRAM_WIRING)
#include "support/program_wiring.h"
#endif

// Every test runs headless: no real display, sound card or settings folder is touched unless a
// test asks for one. Values already in the environment win, so a developer can override them.
int main(int argc, char** argv) {
    // A system box a test shows runs in a process of this program.
    platform::RunBoxProcessIfAsked(argc, argv);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("GC_TEST_SOURCE_DIR", GC_TEST_SOURCE_DIR, 0);
#if defined(GC_TEST_PROGRAM_WIRING)
    InstallProgramWiring();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
