// The emotion list's pages and grid, its clicks into the shortcut editor, and the editor's
// saving of the ten Alt+number texts into the settings that the session reads back.

#include "ui/windows/character/emotion_wnds.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <string>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "app/window_messages.h"
#include "platform/registry/registry.h"
#include "session/game_session.h"
#include "support/chat_line_spy.h"
#include "support/settings_folder.h"
#include "support/ui_pictures.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/text_button.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

// 61 emotions; the texts name their index, a double-click is noted.
const char* kEmotionScript = R"(
requested = -1
function GetEmotionOrderListSize() return 61 end
function GetEmotionActionByWndIdx(i) return i % 7 end
function GetEmotionMsg(i) return "/e" .. i end
function ReqEmotionByIndex(i) requested = i end
function GetHotKey(list, i) return 0, 0, "", "" end
)";

// Each test gets a script host of its own and a session whose ten texts all read "old". The
// session and the window manager are global, so TearDown must put back what SetUp changes there,
// or the next test starts with this one's texts.
class EmotionWindows : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("btn_view.bmp", 40, 20, 0x00FF00);
        PatternPicture("colorchip.bmp", 128, 128);
        Mount();
        g_windowMgr.SetSize(640, 480);
        m_scripts.Open();
        // luaL_dostring returns 0 only when the script both compiled and ran, so a broken script
        // stops the test here and not at a missing function later.
        ASSERT_EQ(luaL_dostring(m_scripts.GetState(), kEmotionScript), 0);
        g_session.m_luaHost = &m_scripts;
        m_texts = g_session.m_emotionCommands;
        // One known word in all ten places lets a test tell a field that was left alone from one
        // that was written.
        g_session.m_emotionCommands.assign(10, "old");
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // The host is a member and dies with the fixture, so the session must let go of the
        // pointer. The windows are removed before that, while the host is still set.
        g_session.m_luaHost = nullptr;
        g_session.m_emotionCommands = m_texts;
        UIPictureTest::TearDown();
    }
    // Pushes the global, converts it and pops it again, so the Lua stack is as deep after the call
    // as before. The script starts the value at -1 because 0 is a real emotion index.
    int Requested() {
        lua_State* L = m_scripts.GetState();
        lua_getglobal(L, "requested");
        const int value = int(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return value;
    }
    // Null when no window was made or it has another class, so callers check the result before
    // use.
    UIEmotionListWnd* List() {
        return dynamic_cast<UIEmotionListWnd*>(g_windowMgr.MakeWindow(kEmotionListWnd));
    }
    SettingsFolder m_settings;
    CLuaHost m_scripts;
    std::vector<std::string> m_texts;
};

// A page holds 5 columns by 6 rows, so 61 emotions fill 30 + 30 + 1 cells. Cell i of a page sits
// at x = 11 + 47 * (i % 5) and y = 28 + 47 * (i / 5).
TEST_F(EmotionWindows, SixtyOneEmotionsMakeThreePagesOfFiveColumns) {
    UIEmotionListWnd* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_w, 246);
    EXPECT_EQ(list->m_count, 61);
    EXPECT_EQ(list->PageCount(), 3);
    ASSERT_EQ(list->m_buttons.size(), 61u);
    // The script gives 8 % 7 = 1 as the action of emotion 8.
    EXPECT_EQ(list->m_buttons[8]->m_action, 1);
    EXPECT_EQ(list->m_buttons[8]->m_frame, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->m_buttons[size_t(i)]->m_x, 11 + 47 * i) << i;
    EXPECT_EQ(list->m_buttons[5]->m_x, 11);
    EXPECT_EQ(list->m_buttons[5]->m_y, 75);
    EXPECT_EQ(list->m_buttons[29]->m_y, 28 + 47 * 5);
    // Buttons of the other pages still exist but are parked at x = -100. The arrow that leads
    // nowhere is parked the same way.
    EXPECT_EQ(list->m_buttons[30]->m_x, -100);
    EXPECT_EQ(list->m_prev->m_x, -100);
    EXPECT_GT(list->m_next->m_x, 0);
    for (int step = 0; step < 3; ++step) // the third press stays on the last page
        list->SendMsg(nullptr, 98, 271, 0, 0, 0);
    // Pages count from 1: the presses go 1 to 2, 2 to 3, and then stay at 3.
    EXPECT_EQ(list->m_page, 3);
    int shown = 0;
    for (UISpriteButton* button : list->m_buttons)
        shown += button->m_x >= 0;
    EXPECT_EQ(shown, 1);
    // Emotion 60 is cell 60 - 2 * 30 = 0 of the last page, so it takes the top left place.
    EXPECT_EQ(list->m_buttons[60]->m_x, 11);
    EXPECT_GT(list->m_prev->m_x, 0);
    EXPECT_EQ(list->m_next->m_x, -100);
}

