// Edit controls fed by key and character messages through the main window procedure.

#include "ui/controls/edit_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "render/device/dc_bitmap.h"
#include "support/fake_clock.h"
#include "support/fake_language_host.h"
#include "support/window_fixtures.h"
#include "text/language.h"
#include "text/language_env.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/multi_line_edit_ctrl.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/window_ids.h"

namespace {

// Reads its edit control's text while it handles the Enter.
class Form : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if (message == 0 && m_reader)
            m_readDuringEnter.push_back(m_reader->GetText());
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    UIEditCtrl* m_reader = nullptr;
    std::vector<std::string> m_readDuringEnter;
};

class EditControls : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.SetSize(640, 480);
        m_savedEnv = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        SetLanguageEnv(LanguageEnv{949, false, &m_language});
        g_codePage = 949;
        g_windowMgr.m_keyToEdit = 1;
        m_form = new Form();
        m_form->Create(300, 200);
        g_windowMgr.AddWindow(m_form);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_keyToEdit = 0;
        SetLanguageEnv(m_savedEnv);
        g_codePage = 0;
    }
    template <class Edit> Edit* Add(int x, int y, int w, int h) {
        auto* edit = new Edit();
        edit->Create(w, h);
        edit->Move(x, y);
        edit->OnCreate(w, h);
        m_form->AddChild(edit);
        return edit;
    }
    static void Key(int key) { MainWndProc(nullptr, WM_KEYDOWN, WPARAM(key), 0); }
    static void Type(const std::string& text) {
        for (unsigned char c : text)
            MainWndProc(nullptr, WM_CHAR, WPARAM(c), 0);
    }

    FakeClock m_clock{10000};
    FakeLanguageHost m_host;
    CLanguage m_language;
    LanguageEnv m_savedEnv;
    Form* m_form = nullptr;
};

TEST_F(EditControls, TheLimitCutsByWholeCharactersAndPadsWithSpaces) {
    auto* edit = Add<UIEditCtrl>(0, 0, 100, 16);
    edit->SetLimit(8);
    edit->SetText("abcdefg\xB0\xA1"); // seven bytes and one two-byte character
    EXPECT_EQ(std::string(edit->GetText()), "abcdefg ");
    edit->SetLimit(300);
    EXPECT_EQ(edit->m_limit, 246);
}

TEST_F(EditControls, FocusSelectsAllAndTypingReplacesIt) {
    auto* edit = Add<UIEditCtrl>(0, 0, 100, 16);
    edit->SetText("old");
    edit->OnLBtnDown(1, 1);
    ASSERT_TRUE(edit->HasFocus());
    Type("new");
    EXPECT_STREQ(edit->GetText(), "new");
    edit->m_disabled = 1;
    auto* other = Add<UIEditCtrl>(0, 20, 100, 16);
    other->m_disabled = 1;
    other->OnLBtnDown(1, 1);
    EXPECT_TRUE(edit->HasFocus()); // a disabled control takes no focus
}

TEST_F(EditControls, EnterInEachKind) {
    auto* plain = Add<UIEditCtrl>(0, 0, 100, 16);
    m_form->m_reader = plain;
    plain->OnLBtnDown(1, 1);
    Type("hello");
    Key(VK_RETURN);
    EXPECT_EQ(m_form->m_readDuringEnter, std::vector<std::string>{"hello"});
    EXPECT_STREQ(plain->GetText(), "");

    m_form->m_reader = nullptr;
    auto* first = Add<UIEditCtrl2>(0, 20, 100, 16);
    auto* second = Add<UIEditCtrl2>(0, 40, 100, 16);
    second->OnLBtnDown(1, 1);
    Type("kept");
    Key(VK_RETURN);
    EXPECT_FALSE(second->HasFocus());
    EXPECT_STREQ(second->GetText(), "kept");
    EXPECT_TRUE(plain->HasFocus() || first->HasFocus()); // wrapped to the first field
}

