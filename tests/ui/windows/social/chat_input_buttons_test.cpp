// The buttons of the chat window's input line show the picture of each of their states.

#include <gtest/gtest.h>

#include <string>

#include "session/game_session.h"
#include "support/ui_pictures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

constexpr uint32_t kNormal = 0xC00000, kHover = 0x00C000, kPressed = 0x0000C0;

// The fixture makes its own pictures before the chat window exists, so a button shows a flat
// colour that tells which file it took.
class ChatInputButtons : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
        g_windowMgr.SetSize(800, 600);
        const char* const names[] = {"dialog_btn0", "dialog_btn1", "dialog_btn2", "sys_base_off",
                                     "sys_base_on"};
        // Paired with names by index: the three dialog pictures get one colour each, while the off
        // and on pictures reuse the normal and hover colours.
        const uint32_t colours[] = {kNormal, kHover, kPressed, kNormal, kHover};
        for (int i = 0; i < 5; ++i)
            Picture(std::string("basic_interface\\") + names[i] + ".bmp", 12, 11, colours[i]);
        Mount();
        m_chat = new UINewChatWnd();
        m_chat->Create(600, 98);
        g_windowMgr.AddWindow(m_chat);
    }
    void TearDown() override {
        // The window manager holds m_chat since AddWindow, so the window goes through it and the
        // test never deletes the pointer.
        g_windowMgr.RemoveAllWindows();
        UIPictureTest::TearDown();
    }
    UINewChatWnd* m_chat = nullptr;
};

TEST_F(ChatInputButtons, EachStateShowsItsOwnPicture) {
    struct Row {
        int button; // of the input line: the whisper names, grow, the chat modes
        uint32_t normal, hover, pressed;
    };
    // Button 0 has three pictures. Buttons 1 and 2 have just off and on, so pressed shows the
    // hover colour again.
    const Row rows[] = {
        {0, kNormal, kHover, kPressed}, {1, kNormal, kHover, kHover}, {2, kNormal, kHover, kHover}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        UIBitmapButton* button = m_chat->m_inputButtons[row.button];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_w, 12);
        const uint32_t expected[] = {row.normal, row.hover, row.pressed};
        for (int state = 0; state < 3; ++state) {
            button->SetState(state);
            button->OnDraw();
            // Pixel (5, 5) lies well inside the 12 by 11 picture.
            EXPECT_EQ(At(*button, 5, 5), expected[state]) << "state " << state;
        }
    }
}

} // namespace