TEST_F(EmotionWindows, OnlyLaidOutCellsArePickedAndAClickFillsTheFocusedField) {
    UIEmotionListWnd* list = List();
    ASSERT_NE(list, nullptr);
    auto* editor = dynamic_cast<UIEmotionWnd*>(g_windowMgr.MakeWindow(kEmotionWnd));
    ASSERT_NE(editor, nullptr);
    // A click fills whichever field has the focus, so the focus is set by hand to a field other
    // than the first.
    g_windowMgr.SetFocusEdit(editor->m_fields[3]);
    // Below the grid, between cells and beside the last column nothing is under the mouse.
    for (const auto& [x, y] : {std::pair{20, 28 + 47 * 6 + 5}, {53, 40}, {240, 40}}) {
        // The columns start at 11, 58, 105, 152 and 199. So x = 53 lies 42 pixels into the first
        // and x = 240 lies 41 into the last, both past the cell's width but short of the 47 pixel
        // step.
        list->OnMouseMove(x, y);
        EXPECT_EQ(list->m_hover, -1) << x << "," << y;
        list->OnLBtnDown(x, y);
    }
    EXPECT_EQ(std::string(editor->m_fields[3]->GetText()), "old");
    // x = 58 + 5 is column 1 and y = 75 + 5 is row 1, which gives cell 1 * 5 + 1 = 6.
    list->OnMouseMove(58 + 5, 75 + 5); // the seventh emotion
    EXPECT_EQ(list->m_hover, 6);
    list->OnLBtnDown(58 + 5, 75 + 5);
    EXPECT_EQ(std::string(editor->m_fields[3]->GetText()), "/e6");
    list->OnLBtnDblClk(58 + 5, 75 + 5);
    EXPECT_EQ(Requested(), 6);
    // On the last page only its one emotion can be picked.
    list->SendMsg(nullptr, 98, 271, 0, 0, 0);
    list->SendMsg(nullptr, 98, 271, 0, 0, 0);
    list->OnMouseMove(58 + 5, 28 + 5);
    // This cell would be emotion 61, one past the end of the list, so it must not be picked
    // although the grid has room for it.
    EXPECT_EQ(list->m_hover, -1);
    list->OnMouseMove(11 + 5, 28 + 5);
    // The hover counts cells within the page, not emotions. The click adds the pages before it: 2
    // * 30 + 0 = 60, hence "/e60" below.
    EXPECT_EQ(list->m_hover, 0);
    list->OnLBtnDown(11 + 5, 28 + 5);
    EXPECT_EQ(std::string(editor->m_fields[3]->GetText()), "/e60");
    // With no field of the editor focused, a click does nothing.
    g_windowMgr.SetFocusEdit(nullptr);
    // An index of -1 names no field of its own and leaves the choice to the focus, while 0 and up
    // pick a field directly.
    editor->SetShortcutText("x", -1);
    for (UIEditCtrl2* field : editor->m_fields)
        EXPECT_NE(std::string(field->GetText()), "x");
}