TEST_F(EditControls, APasswordShowsItsCharacterFocusedOrNot) {
    auto* password = Add<UIEditCtrl>(0, 0, 100, 16);
    password->m_passwordChar = '*';
    password->SetText("abc");
    auto* shown = Add<UIEditCtrl>(0, 20, 100, 16);
    shown->SetText("***");
    password->OnDraw();
    shown->OnDraw();
    const uint32_t* a = password->m_dc->Pixels();
    const uint32_t* b = shown->m_dc->Pixels();
    EXPECT_TRUE(std::equal(a, a + 100 * 16, b));
    password->OnLBtnDown(1, 1);
    password->OnDraw(); // focused: the same asterisks
    EXPECT_STREQ(password->GetText(), "abc");
}

TEST_F(EditControls, TypingPastTheRightEdgeScrollsAndHomeScrollsBack) {
    auto* edit = Add<UIEditCtrl>(0, 0, 60, 16);
    edit->OnLBtnDown(1, 1);
    for (int i = 0; i < 30; ++i) {
        Type("m");
        edit->OnDraw();
    }
    EXPECT_GT(edit->m_scroll, 0);
    const std::string text = edit->GetText();
    const int caretX = UIWindow::GetTextWidth(text.c_str(), text.size(), 0, 12, false) -
                       UIWindow::GetTextWidth(text.c_str(), size_t(edit->m_scroll), 0, 12, false);
    EXPECT_LE(caretX + 3, 60 - 12);
    Key(VK_HOME);
    edit->OnDraw();
    EXPECT_EQ(edit->m_scroll, 0);
}

// Deleting from the end of a scrolled text scrolls back with it: the field never looks empty
// while it holds text.
TEST_F(EditControls, DeletingAScrolledTextKeepsItsRestInView) {
    auto* edit = Add<UIEditCtrl>(0, 0, 60, 16);
    edit->OnLBtnDown(1, 1);
    for (int i = 0; i < 30; ++i) {
        Type("m");
        edit->OnDraw();
    }
    ASSERT_GT(edit->m_scroll, 0);
    for (int left = 29; left >= 1; --left) {
        Key(VK_BACK);
        MainWndProc(nullptr, WM_CHAR, 8, 0);
        edit->OnDraw();
        const std::string text = edit->GetText();
        ASSERT_EQ(text.size(), size_t(left));
        // The longest tail of the text that fits the usable width is shown.
        auto tail = [&](int from) {
            return UIWindow::GetTextWidth(text.c_str() + from, text.size() - size_t(from), 0, 12,
                                          false) +
                   3;
        };
        const int usable = 60 - 12, scroll = edit->m_scroll;
        EXPECT_TRUE(scroll == 0 || (tail(scroll) <= usable && tail(scroll - 1) > usable))
            << left << " bytes, scrolled by " << scroll;
    }
}

// The caret walked left through a scrolled text takes the view with it past the left edge.
TEST_F(EditControls, TheCaretMovedLeftStaysInView) {
    auto* edit = Add<UIEditCtrl>(0, 0, 60, 16);
    edit->OnLBtnDown(1, 1);
    for (int i = 0; i < 30; ++i) {
        Type("m");
        edit->OnDraw();
    }
    ASSERT_GT(edit->m_scroll, 0);
    const std::string text = edit->GetText();
    for (int caret = 29; caret >= 1; --caret) {
        Key(VK_LEFT);
        edit->OnDraw();
        ASSERT_EQ(edit->m_caret, caret);
        const int x = UIWindow::GetTextWidth(text.c_str(), size_t(caret), 0, 12, false) -
                      UIWindow::GetTextWidth(text.c_str(), size_t(edit->m_scroll), 0, 12, false);
        EXPECT_GE(x, 0) << "caret " << caret << ", scrolled by " << edit->m_scroll;
        EXPECT_LE(x + 3, 60 - 12) << "caret " << caret;
    }
}

