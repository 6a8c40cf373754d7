/*
 * Drives edge snapping and the anchor group with real frame windows on a 640 by 480 screen. The
 * first test calls the rectangle rule directly. The others place frames through the fixture, then
 * move, drag or resize them and read the positions back. The window manager and the snap manager
 * are globals shared by the tests, so the fixture empties both afterwards. Group tests register
 * the anchor first and then add the members, since links are worked out from that anchor.
 */
#include "ui/framework/snap_mgr.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

class SnapTest : public ::testing::Test {
protected:
    void SetUp() override { g_windowMgr.SetSize(640, 480); }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_snapMgr.Clear();
    }
    // A frame window in the z-order with its snap rectangle stored.
    UIFrameWnd* Frame(int x, int y, int w, int h) {
        auto* frame = new UIFrameWnd();
        frame->Create(w, h);
        frame->m_x = x;
        frame->m_y = y;
        g_windowMgr.AddWindow(frame);
        // The position was written straight into the fields, so the rectangle that other windows
        // snap to is stored afterwards, once place and size are final.
        g_windowMgr.UpdateSnapRect(frame);
        return frame;
    }
    // Press at the window's corner, move by (dx, dy), release.
    static void Drag(UIFrameWnd* w, int dx, int dy) {
        w->OnLBtnDown(0, 0);
        w->OnMouseMove(dx, dy);
        w->OnLBtnUp(dx, dy);
    }
    FakeClock m_clock{1000};
};

TEST_F(SnapTest, TheRuleReachesTenPixels) {
    SnapRect fixed, moving;
    fixed.Set(100, 100, 50, 50);
    struct Case {
        int x, y, ox, oy;
    };
    // The fixed square covers 100 to 150 on both axes. For {40, 105} the moving right edge is at
    // 90, so x needs +10, and the top is 5 too low, so y needs -5.
    const Case cases[] = {
        {160, 100, -10, 0}, // left edge 10 from the right edge: snaps
        {161, 100, 0, 0},   // 11: no
        {40, 105, 10, -5},  // right edge onto the left edge, tops aligned
        {100, 155, 0, -5},  // top onto the bottom edge
        {150, 150, 0, 0},   // corners meet: touching, already snapped
    };
    for (const Case& c : cases) {
        moving.Set(c.x, c.y, 50, 50);
        // Starting at 99 shows that GetSnapOffset writes both offsets even when nothing snaps.
        int ox = 99, oy = 99;
        fixed.GetSnapOffset(moving, ox, oy);
        EXPECT_EQ(ox, c.ox) << c.x << "," << c.y;
        EXPECT_EQ(oy, c.oy) << c.x << "," << c.y;
    }
    // A shared end point counts as overlap, which lets windows that meet only at a corner be
    // linked.
    EXPECT_TRUE(RangesOverlap(0, 5, 5, 9));
    EXPECT_FALSE(RangesOverlap(0, 5, 6, 9));
}

TEST_F(SnapTest, MovingSnapsToTheScreenAndToOtherWindows) {
    UIFrameWnd* a = Frame(300, 200, 100, 80);
    a->Move(7, 200);
    EXPECT_EQ(a->m_x, 0);
    a->Move(11, 200);
    EXPECT_EQ(a->m_x, 11);
    // This puts the right edge at 635 and the bottom at 477, so the two axes snap separately, by 5
    // and by 3.
    a->Move(640 - 100 - 5, 480 - 80 - 3);
    EXPECT_EQ(a->m_x, 540);
    EXPECT_EQ(a->m_y, 400);

    UIFrameWnd* b = Frame(100, 100, 50, 50);
    a->Move(160, 100); // 10 pixels right of b
    EXPECT_EQ(a->m_x, 150);
    a->Move(161, 120);
    EXPECT_EQ(a->m_x, 161);
    (void)b;
}

TEST_F(SnapTest, RegisteringASecondAnchorDoesNothing) {
    UIFrameWnd* a = Frame(0, 0, 50, 50);
    UIFrameWnd* b = Frame(200, 0, 50, 50);
    g_snapMgr.RegisterAnchor(a);
    // The first anchor stays, and the refused window does not become an ordinary member either.
    g_snapMgr.RegisterAnchor(b);
    EXPECT_TRUE(g_snapMgr.IsAnchorWindow(a));
    EXPECT_FALSE(g_snapMgr.IsRegistered(b));
}

