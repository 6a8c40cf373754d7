// Windows that change a little frame after frame (a title, a line, a spot of the colour key)
// read back from the offscreen device pixel for pixel as new windows drawn once with the same
// contents: what each surface sends again of its tiles is all that changed.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "render/device/device.h"
#include "render/device/renderer.h"
#include "support/test_device.h"
#include "text/language_env.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;

// A title bar, a body with lines of text, and a spot of the colour key that moves with the
// frame: the key's texels are transparent, so the screen's clear colour shows through them.
class ChangingFrame : public UIFrameWnd {
public:
    void OnDraw() override {
        ClearDC(0xFFFF00FF);
        DrawBox(0, 0, m_w, 17, 0x804020);
        TextOutA(18, 3, m_title, 0, 0, 12, 0xFFFFFF);
        DrawBox(0, 17, m_w, m_h - 17, 0xC0D0E0);
        TextOutA(8, m_line, "Lorem ipsum dolor sit amet", 0, 0, 12, 0x000000);
        DrawBox(m_keyX, m_h - 20, 6, 6, 0xFF00FF);
    }
    char m_title[32] = {};
    int m_line = 30;
    int m_keyX = 4;
};

struct Change {
    const char* what;
    const char* title;
    int line;
    int keyX;
};

class WindowUpload : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        ASSERT_TRUE(StartTestDevice(setup));
        g_windowMgr.SetSize(kWidth, kHeight);
        m_savedEnv = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        SetLanguageEnv(LanguageEnv{949, false, nullptr});
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        SetLanguageEnv(m_savedEnv);
    }
    static ChangingFrame* Open(int w, int h, const Change& c) {
        auto* frame = new ChangingFrame();
        Apply(*frame, c);
        frame->Create(w, h);
        frame->Move(7, 5);
        g_windowMgr.AddWindow(frame);
        return frame;
    }
    static void Apply(ChangingFrame& frame, const Change& c) {
        std::snprintf(frame.m_title, sizeof frame.m_title, "%s", c.title);
        frame.m_line = c.line;
        frame.m_keyX = c.keyX;
        frame.Invalidate();
    }
    static std::vector<uint32_t> Shown() {
        EXPECT_EQ(g_device.Clear(0xFF204060), S_OK);
        g_windowMgr.Render();
        EXPECT_TRUE(g_renderer->DrawScene());
        return ReadTestPicture();
    }
    LanguageEnv m_savedEnv;
};

TEST_F(WindowUpload, ChangedWindowReadsBackAsANewOneWithTheSameContents) {
    // A window of one tile, and one of four whose right and bottom tiles are partial.
    const int sizes[][2] = {{200, 120}, {300, 290}};
    const Change changes[] = {
        {"first frame", "Inventory", 30, 4},
        {"the title", "Inventory (12/100)", 30, 4},
        {"the title again", "Inventory (13/100)", 30, 4},
        {"a body line moved down", "Inventory (13/100)", 60, 4},
        {"the key spot moved", "Inventory (13/100)", 60, 90},
        {"everything at once", "Status", 33, 150},
        {"nothing", "Status", 33, 150},
        {"back to the first", "Inventory", 30, 4},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        ChangingFrame* changing = Open(size[0], size[1], changes[0]);
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            Apply(*changing, c);
            const std::vector<uint32_t> redrawn = Shown();
            changing->m_show = 0;
            ChangingFrame* fresh = Open(size[0], size[1], c);
            const std::vector<uint32_t> made = Shown();
            fresh->m_show = 0;
            changing->m_show = 1;
            ASSERT_FALSE(redrawn.empty());
            ASSERT_EQ(redrawn, made);
        }
        g_windowMgr.RemoveAllWindows();
    }
}

} // namespace
