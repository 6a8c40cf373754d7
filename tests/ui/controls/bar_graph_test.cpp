// Bar graphs and gauges drawn into their surfaces, the replay bar's tooltip and seek request.

#include "ui/controls/bar_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "support/ui_pictures.h"
#include "text/msg_string.h"
#include "ui/controls/gage.h"
#include "ui/controls/trans_balloon_text.h"

namespace {

// Each bar picture has one flat colour of its own, so a single pixel tells which picture was drawn
// there.
constexpr uint32_t kBg = 0x101010, kRedL = 0xF00000, kRedM = 0xE00000, kRedR = 0xD00000;
constexpr uint32_t kBlueL = 0x0000F0, kBlueM = 0x0000E0, kBlueR = 0x0000D0, kBg1 = 0x202020;
// Pixels still holding this key have not been drawn on since the surface was cleared.
constexpr uint32_t kKeyed = kDCTransparent;

class BarGraphs : public UIPictureTest {
protected:
    // Mount comes last, once the pictures are registered. The end pieces are 4 pixels wide and the
    // middle piece 1, so the middle piece is repeated for each column of the filled part.
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("basic_interface\\gze_bg.bmp", 108, 9, kBg);
        Picture("basic_interface\\gze_bg1.bmp", 135, 9, kBg1);
        Picture("basic_interface\\gzered_left.bmp", 4, 9, kRedL);
        Picture("basic_interface\\gzered_mid.bmp", 1, 9, kRedM);
        Picture("basic_interface\\gzered_right.bmp", 4, 9, kRedR);
        Picture("basic_interface\\gzeblue_left.bmp", 4, 9, kBlueL);
        Picture("basic_interface\\gzeblue_mid.bmp", 1, 9, kBlueM);
        Picture("basic_interface\\gzeblue_right.bmp", 4, 9, kBlueR);
        PatternPicture("colorchip.bmp", 32, 32);
        Mount();
    }
};

// The picture bar's colour and its right piece's place follow the whole percent.
TEST_F(BarGraphs, PictureBarTurnsBlueAtAQuarterAndCountsWholePercents) {
    // The right piece starts after the 4 pixels of the left one and the middle columns: 4 + 25 =
    // 29 at 25 percent, and 104 at 100 percent, where it ends at the last pixel, 107. 24.9 is cut
    // to 24 and not rounded, or it would give 29 too.
    struct Case {
        float percent;
        uint32_t left, mid, right;
        int rightX;
    } cases[] = {
        {24.9f, kRedL, kRedM, kRedR, 28}, // (108 - 8) * 24 / 100 middle columns
        {25.0f, kBlueL, kBlueM, kBlueR, 29},
        {100.0f, kBlueL, kBlueM, kBlueR, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        UIBarGraph bar;
        bar.Create(108, 9);
        bar.SetPercent(c.percent);
        bar.OnDraw();
        EXPECT_EQ(At(bar, 0, 4), c.left);
        EXPECT_EQ(At(bar, 4, 4), c.mid);
        EXPECT_EQ(At(bar, c.rightX - 1, 4), c.mid);
        EXPECT_EQ(At(bar, c.rightX, 4), c.right);
        EXPECT_EQ(At(bar, c.rightX + 3, 4), c.right);
        // At 100 percent the next pixel would be 108, outside the bar, so there is no background
        // left to look at.
        if (c.rightX + 4 < 108) {
            EXPECT_EQ(At(bar, c.rightX + 4, 4), kBg);
        }
    }
    UIBarGraph empty;
    empty.Create(108, 9);
    empty.OnDraw();
    EXPECT_EQ(CountRow(empty, 4, kBg), 108); // only the background at 0 percent
}

TEST_F(BarGraphs, PlayerHpBarDrawsTextOnlyAboveZeroAndNothingAboveItsMaximum) {
    int hp = 0, maxHp = 500;
    UIBarGraphPlayerHp bar;
    bar.Create(135, 9);
    bar.OnDraw(); // unbound: nothing
    EXPECT_EQ(Raw(bar, 0, 4), kKeyed);
    // The bar keeps the addresses, so later changes of hp show at the next OnDraw without another
    // call. Both variables must outlive the bar's drawing.
    bar.SetValuePointers(&hp, &maxHp);
    bar.OnDraw();
    // At 0 the whole row is background, unbroken by the pieces or by text.
    EXPECT_EQ(CountRow(bar, 4, kBg1), 135);
    hp = 500;
    bar.OnDraw();
    EXPECT_EQ(At(bar, 0, 4), kBlueL);
    // The right piece takes the last 4 of 135 pixels, from 131 on.
    EXPECT_EQ(At(bar, 131, 4), kBlueR);
    // The shapes of the digits depend on the font, so black pixels are counted over all rows
    // instead of being looked up at fixed places.
    int black = 0;
    for (int y = 0; y < 9; ++y)
        black += CountRow(bar, y, 0);
    EXPECT_GT(black, 0); // the "500  /  500" text
    // A value above the maximum leaves the surface as it is, so without this clearing the earlier
    // picture would still be there and hide the result.
    bar.ClearDC(kKeyed);
    hp = 501;
    bar.OnDraw();
    EXPECT_EQ(Raw(bar, 0, 4), kKeyed);
}

// Pictures smaller than the bar, as some skins have them: where they do not reach, the numbers of
// an earlier value must not stay under the new ones.
class SmallBarPictures : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        // 112 x 6 pixels in a bar of 135 x 9 leave 23 columns and 3 rows that no picture covers.
        Picture("basic_interface\\gze_bg1.bmp", 112, 6, kBg1);
        Picture("basic_interface\\gzeblue_left.bmp", 4, 6, kBlueL);
        Picture("basic_interface\\gzeblue_mid.bmp", 1, 6, kBlueM);
        Picture("basic_interface\\gzeblue_right.bmp", 4, 6, kBlueR);
        Mount();
    }
};

