#include "app/screenshot_name.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ScreenshotName, SkipsNamesThatExistAndCountsOn) {
    std::set<std::string> existing;
    for (int i = 0; i < 5; ++i)
        existing.insert("shots/screenAlpha00" + std::to_string(i) + ".jpg");
    auto exists = [&](const std::string& p) { return existing.count(p) != 0; };
    int counter = 0;
    EXPECT_EQ(NextScreenshotPath("shots", "", "Alpha", 0, false, counter, exists),
              "shots/screenAlpha005.jpg");
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(NextScreenshotPath("shots", "", "Alpha", 0, false, counter, exists),
              "shots/screenAlpha006.jpg");
}

TEST(ScreenshotName, PrefixServerAndExtension) {
    auto none = [](const std::string&) { return false; };
    int counter = 12;
    EXPECT_EQ(NextScreenshotPath("d", "a/b", "S:1", 0, true, counter, none),
              "d/a_bscreenS_1012.bmp");
    // Service type 15 leaves out the server and always saves JPEG.
    EXPECT_EQ(NextScreenshotPath("d", "", "S", 15, true, counter, none), "d/screen013.jpg");
}

TEST(ScreenshotName, Stamp) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_wday = 4;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(ScreenshotStamp(t, 1, 0), "2024/03/07/Thursday  09: 05: 03");
    EXPECT_EQ(ScreenshotStamp(t, 0, 0), "");
    EXPECT_EQ(ScreenshotStamp(t, 0, 2010), "2024/03/07/Thursday  09: 05: 03     BZAZ");
}

TEST(ScreenshotName, AccountNumberSpeltWithAtMostNineDigits) {
    EXPECT_EQ(SpellAccountNumber(7), "G");
    EXPECT_EQ(SpellAccountNumber(1234567890u), "BCDEFGHIZ");
}

} // namespace
