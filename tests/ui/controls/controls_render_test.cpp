// Controls in windows composed by the window manager on the offscreen device and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/action.h"
#include "files/palette.h"
#include "files/sprite_seams.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/fake_clock.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "text/language.h"
#include "text/language_env.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/gage.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/sprite_button.h"
#include "ui/framework/frame_wnd.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr uint32_t kBack = 0x303030, kNormal = 0xC00000, kHover = 0x00C000, kPressed = 0x0000C0;
constexpr uint32_t kTrack = 0x2020A0, kThumb = 0x20A020, kArrow = 0xA02020;

class Panel : public UIFrameWnd {
public:
    void OnDraw() override { ClearDC(0x303030); }
};

// A picture of one colour whose top-left quarter is the colour key.
std::vector<uint8_t> KeyedBmp(int w, int h, uint32_t rgb) {
    std::vector<uint8_t> bmp = MakeSolidBmp(w, h, rgb);
    const size_t rowBytes = size_t((w * 3 + 3) & ~3);
    const size_t pixels = bmp.size() - rowBytes * size_t(h);
    for (int y = 0; y < h / 2; ++y)       // rows are stored bottom first
        for (int x = 0; x < w / 2; ++x) { // magenta: blue 255, green 0, red 255
            uint8_t* p = &bmp[pixels + rowBytes * size_t(h - 1 - y) + size_t(x) * 3];
            p[0] = 0xFF;
            p[1] = 0;
            p[2] = 0xFF;
        }
    return bmp;
}

class ControlsRender : public UIPictureTest {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        ASSERT_TRUE(StartTestDevice(setup));
        UIPictureTest::SetUp();
        RegisterSpriteResources();
        RegisterActionResources();
        InstallSpriteResourceSeams(); // true-colour frames become textures
        g_windowMgr.SetSize(kWidth, kHeight);
        m_panel = new Panel();
        m_panel->Create(300, 220);
        m_panel->m_x = m_panel->m_y = 10; // placed as is, without snapping to the edge
        g_windowMgr.AddWindow(m_panel);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        UIPictureTest::TearDown();
        SetSpriteResourceSeams(SpriteResourceSeams{});
    }
    static void DrawFrame() {
        ASSERT_EQ(g_device.Clear(0xFF000000), S_OK);
        g_windowMgr.Render();
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    // Screen pixel of a point of the panel.
    static uint32_t Screen(int x, int y) { return ReadTestPixel(10 + x, 10 + y); }
    static bool Near(uint32_t got, uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(got >> shift & 0xFF) - int(rgb >> shift & 0xFF)) > 16)
                return false;
        return true;
    }
    // A colour as the window textures keep it: five bits per channel.
    static uint32_t Q(uint32_t rgb) {
        uint32_t out = 0;
        for (int shift : {0, 8, 16}) {
            const uint32_t v = (rgb >> shift & 0xFF) >> 3;
            out |= (v << 3 | v >> 2) << shift;
        }
        return out;
    }
    Panel* m_panel = nullptr;
    FakeClock m_clock{10000}; // an even half second: the caret is shown
};

TEST_F(ControlsRender, AButtonShowsItsStatePictureAndItsColourKeyShowsThroughIt) {
    File(CodePageLiteral("data\\texture\\유저인터페이스\\b_off.bmp", 949),
         KeyedBmp(20, 10, kNormal));
    File(CodePageLiteral("data\\texture\\유저인터페이스\\b_on.bmp", 949), KeyedBmp(20, 10, kHover));
    File(CodePageLiteral("data\\texture\\유저인터페이스\\b_down.bmp", 949),
         KeyedBmp(20, 10, kPressed));
    Mount();
    auto* button = new UIBitmapButton();
    const char* names[] = {"b_off.bmp", "b_on.bmp", "b_down.bmp"};
    for (int kind = 0; kind < 3; ++kind)
        button->SetBitmapName(
            UIPathText((std::string("유저인터페이스\\") + names[kind]).c_str()).c_str(), kind);
    button->Create(button->m_widest, button->m_tallest);
    button->Move(40, 20);
    m_panel->AddChild(button);
    const uint32_t colours[] = {kNormal, kHover, kPressed};
    for (int state = 0; state < 3; ++state) {
        button->SetState(state);
        DrawFrame();
        EXPECT_EQ(Screen(40 + 15, 20 + 7), Q(colours[state])) << state;
        EXPECT_EQ(Screen(40 + 2, 20 + 2), Q(kBack)) << state; // the key shows the panel
    }
}

