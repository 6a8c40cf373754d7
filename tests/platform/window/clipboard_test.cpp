#include "platform/window/clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(Clipboard, FailsWithoutVideo) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP();
    std::string text;
    EXPECT_FALSE(clipboard::SetText("x"));
    EXPECT_FALSE(clipboard::GetText(text));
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
