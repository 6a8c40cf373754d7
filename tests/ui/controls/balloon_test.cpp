// Balloon sizes, coloured lines and name plates per service type.

#include "ui/controls/trans_balloon_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "ui/controls/name_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Measures with face 0, so the expected widths follow the font in use instead of fixed pixel
// numbers.
int Width(const std::string& text, int height, bool bold) {
    return UIWindow::GetTextWidth(text.c_str(), text.size(), 0, height, bold);
}

TEST(Balloons, ThreeLinesOfFaceZeroSizeByTheirWidestLine) {
    UITransBalloonText balloon;
    balloon.Create(8, 8);
    balloon.AddLine("short");
    balloon.AddLine("the widest line");
    balloon.AddLine("mid line");
    const int lineHeight = UIWindow::GetTextHeight("short", 5, 0, 12, false);
    // Each line adds its text height and 4 pixels, with 4 more for the whole balloon: text 14
    // pixels high would give 4 + 3 x 18 = 58. The width is that of the widest line plus 12,
    // whichever place that line has.
    EXPECT_EQ(balloon.m_h, 4 + 3 * (lineHeight + 4));
    EXPECT_EQ(balloon.m_w, Width("the widest line", 12, false) + 12);
    TransBoxInfo box;
    ASSERT_TRUE(balloon.GetTransBoxInfo(&box));
    EXPECT_EQ(box.width, balloon.m_w);
    EXPECT_FALSE(balloon.CanHitTest()); // the mouse passes through
}

TEST(Balloons, ColouredLinesAndTheLastLineText) {
    UITransBalloonText balloon;
    balloon.Create(8, 8);
    balloon.m_textColor = 0x00FF00;
    // SetColoredText begins the list and AddColoredText appends to it. The colour 0 is stored as
    // it is and not replaced by m_textColor.
    balloon.SetColoredText("a", 0x0000FF);
    balloon.AddColoredText("b", 0);
    EXPECT_EQ(balloon.m_lineColors, (std::vector<uint32_t>{0x0000FF, 0}));
    balloon.AddLine("");
    // The index -1 addresses the last line.
    balloon.SetLineText("changed", -1);
    EXPECT_EQ(balloon.m_lines.back(), ""); // an empty last line stays empty
    balloon.SetLineText("B", 1);
    EXPECT_EQ(balloon.m_lines[1], "B");
    // SetText returns the number of lines: none for empty text, and two for 13 characters at 10 a
    // line, 10 and 3.
    EXPECT_EQ(balloon.SetText("", 10), 0);
    EXPECT_EQ(balloon.SetText("0123456789abc", 10), 2);
}

class NamePlates : public ::testing::Test {
protected:
    // The plates take their look from these globals, so the old values are kept and put back
    // afterwards; otherwise later tests would see the last case's settings. The code page is set
    // for the double-byte brackets and goes back to 0.
    void SetUp() override {
        m_service = g_serviceType;
        m_compact = g_balloonTitleLine;
        m_bold = g_balloonFontFlag;
        m_size = g_balloonFontSize;
        g_codePage = 949;
    }
    void TearDown() override {
        g_serviceType = m_service;
        g_balloonTitleLine = m_compact;
        g_balloonFontFlag = m_bold;
        g_balloonFontSize = m_size;
        g_codePage = 0;
    }
    int m_service = 0, m_size = 12;
    unsigned char m_compact = 0, m_bold = 0;
};

TEST_F(NamePlates, LinesAndSizesPerServiceType) {
    // The plates hold text in the code page's bytes, so the corner brackets are converted before
    // they are compared.
    const std::string open = CodePageLiteral("『", 949), close = CodePageLiteral("』", 949);
    // Normally the first two names share a line and the last two share the next; service type 1
    // writes them as A (P) and G [M], type 0 uses corner brackets. With compact set, the fourth
    // name stands above the first and the other two are left out; if the fourth is empty, one line
    // remains. cutAtHash shortens A#2 to A.
    struct Case {
        int service;
        unsigned char compact;
        std::string names[4];
        bool cutAtHash;
        std::vector<std::string> lines;
    } cases[] = {
        {1, 0, {"A", "", "", ""}, false, {"A"}},
        {1, 0, {"A", "P", "G", "M"}, false, {"A (P)", "G [M]"}},
        {0, 0, {"A", "P", "G", "M"}, false, {"A" + open + "P" + close, "G" + open + "M" + close}},
        {1, 0, {"A#2", "", "", ""}, true, {"A"}},
        {1, 0, {"A#2", "", "", ""}, false, {"A#2"}},
        {0, 1, {"A", "P", "G", "M"}, false, {"M", "A"}},
        {0, 1, {"A", "P", "G", ""}, false, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        g_serviceType = c.service;
        g_balloonTitleLine = c.compact;
        // Service type 0 goes with size 13 in bold and type 1 with size 12 in regular. Both are
        // set before the plate is created and measured.
        g_balloonFontSize = c.service == 0 ? 13 : 12;
        g_balloonFontFlag = c.service == 0 ? 1 : 0;
        UINameBalloonText plate;
        plate.Create(8, 8);
        plate.SetNameInfo(c.names, c.cutAtHash);
        EXPECT_EQ(plate.m_lines, c.lines);
        // Each line takes the font size plus 2, with 6 more for the plate: two lines at size 13
        // give 2 x 15 + 6 = 36.
        EXPECT_EQ(plate.m_h, int(c.lines.size()) * (g_balloonFontSize + 2) + 6);
        // The plate is as wide as its widest line plus 8, but at least 32, so a single letter
        // still gives 32.
        int widest = 32;
        for (const std::string& line : c.lines)
            widest = std::max(widest, Width(line, g_balloonFontSize, g_balloonFontFlag) + 8);
        EXPECT_EQ(plate.m_w, widest);
        EXPECT_FALSE(plate.CanHitTest());
    }
}

TEST_F(NamePlates, VerticalPlatesStandInColumns) {
    g_serviceType = 1;
    g_balloonTitleLine = 0;
    g_balloonFontSize = 12;
    UIVerticalNameBalloonText plate;
    plate.Create(8, 8);
    const std::string names[4] = {"Alice", "P", "Guild", "M"};
    plate.SetNameInfo(names, false);
    ASSERT_EQ(plate.m_lines.size(), 2u);
    // Here the lines stand side by side, so the line count sets the width: 2 x 14 + 6 = 34. The
    // longest column sets the height, with the same margin of 8 and minimum of 32 that a flat
    // plate has for its width.
    EXPECT_EQ(plate.m_w, 2 * (12 + 2) + 6);
    int tallest = 0;
    for (const std::string& line : plate.m_lines)
        tallest = std::max(
            tallest, UIWindow::GetVerticalTextHeight(line.c_str(), line.size(), 0, 12, false));
    EXPECT_EQ(plate.m_h, std::max(32, tallest + 8));
}

TEST_F(NamePlates, SingleNameFitsItsText) {
    g_balloonFontSize = 12;
    g_balloonFontFlag = 0;
    UINameBalloonText plate;
    plate.Create(8, 8);
    plate.SetSingleName("x");
    EXPECT_EQ(plate.m_w, 32); // never narrower than 32
    EXPECT_EQ(plate.m_h, 12 + 8);
    // Setting a new name on the same plate measures it again, so the plate grows from its minimum.
    plate.SetSingleName("a much longer name for a plate");
    EXPECT_EQ(plate.m_w, Width("a much longer name for a plate", 12, false) + 8);
}

} // namespace
