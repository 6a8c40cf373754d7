#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// The headless settings reach every test, so no test opens a real display or sound card.
TEST(TestEnvironment, IsHeadless) {
    ASSERT_NE(std::getenv("SDL_VIDEO_DRIVER"), nullptr);
    EXPECT_EQ(std::string(std::getenv("SDL_VIDEO_DRIVER")), "offscreen");
    ASSERT_NE(std::getenv("SDL_AUDIODRIVER"), nullptr);
    ASSERT_NE(std::getenv("GC_TEST_SOURCE_DIR"), nullptr);
}
