/*
 * Exercises a single window and small window trees through their surfaces, messages and
 * coordinates, with no window manager involved. Roots and strangers live on the stack, while
 * children are made with new and handed to AddChild, after which no test deletes them. Drawing is
 * checked by reading pixels straight from m_dc, indexed as row * width + column. Colours go in as
 * COLORREF and come out with red and blue swapped, so 0x0000FF is read back as 0x00FF0000. Tests
 * that depend on time put a FakeClock in place before making the window.
 */
#include "ui/framework/ui_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "render/device/dc_bitmap.h"
#include "support/fake_clock.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/frame_wnd.h"

namespace {

// Counts its draws and fills its surface with one colour.
class PaintWnd : public UIWindow {
public:
    explicit PaintWnd(uint32_t colour) : m_colour(colour) {}
    void OnDraw() override {
        ++m_draws;
        ClearDC(m_colour);
    }
    uint32_t m_colour;
    int m_draws = 0;
};

// Records what reaches it and passes nothing on, so a message sent by a child stops here and can
// be counted.
class MessageLog : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t, intptr_t, intptr_t,
                     intptr_t) override {
        m_seen.push_back({sender, message});
        return 0;
    }
    std::vector<std::pair<UIWindow*, int>> m_seen;
};

// The returned pointer is only borrowed, since the parent holds the child; x and y are relative to
// that parent.
UIWindow* Child(UIWindow& parent, int x, int y, int w, int h) {
    auto* child = new UIWindow();
    child->Create(w, h);
    child->Move(x, y);
    parent.AddChild(child);
    return child;
}

TEST(UIWindowTest, StartsWithTheFieldsOfEveryWindow) {
    // Must come before the window, whose m_fadeStart is taken from the clock at construction.
    FakeClock clock(777);
    UIWindow w;
    EXPECT_EQ(w.m_show, 1);
    EXPECT_EQ(w.m_id, 137);
    EXPECT_EQ(w.m_targetAlpha, 255u);
    EXPECT_EQ(w.m_alpha, 255u);
    EXPECT_EQ(w.m_fadeStart, 777u);
    EXPECT_EQ(w.m_isDirty, 1);
    EXPECT_FALSE(w.IsFrameWnd());
    EXPECT_TRUE(w.CanHitTest());
    EXPECT_EQ(w.GetWndType(), 0);
    UIFrameWnd frame;
    EXPECT_TRUE(frame.IsFrameWnd());
    EXPECT_EQ(frame.GetWndType(), 1);
    EXPECT_EQ(frame.m_confirmCode, 137);
    EXPECT_EQ(frame.m_cancelCode, 137);
    UIEditCtrl edit;
    EXPECT_EQ(edit.GetWndType(), 2);
}

