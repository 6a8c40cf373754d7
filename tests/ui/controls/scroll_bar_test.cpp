// Scroll bar geometry, hit parts and the scroll requests it sends its parent.

#include "ui/controls/scroll_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/device/dc_bitmap.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Answers every scroll request with the amount it is told to.
class Scrolled : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        // Requests are the message numbers 7 to 12; the number and the first argument are kept. An
        // m_answer of -1 echoes that argument, which tells the bar the whole step was done. Any
        // answer from 0 up is returned as it is, so 0 means nothing moved.
        if (message >= 7 && message <= 12) {
            m_requests.push_back({message, int(a)});
            return m_answer >= 0 ? m_answer : a;
        }
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void OnLBtnDown(int x, int y) override { m_log += "Ld" + Point(x, y); }
    void OnLBtnDblClk(int x, int y) override { m_log += "L2" + Point(x, y); }
    void OnMouseMove(int x, int y) override { m_log += "M" + Point(x, y); }
    void OnLBtnUp(int x, int y) override { m_log += "Lu" + Point(x, y); }
    void OnRBtnUp(int x, int y) override { m_log += "Ru" + Point(x, y); }
    void OnWheel(int) override { m_log += "W "; }
    static std::string Point(int x, int y) {
        return "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    }
    std::vector<std::pair<int, int>> m_requests;
    std::string m_log;
    int m_answer = -1;
};

// Puts the bar at (50, 10) in the parent, so the point (1, 2) in the bar is (51, 12) for the
// parent.
UIScrollBar* VerticalBar(UIWindow& parent, int length) {
    parent.Create(100, 200);
    auto* bar = new UIScrollBar();
    bar->Setup(50, 10, 1, length);
    parent.AddChild(bar);
    return bar;
}

// Each arrow takes 13 of the 100 pixels, which leaves the track of 74. The thumb is track *
// visible / total, rounded down: 74 * 10 / 15 = 49. The offset is the free track * pos / maxPos:
// (74 - 49) * 2 / 5 = 10.
TEST(ScrollBar, ThumbSizeAndPlaceFollowTheRange) {
    struct Case {
        int maxPos, visible, total, pos, thumb, offset;
    } cases[] = {
        {5, 10, 15, 5, 49, 25}, // track 74
        {100, 1, 101, 0, 8, 0}, // raised to the minimum of 8
        {3, 5, 0, 2, 74, 0},    // no total: the thumb fills the track
        {5, 10, 15, 2, 49, 10},
    };
    for (const Case& c : cases) {
        Scrolled parent;
        UIScrollBar* bar = VerticalBar(parent, 100);
        bar->SetRange(c.maxPos, c.visible, c.total);
        bar->SetPos(c.pos);
        EXPECT_EQ(bar->GetThumbLength(), c.thumb);
        EXPECT_EQ(bar->GetThumbOffset(), c.offset);
    }
    Scrolled parent;
    UIScrollBar* bar = VerticalBar(parent, 100);
    bar->SetRange(5, 10, 15);
    bar->SetPos(5);
    // Parts are numbered down the bar: 0 first arrow, 1 track before the thumb, 2 thumb, 3 track
    // after it, 4 second arrow. At position 5 the thumb covers 13 + 25 = 38 to 86.
    EXPECT_EQ(bar->HitTest(5, 37), 1);
    EXPECT_EQ(bar->HitTest(5, 38), 2);
    EXPECT_EQ(bar->HitTest(5, 86), 2);
    EXPECT_EQ(bar->HitTest(5, 87), 4); // the thumb reaches the second arrow
    bar->SetPos(2);
    // At offset 10 the thumb covers 23 to 71, so track shows again between it and the arrow that
    // starts at 87.
    EXPECT_EQ(bar->HitTest(5, 71), 2);
    EXPECT_EQ(bar->HitTest(5, 72), 3);
    EXPECT_EQ(bar->HitTest(5, 0), 0);
    EXPECT_EQ(bar->HitTest(5, 99), 4);
    bar->SetPos(5);
    bar->SetRange(3, 10, 15); // a lower maximum lowers the position
    EXPECT_EQ(bar->GetPos(), 3);
    bar->SetPos(9); // stored as given
    EXPECT_EQ(bar->GetPos(), 9);
}