TEST_F(SnapTest, DraggingTheAnchorDragsItsLinkedGroup) {
    UIFrameWnd* anchor = Frame(100, 100, 100, 50);
    UIFrameWnd* below = Frame(100, 150, 100, 40); // touches the anchor's bottom
    UIFrameWnd* corner = Frame(200, 190, 30, 30); // touches only a corner of "below"
    UIFrameWnd* apart = Frame(400, 100, 50, 50);  // registered but touching nothing
    g_snapMgr.RegisterAnchor(anchor);
    for (UIFrameWnd* w : {below, corner, apart})
        g_snapMgr.AddWindow(w);
    EXPECT_TRUE(g_snapMgr.IsLinkedToAnchor(below));
    // The link passes through another member: this window meets "below" at (200, 190) and does not
    // touch the anchor itself.
    EXPECT_TRUE(g_snapMgr.IsLinkedToAnchor(corner));
    EXPECT_FALSE(g_snapMgr.IsLinkedToAnchor(apart));

    Drag(anchor, 30, 20);
    EXPECT_EQ(anchor->m_x, 130);
    EXPECT_EQ(anchor->m_y, 120);
    EXPECT_EQ(below->m_x, 130);
    EXPECT_EQ(below->m_y, 170);
    EXPECT_EQ(corner->m_x, 230);
    EXPECT_EQ(corner->m_y, 210);
    EXPECT_EQ(apart->m_x, 400);
    // Releasing the button must give up the mouse capture and leave the window's target alpha at
    // 255.
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(anchor->m_targetAlpha, 255u);
}

TEST_F(SnapTest, AMemberDraggedAloneLeavesTheGroupBehind) {
    UIFrameWnd* anchor = Frame(100, 100, 100, 50);
    UIFrameWnd* below = Frame(100, 150, 100, 40);
    g_snapMgr.RegisterAnchor(anchor);
    g_snapMgr.AddWindow(below);
    // The drop at (300, 300) is far from the anchor and the screen edges, so no snap alters the
    // result.
    Drag(below, 200, 150);
    EXPECT_EQ(below->m_x, 300);
    EXPECT_EQ(anchor->m_x, 100);
    EXPECT_FALSE(g_snapMgr.IsLinkedToAnchor(below));
}

TEST_F(SnapTest, FoldingTheAnchorMovesTheStackBelowUp) {
    UIFrameWnd* anchor = Frame(0, 0, 200, 134);
    UIFrameWnd* below = Frame(0, 134, 200, 100);
    g_snapMgr.RegisterAnchor(anchor);
    g_snapMgr.AddWindow(below);
    anchor->m_h = 55;
    // The new height is set before the call, which gets the change, 55 - 134 = -79. The window
    // below follows from 134 to 55 and touches again.
    g_snapMgr.OnWindowResized(anchor, 0, 55 - 134, 3);
    EXPECT_EQ(anchor->m_y, 0);
    EXPECT_EQ(below->m_y, 134 - 79);
}

TEST_F(SnapTest, FoldingAnAnchorThatReachesTheScreenBottomMovesItDown) {
    UIFrameWnd* above = Frame(0, 200, 200, 46);
    UIFrameWnd* anchor = Frame(0, 246, 200, 134);
    UIFrameWnd* below = Frame(0, 380, 200, 100); // reaches the bottom at 480
    g_snapMgr.RegisterAnchor(anchor);
    g_snapMgr.AddWindow(above);
    g_snapMgr.AddWindow(below);
    anchor->m_h = 55;
    // The stack ends at 380 + 100 = 480, so its lowest window stays put. The anchor goes down to
    // 325, where 325 + 55 meets 380, and the window above follows by the same 79.
    g_snapMgr.OnWindowResized(anchor, 0, 55 - 134, 3);
    EXPECT_EQ(anchor->m_y, 246 + 79);
    EXPECT_EQ(above->m_y, 200 + 79);
    EXPECT_EQ(below->m_y, 380);
}

} // namespace