TEST(UIWindowTest, HitTestEdgesAreHalfOpenAndLaterChildrenWin) {
    UIWindow root;
    root.Create(100, 50);
    root.Move(10, 20);
    UIWindow* a = Child(root, 0, 0, 60, 50);
    UIWindow* b = Child(root, 40, 0, 60, 50);
    UIWindow* hidden = Child(root, 0, 0, 100, 50);
    hidden->SetShow(0);
    struct Case {
        int x, y;
        UIWindow* expected;
    };
    // The root covers x 10 to 109 and y 20 to 69. Child b starts at 10 + 40 = 50, so x 49 still
    // belongs to a, and from 50 to 69, where both lie, the later b wins. The hidden child covers
    // everything and was added last, yet is never the answer.
    const Case cases[] = {
        {10, 20, a},        {49, 20, a},       {50, 20, b},      {109, 69, b},
        {110, 20, nullptr}, {10, 70, nullptr}, {9, 20, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root.HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(UIWindowTest, HiddenChildStillReceivesMessagesAndTopLevelEnterIsDropped) {
    UIWindow parent;
    auto* log = new MessageLog();
    parent.AddChild(log);
    log->SetShow(0);
    log->SendMsg(nullptr, 60, 0, 0, 0, 0);
    EXPECT_EQ(log->m_seen.size(), 1u);
    UIWindow top;
    // With no parent to take it, message 0 ends here and answers 0.
    EXPECT_EQ(top.SendMsg(nullptr, 0, 0, 0, 0, 0), 0);

    MessageLog receiver;
    auto* inner = new UIWindow();
    receiver.AddChild(inner);
    inner->SendMsg(nullptr, 0, 0, 0, 0, 0);
    inner->SendMsg(nullptr, 1, 0, 0, 0, 0);
    // Unlike 0 and 1, message 6 is not handed to the parent, so the log stays at two entries, both
    // naming inner as the sender although null was passed.
    inner->SendMsg(nullptr, 6, 0, 0, 0, 0);
    ASSERT_EQ(receiver.m_seen.size(), 2u);
    EXPECT_EQ(receiver.m_seen[0], std::make_pair(inner, 0));
    EXPECT_EQ(receiver.m_seen[1], std::make_pair(inner, 1));
}

TEST(UIWindowTest, RemoveChildDeletesOnlyChildren) {
    UIWindow parent;
    auto* child = new UIWindow();
    parent.AddChild(child);
    UIWindow stranger;
    parent.RemoveChild(&stranger); // not ours: left alone
    parent.RemoveChild(nullptr);
    EXPECT_EQ(parent.m_children.size(), 1u);
    parent.RemoveChild(child);
    EXPECT_TRUE(parent.m_children.empty());
}

TEST(UIWindowTest, FocusOrderSkipsControlsThatCannotTakeIt) {
    UIWindow parent;
    auto* first = new UIEditCtrl();
    auto* label = new UIWindow();
    auto* disabled = new UIEditCtrl();
    disabled->m_disabled = 1;
    auto* last = new UIEditCtrl();
    // The braced list needs one element type, hence the casts; label already has it.
    for (UIWindow* w : {static_cast<UIWindow*>(first), label, static_cast<UIWindow*>(disabled),
                        static_cast<UIWindow*>(last)})
        parent.AddChild(w);
    EXPECT_EQ(parent.GetNextFocusChild(first), last);
    EXPECT_EQ(parent.GetPrevFocusChild(last), first);
    EXPECT_EQ(parent.GetNextFocusChild(last), nullptr); // no wrap-around
    // An edit control that could take the focus does follow label, but a start that cannot take it
    // itself gets no answer.
    EXPECT_EQ(parent.GetNextFocusChild(label), nullptr);
    UIEditCtrl stranger;
    EXPECT_EQ(parent.GetNextFocusChild(&stranger), nullptr);
}

TEST(UIWindowTest, RedrawnChildrenAreComposedOntoTheirParentOnly) {
    PaintWnd root(0x0000FF);
    root.Create(20, 20);
    auto* child = new PaintWnd(0x00FF00);
    child->Create(10, 10);
    child->Move(5, 5);
    root.AddChild(child);
    auto* grandchild = new PaintWnd(0xFF0000);
    grandchild->Create(4, 4);
    grandchild->Move(1, 1);
    child->AddChild(grandchild);
    root.DrawTree(false);
    // Kept across the later DrawTree calls, which draw into the same surface; a Resize in between
    // could invalidate it.
    const uint32_t* px = root.m_dc->Pixels();
    EXPECT_EQ(px[0], 0x00FF0000u);          // root red (COLORREF 0x0000FF)
    EXPECT_EQ(px[5 * 20 + 5], 0x0000FF00u); // child green
    EXPECT_EQ(px[6 * 20 + 6], 0x000000FFu); // grandchild blue, through the child
    EXPECT_EQ(root.m_draws, 1);

    // Only the grandchild redraws: it lands on the child, but the root keeps the old picture.
    grandchild->m_colour = 0xFFFFFF;
    grandchild->Invalidate();
    root.DrawTree(false);
    EXPECT_EQ(child->m_dc->Pixels()[1 * 10 + 1], 0x00FFFFFFu);
    EXPECT_EQ(px[6 * 20 + 6], 0x000000FFu);
    EXPECT_EQ(root.m_draws, 1);
    // Redrawing the child fills it with green again, so the white pixel shows that the clean
    // grandchild is composed once more before the child lands on the root.
    child->Invalidate();
    root.DrawTree(false);
    EXPECT_EQ(px[6 * 20 + 6], 0x00FFFFFFu);
}

TEST(UIWindowTest, ResizeGivesTheSurfaceOfANewWindowAndKeepsItsObject) {
    PaintWnd resized(0x0000FF);
    resized.Create(12, 6);
    resized.DrawTree(false);
    const CDCBitmap* surface = resized.m_dc.get();
    // The first size equals the current one: even then the drawn picture must be wiped.
    for (const auto& [w, h] : {std::pair{12, 6}, std::pair{5, 9}, std::pair{20, 20}}) {
        resized.Resize(w, h);
        EXPECT_EQ(resized.m_dc.get(), surface);
        EXPECT_EQ(resized.m_w, w);
        UIWindow made;
        made.Create(w, h);
        // These stop the test on a mismatch, because the comparison below reads w * h pixels from
        // both surfaces.
        ASSERT_EQ(resized.m_dc->Width(), w);
        ASSERT_EQ(resized.m_dc->Height(), h);
        EXPECT_TRUE(std::equal(made.m_dc->Pixels(), made.m_dc->Pixels() + w * h,
                               resized.m_dc->Pixels()));
        // No Invalidate comes first, so Resize itself has to leave the window dirty.
        resized.DrawTree(false);
        EXPECT_EQ(resized.m_dc->Pixels()[w * h - 1], 0x00FF0000u) << "redrawn after Resize";
    }
}

TEST(UIWindowTest, HiddenChildIsNotDrawnAndInvalidateTreeSkipsIt) {
    PaintWnd root(0x0000FF);
    root.Create(8, 8);
    auto* hidden = new PaintWnd(0x00FF00);
    hidden->Create(4, 4);
    root.AddChild(hidden);
    hidden->SetShow(0);
    root.DrawTree(false);
    EXPECT_EQ(hidden->m_draws, 0);
    EXPECT_EQ(root.m_dc->Pixels()[0], 0x00FF0000u);
    // Cleared by hand, so that a 1 afterwards could only come from InvalidateTree.
    hidden->m_isDirty = 0;
    root.InvalidateTree();
    EXPECT_EQ(hidden->m_isDirty, 0);
    EXPECT_EQ(root.m_isDirty, 1);
}

TEST(UIWindowTest, FadeStepsByTheWholeTimeSinceTheTargetWasSet) {
    FakeClock clock(1000);
    UIWindow w;
    w.SetTargetAlpha(128, 1000);
    struct Step {
        uint32_t at;
        uint32_t alpha;
    };
    // The step is (now - start) / 16 each call: 160 ms gives 10, 320 ms 20 more, ...
    const Step steps[] = {{1000, 255}, {1160, 245}, {1320, 225},
                          {1640, 185}, {2000, 128}, {2600, 128}};
    // GetTransparency moves the alpha on each call, so the steps build on each other and must run
    // in order, once each. At 2000 the step is 1000 / 16 = 62, and 185 - 62 = 123 is held at the
    // target, 128.
    for (const Step& s : steps) {
        clock.Set(s.at);
        EXPECT_EQ(w.GetTransparency(), s.alpha << 24 | 0xFFFFFFu) << s.at;
    }
    w.SetTargetAlpha(255, 3000);
    // 3200 / 16 = 200, and 128 + 200 would pass 255.
    clock.Set(3000 + 16 * 200);
    EXPECT_EQ(w.GetTransparency(), 0xFFFFFFFFu); // clamped at the target
}

TEST(UIWindowTest, GlobalCoordinatesAddEveryAncestor) {
    UIWindow root;
    root.Move(100, 50);
    UIWindow* child = Child(root, 10, 5, 20, 20);
    UIWindow* inner = Child(*child, 1, 2, 5, 5);
    int x = 0, y = 0;
    inner->GetGlobalCoor(x, y);
    EXPECT_EQ(x, 111);
    EXPECT_EQ(y, 57);
    EXPECT_EQ(inner->GetRoot(), &root);
    EXPECT_TRUE(inner->IsDescendantOf(&root));
    // A window does not count as its own descendant.
    EXPECT_FALSE(root.IsDescendantOf(&root));
}

TEST(UIWindowTest, DrawBoxClipsToTheWindow) {
    UIWindow w;
    w.Create(10, 4);
    // Spans columns -3 to 2 and rows 1 to 2, so only columns 0 to 2 are painted.
    w.DrawBox(-3, 1, 6, 2, 0x0000FF);
    const uint32_t* px = w.m_dc->Pixels();
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(px[10 + x], x < 3 ? 0x00FF0000u : kDCTransparent) << x;
    EXPECT_EQ(px[0], kDCTransparent);
}

TEST(UIWindowTest, TriangleFillsItsInside) {
    UIFrameWnd w;
    w.Create(10, 10);
    // The slanted edge runs along x + y = 10: (7, 1) adds up to 8 and is filled, (5, 8) to 13 and
    // stays untouched.
    w.DrawTriangle(0, 0, 10, 0, 0, 10, 0x00FF00);
    const uint32_t* px = w.m_dc->Pixels();
    EXPECT_EQ(px[0], 0x0000FF00u);
    EXPECT_EQ(px[1 * 10 + 7], 0x0000FF00u);
    EXPECT_EQ(px[9 * 10 + 9], kDCTransparent);
    EXPECT_EQ(px[8 * 10 + 5], kDCTransparent);
}

} // namespace
