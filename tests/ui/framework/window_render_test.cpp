// Windows drawn for real through the window manager on the offscreen device and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mouse_device.h"
#include "common/client_locale.h"
#include "platform/window/mouse.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/item_table_files.h"
#include "support/test_device.h"
#include "text/language_env.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_text.h"

namespace {

// The device and the window manager are given the same size, so window coordinates are also back
// buffer coordinates in these tests.
constexpr int kWidth = 320, kHeight = 240;

// Fills its whole surface with one colour, so a single pixel tells which window is on top. The
// fill colour has red in the low byte, while read-back pixels have it in the high byte: a frame
// made with 0x0000FF reads back as 0xFF0000.
class PaintFrame : public UIFrameWnd {
public:
    explicit PaintFrame(uint32_t colour) : m_colour(colour) {}
    void OnDraw() override { ClearDC(m_colour); }
    uint32_t m_colour;
};

// The system mouse's event queue, read without a device to acquire.
class QueueMouse : public platform::MouseDevice {
public:
    // The queue is borrowed. It belongs to the fixture, so the device has to be taken out of
    // g_mouse before the fixture goes away.
    explicit QueueMouse(platform::MouseEventQueue* queue) : m_queue(queue) {}
    bool SetExclusive(bool) override { return true; }
    bool Acquire() override { return true; }
    void Unacquire() override {}
    bool GetState(platform::MouseReading& out) override {
        out = m_queue->Take();
        return true;
    }

private:
    platform::MouseEventQueue* m_queue;
};

// Sets up the device, the manager's size, the text environment and a mouse fed from m_queue.
// Window manager, snap manager and mouse are globals, so whatever a test puts into them has to be
// undone in TearDown.
class WindowRender : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        ASSERT_TRUE(StartTestDevice(setup));
        g_windowMgr.SetSize(kWidth, kHeight);
        // Read before the next call replaces it, because TearDown puts this value back.
        m_savedEnv = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        SetLanguageEnv(LanguageEnv{949, false, nullptr});
        g_codePage = 949;
        g_mouse.InitWith(std::make_unique<QueueMouse>(&m_queue), true);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_snapMgr.Clear();
        // Drops the QueueMouse while m_queue, which it points to, still exists.
        g_mouse.InitWith(nullptr, true);
        SetLanguageEnv(m_savedEnv);
        g_codePage = 0;
    }
    // Clears to opaque black first, so a pixel no window covers reads 0x000000. The ASSERT macros
    // leave only this function; a test that calls it carries on after a failure.
    static void DrawFrame() {
        ASSERT_EQ(g_device.Clear(0xFF000000), S_OK);
        g_windowMgr.Render();
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    // One frame of the mouse: the events go through the queue into CMouseDevice and on to the
    // window manager.
    void MouseFrame(int dx, int dy, int button = -1) {
        if (dx || dy)
            m_queue.AddMotion(dx, dy);
        // A button of -1 queues no button event, 0 queues a release and 1 a press.
        if (button >= 0)
            m_queue.AddButton(0, button != 0);
        g_mouse.Poll();
        g_windowMgr.ProcessMouse();
    }
    // Moves the cursor to (x, y), presses, moves by dx, and releases.
    void Drag(int x, int y, int dx) {
        m_clock.Advance(1000); // never a double click
        // The queue takes relative motion, so the target is turned into a distance from the
        // present cursor. With the cursor at (17, 60), a drag from (5, 60) first queues a motion
        // of (-12, 0).
        MouseFrame(x - g_mouse.m_x, y - g_mouse.m_y);
        // Press, motion and release each get a frame of their own, so the manager handles them one
        // after another.
        MouseFrame(0, 0, 1);
        MouseFrame(dx, 0);
        MouseFrame(0, 0, 0);
    }
    static PaintFrame* Frame(uint32_t colour, int x, int y, int w, int h) {
        auto* frame = new PaintFrame(colour);
        frame->Create(w, h);
        frame->m_x = x;
        frame->m_y = y;
        g_windowMgr.AddWindow(frame);
        // Comes after the position is written, so the snap rectangle is brought up to date with
        // (x, y) and not with the place the window had after Create.
        g_windowMgr.UpdateSnapRect(frame);
        return frame;
    }
    // Counts exact matches in the half-open area [x0, x1) by [y0, y1). The caller has to hold the
    // back buffer lock.
    static int CountPixels(int x0, int x1, int y0, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += LockedBackBufferPixel(x, y) == rgb;
        return n;
    }
    platform::MouseEventQueue m_queue;
    LanguageEnv m_savedEnv;
    FakeClock m_clock{100000};
};