TEST_F(EditControls, CaretStepsNeverSplitADoubleByteCharacter) {
    auto* edit = Add<UIEditCtrl>(0, 0, 200, 16);
    edit->OnLBtnDown(1, 1);
    const std::string korean = CodePageLiteral("가a나다", 949);
    m_language.InsertText(korean.c_str());
    std::string utf8;
    for (int i = 0; i < 6; ++i) {
        Key(VK_LEFT);
        int anchor = 0, caret = 0;
        m_language.GetSelection(anchor, caret);
        EXPECT_TRUE(code_page_convert::ToUtf8(949, korean.substr(0, size_t(caret)), utf8)) << caret;
        EXPECT_TRUE(code_page_convert::ToUtf8(949, korean.substr(size_t(caret)), utf8)) << caret;
    }
}

TEST_F(EditControls, ClipboardGoesThroughTheLanguageHost) {
    auto* edit = Add<UIEditCtrl>(0, 0, 200, 16);
    edit->SetText(CodePageLiteral("복사", 949));
    edit->OnLBtnDown(1, 1); // the whole text selected
    m_host.keysDown.insert(VK_CONTROL);
    Key('C');
    EXPECT_EQ(m_host.clipboard, "복사");
    m_host.clipboard = "붙여";
    m_host.keysDown.clear();
    Key(VK_END);
    m_host.keysDown.insert(VK_CONTROL);
    Key('V');
    m_host.keysDown.clear();
    EXPECT_EQ(std::string(edit->GetText()), CodePageLiteral("복사붙여", 949));
}

TEST_F(EditControls, ChatHistoryBrowsesUpAndDownAndKeepsThirty) {
    auto* chat = Add<UIChatEditCtrl>(0, 0, 200, 16);
    chat->OnLBtnDown(1, 1);
    for (const char* line : {"a", "b", "c"}) {
        Type(line);
        chat->PushHistory();
        EXPECT_STREQ(chat->GetText(), "");
    }
    EXPECT_EQ(chat->m_lines, (std::vector<std::string>{"a", "b", "c"}));
    Type("typing");
    const char* expected[] = {"c", "b", "c", "typing"};
    const int keys[] = {VK_UP, VK_UP, VK_DOWN, VK_DOWN};
    for (int i = 0; i < 4; ++i) {
        Key(keys[i]);
        EXPECT_STREQ(chat->GetText(), expected[i]) << i;
    }
    chat->SetText("");
    for (int i = 0; i < 28; ++i) {
        Type("x" + std::to_string(i));
        chat->PushHistory();
    }
    EXPECT_EQ(chat->m_lines.size(), 30u);
    EXPECT_EQ(chat->m_lines.front(), "b"); // the 31st line dropped "a"
}

TEST_F(EditControls, TheChatWindowsInputLinesKeepTheirHistories) {
    g_windowMgr.m_isChatInputOn = 1;
    ChatLineLog* chat = AddChatWindow();
    g_windowMgr.SetFocusEdit(chat->m_whisperEdit);
    Type("Bob");
    g_windowMgr.SetFocusEdit(chat->m_chatEdit);
    EXPECT_EQ(chat->m_whisperEdit->m_names, std::vector<std::string>{"Bob"});
    Type("hello");
    chat->m_chatEdit->PushHistory();
    EXPECT_STREQ(chat->m_chatEdit->GetText(), "");
    Key(VK_UP);
    EXPECT_STREQ(chat->m_chatEdit->GetText(), "hello");
    g_windowMgr.SetFocusEdit(nullptr);
    g_windowMgr.m_isChatInputOn = 0;
}

TEST_F(EditControls, WhisperNamesAreStoredOnLeavingTheField) {
    auto* whisper = Add<UIWhisperEditCtrl>(0, 0, 200, 16);
    auto* other = Add<UIEditCtrl>(0, 20, 200, 16);
    whisper->OnLBtnDown(1, 1);
    Type("Alice");
    other->OnLBtnDown(1, 1);
    whisper->OnLBtnDown(1, 1);
    Type("Alice");
    other->OnLBtnDown(1, 1);
    EXPECT_EQ(whisper->m_names, std::vector<std::string>{"Alice"});
}

