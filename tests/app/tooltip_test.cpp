#include <gtest/gtest.h>

#include "app/client_info.h"
#include "app/mode.h"
#include "support/fake_clock.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override { g_windowMgr.SetSize(640, 480); }
    FakeClock m_clock{5000};
};

TEST_F(TooltipTest, ShownOnceGoesAfter100ms) {
    CMode mode;
    mode.ShowTooltip("Red_Potion", 100, 50, 0xFF8000);
    ASSERT_NE(mode.m_tooltip, nullptr);
    EXPECT_TRUE(g_windowMgr.HasWindow(mode.m_tooltip));
    EXPECT_EQ(mode.m_tooltip->m_lines, std::vector<std::string>{"Red Potion"});
    EXPECT_EQ(mode.m_tooltip->m_textColor, 0x0080FFu); // as COLORREF
    TransBoxInfo box;
    ASSERT_TRUE(mode.m_tooltip->GetTransBoxInfo(&box));
    EXPECT_EQ(box.color, 0x88000000u);
    EXPECT_EQ(box.width, mode.m_tooltip->m_w);
    m_clock.Advance(100);
    mode.UpdateTooltip();
    EXPECT_NE(mode.m_tooltip, nullptr);
    m_clock.Advance(1);
    mode.UpdateTooltip();
    EXPECT_EQ(mode.m_tooltip, nullptr);
    g_windowMgr.ProcessMouse(); // the manager deletes queued windows at its next mouse step
    EXPECT_EQ(g_windowMgr.WindowCount(), 0u);
}

TEST_F(TooltipTest, ShownEveryFrameStaysAndIsKeptOnScreen) {
    CMode mode;
    mode.ShowTooltip("a", 10000, -50, 0);
    UITransBalloonText* first = mode.m_tooltip;
    EXPECT_GT(first->m_w, 8); // the balloon takes the size of its text
    EXPECT_EQ(first->m_x, 640 - first->m_w + 3);
    EXPECT_EQ(first->m_y, -3);
    for (int i = 0; i < 5; ++i) {
        m_clock.Advance(60);
        mode.ShowTooltip("a", 1, 1, 0);
        mode.UpdateTooltip();
    }
    EXPECT_EQ(mode.m_tooltip, first);
    mode.ShowTooltip("", 1, 1, 0); // nothing
    mode.RemoveTooltip();
    EXPECT_EQ(mode.m_tooltip, nullptr);
    g_windowMgr.ProcessMouse(); // the manager deletes queued windows at its next mouse step
    EXPECT_EQ(g_windowMgr.WindowCount(), 0u);
}

TEST_F(TooltipTest, LongTextsWrapAtThirtyFiveBytes) {
    CMode mode;
    mode.ShowTooltip(std::string(40, 'a').c_str(), 0, 0, 0);
    ASSERT_NE(mode.m_tooltip, nullptr);
    ASSERT_EQ(mode.m_tooltip->m_lines.size(), 2u);
    EXPECT_EQ(mode.m_tooltip->m_lines[0].size(), 35u);
    mode.RemoveTooltip();
}

TEST_F(TooltipTest, CursorKindChangeRestartsTheAnimation) {
    CMode mode;
    mode.m_cursorFrame = 3;
    m_clock.Set(9000);
    mode.SetCursorAction(5);
    EXPECT_EQ(mode.m_cursorKind, 5);
    EXPECT_EQ(mode.m_cursorFrame, 0);
    EXPECT_EQ(mode.m_cursorStart, 9000u);
    m_clock.Set(9500);
    mode.SetCursorAction(5); // same kind: nothing
    EXPECT_EQ(mode.m_cursorStart, 9000u);
}

TEST_F(TooltipTest, UnderscoresBecomeBlanksByWholeCharacters) {
    int saved = g_codePage;
    g_codePage = 932;
    CMode mode;
    // 0x83 0x5F is one Shift-JIS character whose trail byte is the code of '_'.
    mode.ShowTooltip("\x83\x5F_a", 0, 0, 0);
    ASSERT_NE(mode.m_tooltip, nullptr);
    EXPECT_EQ(mode.m_tooltip->m_lines, std::vector<std::string>{"\x83\x5F a"});
    mode.RemoveTooltip();
    g_codePage = saved;
}

} // namespace