TEST(ScrollBar, PressesOnArrowsAndTrackAskTheParent) {
    Scrolled parent;
    UIScrollBar* bar = VerticalBar(parent, 100);
    bar->SetRange(5, 10, 15);
    bar->SetPos(2);
    // With the thumb on 23 to 71, the presses at 2 and 97 hit the arrows and ask for one step
    // through message 7. Those at 15 and 80 hit the track and ask through 9 and 10, with no
    // amount.
    bar->OnLBtnDown(5, 2);
    bar->OnLBtnDown(5, 97);
    bar->OnLBtnDown(5, 15);
    bar->OnLBtnDown(5, 80);
    EXPECT_EQ(parent.m_requests,
              (std::vector<std::pair<int, int>>{{7, -1}, {7, 1}, {9, 0}, {10, 0}}));
    EXPECT_EQ(bar->GetPos(), 2); // the bar never moves itself
}

TEST(ScrollBar, ThumbDragCountsTheParentsAnswer) {
    Scrolled parent;
    UIScrollBar* bar = VerticalBar(parent, 126); // track 100
    bar->SetRange(4, 5, 10);                     // thumb 50, free track 50
    ASSERT_EQ(bar->GetFreeTrack(), 50);
    // The press lands in the thumb (13 to 62). Four positions share 50 free pixels, 12.5 each, so
    // moving to 45 is 25 pixels or exactly two steps. Moving to 50 is 30 pixels or 2.4 steps, and
    // the third is asked for as soon as it has begun.
    bar->OnLBtnDown(5, 20);
    ASSERT_EQ(g_windowMgr.GetCapture(), bar);
    bar->OnMouseMove(5, 45);
    bar->OnMouseMove(5, 50);
    EXPECT_EQ(parent.m_requests, (std::vector<std::pair<int, int>>{{7, 2}, {7, 1}}));
    parent.m_answer = 0; // the content did not move: the same step is asked again
    // The travel is now 41 pixels, 3.28 steps, so a fourth is due on top of the three the parent
    // has confirmed.
    bar->OnMouseMove(5, 61);
    bar->OnMouseMove(5, 61);
    EXPECT_EQ(parent.m_requests.size(), 4u);
    EXPECT_EQ(parent.m_requests[3], std::make_pair(7, 1));
    bar->OnLBtnUp(5, 61);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST(ScrollBar, WithoutARangeItIsInvisibleAndHandsTheMouseOn) {
    Scrolled parent;
    UIScrollBar* bar = VerticalBar(parent, 100);
    bar->OnDraw();
    for (int y = 0; y < 100; y += 9)
        EXPECT_EQ(bar->m_dc->Pixels()[y * bar->m_w + 6], kDCTransparent);
    bar->OnLBtnDown(1, 2);
    // A double click reaches the parent as a press and then a double click, hence the second Ld in
    // the log.
    bar->OnLBtnDblClk(1, 2);
    bar->OnMouseMove(1, 2);
    bar->OnLBtnUp(1, 2);
    bar->OnRBtnUp(1, 2);
    bar->OnWheel(120);
    EXPECT_EQ(parent.m_log, "Ld(51,12) Ld(51,12) L2(51,12) M(51,12) Lu(51,12) Ru(51,12) W ");
    EXPECT_TRUE(parent.m_requests.empty());
}

TEST(ScrollBar, NoTotalMeansNoHoverAndNoDrag) {
    Scrolled parent;
    UIScrollBar* bar = VerticalBar(parent, 100);
    bar->SetRange(3, 5, 0);
    // With a total of 0 the thumb fills the track, so this press hits it, but no free track is
    // left to turn a move into steps.
    bar->OnLBtnDown(5, 40);
    bar->OnMouseMove(5, 1);
    bar->OnMouseMove(5, 80);
    EXPECT_EQ(bar->m_hoverPart, 0);
    EXPECT_TRUE(parent.m_requests.empty());
    // The window manager is global and this test sends no button release, so a capture must not
    // stay behind for the next test.
    g_windowMgr.ReleaseCapture();
}

TEST(ScrollBar, AHorizontalBarKeepsItsThickness) {
    UIScrollBar bar;
    bar.m_orientation = 0;
    // A horizontal bar takes its length from the width; the height of 40 gives way to the fixed
    // 13.
    bar.Resize(200, 40);
    EXPECT_EQ(bar.m_w, 200);
    EXPECT_EQ(bar.m_h, 13);
}

} // namespace
