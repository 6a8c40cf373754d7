// The input method's windows and the illustration window: sizes from their messages, the
// candidate layouts by language kind, and the drawing that needs no picture.

#include "ui/framework/ime_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "platform/window/window.h"
#include "render/device/dc_bitmap.h"
#include "support/bitmap_writer.h"
#include "support/temp_data_folder.h"
#include "support/window_fixtures.h"
#include "text/language_env.h"
#include "text/language_tc.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/illust_wnd.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Each test here drives a window through SendMsg or a direct handler call, then reads back its
// size, fields or pixels. Expected widths come from the same text measuring the windows use, so
// they follow the font instead of fixed numbers. Language kind and environment are globals that
// decide layout and font, so the fixture saves them before a test and puts them back after it. A
// test therefore sets the kind first, measures next and sends its message last.
class ImeWindows : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedEnv = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        SetLanguageEnv(LanguageEnv{949, false, nullptr});
        m_savedKind = g_languageType;
    }
    void TearDown() override {
        g_languageType = m_savedKind;
        SetLanguageEnv(m_savedEnv);
    }
    static int Width(const char* text) { return UIWindow::GetTextWidth(text, 0, 0, 12, false); }
    // The pixel a box of the colour leaves.
    static uint32_t Painted(uint32_t colour) {
        // Drawing through a real window gives the expected value in the pixel format the device
        // context stores, so it can be compared directly with what OnDraw leaves.
        UIWindow w;
        w.Create(1, 1);
        w.DrawBox(0, 0, 1, 1, colour);
        return w.m_dc->Pixels()[0];
    }
    // Packs the numbers in the order selected, page, pages, count. The list and the array live
    // only during this call, so whatever a test reads from the window afterwards must be the
    // window's own copy.
    static void Send(UICandidateWnd& w, std::vector<std::string> texts, int selected, int page,
                     int pages) {
        int values[4] = {selected, page, pages, int(texts.size())};
        w.SendMsg(nullptr, 65, reinterpret_cast<intptr_t>(&texts),
                  reinterpret_cast<intptr_t>(values), 0, 0);
    }
    LanguageEnv m_savedEnv;
    int m_savedKind = 0;
};

TEST_F(ImeWindows, CompositionWidthRoundsUpToStepsOf28) {
    UICompositionWnd w;
    w.Create(34, 34);
    w.SendMsg(nullptr, 66, 0, 0, 0, 0); // no text: ignored
    EXPECT_EQ(w.m_w, 34);
    // The same window takes all four texts, so each size must come from the new text and not from
    // the one before.
    for (const char* text : {"", "a", "abcdef", "a much longer composition text"}) {
        w.SendMsg(nullptr, 66, reinterpret_cast<intptr_t>(text), 0, 0, 0);
        // Adding 27 before the integer division rounds up. If the empty text measures 0, (0 + 20 +
        // 27) / 28 is 1 step of 28, which the minimum then lifts to 34.
        const int steps = (Width(text) + 20 + 27) / 28;
        EXPECT_EQ(w.m_w, std::max(34, steps * 28)) << text;
        EXPECT_EQ(w.m_h, 34);
        EXPECT_EQ(w.m_text, text);
    }
    // A 10-pixel text: 30 rounds up to 56.
    EXPECT_EQ(std::max(34, (10 + 20 + 27) / 28 * 28), 56);
}

TEST_F(ImeWindows, CandidateLayoutsByLanguageKind) {
    const std::vector<std::string> texts = {"ab", "cde", "f"};
    // Labels are measured in the font of the language kind.
    auto measure = [&](int& sum, int& widest) {
        sum = widest = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string label = std::to_string(i + 1) + " " + texts[i];
            sum += Width(label.c_str()) + 8;
            widest = std::max(widest, Width(label.c_str()) + 8);
        }
    };
    int sum = 0, widest = 0;
    for (int kind : {0, 3, 4}) {
        g_languageType = kind;
        measure(sum, widest);
        // A new window per kind keeps the size reached under one kind from hiding a wrong layout
        // under the next.
        UICandidateWnd w;
        w.Create(292, 34);
        Send(w, texts, 1, 0, 2);
        EXPECT_EQ(w.m_w, sum + 22) << kind;
        EXPECT_EQ(w.m_h, 34) << kind;
        EXPECT_EQ(w.m_count, 3);
        EXPECT_EQ(w.m_candidates[2], "f");
    }
    // Kind 2 stacks the candidates: three rows of 20 plus 14 give a height of 74, so the window
    // must shrink from the 212 it was created with.
    g_languageType = 2;
    measure(sum, widest);
    UICandidateWnd vertical;
    vertical.Create(120, 212);
    Send(vertical, texts, 0, 0, 0);
    EXPECT_EQ(vertical.m_w, widest + 22);
    EXPECT_EQ(vertical.m_h, 3 * 20 + 14);
}