TEST_F(EditControls, InputMethodWindowsStandUnderTheComposition) {
    m_form->m_x = 40;
    m_form->m_y = 30;
    auto* edit = Add<UIEditCtrl>(20, 100, 200, 16);
    edit->SetText("ab");
    // The candidate and key-stroke windows, made by their ids with plain windows standing in.
    UIWindow* candidates = MakeStandInWindow<UIWindow>(kCandidateWnd);
    UIWindow* keys = MakeStandInWindow<UIWindow>(kKeyStrokeWnd);
    ASSERT_NE(candidates, nullptr);
    ASSERT_NE(keys, nullptr);
    edit->OnLBtnDown(1, 1);
    Key(VK_END);
    m_language.OnTextEditing("가", 1);
    ASSERT_FALSE(m_language.GetComposition().empty());
    edit->OnDraw();
    const int before = UIWindow::GetTextWidth("ab", 2, 0, 12, false);
    const std::string composed = "ab" + m_language.GetComposition();
    const int after = UIWindow::GetTextWidth(composed.c_str(), composed.size(), 0, 12, false);
    EXPECT_EQ(candidates->m_x, 40 + 20 + before);
    EXPECT_EQ(candidates->m_y, 30 + 100 + 16 + 6);
    EXPECT_EQ(keys->m_x, 40 + 20 + after);
    EXPECT_EQ(keys->m_y, 30 + 100 + 16 + 6);
    EXPECT_TRUE(candidates->m_children.empty()); // no candidate list on the desktop
    g_windowMgr.DeleteWindow(kCandidateWnd);
    g_windowMgr.DeleteWindow(kKeyStrokeWnd);
    m_language.OnTextEditing("", 0);
}

class MultiLine : public EditControls {
protected:
    UIEditCtrl3* Make() {
        auto* edit = Add<UIEditCtrl3>(0, 0, 200, 56);
        edit->OnLBtnDown(1, 1);
        return edit;
    }
    // A key as a frame sees it: the control redraws before the next key.
    void Press(UIEditCtrl3* edit, int key) {
        Key(key);
        edit->OnDraw();
    }
    int Caret() const {
        int anchor = 0, caret = 0;
        m_language.GetSelection(anchor, caret);
        return caret;
    }
};

TEST_F(MultiLine, EnterStartsALineUnlessItSubmits) {
    UIEditCtrl3* edit = Make();
    Type("ab");
    Press(edit, VK_RETURN);
    Type("cd");
    edit->OnDraw();
    EXPECT_STREQ(edit->GetText(), "ab\r\ncd");
    edit->m_submitOnEnter = 1;
    m_form->m_reader = edit;
    Press(edit, VK_RETURN);
    EXPECT_EQ(m_form->m_readDuringEnter.size(), 1u);
    m_host.keysDown.insert(VK_SHIFT);
    Press(edit, VK_RETURN);
    m_host.keysDown.clear();
    EXPECT_EQ(m_form->m_readDuringEnter.size(), 1u);
}

TEST_F(MultiLine, BackspaceAndArrowsTreatCrLfAsOne) {
    UIEditCtrl3* edit = Make();
    m_language.InsertText("ab\r\ncd");
    edit->OnDraw();
    Press(edit, VK_LEFT);
    Press(edit, VK_LEFT);
    EXPECT_EQ(Caret(), 4); // the start of "cd"
    Press(edit, VK_LEFT);
    EXPECT_EQ(Caret(), 2); // over the CR LF in one press
    Press(edit, VK_RIGHT);
    EXPECT_EQ(Caret(), 4);
    Key(VK_BACK);
    MainWndProc(nullptr, WM_CHAR, 8, 0);
    edit->OnDraw();
    EXPECT_STREQ(edit->GetText(), "abcd");
    // Delete at the end of a line joins it with the next one, leaving no lone LF.
    m_language.ClearInput();
    m_language.InsertText("ab\r\ncd");
    m_language.SetSelection(2, 2);
    edit->OnDraw();
    Press(edit, VK_DELETE);
    EXPECT_STREQ(edit->GetText(), "abcd");
}