TEST_F(ControlsRender, TheScrollThumbSitsWhereItsRangeSays) {
    for (const char* name : {"scroll0up.bmp", "scroll0down.bmp"})
        Picture(name, 13, 13, kArrow);
    Picture("scroll0mid.bmp", 13, 13, kTrack);
    for (const char* name : {"scroll0bar_up.bmp", "scroll0bar_mid.bmp", "scroll0bar_down.bmp"})
        Picture(name, 13, 4, kThumb);
    Mount();
    auto* bar = new UIScrollBar();
    bar->Setup(100, 50, 1, 100);
    m_panel->AddChild(bar);
    bar->SetRange(5, 10, 15);
    bar->SetPos(5);
    DrawFrame();
    EXPECT_EQ(Screen(106, 50 + 37), Q(kTrack));
    EXPECT_EQ(Screen(106, 50 + 38), Q(kThumb)); // offset 25 after the 13-pixel arrow
    EXPECT_EQ(Screen(106, 50 + 86), Q(kThumb)); // 49 pixels long
    EXPECT_EQ(Screen(106, 50 + 90), Q(kArrow));
    bar->SetPos(0);
    bar->Invalidate();
    DrawFrame();
    EXPECT_EQ(Screen(106, 50 + 13), Q(kThumb));
    EXPECT_EQ(Screen(106, 50 + 62), Q(kTrack));
}

TEST_F(ControlsRender, GaugeRowsReachTheScreenUnderTheWindows) {
    Mount();
    int hp = 50, maxHp = 100, sp = 100, maxSp = 100;
    auto* gage = new UIPlayerGage();
    gage->Create(60, 9);
    gage->Move(200, 5); // beside the panel's top edge: covered where they overlap
    gage->SetHpPointers(&hp, &maxHp);
    gage->SetSpPointers(&sp, &maxSp);
    g_windowMgr.AddWindowBottom(gage);
    m_panel->m_y = 12;
    DrawFrame();
    // 50 percent of 60 less 2 is 28 pixels of HP from x 1; SP fills 58 pixels of the second row.
    EXPECT_EQ(ReadTestPixel(200, 5), Q(0x14199Bu));
    EXPECT_EQ(ReadTestPixel(201, 6), Q(0x16EA25u));
    EXPECT_EQ(ReadTestPixel(228, 6), Q(0x16EA25u));
    EXPECT_EQ(ReadTestPixel(229, 6), Q(0x444444u));
    EXPECT_EQ(ReadTestPixel(258, 9), Q(0x14199Bu));
    EXPECT_EQ(ReadTestPixel(258, 10), Q(0x1D65DBu));
    EXPECT_EQ(ReadTestPixel(258, 12), Q(kBack)); // the panel lies over the rest of the row
}

TEST_F(ControlsRender, TheSelectionBoxAndTheBlinkingCaret) {
    PatternPicture("colorchip.bmp", 32, 32);
    Mount();
    CLanguage language;
    const LanguageEnv saved{LangCodePage(), LangTextMark(), LangCurrent()};
    SetLanguageEnv(LanguageEnv{949, false, &language});
    auto* edit = new UIEditCtrl();
    edit->Create(100, 16);
    edit->Move(20, 100);
    edit->SetText("abc");
    m_panel->AddChild(edit);
    g_windowMgr.SetFocusEdit(edit); // the whole text is selected
    DrawFrame();
    const int textWidth = UIWindow::GetTextWidth("abc", 3, 0, 12, false);
    EXPECT_EQ(Screen(20 + 4, 100 + 15), Q(0x7F0206u)); // chip cell (6, 2)
    EXPECT_EQ(Screen(20 + 3 + textWidth - 1, 100 + 15), Q(0x7F0206u));
    EXPECT_EQ(Screen(20 + 3 + textWidth + 1, 100 + 15), Q(0xFFFFFFu));

    edit->SetText("");
    auto caretInk = [&] {
        int ink = 0;
        for (int y = 100; y < 116; ++y)
            for (int x = 20; x < 26; ++x)
                ink += Screen(x, y) == 0;
        return ink;
    };
    DrawFrame();
    EXPECT_GT(caretInk(), 0);
    m_clock.Advance(500); // the other half of the blink
    edit->Invalidate();
    DrawFrame();
    EXPECT_EQ(caretInk(), 0);
    g_windowMgr.SetFocusEdit(nullptr);
    SetLanguageEnv(saved);
}