// One bar draws 128 and then 170, the other draws just 170. Comparing the raw pixels, undrawn ones
// included, shows whatever is left of the first number.
TEST_F(SmallBarPictures, PlayerHpBarShowsOnlyItsNewNumbers) {
    int hp = 128, maxHp = 170;
    UIBarGraphPlayerHp bar;
    bar.Create(135, 9);
    bar.SetValuePointers(&hp, &maxHp);
    bar.OnDraw();
    hp = 170;
    bar.OnDraw();
    int fresh = 170;
    UIBarGraphPlayerHp again;
    again.Create(135, 9);
    again.SetValuePointers(&fresh, &maxHp);
    again.OnDraw();
    int differing = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 135; ++x)
            differing += Raw(bar, x, y) != Raw(again, x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(BarGraphs, FramedPercentBarShowsItsTextAtZeroAndFillsFromTheBottomInOtherStyles) {
    UIBarGraph2 bar;
    bar.Create(102, 20);
    // Unlike the picture bar, this one draws frame, empty area and text even at 0 percent.
    bar.OnDraw();
    EXPECT_EQ(At(bar, 0, 0), 0x00FFFFu);
    EXPECT_EQ(At(bar, 2, 1), 0x8E8E8Eu);
    int yellow = 0;
    for (int y = 0; y < 20; ++y)
        yellow += CountRow(bar, y, 0xFFFF00);
    EXPECT_GT(yellow, 0); // "  0%"
    bar.SetPercent(50.0f);
    bar.OnDraw();
    // The same pixel was empty at 0 percent and has the fill colour at 50.
    EXPECT_EQ(At(bar, 2, 1), 0x2A4B8Fu);

    UIBarGraph2 vertical;
    // In style 1 the bar grows upwards: 25 percent of 20 rows is 5, so the fill starts at row 15
    // and row 14 is still empty.
    vertical.m_style = 1;
    vertical.Create(10, 20);
    vertical.SetPercent(25.0f);
    vertical.OnDraw();
    EXPECT_EQ(At(vertical, 5, 14), 0x8E8E8Eu);
    EXPECT_EQ(At(vertical, 5, 15), 0x2A4B8Fu);
}

TEST_F(BarGraphs, SkinBarWarnsInRedBelowAQuarterUnlessTold) {
    // These are the colours that the patterned colorchip.bmp gives for the frame, the empty inside
    // and the normal bar.
    const uint32_t frame = 0x7F021A, inside = 0x7F021E, chipBar = 0x7F0602;
    int c = 24, m = 100;
    struct Case {
        uint8_t noWarning;
        int current;
        uint32_t bar;
    } cases[] = {{0, 24, 0xFF0000}, {1, 24, chipBar}, {0, 25, chipBar}};
    // The limit itself does not warn: 24 of 100 is red, 25 of 100 has the normal colour. With
    // m_noWarning set, 24 keeps the normal colour too.
    for (const Case& k : cases) {
        UIBarGraph4 bar;
        bar.m_noWarning = k.noWarning;
        bar.Create(102, 6);
        c = k.current;
        bar.SetValuePointers(&c, &m);
        bar.OnDraw();
        EXPECT_EQ(At(bar, 0, 0), frame);
        EXPECT_EQ(At(bar, 1, 1), k.bar);
        // Of 102 pixels 100 lie inside the frame, so a percent is one pixel: 24 fills x = 1 to 24,
        // and 25 shows the inside. The share is worked out in float and then cut, where another
        // order of steps could land one pixel off.
        const int end = int(float(c) / float(m) * 100.0f);
        EXPECT_EQ(At(bar, end, 1), k.bar);
        EXPECT_EQ(At(bar, end + 1, 1), inside);
    }
    UIBarGraph4 zero;
    zero.m_noWarning = 0;
    zero.Create(20, 6);
    c = 0;
    m = 0;
    zero.SetValuePointers(&c, &m);
    zero.OnDraw(); // a maximum of 0 is never divided by
    EXPECT_EQ(At(zero, 1, 1), inside);
}

// The bar's tooltip belongs to the current mode, so the fixture puts its own CMode in place of the
// global one, where Tooltip can read it. TearDown removes the tooltip and restores the old pointer
// before m_mode is destroyed.
class ReplayBar : public BarGraphs {
protected:
    void SetUp() override {
        BarGraphs::SetUp();
        g_windowMgr.SetSize(640, 480);
        LoadMsgStringTable(); // the built-in texts of service type 0
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
    }
    void TearDown() override {
        m_mode.RemoveTooltip();
        g_modeMgr.m_curMode = m_saved;
        BarGraphs::TearDown();
    }
    // Joins the tooltip's lines without separators; without a tooltip the result is empty.
    std::string Tooltip() {
        std::string all;
        if (m_mode.m_tooltip)
            for (const std::string& line : m_mode.m_tooltip->m_lines)
                all += line;
        return all;
    }
    CMode m_mode;
    CMode* m_saved = nullptr;
};

// Stands in for the window that receives seek requests: it notes the first two values of message
// 125 and still passes the message on to the base class.
class SeekParent : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if (message == 125)
            m_seeks.push_back({int(a), int(b)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::pair<int, int>> m_seeks;
};

TEST_F(ReplayBar, TooltipAndSeekShareTheLengthTest) {
    // Hovering at 150 is (150 - 1) / 198, about 75 percent of the inner width: 450000 of 600000
    // milliseconds, or 0:7:30. At 60 it is about 30 percent, behind the 40 percent already played,
    // so no time is shown, yet a click still seeks. One millisecond below 300000 switches off
    // both.
    struct Case {
        int total, hoverX;
        bool seekText;
        const char* tail;
        bool seeks;
    } cases[] = {
        {600000, 150, true, ":0:7:30", true}, // 40 % played, hovered at 75 %
        {600000, 60, false, nullptr, true},   // hovered behind the played part
        {300000, 150, true, ":0:3:45", true}, // exactly the threshold both seeks and says so
        {299999, 150, false, nullptr, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.total);
        SeekParent parent;
        parent.Create(300, 100);
        auto* bar = new UIReplayBarGraph();
        bar->m_noWarning = 1;
        bar->Create(200, 11);
        parent.AddChild(bar);
        // Two fifths of the total give the 40.0 % that the tooltip must start with. For 299999 the
        // division cuts to 119999, which still reads as 40.0 at one decimal.
        int played = int(int64_t(k.total) * 2 / 5), total = k.total;
        bar->SetValuePointers(&played, &total);
        bar->OnMouseHover(k.hoverX, 5);
        const std::string text = Tooltip();
        // rfind with position 0 finds the text only at the very start, so this is a prefix test.
        ASSERT_EQ(text.rfind("40.0 %", 0), 0u) << text;
        if (k.seekText) {
            EXPECT_EQ(text.substr(text.size() - std::string(k.tail).size()), k.tail);
        } else {
            // First and last colon are the same, or there is none; a time such as 0:7:30 would
            // bring more of them.
            EXPECT_EQ(text.find(':'), text.rfind(':')) << text; // no time after the mark
        }
        bar->OnLBtnUp(99, 5);
        if (k.seeks) {
            ASSERT_EQ(parent.m_seeks.size(), 1u);
            // Both values are thousandths: the click at 99 of 198 inner pixels gives 500, and the
            // played two fifths give 400.
            EXPECT_EQ(parent.m_seeks[0], std::make_pair(int(99.0 / 198 * 1000), 400));
        } else {
            EXPECT_TRUE(parent.m_seeks.empty());
        }
        // Removed so that the next case cannot read this one's text.
        m_mode.RemoveTooltip();
    }
}

TEST(Gauges, PlayerGaugeRowsAndBarWidthsPerMode) {
    int hp = 100, maxHp = 100, sp = 10, maxSp = 100, third = 20, maxThird = 100;
    // Rows are 3 pixels high with one frame line between them, so they start at 1, 5 and 9. Mode 8
    // has a third row and needs 13 pixels of height, while the other two modes have 9.
    struct Case {
        int mode, h;
        std::vector<int> rowTops;
        int rowH;
    } cases[] = {{8, 13, {1, 5, 9}, 3}, {0, 9, {1, 5}, 3}, {7, 9, {1, 5}, 3}};
    const uint32_t frame = 0x14199B, empty = 0x444444, hpc = 0x16EA25, spc = 0x1D65DB;
    const uint32_t low = 0xEA1616;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        UIPlayerGage gage;
        gage.m_mode = k.mode;
        gage.Create(60, k.h);
        gage.SetHpPointers(&hp, &maxHp);
        gage.SetSpPointers(&sp, &maxSp);
        gage.SetThirdPointers(&third, &maxThird);
        gage.OnDraw();
        EXPECT_EQ(At(gage, 0, 0), frame);
        for (int top : k.rowTops) {
            EXPECT_EQ(At(gage, 59, top), frame);
            // x = 58 is the last column inside the frame. Just the HP row reaches it, at 100
            // percent, and not in mode 7, which shows the third value of 20 percent instead.
            EXPECT_EQ(At(gage, 58, top), k.mode == 7 ? empty : (top == 1 ? hpc : empty));
            EXPECT_EQ(At(gage, 58, top + k.rowH - 1), At(gage, 58, top));
            EXPECT_EQ(At(gage, 58, top + k.rowH), frame);
        }
        if (k.mode == 7) {
            // 20 percent of 60 less 2: ten pixels over the whole inner height.
            EXPECT_EQ(At(gage, 10, 1), low);
            EXPECT_EQ(At(gage, 10, k.h - 2), low);
            EXPECT_EQ(At(gage, 11, 1), empty);
        } else {
            EXPECT_EQ(At(gage, 1, 1), hpc); // 100 percent: 58 pixels
            // A bar is its percent of the full width 60 less 2: SP at 10 percent gives 6 - 2 = 4
            // pixels, x = 1 to 4, so 5 is empty.
            EXPECT_EQ(At(gage, 4, k.rowTops[1]), spc);
            EXPECT_EQ(At(gage, 5, k.rowTops[1]), empty);
        }
        if (k.mode == 8) {
            // The third row has the ten pixels worked out for mode 7, from x = 1 to 10, but in its
            // own row.
            EXPECT_EQ(At(gage, 10, 9), low);
            EXPECT_EQ(At(gage, 11, 9), empty);
        }
    }
    // Unbound values draw nothing; a maximum of 0 counts as 1.
    UIPlayerGage unbound;
    unbound.Create(60, 9);
    unbound.OnDraw();
    EXPECT_EQ(Raw(unbound, 0, 0), kDCTransparent);
    int zero = 0, five = 5;
    unbound.SetHpPointers(&five, &zero);
    unbound.SetSpPointers(&zero, &zero);
    unbound.OnDraw();
    EXPECT_EQ(At(unbound, 58, 1), hpc); // 5 / 0 reads as 5 / 5
}

TEST(Gauges, MaximumOfZeroDrawsOnlyTheFrameAndTheEmptyArea) {
    const uint32_t frame = 0x14199B, empty = 0x444444, hpc = 0x16EA25, low = 0xEA1616;
    UIRechargeGage recharge;
    recharge.Create(60, 6);
    // With a maximum of 0 there is no share to work out, so the value 50 draws no bar.
    recharge.SetValue(50, 0);
    recharge.OnDraw();
    EXPECT_EQ(At(recharge, 0, 0), frame);
    EXPECT_EQ(At(recharge, 1, 1), empty);
    recharge.SetValue(50, 100);
    recharge.OnDraw();
    // Half of 60 less 2 is 28 pixels, so 28 is the last filled column.
    EXPECT_EQ(At(recharge, 28, 1), hpc);
    EXPECT_EQ(At(recharge, 29, 1), empty);

    UIPcGage pc;
    pc.Create(60, 9);
    pc.SetHp(10, 100);
    pc.OnDraw();
    // At 10 of 100 the bar has the low colour.
    EXPECT_EQ(At(pc, 1, 4), low);
    pc.SetTwoBars(1);
    // HP still has its 10 of 100, but the SP maximum of 0 keeps both bars from being drawn, so the
    // top row is empty as well.
    pc.SetSp(0, 0);
    pc.OnDraw(); // one maximum of 0: no bars at all
    EXPECT_EQ(At(pc, 1, 1), empty);
    EXPECT_EQ(At(pc, 1, 5), empty);
    EXPECT_FALSE(pc.CanHitTest());
}

} // namespace