TEST_F(MultiLine, OneLineTooManyShowsTheBarOnlyOnceScrolled) {
    UIEditCtrl3* edit = Make(); // four lines of 14 pixels are visible
    m_language.InsertText("1\r\n2\r\n3\r\n4\r\n5");
    edit->OnDraw(); // the caret on the last line scrolls the view by one
    ASSERT_EQ(edit->m_lineCount, 5);
    EXPECT_EQ(edit->m_firstLine, 1);
    EXPECT_EQ(edit->m_barShown, 1);
    edit->m_firstLine = 0;
    edit->UpdateScrollBar();
    EXPECT_EQ(edit->m_barShown, 0);
    edit->m_lineCount = 6; // two lines more than fit
    edit->UpdateScrollBar();
    EXPECT_EQ(edit->m_barShown, 1);
}

TEST_F(MultiLine, UpThenDownReturnsTheCaret) {
    UIEditCtrl3* edit = Make();
    m_language.InsertText("first line\r\nsecond line");
    edit->OnDraw();
    Press(edit, VK_LEFT);
    Press(edit, VK_LEFT);
    const int before = Caret();
    Press(edit, VK_UP);
    EXPECT_LT(Caret(), 12);
    Press(edit, VK_DOWN);
    EXPECT_EQ(Caret(), before);
}

// The caret never stops between a CR and its LF, where what is typed next would split the line
// break: Up or Down from a longer line stops at the end of a shorter one, and Right or Down at
// the end of a text that ends in a line break steps onto the empty line after it.
TEST_F(MultiLine, TheCaretNeverStopsBetweenACrAndItsLf) {
    const struct {
        const char* text;
        int caret;
        int key;
        int expected;
    } cases[] = {
        {"ab\r\ncdefgh", 10, VK_UP, 2}, {"abcdef\r\ncd\r\nxy", 6, VK_DOWN, 10},
        {"ab\r\n", 2, VK_RIGHT, 4},     {"ab\r\ncd\r\n", 6, VK_RIGHT, 8},
        {"ab\r\n", 1, VK_DOWN, 4},
    };
    for (const auto& c : cases) {
        UIEditCtrl3* edit = Make();
        m_language.InsertText(c.text);
        m_language.SetSelection(c.caret, c.caret);
        edit->OnDraw();
        Press(edit, c.key);
        EXPECT_EQ(Caret(), c.expected) << c.text;
        Type("X");
        edit->OnDraw();
        const std::string text = edit->GetText();
        EXPECT_EQ(text.find("\rX"), std::string::npos) << text;
    }
}

// Typed past its width the text wraps; the single line's sideways scroll must not push the
// lines out of the box.
TEST_F(MultiLine, TypingPastTheWidthWrapsWithoutScrollingSideways) {
    UIEditCtrl3* edit = Make();
    for (int i = 0; i < 60; ++i) {
        Type("m");
        edit->OnDraw();
    }
    ASSERT_GE(edit->m_lines.size(), 3u);
    const uint32_t* pixels = edit->m_dc->Pixels();
    const uint32_t back = pixels[edit->m_w - 1]; // the top right corner: no text reaches it
    int inked = 0;
    for (int y = 0; y < 14; ++y) // the first line, which the caret never stands on
        for (int x = 0; x < 60; ++x)
            inked += pixels[y * edit->m_w + x] != back;
    EXPECT_GT(inked, 20);
}

TEST_F(MultiLine, DownOverALineBreakKeepsTheColumn) {
    UIEditCtrl3* edit = Make();
    m_language.InsertText("ab\r\ncd");
    m_language.SetSelection(1, 1); // between a and b
    edit->OnDraw();
    Press(edit, VK_DOWN);
    EXPECT_EQ(Caret(), 5); // between c and d, not inside the CR LF
    Press(edit, VK_UP);
    EXPECT_EQ(Caret(), 1);
}

} // namespace