// A name typed into an edit box: the caret stands in the column after its last letter, and no
// column of the caret is one of the name's.
TEST_F(ControlsRender, TheCaretStandsAfterTheLastLetterOfATypedName) {
    PatternPicture("colorchip.bmp", 32, 32);
    Mount();
    CLanguage language;
    const LanguageEnv saved{LangCodePage(), LangTextMark(), LangCurrent()};
    SetLanguageEnv(LanguageEnv{949, false, &language});
    auto* edit = new UIEditCtrl();
    edit->Create(100, 16);
    edit->Move(20, 100);
    m_panel->AddChild(edit);
    g_windowMgr.SetFocusEdit(edit);
    for (const char* name : {"Walker", "Warden", "Mira"}) {
        SCOPED_TRACE(name);
        language.ClearInput();
        language.InsertText(name); // typed: the caret after the last letter
        auto inkColumns = [&] {
            std::vector<int> columns;
            for (int x = 20; x < 120; ++x)
                for (int y = 100; y < 116; ++y)
                    if (Screen(x, y) == 0) {
                        columns.push_back(x - 20);
                        break;
                    }
            return columns;
        };
        edit->Invalidate();
        DrawFrame();
        const std::vector<int> shown = inkColumns();
        m_clock.Advance(500); // the caret's dark half
        edit->Invalidate();
        DrawFrame();
        const std::vector<int> letters = inkColumns();
        m_clock.Advance(500);
        ASSERT_FALSE(letters.empty());
        ASSERT_GT(shown.size(), letters.size()) << "no caret";
        const int textEnd = 3 + UIWindow::GetTextWidth(name, 0, 0, 12, false);
        for (int column : shown) {
            if (std::find(letters.begin(), letters.end(), column) == letters.end()) {
                EXPECT_EQ(column, textEnd) << "the caret's column";
            }
        }
        EXPECT_LT(letters.back(), textEnd);
    }
    g_windowMgr.SetFocusEdit(nullptr);
    SetLanguageEnv(saved);
}

// A 20 x 10 palette frame, red in its left half and green in its right, and a 4 x 4 blue
// true-colour frame as a second layer three pixels right of the first.
void SpriteFiles(UIPictureTest& test, int firstImage) {
    SpriteFixture sprite;
    SpriteFrameFixture frame;
    frame.width = 20;
    frame.height = 10;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            frame.indexes.push_back(x < 10 ? 1 : 2);
    sprite.paletteFrames.push_back(frame);
    SpriteFrameFixture colour;
    colour.width = colour.height = 4;
    colour.pixels.assign(16, 0xFF0000FF);
    sprite.colourFrames.push_back(colour);
    sprite.palette[4] = 255;     // entry 1 red
    sprite.palette[8 + 1] = 255; // entry 2 green
    ActionFixture action;
    ActionFrameFixture motion;
    ActionLayerFixture first, second;
    first.spriteIndex = firstImage;
    second.x = 3;
    second.y = 1;
    second.spriteType = 1;
    motion.layers = {first, second};
    action.actions.push_back({motion, motion});
    action.delays.push_back(4.0f);
    test.File("data\\sprite\\button.spr", WriteSprite(sprite));
    test.File("data\\sprite\\button.act", WriteAction(action));
    test.Mount();
}

TEST_F(ControlsRender, SpriteButtonLayersAreCentredAndClipped) {
    SpriteFiles(*this, 0);
    auto* button = new UISpriteButton();
    button->Create(16, 16);
    button->Move(150, 150);
    button->SetSprName("button.spr");
    m_panel->AddChild(button);
    DrawFrame();
    // Centred at 8 - 10 = -2: sprite columns 2 to 17 are shown, rows at y 3 to 12.
    EXPECT_EQ(Screen(150 + 7, 150 + 5), Q(0xFF0000u));
    EXPECT_EQ(Screen(150 + 8, 150 + 5), Q(0x00FF00u));
    EXPECT_EQ(Screen(150 + 15, 150 + 12), Q(0x00FF00u));
    EXPECT_EQ(Screen(150 + 8, 150 + 2), Q(kBack));
    EXPECT_EQ(Screen(150 + 8, 150 + 13), Q(kBack));
    // The second layer at (-2 + 3, 3 + 1); true-colour textures keep fewer bits.
    EXPECT_TRUE(Near(Screen(150 + 1, 150 + 4), 0x0000FF));
    EXPECT_TRUE(Near(Screen(150 + 4, 150 + 7), 0x0000FF));
    EXPECT_EQ(Screen(150 + 5, 150 + 8), Q(0xFF0000u));

    button->m_animate = 1;
    button->m_frame = 1;
    button->Invalidate();
    DrawFrame();
    EXPECT_EQ(button->m_frame, 0); // the step after the last frame is the first
}

TEST_F(ControlsRender, ASpriteButtonWithoutAnImageDrawsNothingAndStaysStill) {
    SpriteFiles(*this, -1);
    auto* button = new UISpriteButton();
    button->Create(16, 16);
    button->Move(150, 150);
    button->SetSprName("button.spr");
    button->m_animate = 1;
    m_panel->AddChild(button);
    DrawFrame();
    EXPECT_EQ(button->m_frame, 0);
    EXPECT_EQ(Screen(150 + 8, 150 + 8), Q(kBack));
}

} // namespace
