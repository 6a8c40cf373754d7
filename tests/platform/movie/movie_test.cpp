/*
 * Writes small Bink headers to a temporary folder and checks which of them Movie opens, then
 * checks when a frame is due. The timing test passes in its own clock, so no real time has to go
 * by.
 */
#include "platform/movie/movie.h"

#include <gtest/gtest.h>

#include "support/movie_writer.h"
#include "support/settings_folder.h"

using platform::Movie;

namespace {

TEST(Movie, OpensOnlyBinkFilesWithASaneHeader) {
    TempFolder dir;
    struct Case {
        std::string bytes;
        bool opens;
    } cases[] = {
        {BinkHeader(100, 640, 480, 15, 1), true},
        {BinkHeader(100, 640, 480, 30000, 1001, "KB2a"), true},
        {BinkHeader(0, 640, 480, 15, 1), false},   // no frames
        {BinkHeader(100, 0, 480, 15, 1), false},   // no width
        {BinkHeader(100, 640, 480, 0, 1), false},  // no rate
        {BinkHeader(100, 640, 480, 15, 0), false}, // divides by zero
        {BinkHeader(100, 99999, 480, 15, 1), false},
        {BinkHeader(100, 640, 480, 15, 1, "RIFF"), false},
        {BinkHeader(100, 640, 480, 15, 1).substr(0, 30), false}, // cut short
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        std::string path = dir.File("m" + std::to_string(i) + ".bik");
        // Each case gets its own file name, so no case can read another's bytes.
        ASSERT_TRUE(WriteTextFile(path, cases[i].bytes));
        EXPECT_EQ(Movie::Open(path) != nullptr, cases[i].opens);
    }
    EXPECT_EQ(Movie::Open(dir.File("missing.bik")), nullptr);
}

TEST(Movie, SaysWhenTheCurrentFrameIsDue) {
    TempFolder dir;
    ASSERT_TRUE(WriteTextFile(dir.File("m.bik"), BinkHeader(2000, 320, 240, 10, 1)));
    uint64_t now = 1000;
    // The movie reads `now` through the lambda, so time stands still until the test moves it.
    auto movie = Movie::Open(dir.File("m.bik"), [&] { return now; });
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->FrameCount(), 2000u);
    EXPECT_DOUBLE_EQ(movie->FramesPerSecond(), 10.0);
    EXPECT_FALSE(movie->Wait()) << "the first frame is due at once";

    movie->Pause(true);
    EXPECT_TRUE(movie->Wait()) << "nothing is due while paused";
    // Time passes during the pause, yet the current frame must be due once the pause ends.
    now += 5000000;
    movie->Pause(false);
    EXPECT_FALSE(movie->Wait());

    movie->Goto(1500);
    EXPECT_EQ(movie->CurrentFrame(), 1500u);
    EXPECT_FALSE(movie->Wait()) << "a jump makes its frame due now";
    // Frames count from 0, so a jump past the end of 2000 frames stops at 1999.
    movie->Goto(99999);
    EXPECT_EQ(movie->CurrentFrame(), 1999u);
}

} // namespace
