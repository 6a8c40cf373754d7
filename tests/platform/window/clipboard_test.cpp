/*
 * Checks that clipboard calls fail without SDL video and that UTF-8 text survives a round trip
 * once video is up.
 */
#include "platform/window/clipboard.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// In a process of its own, whatever the tests before it left running.
TEST(ClipboardDeathTest, FailsWithoutVideo) {
    // The threadsafe style starts the test binary afresh for the child, so it inherits no threads
    // or locks from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SDL_Quit();
            std::string text;
            const bool failed = !clipboard::SetText("x") && !clipboard::GetText(text);
            std::exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Clipboard, RoundTripsUtf8) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(clipboard::SetText("한글 text"));
    std::string text;
    ASSERT_TRUE(clipboard::GetText(text));
    EXPECT_EQ(text, "한글 text");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