// Draws colour-coded text and a line split out of an item link.
class TextFrame : public UIFrameWnd {
public:
    // Both texts are drawn in one pass: the colour-coded one at y 2 and the item line at y 20, far
    // enough apart for the test to check their rows separately.
    void OnDraw() override {
        ClearDC(0xFFFFFF);
        m_colour = 0;
        TextOutColorCoded(2, 2, "^FF0000red^000000black", 0, m_colour, 0, 12);
        std::vector<std::string> lines;
        // The link opens the text, so the split gives an empty first line and the item's name as
        // the second. With another number of lines nothing is drawn, and the pixel comparison in
        // the test then fails.
        SplitTextWithItemLinks("^nItemID^501", lines, 40, false);
        if (lines.size() == 2)
            TextOutA(2, 20, lines[1].c_str(), 0, 0, 12, 0);
    }
    // Starts nonzero, so a 0 after the frame shows that OnDraw has run.
    uint32_t m_colour = 7;
};

TEST_F(WindowRender, ColourCodesAndItemLinksReachTheScreen) {
    // Has to be in place before the frame is drawn, since the link is resolved inside OnDraw. The
    // underscore in the table entry comes out as a space: "Red Potion".
    ItemTableFiles tables(TableFiles{{"IdNum2ItemDisplayNameTable.txt", "501#Red_Potion#"}});
    auto* w = new TextFrame();
    w->Create(150, 40);
    w->Move(20, 30);
    g_windowMgr.AddWindow(w);
    DrawFrame();
    EXPECT_EQ(w->m_colour, 0u); // the last colour is black
    const int redWidth = UIWindow::GetTextWidth("red", 0, 0, 12, false);
    ASSERT_GT(redWidth, 5);
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    // The window stands at x 20 and the text at 2 inside it, so "red" starts at 22. The codes take
    // no width, so "black" begins at split, where "red" ends. The limit 170 is the window's right
    // edge, 20 + 150.
    const int x0 = 20 + 2, split = x0 + redWidth;
    EXPECT_GT(CountPixels(x0, split, 32, 46, 0xFF0000), 5);
    EXPECT_EQ(CountPixels(split, 170, 32, 46, 0xFF0000), 0);
    EXPECT_GT(CountPixels(split, 170, 32, 46, 0x000000), 5);

    // The item line shows the item's name: the same pixels as the name drawn directly.
    UIWindow direct;
    direct.Create(150, 40);
    direct.ClearDC(0xFFFFFF);
    direct.TextOutA(2, 20, "Red Potion", 0, 0, 12, 0);
    int ink = 0;
    for (int y = 18; y < 36; ++y)
        for (int x = 0; x < 150; ++x) {
            // The surface is 150 pixels wide, which makes 150 the row stride, and the mask drops
            // the top byte. Black text on white reads the same in either channel order, so no
            // conversion is needed here.
            const uint32_t want = direct.m_dc->Pixels()[y * 150 + x] & 0xFFFFFF;
            ink += want == 0;
            EXPECT_EQ(LockedBackBufferPixel(20 + x, 30 + y), want) << x << "," << y;
        }
    g_renderer->UnlockBackBuffer(false);
    // Without this, two blank areas would compare equal and the test would pass with no text
    // drawn.
    EXPECT_GT(ink, 20);
}

TEST_F(WindowRender, OverlappingWindowsFollowTheZOrder) {
    // Red covers 10 to 69 and green 40 to 99 on both axes. So (20, 20) lies in red alone, (90, 90)
    // in green alone and (50, 50) in both, where the window added later shows until BringToTop.
    PaintFrame* red = Frame(0x0000FF, 10, 10, 60, 60);
    PaintFrame* green = Frame(0x00FF00, 40, 40, 60, 60);
    DrawFrame();
    EXPECT_EQ(ReadTestPixel(20, 20), 0xFF0000u);
    EXPECT_EQ(ReadTestPixel(50, 50), 0x00FF00u);
    EXPECT_EQ(ReadTestPixel(90, 90), 0x00FF00u);
    g_windowMgr.BringToTop(red);
    DrawFrame();
    EXPECT_EQ(ReadTestPixel(50, 50), 0xFF0000u);
    green->SetShow(0);
    DrawFrame();
    EXPECT_EQ(ReadTestPixel(90, 90), 0x000000u);
}