TEST_F(EmotionWindows, WithoutTheEditorAClickPutsTheWordIntoTheChatLine) {
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(kNewChatWnd));
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->m_chatEdit, nullptr);
    chat->SetLineCount(4);
    const int height = chat->m_h;
    // The input line starts closed, so the 1 expected later can only come from the click.
    g_windowMgr.m_isChatInputOn = 0;
    UIEmotionListWnd* list = List();
    ASSERT_NE(list, nullptr);
    // The click lands on the emotion's picture, which hands it to the list.
    UISpriteButton* seventh = list->m_buttons[6];
    // The points are relative to the button, not to the list, and the press goes through the
    // button's own handlers.
    seventh->OnMouseMove(5, 5);
    seventh->OnLBtnDown(5, 5);
    seventh->OnLBtnUp(5, 5);
    EXPECT_EQ(std::string(chat->m_chatEdit->GetText()), "/e6");
    EXPECT_EQ(g_windowMgr.m_isChatInputOn, 1) << "the line opens to show the word";
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), chat->m_chatEdit);
    // Opening the input line must not change the rows or the height set above.
    EXPECT_EQ(chat->GetLineCount(), 4);
    EXPECT_EQ(chat->m_h, height);
}

TEST_F(EmotionWindows, SavedShortcutsAreReadBackAndAClearedFieldKeepsTheOldText) {
    auto* editor = dynamic_cast<UIEmotionWnd*>(g_windowMgr.MakeWindow(kEmotionWnd));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), editor->m_fields[0]);
    EXPECT_EQ(std::string(editor->m_fields[0]->GetText()), "old");
    editor->SetShortcutText("hello there", 0);
    editor->SetShortcutText("", 1);
    editor->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter saves
    EXPECT_EQ(g_session.m_emotionCommands[0], "hello there");
    // An empty field does not overwrite the session's text, yet the settings do receive the empty
    // string, as the query below shows.
    EXPECT_EQ(g_session.m_emotionCommands[1], "old");
    // Starts as a word that is never saved, so an empty result must have been read and is not just
    // the initial value.
    std::string stored = "unset";
    ASSERT_TRUE(platform::RegQueryString(platform::RegHive::LocalMachine,
                                         EmotionShortcutSettingsKey(), "1", stored, 64));
    EXPECT_EQ(stored, "");
    // A new run's session reads the texts back.
    platform::RegReload();
    // Emptied first, so that the text found afterwards can only have come from the settings.
    g_session.m_emotionCommands.clear();
    g_session.BuildEmotionCommandTable();
    EXPECT_EQ(g_session.m_emotionCommands[0], "hello there");
    // Alt+1 says it.
    g_chatText.clear();
    // The macro index counts from 0, so Alt+1 is macro 0 and speaks the first field's text.
    EXPECT_TRUE(g_windowMgr.RunChatMacro(0));
    EXPECT_EQ(g_chatText, "hello there");
    // The list button opens and closes the list.
    editor->SendMsg(nullptr, kWndMsgCommand, 237, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kEmotionListWnd), nullptr);
    editor->SendMsg(nullptr, kWndMsgCommand, 237, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEmotionListWnd), nullptr);
}

TEST_F(EmotionWindows, ASaveThatCannotWriteEndsSilentlyAndKeepsTheTexts) {
    // A folder where the settings file should be: nothing can be written.
    std::filesystem::create_directories(platform::RegSettingsFile());
    // Installed before the save, so that any line the failed write might print would be caught.
    ChatLineSpy* chat = ChatLineSpy::Install();
    auto* editor = dynamic_cast<UIEmotionWnd*>(g_windowMgr.MakeWindow(kEmotionWnd));
    ASSERT_NE(editor, nullptr);
    editor->SetShortcutText("hello there", 0);
    editor->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter saves
    EXPECT_TRUE(chat->lines.empty());
    // The session keeps "old" although the field held a new text: a save that cannot be written
    // does not reach the session's table either.
    EXPECT_EQ(g_session.m_emotionCommands[0], "old");
    ChatLineSpy::Uninstall();
}

} // namespace