TEST_F(ImeWindows, CandidateArrowsShowWhetherOtherPagesExist) {
    g_languageType = 0;
    const uint32_t on = Painted(0xFF9F70), off = Painted(0xD2D2D2);
    // The left arrow lights when page is above 0, the right one when page is below pages. Page 1
    // of 2 lights both, while page 2 of 2 lights only the left, so pages acts as the last page's
    // index, not as a count.
    const struct {
        int page, pages;
        uint32_t left, right;
    } cases[] = {{0, 0, off, off}, {0, 2, off, on}, {1, 2, on, on}, {2, 2, on, off}};
    for (const auto& c : cases) {
        UICandidateWnd w;
        w.Create(292, 34);
        Send(w, {"x", "y"}, 0, c.page, c.pages);
        w.OnDraw();
        const uint32_t* px = w.m_dc->Pixels();
        // Pixels are stored row by row, so row 18 starts at 18 * m_w. The width is read after
        // Send, which has resized the window to its candidates.
        EXPECT_EQ(px[18 * w.m_w + 12], c.left) << c.page << "/" << c.pages;
        EXPECT_EQ(px[18 * w.m_w + (w.m_w - 12)], c.right) << c.page << "/" << c.pages;
    }
}

TEST_F(ImeWindows, KeyStrokesDrawOnlyForTraditionalChinese) {
    g_languageType = 0;
    UIKeyStrokeWnd w;
    w.Create(60, 18);
    w.ClearDC(0x123456);
    const uint32_t before = w.m_dc->Pixels()[0];
    w.OnDraw();
    EXPECT_EQ(w.m_dc->Pixels()[0], before);
    // Index 9 * 60 + 30 is the middle of the 60 x 18 window; with the corner checked above, it
    // shows that OnDraw left the fill alone.
    EXPECT_EQ(w.m_dc->Pixels()[9 * 60 + 30], before);
}

// The key-stroke window shows what the input method holds now: every input-method message while
// a composition runs has it drawn again.
TEST_F(ImeWindows, KeyStrokesAreRedrawnWhileComposing) {
    CLanguageTC language;
    SetLanguageEnv(LanguageEnv{950, false, &language});
    g_languageType = 4;
    g_windowMgr.SetSize(640, 480);
    UIWindow* keys = MakeStandInWindow<UIKeyStrokeWnd>(kKeyStrokeWnd);
    ASSERT_NE(keys, nullptr);
    const char* const texts[] = {"\xE3\x84\x85", "\xE3\x84\x85\xE3\x84\xA7"}; // two strokes
    for (const char* text : texts) {
        // Clearing the mark by hand stands for a finished draw, so a 1 afterwards can only come
        // from the message sent next.
        keys->m_isDirty = 0; // drawn
        MainWndProc(nullptr, platform::WM_UTF8_EDITING, reinterpret_cast<WPARAM>(text), 1);
        // Confirms that the manager still holds this very window before the pointer is read again.
        ASSERT_EQ(g_windowMgr.GetWindow(kKeyStrokeWnd), keys) << text;
        EXPECT_EQ(keys->m_isDirty, 1) << text;
    }
    MainWndProc(nullptr, platform::WM_UTF8_EDITING, reinterpret_cast<WPARAM>(""), 0);
    g_windowMgr.RemoveAllWindows();
}

TEST_F(ImeWindows, IllustrationNamesAndFlags) {
    for (const char* name : {"npc.bmp", "card_01.bmp"})
        EXPECT_TRUE(UIIllustWnd::IsSafePictureName(name)) << name;
    const char* const refused[] = {"",        "..\\x.bmp", "a/b.bmp", "a\\b.bmp",
                                   "c:x.bmp", "..",        nullptr};
    for (const char* name : refused)
        EXPECT_FALSE(UIIllustWnd::IsSafePictureName(name)) << (name ? name : "null");

    // The window starts at 4 x 4 and must keep that size both for an accepted name with no file
    // behind it and for a refused name.
    UIIllustWnd w;
    w.Create(4, 4);
    EXPECT_FALSE(w.CanHitTest()); // a bare picture lets clicks through
    w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("missing.bmp"), 0, 0, 0);
    EXPECT_EQ(w.m_w, 4);
    EXPECT_EQ(w.m_h, 4);
    w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("..\\..\\secret.bmp"), 0, 0, 0);
    EXPECT_EQ(w.m_w, 4);
    // Value -2 turns the title on, and hit testing with it; -1 clears the title and the movable
    // flag, and clicks pass through again.
    w.SendMsg(nullptr, 34, -2, 0, 0, 0);
    EXPECT_EQ(w.m_hasTitle, 1);
    EXPECT_TRUE(w.CanHitTest());
    w.SendMsg(nullptr, 34, -1, 0, 0, 0);
    EXPECT_EQ(w.m_hasTitle, 0);
    EXPECT_EQ(w.m_movable, 0);
    EXPECT_FALSE(w.CanHitTest());
}