TEST_F(WindowRender, ADraggedWindowTurnsHalfTransparent) {
    PaintFrame* w = Frame(0xFFFFFF, 100, 50, 80, 60);
    // A drag of length 0 leaves the cursor on the window at (110, 60) without moving the window.
    Drag(110, 60, 0);
    m_clock.Advance(1000);
    MouseFrame(0, 0, 1); // press again and hold
    m_clock.Advance(1);
    MouseFrame(20, 0);
    ASSERT_EQ(g_windowMgr.GetCapture(), w);
    // The window now spans x 120 to 199, so (125, 70) is inside it both before and after the move.
    // Enough time passes for the fade to finish; white at half strength over the black clear
    // colour gives about 128 in each channel.
    m_clock.Advance(2100);
    DrawFrame();
    const uint32_t p = ReadTestPixel(125, 70);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(p >> shift & 0xFF), 128, 2) << std::hex << p;
    MouseFrame(0, 0, 0);
    m_clock.Advance(2100);
    DrawFrame();
    EXPECT_EQ(ReadTestPixel(125, 70), 0xFFFFFFu);
}

TEST_F(WindowRender, ADragSnapsToTheScreenEdgeWithinTenPixels) {
    // The first drag takes the left edge from 100 to 7, within ten pixels of the screen edge, so
    // it lands on 0. The second starts at x 5, inside the snapped window, and takes the edge to
    // 11, just out of reach, so it stays there.
    PaintFrame* w = Frame(0x00FF00, 100, 50, 80, 60);
    Drag(110, 60, -93); // left edge at 7
    EXPECT_EQ(w->m_x, 0);
    DrawFrame();
    EXPECT_EQ(ReadTestPixel(0, 70), 0x00FF00u);
    Drag(5, 60, 11); // left edge at 11
    EXPECT_EQ(w->m_x, 11);
    DrawFrame();
    EXPECT_EQ(ReadTestPixel(5, 70), 0x000000u);
    EXPECT_EQ(ReadTestPixel(11, 70), 0x00FF00u);
}

TEST_F(WindowRender, TwoWindowsTenPixelsApartSnapTogether) {
    // Moving a by 90 puts its left edge at 110 and its right edge at 190, ten short of b at 200,
    // so it is pulled on to 120. Moving it back by 11 gives 109 and a right edge of 189; the gap
    // of 11 is too wide to snap.
    PaintFrame* a = Frame(0x0000FF, 20, 100, 80, 60);
    PaintFrame* b = Frame(0x00FF00, 200, 100, 50, 50);
    Drag(30, 110, 90); // right edge 10 pixels left of b
    EXPECT_EQ(a->m_x, 120);
    EXPECT_EQ(a->m_y, 100);
    DrawFrame();
    EXPECT_EQ(ReadTestPixel(199, 120), 0xFF0000u);
    EXPECT_EQ(ReadTestPixel(200, 120), 0x00FF00u);
    Drag(130, 110, -11); // 11 pixels apart: stays
    EXPECT_EQ(a->m_x, 109);
    (void)b;
}

// A frame window with a title, a body of the colour chip's defaults, text and a child that
// draws its own box: what a redraw goes through.
class RedrawnFrame : public UIFrameWnd {
public:
    void OnDraw() override {
        ClearDC(0xFFFF00FF);
        DrawBox(0, 0, m_w, 17, m_title);
        TextOutA(18, 3, m_text.c_str(), 0, 0, 12, 0xFFFFFF);
        DrawBody(17, 0, nullptr);
        TextOutWithOutline(8, 26, "Lorem ipsum", 0, 0x000000, 0xFFFFFF, 0, 12, false);
    }
    uint32_t m_title = 0x804020;
    std::string m_text = "Window";
};

class RedrawnChild : public UIWindow {
public:
    // The box is inset by one pixel on every side, which leaves a border in the colour ClearDC put
    // down.
    void OnDraw() override {
        ClearDC(0xFFFF00FF);
        DrawBox(1, 1, m_w - 2, m_h - 2, m_colour);
    }
    uint32_t m_colour = 0x00FF00;
};