class WheelParent : public UIWindow {
public:
    void OnWheel(int delta) override { m_delta += delta; }
    int m_delta = 0;
};

TEST_F(ImeWindows, WheelEditPassesTheWheelToItsParent) {
    WheelParent parent;
    parent.Create(10, 10);
    auto* edit = new UIEditCtrlWheel();
    edit->Create(5, 5);
    edit->OnWheel(3); // no parent yet: nothing happens
    parent.AddChild(edit);
    edit->OnWheel(-2);
    // Had the first call's 3 been kept until a parent appeared, the sum would be 1 instead of -2.
    EXPECT_EQ(parent.m_delta, -2);
}

bool Korean(std::string_view name, std::string* utf8) {
    return code_page_convert::ToUtf8(949, name, *utf8);
}

TEST_F(ImeWindows, IllustrationsComeFromTheIllustThenTheCardFolder) {
    TempDataFolder folder;
    // The client looks names up in code page 949 while the test folder is written with UTF-8
    // names, so both the code page and the converter must be set before a picture is asked for.
    g_codePage = 949;
    g_fileMgr.SetNameToUtf8(Korean);
    RegisterPictureResources();
    auto put = [&](const std::string& path, int w, int h) {
        const auto bmp = MakeSolidBmp(w, h, 0x336699);
        folder.Put("data/texture/유저인터페이스/" + path, std::string(bmp.begin(), bmp.end()));
    };
    // Every file has its own size, so the window's size tells which one was loaded: npc.bmp lies
    // in both folders, and 40 x 50 proves that Illust is tried first.
    put("Illust/npc.bmp", 40, 50);
    put("cardbmp/npc.bmp", 10, 10);
    put("cardbmp/card.bmp", 20, 30);
    {
        UIIllustWnd w;
        w.Create(4, 4);
        w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("npc.bmp"), 0, 0, 0);
        EXPECT_EQ(w.m_w, 40);
        EXPECT_EQ(w.m_h, 50);
        w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("card.bmp"), 0, 0, 0);
        EXPECT_EQ(w.m_w, 20);
        EXPECT_EQ(w.m_h, 30);
        EXPECT_NE(w.m_path.find("cardbmp"), std::string::npos);
        // A name found nowhere keeps the size and forgets the picture.
        w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("none.bmp"), 0, 0, 0);
        EXPECT_EQ(w.m_w, 20);
        EXPECT_TRUE(w.m_path.empty());
        // Shows a picture again so that m_path is filled; otherwise the refused name could not be
        // seen to empty it.
        w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("card.bmp"), 0, 0, 0);
        w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("../card.bmp"), 0, 0, 0);
        EXPECT_TRUE(w.m_path.empty());
    }
    // Deleting the window lets its picture go, unless another holder keeps it.
    const int bmp = GetResMgr().GetTypeIndex("bmp");
    // The window is destroyed on return, so only the returned path outlives it, and each call is
    // one full round of showing and letting go.
    auto showCard = [] {
        UIIllustWnd w;
        w.Create(4, 4);
        w.SendMsg(nullptr, 78, reinterpret_cast<intptr_t>("card.bmp"), 0, 0, 0);
        return w.m_path;
    };
    const std::string path = showCard();
    const size_t afterFirst = GetResMgr().GetLoadedCount(bmp);
    CRes* held = GetResMgr().GetRes(path.c_str());
    ASSERT_NE(held, nullptr);
    const size_t loaded = GetResMgr().GetLoadedCount(bmp);
    // One more picture after GetRes means the path was no longer loaded, so the first window did
    // let it go.
    EXPECT_EQ(loaded, afterFirst + 1);
    // With this reference held, a window that comes and goes must leave the count as it was. After
    // Release below, held must not be used again, as the next showCard drops the picture.
    held->AddRef();
    showCard();
    EXPECT_EQ(GetResMgr().GetLoadedCount(bmp), loaded);
    held->Release();
    showCard();
    EXPECT_EQ(GetResMgr().GetLoadedCount(bmp), loaded - 1);
    // TearDown restores only the language state, so the pictures and the code page are reset here.
    GetResMgr().UnloadAll();
    g_codePage = 0;
}

} // namespace