TEST_F(WindowRender, RedrawsThroughTheManagerShowWhatTheCallsCarriedOutAtOnceShow) {
    // Two like desks: one drawn by the manager, one drawn call by call and shown by hand.
    struct Desk {
        RedrawnFrame* frames[3];
        RedrawnChild* child;
    };
    auto make = [](bool managed) {
        Desk d{};
        for (int i = 0; i < 3; ++i) {
            auto* w = new RedrawnFrame();
            // The frames are 120, 140 and 160 wide at x 10, 100 and 190, each 40 lower than the
            // last. Neighbours therefore overlap, and the third reaches to x 350, past the 320
            // pixel screen, so stacking and clipping are compared too.
            w->Create(120 + 20 * i, 80);
            w->Move(10 + 90 * i, 20 + 40 * i);
            if (managed)
                g_windowMgr.AddWindow(w);
            d.frames[i] = w;
        }
        d.child = new RedrawnChild();
        d.child->Create(30, 20);
        d.child->Move(60, 40);
        d.frames[1]->AddChild(d.child);
        return d;
    };
    Desk managed = make(true), plain = make(false);
    // The plain frames are never added to the manager, so the test has to delete them itself.
    std::unique_ptr<RedrawnFrame> owned[3] = {std::unique_ptr<RedrawnFrame>(plain.frames[0]),
                                              std::unique_ptr<RedrawnFrame>(plain.frames[1]),
                                              std::unique_ptr<RedrawnFrame>(plain.frames[2])};
    auto plainPicture = [&] {
        EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
        // Array order is the order in which the managed frames were added, so the overlaps stack
        // the same way in both pictures.
        for (RedrawnFrame* w : plain.frames) {
            w->InvalidateTree();
            w->DrawTree(false);
            w->m_dc->Draw(w->m_x, w->m_y, w->m_w, w->m_h, 0xFFFFFFFF);
        }
        EXPECT_TRUE(g_renderer->DrawScene());
        return ReadTestPicture();
    };
    auto managedPicture = [&] {
        // Marks every window for redraw, so the steps that change nothing also go through the
        // drawing calls again.
        g_windowMgr.InvalidateAll();
        DrawFrame();
        return ReadTestPicture();
    };
    // Each step changes both desks alike before a redraw: nothing, an argument, a text, the
    // child alone, and back.
    const std::function<void(Desk&)> steps[] = {
        [](Desk&) {},
        [](Desk&) {},
        [](Desk& d) { d.frames[0]->m_title = 0x204080; },
        [](Desk& d) { d.frames[2]->m_text = "Renamed"; },
        [](Desk& d) { d.child->m_colour = 0x0000FF; },
        [](Desk& d) { d.frames[0]->m_title = 0x804020; },
        [](Desk&) {},
    };
    int step = 0;
    for (const auto& change : steps) {
        change(managed);
        change(plain);
        const std::vector<uint32_t> want = plainPicture();
        // Two failed read-backs would both be empty and compare equal, so an empty picture ends
        // the test here.
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(managedPicture(), want) << "step " << step;
        ++step;
    }
}

// Reads the window's own surface and needs no device, hence no fixture. The string drawn is the
// same for each case, so the colours can depend only on the amount: 9999999 gives two colours, and
// 10000000, one more, gives a single other one.
TEST(WindowPriceText, BandsChooseTheColours) {
    struct Case {
        int amount;
        std::vector<uint32_t> colours; // pixels other than the background, as stored
    };
    const Case cases[] = {
        {9999999, {0x0000FF00, 0x00000000}},   {10000000, {0x00FF0000}},
        {100000000, {0x00C8C864, 0x00000000}}, {5, {0x0000FFFF, 0x00000000}},
        {1500, {0x00FFFF00, 0x00FF0000}},
    };
    for (const Case& c : cases) {
        UIFrameWnd w;
        w.Create(120, 20);
        // This grey is in none of the expected lists, so every pixel that differs from it was put
        // there by DrawPriceText.
        w.ClearDC(0x808080);
        w.DrawPriceText(c.amount, "1,234,567", 4, 2);
        std::vector<uint32_t> seen;
        for (int i = 0; i < 120 * 20; ++i) {
            const uint32_t p = w.m_dc->Pixels()[i] & 0xFFFFFF;
            if (p != 0x808080 && std::find(seen.begin(), seen.end(), p) == seen.end())
                seen.push_back(p);
        }
        // Colours are collected in the order the scan meets them, which depends on the glyph
        // shapes, so both lists are sorted before they are compared.
        std::sort(seen.begin(), seen.end());
        std::vector<uint32_t> want = c.colours;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(seen, want) << c.amount;
    }
}

} // namespace
