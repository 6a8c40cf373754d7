/*
 * Drives the chat window with its tabs, floating sub-windows, options and mini windows, and checks
 * the layout file and the saved logs. The session's lists of tabs and sub-windows describe what is
 * to be built, so a test fills them first and then makes the window, which creates its boxes from
 * them. Lines enter by message 37 and are read back from the boxes, as whole source lines or as
 * wrapped rows. Presses go in as messages too, and a recording mode catches the requests that
 * leave for the game. The window manager and the session are shared by the tests, so the fixtures
 * reset them around each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "platform/win32_defs.h"
#include "render/device/dc_bitmap.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/lua_tools.h"
#include "support/temp_data_folder.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/battle_msg_option_wnd.h"
#include "ui/windows/social/chat_layout_file.h"
#include "ui/windows/social/chat_logs.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"

namespace {

// The current mode while it lives: notes every request with the chat text it found.
class RecordingMode : public CMode {
public:
    // The chat text is copied at the moment of the request, because g_chatText is a single global
    // that the next typed line overwrites. For messages other than the whisper, a is kept as a
    // number and not followed.
    struct Request {
        int message;
        intptr_t a;
        std::string text;     // value a read as a text, for the whisper
        std::string chatText; // the manager's chat text at the time
        std::vector<std::string> args;
    };
    // Takes the place of the current mode and gives it back when it goes out of scope, so two of
    // them may be nested as long as they end in reverse order.
    RecordingMode() : m_saved(g_modeMgr.m_curMode) { g_modeMgr.m_curMode = this; }
    ~RecordingMode() override { g_modeMgr.m_curMode = m_saved; }
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        Request r{message, a, "", g_chatText, {}};
        if (message == MM_WHISPER && a)
            r.text = reinterpret_cast<const char*>(a);
        // For a chat command b may point to the list of arguments. It is copied, as the list need
        // not outlive the call.
        if (message == MM_CHAT_COMMAND && b)
            r.args = *reinterpret_cast<const std::vector<std::string>*>(b);
        requests.push_back(r);
        return 0;
    }
    std::vector<Request> requests;

private:
    CMode* m_saved;
};

// Builds a record that shows the given line kinds. The kind is the index into option, counted from
// 0, so kind 1 is option[1]. All the other options keep their default.
ChatTabInfo Tab(const char* name, std::initializer_list<int> kinds) {
    ChatTabInfo tab;
    tab.name = name;
    for (int k : kinds)
        tab.option[k] = 1;
    return tab;
}

class ChatWindow : public ::testing::Test {
protected:
    void SetUp() override {
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
        g_session.m_canDragWnd = 1;
        g_windowMgr.m_width = 800;
        g_windowMgr.m_height = 600;
        g_windowMgr.m_chatWndStickOn = 1;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_idWindows[1] = nullptr;
        // The map of sub-windows is emptied after the windows themselves are removed, so no entry
        // can lead the next test to a window that no longer exists.
        g_windowMgr.m_subChatWnds.clear();
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
        g_windowMgr.m_isChatInputOn = 0;
    }
    // Fill the session's lists before calling this, since the tabs and sub-windows are made from
    // them. The window is entered in slot 1 as well, where code that looks for the chat window by
    // its id finds it. The default height of 98 gives one row of lines.
    UINewChatWnd* Make(int height = 98) {
        auto* chat = new UINewChatWnd();
        chat->Create(600, height);
        g_windowMgr.AddWindow(chat);
        g_windowMgr.m_idWindows[1] = chat;
        return chat;
    }
    // Sends one line with its colour, kind and, if given, the speaker. Without a name the window
    // has to find the speaker in the text.
    static void Line(UINewChatWnd* chat, const char* text, uint32_t colour, int kind,
                     const char* name = nullptr) {
        chat->SendMsg(nullptr, 37, reinterpret_cast<intptr_t>(text), colour, kind,
                      reinterpret_cast<intptr_t>(name));
    }
};

// A line goes to each box whose record has its kind switched on, whether a tab or a sub-window.
// Two sorts ignore the options: red lines of kind 0 and lines of kind 20. The yellow line of kind
// 0 reaches nobody, because none of the three records has option 0 on.
TEST_F(ChatWindow, LinesReachTheTabsAndSubWindowsWhoseOptionIsOn) {
    g_session.m_chatTabList[0] = Tab("Public", {1});
    g_session.m_chatTabList[1] = Tab("Party", {3});
    g_session.m_subChatWndList[0] = Tab("Float", {1});
    UINewChatWnd* chat = Make();
    ASSERT_EQ(chat->m_tabBoxes.size(), 2u);
    UISubChatHisWnd* sub = g_windowMgr.m_subChatWnds.at(0);
    struct Case {
        const char* text;
        uint32_t colour;
        int kind;
        bool inPublic, inParty, inFloat;
    } cases[] = {
        {"error", 0x0000FF, 0, true, true, true},     // red notices go everywhere
        {"notice", 0xFFFF00, 0, false, false, false}, // other kind-0 lines follow the options
        {"broadcast", 0x123456, 20, true, true, true},
        {"Ann : hi", 0xFFFFFF, 1, true, false, true},
        {"Bob : party", 0xC8C8FF, 3, false, true, false},
    };
    for (const Case& c : cases) {
        // Growth is compared instead of totals, since the lines of the earlier cases stay in the
        // boxes. The expected bool adds 0 or 1.
        const size_t before[3] = {chat->m_tabBoxes[0]->m_sourceTexts.size(),
                                  chat->m_tabBoxes[1]->m_sourceTexts.size(),
                                  sub->m_box->m_sourceTexts.size()};
        Line(chat, c.text, c.colour, c.kind);
        EXPECT_EQ(chat->m_tabBoxes[0]->m_sourceTexts.size(), before[0] + c.inPublic) << c.text;
        EXPECT_EQ(chat->m_tabBoxes[1]->m_sourceTexts.size(), before[1] + c.inParty) << c.text;
        EXPECT_EQ(sub->m_box->m_sourceTexts.size(), before[2] + c.inFloat) << c.text;
    }
}

TEST_F(ChatWindow, SpeakersAreCutFromTheLineAndTheOwnNameIsDropped) {
    g_session.m_chatTabList[0] = Tab("All", {1, 3, 4});
    UINewChatWnd* chat = Make();
    UIChatHisBox* box = chat->m_tabBoxes[0];
    const std::string savedName = g_session.GetCharName();
    g_session.SetCharName("Me");
    // A name given with the message is used for a line without a marker, as in the last case.
    // Otherwise the text before " : " counts, cut to 24 bytes, and the player's own name gives an
    // empty one.
    const struct {
        std::string text;
        int kind;
        const char* given;
        std::string name;
    } cases[] = {
        {"Ann : hello", 1, nullptr, "Ann"},
        {" : no speaker", 1, nullptr, ""}, // " :" at the start carries no name
        {std::string(60, 'N') + " : long", 1, nullptr, std::string(24, 'N')},
        {"Cid : guild", 4, nullptr, "Cid"},
        {"Bob : party", 3, nullptr, "Bob"},
        {"Me : mine", 1, nullptr, ""},
        {"plain", 1, "Given", "Given"},
    };
    for (const auto& c : cases) {
        Line(chat, c.text.c_str(), 0xFFFFFF, c.kind, c.given);
        EXPECT_EQ(box->m_sourceNames.back(), c.name) << c.text;
    }
    g_session.SetCharName(savedName.c_str());
}

// The source keeps the line as it came, with its colour code, so that it can be wrapped again
// later. The rows hold the visible text alone: 200 letters become 94 + 94 + 12, which is three
// rows.
TEST_F(ChatWindow, ALongLineBecomesPiecesOfNinetyFourBytesWithoutColourCodes) {
    g_session.m_chatTabList[0] = Tab("All", {1});
    UINewChatWnd* chat = Make();
    UIChatHisBox* box = chat->m_tabBoxes[0];
    const std::string text = "^FF0000" + std::string(200, 'a');
    const size_t rowsBefore = box->m_rows.size();
    Line(chat, text.c_str(), 0xFFFFFF, 1);
    EXPECT_EQ(box->m_sourceTexts.back(), text);
    ASSERT_EQ(box->m_rows.size(), rowsBefore + 3);
    for (size_t i = rowsBefore; i < box->m_rows.size(); ++i) {
        EXPECT_LE(box->m_rows[i].size(), 94u);
        EXPECT_EQ(box->m_rows[i].find('^'), std::string::npos);
    }
}

// Message 2 steps through fixed row counts: from 0 to 1, then by three up to 13, and back to 0.
// With 1 as its argument it goes the other way, so from 0 it reaches the largest size, 15.
TEST_F(ChatWindow, SizeStepsRunThroughTheirCycle) {
    g_session.m_chatTabList[0] = Tab("All", {1});
    UINewChatWnd* chat = Make(24);
    ASSERT_EQ(chat->GetLineCount(), 0);
    std::vector<int> grown;
    for (int i = 0; i < 6; ++i) {
        chat->SendMsg(nullptr, 2, 0, 0, 0, 0);
        grown.push_back(chat->GetLineCount());
    }
    EXPECT_EQ(grown, (std::vector<int>{1, 4, 7, 10, 13, 0}));
    chat->SendMsg(nullptr, 2, 1, 0, 0, 0);
    EXPECT_EQ(chat->GetLineCount(), 15);
    // The full height at 15 rows of 14 pixels: 24 + 210 + 16 + 42 = 292.
    EXPECT_EQ(chat->m_h, 24 + 14 * 15 + 16 + 42);
    // The grip turns a height into rows. The results fit 100 - 58 = 42, three rows of 14, and 71 -
    // 58 = 13, which is less than one row, so the window folds up to its bare height of 24.
    chat->SendMsg(nullptr, 14, 2, 600, 100, 0);
    EXPECT_EQ(chat->GetLineCount(), 3);
    chat->SendMsg(nullptr, 14, 2, 600, 71, 0);
    EXPECT_EQ(chat->GetLineCount(), 0);
    EXPECT_EQ(chat->m_h, 24);
}

TEST_F(ChatWindow, PageKeysTurnOnlyATabWithMoreLinesThanItHolds) {
    g_session.m_chatTabList[0] = Tab("All", {1});
    UINewChatWnd* chat = Make();
    // Page keys reach the tab while the chat input is on and has the focus, so both are set before
    // a key is sent.
    g_windowMgr.m_isChatInputOn = 1;
    g_windowMgr.SetFocusEdit(chat->m_chatEdit);
    UIChatHisBox* box = chat->m_tabBoxes[0];
    // The order of the cases matters. Lines are added up to the wanted number and never taken
    // away, and the last key pages down from where the page-up before it left the view.
    const struct {
        int lines; // in the tab before the keys
        int key;
        bool turns;
    } cases[] = {
        {2, VK_NEXT, false},
        {2, VK_PRIOR, false},
        {40, VK_PRIOR, true},
        {40, VK_NEXT, true},
    };
    int added = 0;
    for (const auto& c : cases) {
        for (; added < c.lines; ++added)
            Line(chat, ("Ann : line " + std::to_string(added)).c_str(), 0xFFFFFF, 1);
        const int before = box->m_firstRow;
        g_windowMgr.DispatchKey(c.key, 1);
        EXPECT_EQ(box->m_firstRow != before, c.turns) << c.lines << " lines, key " << c.key;
        // Paging may not move the first row past the last one, even when the tab is nearly empty.
        EXPECT_LE(box->m_firstRow, std::max(0, int(box->m_rows.size()) - 1));
    }
}

TEST_F(ChatWindow, TabCaptionsAreWhiteAndTheOtherTabsFrameGrey) {
    g_session.m_chatTabList[0] = Tab("One", {1});
    g_session.m_chatTabList[1] = Tab("Two", {1});
    UINewChatWnd* chat = Make();
    UITabControl* tabs = chat->m_tabControl;
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->m_selected, 0);
    tabs->OnDraw();
    // The second tab begins one pixel before the first one ends, so the two frames share that
    // column. O + 2 is therefore a place in the second tab's upper edge.
    const int L = tabs->m_tabLengths[0], O = L - 1;
    // Reads the control's own bitmap row by row and drops the top byte, so that just the colour is
    // compared.
    auto at = [tabs](int x, int y) { return tabs->m_dc->Pixels()[y * tabs->m_w + x] & 0xFFFFFF; };
    EXPECT_EQ(at(2, 0), 0xFFFFFFu) << "the shown tab's frame";
    EXPECT_EQ(at(O + 2, 1), 0x8E8E8Eu) << "the other tab's frame";
    // The captions stand on the dark boxes under the tabs: nothing of them is black.
    int black = 0;
    // Looks through the inside of both tabs, leaving out two pixels at the edges where the frames
    // are.
    for (int y = 2; y < tabs->m_h - 2; ++y)
        for (int x = 2; x < 2 * L - 4; ++x)
            black += at(x, y) == 0;
    EXPECT_EQ(black, 0);
}

// Creation uses steps of its own, which differ from those of the grip: a height of 98 gives one
// row here, while dragging to 100 gives three.
TEST_F(ChatWindow, CreationCountsRowsFromTheHeightAlone) {
    g_session.m_chatTabList[0] = Tab("All", {1});
    const int heights[] = {24, 98, 132, 174, 400};
    const int rows[] = {0, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        UINewChatWnd* chat = Make(heights[i]);
        EXPECT_EQ(chat->GetLineCount(), rows[i]) << heights[i];
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(ChatWindow, AnOffScreenPlaceRestoresAtTheBottomLeft) {
    g_session.m_chatTabList[0] = Tab("All", {1});
    UINewChatWnd* chat = Make();
    // 5000 is far beyond the 800 wide screen. The height 10 would be valid, yet the whole place is
    // replaced, and the lower edge ends at 600.
    g_windowMgr.m_chatWndX = 5000;
    g_windowMgr.m_chatWndY = 10;
    g_windowMgr.m_chatWndStatus = 1;
    chat->SendMsg(nullptr, 34, 0, 0, 0, 0);
    EXPECT_EQ(chat->m_x, 0);
    EXPECT_EQ(chat->m_y + chat->m_h, 600);
}

// Follows one line through the whole trip: typed into a new tab, moved out with it into a
// sub-window and back again. The session's lists and the live boxes must change together at each
// step, or a later restart from the lists would differ from what is shown.
TEST_F(ChatWindow, TabsAreAddedClosedDetachedAndDockedWithTheirLines) {
    g_session.m_chatTabList[0] = Tab("One", {1});
    UINewChatWnd* chat = Make(132);
    chat->SendMsg(nullptr, 6, 156, 0, 0, 0); // the only tab stays
    EXPECT_EQ(g_session.m_chatTabList.size(), 1u);
    chat->SendMsg(nullptr, 6, 328, 0, 0, 0);
    ASSERT_EQ(g_session.m_chatTabList.size(), 2u);
    EXPECT_EQ(g_session.m_chatTabList[1].name, "NewTab_2");
    EXPECT_EQ(chat->m_tabBoxes.size(), 2u);
    EXPECT_EQ(chat->m_curTab, 1);
    // The kind is switched on in the session's record, which is what decides about the next line,
    // so the new tab surely gets it.
    g_session.m_chatTabList[1].option[1] = 1;
    Line(chat, "kept line", 0xFFFFFF, 1);
    // The tab just added is the current one, so it is the one that leaves and the first tab stays.
    chat->SendMsg(nullptr, 6, 312, 0, 0, 0); // detach the current tab
    ASSERT_EQ(g_session.m_chatTabList.size(), 1u);
    ASSERT_EQ(g_session.m_subChatWndList.size(), 1u);
    UISubChatHisWnd* sub = g_windowMgr.m_subChatWnds.at(0);
    EXPECT_EQ(sub->m_name, "NewTab_2");
    EXPECT_EQ(sub->m_box->m_sourceTexts, std::vector<std::string>{"kept line"});
    // The sub-window is passed as the sender to say which one docks. It is gone afterwards, so sub
    // must not be used below this line.
    chat->SendMsg(sub, 118, 0, 0, 0, 0); // dock it back
    EXPECT_TRUE(g_windowMgr.m_subChatWnds.empty());
    EXPECT_TRUE(g_session.m_subChatWndList.empty());
    ASSERT_EQ(chat->m_tabBoxes.size(), 2u);
    EXPECT_EQ(chat->m_tabBoxes[1]->m_sourceTexts, std::vector<std::string>{"kept line"});
    EXPECT_EQ(g_session.m_chatTabList[1].name, "NewTab_2");
}

// Tabs and sub-windows count together: 5 + 4 = 9, so one more makes ten and is allowed, and the
// next is refused with a box while both lists stay as they are.
TEST_F(ChatWindow, TheTenthWindowIsAllowedAndTheEleventhRefused) {
    for (int i = 0; i < 5; ++i)
        g_session.m_chatTabList[i] = Tab(("Tab" + std::to_string(i)).c_str(), {1});
    for (int i = 0; i < 4; ++i)
        g_session.m_subChatWndList[i] = Tab(("Sub" + std::to_string(i)).c_str(), {1});
    UINewChatWnd* chat = Make(132);
    // Narrow tabs make sure that the refusal comes from the limit of ten and not from a lack of
    // room in the tab row.
    chat->m_tabWidth = 10; // room for more tabs
    RecordingMode game;
    BoxAnswerMode box(&game, 138);
    g_modeMgr.m_curMode = &box;
    chat->SendMsg(nullptr, 6, 328, 0, 0, 0);
    EXPECT_TRUE(box.m_texts.empty());
    EXPECT_EQ(g_session.m_chatTabList.size() + g_session.m_subChatWndList.size(), 10u);
    // The box mode is made current again before the second press, so that the refusal has
    // something to answer it. The game mode follows before box goes out of scope.
    g_modeMgr.m_curMode = &box;
    chat->SendMsg(nullptr, 6, 328, 0, 0, 0);
    g_modeMgr.m_curMode = &game;
    EXPECT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(g_session.m_chatTabList.size() + g_session.m_subChatWndList.size(), 10u);
}

// Five tabs of 200 need more than the 600 wide window has, so the sixth one opens as sub-window 0.
// Its name still counts all windows, which gives NewTab_6.
TEST_F(ChatWindow, ANewTabWithoutRoomFloats) {
    for (int i = 0; i < 5; ++i)
        g_session.m_chatTabList[i] = Tab(("Tab" + std::to_string(i)).c_str(), {1});
    UINewChatWnd* chat = Make(132);
    chat->m_tabWidth = 200; // tabs this wide leave no room for another
    chat->SendMsg(nullptr, 6, 328, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatTabList.size(), 5u);
    ASSERT_EQ(g_session.m_subChatWndList.size(), 1u);
    EXPECT_EQ(g_session.m_subChatWndList[0].name, "NewTab_6");
    EXPECT_EQ(g_windowMgr.m_subChatWnds.count(0), 1u);
}

// The sub-windows are keyed without gaps. When 0 closes, the others move down by one in the
// manager's map, in their own m_index and in the session's list, and these three must agree, since
// the index leads from a window to its record.
TEST_F(ChatWindow, ClosingSubWindowZeroOfThreeRenumbersTheOthers) {
    g_session.m_chatTabList[0] = Tab("One", {1});
    for (int i = 0; i < 3; ++i) {
        g_session.m_subChatWndList[i] = Tab(("Sub" + std::to_string(i)).c_str(), {1});
        // A place of -1, -1 stands for none stored. The window then gets one from its index, so
        // that new windows do not cover each other; index 2 lands at 120, 140.
        g_session.m_subChatWndList[i].x = g_session.m_subChatWndList[i].y = -1;
    }
    Make();
    ASSERT_EQ(g_windowMgr.m_subChatWnds.size(), 3u);
    EXPECT_EQ(g_windowMgr.m_subChatWnds[2]->m_x, 120);
    EXPECT_EQ(g_windowMgr.m_subChatWnds[2]->m_y, 140);
    g_windowMgr.m_subChatWnds[0]->SendMsg(nullptr, 6, 156, 0, 0, 0);
    ASSERT_EQ(g_windowMgr.m_subChatWnds.size(), 2u);
    EXPECT_EQ(g_windowMgr.m_subChatWnds[0]->m_index, 0);
    EXPECT_EQ(g_windowMgr.m_subChatWnds[0]->m_name, "Sub1");
    EXPECT_EQ(g_windowMgr.m_subChatWnds[1]->m_index, 1);
    EXPECT_EQ(g_session.m_subChatWndList[0].name, "Sub1");
    EXPECT_EQ(g_session.m_subChatWndList[1].name, "Sub2");
}

// Widths run from 280 to 280 + 7 * 32 = 504 and heights from 74 to 74 + 9 * 32 = 362. A drag to
// 300 by 100 is less than one step above the smallest size and falls back to it. The new width is
// written to the session's record at once.
TEST_F(ChatWindow, SubWindowGripStepsByThirtyTwo) {
    g_session.m_subChatWndList[0] = Tab("Sub", {1});
    UISubChatHisWnd* sub = g_windowMgr.MakeSubChatWnd(0, -1, -1, 0, 0);
    sub->SendMsg(nullptr, 14, 7, 1000, 1000, 0);
    EXPECT_EQ(sub->m_w, 504);
    EXPECT_EQ(sub->m_h, 362);
    EXPECT_EQ(g_session.m_subChatWndList[0].w, 504);
    sub->SendMsg(nullptr, 14, 7, 300, 100, 0);
    EXPECT_EQ(sub->m_w, 280);
    EXPECT_EQ(sub->m_h, 74);
}

// The name field decides the way out. While it is empty the line leaves as a chat command of kind
// 0, and with a name in it as a whisper that carries the name. The line itself is in g_chatText
// both times.
TEST_F(ChatWindow, TypedLinesLeaveAsWhispersEmotionsOrCommands) {
    g_session.m_chatTabList[0] = Tab("All", {1});
    g_windowMgr.m_bCanSetChatMode = 0;
    UINewChatWnd* chat = Make();
    // Made after the window, so requests sent during creation would not be counted, and gone
    // before TearDown removes the windows.
    RecordingMode mode;
    chat->m_chatEdit->SetText("hello there");
    chat->SendMsg(nullptr, 6, 138, 0, 0, 0);
    ASSERT_EQ(mode.requests.size(), 1u);
    EXPECT_EQ(mode.requests[0].message, MM_CHAT_COMMAND);
    EXPECT_EQ(mode.requests[0].a, 0);
    EXPECT_EQ(mode.requests[0].chatText, "hello there");
    EXPECT_STREQ(chat->m_chatEdit->GetText(), "");

    chat->m_whisperEdit->SetText("Ann");
    chat->m_chatEdit->SetText("psst");
    chat->SendMsg(nullptr, 6, 138, 0, 0, 0);
    ASSERT_EQ(mode.requests.size(), 2u);
    EXPECT_EQ(mode.requests[1].message, MM_WHISPER);
    EXPECT_EQ(mode.requests[1].text, "Ann");
    EXPECT_EQ(mode.requests[1].chatText, "psst");
    g_windowMgr.m_bCanSetChatMode = 1;
}

TEST_F(ChatWindow, TheChatModeListSetsTheSessionsMode) {
    g_session.m_chatTabList[0] = Tab("All", {1});
    UINewChatWnd* chat = Make();
    // Several lists answer with the same message 39, so the window has to know which one is open.
    // Purpose 1 is the list of chat modes.
    chat->m_listPurpose = 1;
    chat->SendMsg(nullptr, 39, 2, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatMode, 2);
    g_session.m_chatMode = 0;
}

// The options window edits the session's record in place. It holds the key of the chosen record,
// and -1 means none, in which case clicks must change nothing. Once the record closes, its key may
// soon belong to another one, so the window has to let go of it.
TEST_F(ChatWindow, TheOptionsWindowEditsTheChosenRecordAndLetsGoOfAClosedOne) {
    g_session.m_chatTabList[0] = Tab("One", {});
    g_session.m_chatTabList[1] = Tab("Two", {});
    // Starts with all options on, so that a single click is enough to turn m_allOn off and a
    // second one to turn it on again.
    std::fill(std::begin(g_session.m_chatTabList[1].option),
              std::end(g_session.m_chatTabList[1].option), uint8_t(1));
    Make();
    auto* options = dynamic_cast<UIBattleMsgOptionWnd*>(g_windowMgr.MakeWindow(132));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_title, GetMsgStr(1289));
    EXPECT_EQ(options->m_editIndex, -1);
    for (uint8_t o : options->m_options)
        EXPECT_EQ(o, 0);
    // The first number is the key of the record. The last one tells whether it was chosen, 0, or
    // closed, 1.
    options->SendMsg(nullptr, 6, 147, 1, 1, 0); // tab 1 chosen
    EXPECT_EQ(options->m_editIndex, 1);
    EXPECT_EQ(options->m_allOn, 1);
    // Row 2 (line kind 2) is at y = 17 + 2 * 20 while the list is at its top.
    options->OnLBtnDown(60, 17 + 2 * 20 + 5);
    EXPECT_EQ(g_session.m_chatTabList[1].option[2], 0);
    EXPECT_EQ(options->m_allOn, 0);
    options->OnLBtnDown(60, 17 + 2 * 20 + 5);
    EXPECT_EQ(g_session.m_chatTabList[1].option[2], 1);
    EXPECT_EQ(options->m_allOn, 1);

    options->SendMsg(nullptr, 6, 147, 1, 1, 1); // the record closed
    EXPECT_EQ(options->m_editIndex, -1);
    // A click on row 0 would have turned option 0 of a chosen record round. Both tabs keep their
    // values, 0 and 1.
    options->OnLBtnDown(60, 17 + 5);
    EXPECT_EQ(g_session.m_chatTabList[0].option[0], 0); // nothing written under the old key
    EXPECT_EQ(g_session.m_chatTabList[1].option[0], 1);
}

// The small window has no place of its own: moving the chat window sets it against the right edge,
// with the lower edges level. Its 64 pixels hold two switches, so x = 5 is in the left half and x
// = 40 in the right one.
TEST_F(ChatWindow, TheMiniWindowSitsAtTheChatWindowsCornerAndTogglesItsFlags) {
    g_session.m_chatTabList[0] = Tab("One", {});
    UIWindow* mini = g_windowMgr.MakeWindow(133);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->m_w, 64);
    EXPECT_EQ(mini->m_h, 32);
    UINewChatWnd* chat = Make();
    chat->Move(10, 400);
    EXPECT_EQ(mini->m_x, chat->m_x + chat->m_w);
    EXPECT_EQ(mini->m_y, chat->m_y + chat->m_h - 32);
    // Both flags belong to the shared window manager, so their values are kept and put back at the
    // end.
    const uint8_t first = g_windowMgr.m_onStSubChat, second = g_windowMgr.m_onBtSubChat;
    mini->OnLBtnDown(5, 5);
    EXPECT_NE(g_windowMgr.m_onStSubChat, first);
    mini->OnLBtnDown(40, 5);
    EXPECT_NE(g_windowMgr.m_onBtSubChat, second);
    g_windowMgr.m_onStSubChat = first;
    g_windowMgr.m_onBtSubChat = second;
}

// ---- the layout file ----

ChatTabInfo WithOptions(const char* name, std::initializer_list<int> onesFrom1) {
    ChatTabInfo t;
    t.name = name;
    for (int n : onesFrom1)
        t.option[n - 1] = 1;
    return t;
}

// The twenty option lines as the file has them, with a 1 for each number in the list and a 0 for
// the others.
std::string OptionLines(std::initializer_list<int> on) {
    std::string out;
    for (int k = 1; k <= 20; ++k)
        out += "\toption" + std::to_string(k) + " = " +
               (std::find(on.begin(), on.end(), k) != on.end() ? "1" : "0") + ",\r\n";
    return out;
}

TEST(ChatLayoutFile, TheExampleLayoutIsWrittenByteForByte) {
    ChatTabList tabs, subs;
    tabs[0] = WithOptions("General", {1, 2});
    ChatTabInfo floating = WithOptions("Float", {});
    floating.x = 10;
    floating.y = 20;
    floating.w = 300;
    floating.h = 95;
    // The expected text below has 0 for all four values of the first block, although this x is 55.
    tabs[0].x = 55; // a tab's own place is never written
    subs[0] = floating;
    // Tabs and sub-windows share one numbering, so the first sub-window follows the single tab as
    // ChatSubWnd_2. TabState is what tells them apart: "On" for a tab and "Off" for a floating
    // window.
    const std::string expected =
        "CanDragWnd = 1\r\n\r\n"
        "ChatSubWnd_1 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n"
        "\tTabState = \"On\",\r\n\tTabName = \"General\",\r\n" +
        OptionLines({1, 2}) +
        "}\r\n\r\n"
        "ChatSubWnd_2 = {\r\n\tXPos = 10,\r\n\tYPos = 20,\r\n\tWidth = 300,\r\n\tHeight = 95,\r\n"
        "\tTabState = \"Off\",\r\n\tTabName = \"Float\",\r\n" +
        OptionLines({}) + "}\r\n\r\n";
    EXPECT_EQ(ChatWndInfoText(true, tabs, subs), expected);
    EXPECT_EQ(ChatWndInfoText(false, {}, {}), "CanDragWnd = 0\r\n\r\n");
}

// A tab's name is free text that ends up inside a Lua script. These names hold quotes, closing
// brackets, line breaks and a backslash, any of which could end the string early if written as
// they are.
TEST(ChatLayoutFile, HostileNamesReadBackEqualAndInert) {
    const std::string names[] = {"say \"hi\"", "a]]b", "two\nlines\r", "]] os.exit() --",
                                 "back\\slash"};
    for (const std::string& name : names) {
        ChatTabList tabs, subs;
        tabs[0] = WithOptions(name.c_str(), {});
        subs[0] = WithOptions(name.c_str(), {});
        // Lua itself reads the text back. If a name broke out of its string, the script would fail
        // or stop before the closing "end" is printed, and the comparison would show it.
        const std::string script = ChatWndInfoText(false, tabs, subs) +
                                   "io.write(ChatSubWnd_1.TabName, '|', ChatSubWnd_2.TabName, "
                                   "'|', 'end')\n";
        std::string output;
        ASSERT_TRUE(RunWithLua(script, output)) << name;
        EXPECT_EQ(output, name + "|" + name + "|end") << name;
    }
}

TEST(ChatLayoutFile, SavingGoesThroughTheProgramFolder) {
    TempDataFolder folder;
    g_session.m_chatTabList.clear();
    g_session.m_subChatWndList.clear();
    g_session.m_chatTabList[0] = WithOptions("General", {1});
    g_session.m_canDragWnd = 1;
    ASSERT_TRUE(SaveChatWndInfo());
    EXPECT_EQ(folder.Get("SaveData/ChatWndInfo_U.lua"),
              ChatWndInfoText(true, g_session.m_chatTabList, {}));
    // The text is first written under a temporary name, and after a successful save that file must
    // be gone.
    EXPECT_FALSE(folder.Has("SaveData/ChatWndInfo_U.lua.tmp"));
    g_session.m_chatTabList.clear();
}

// ---- logs ----

class ChatLogs : public ChatWindow {
protected:
    // Leads the program folder to a temporary one, so the logs are written there. The former path
    // is kept as the whole buffer and put back in TearDown.
    void SetUp() override {
        ChatWindow::SetUp();
        std::memcpy(m_savedBase, g_baseDir, sizeof g_baseDir);
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_folder.root.string().c_str());
    }
    void TearDown() override {
        std::memcpy(g_baseDir, m_savedBase, sizeof g_baseDir);
        ChatWindow::TearDown();
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(m_folder.root / relative);
    }
    // Reads in binary mode, so the line ends of the file are compared exactly as they were
    // written.
    std::string Read(const std::string& relative) const {
        std::ifstream in(m_folder.root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Gives just the permission bits, which can be compared with octal values such as 0600.
    unsigned Mode(const std::string& relative) const {
        return unsigned(std::filesystem::status(m_folder.root / relative).permissions() &
                        std::filesystem::perms::mask);
    }
    TempDataFolder m_folder;
    char m_savedBase[sizeof g_baseDir] = {};
};

// A second save takes a numbered name, _001 for a chat log but 001 without the underscore for a
// whisper log. The folder and the file are open to their owner alone, as they hold private talk.
TEST_F(ChatLogs, LogsNeverReplaceOlderOnesAndStayPrivate) {
    g_session.m_chatTabList[0] = Tab("General", {1});
    UINewChatWnd* chat = Make();
    Line(chat, "first", 0xFFFFFF, 1);
    EXPECT_EQ(SaveChatLog(), 1);
    EXPECT_EQ(SaveChatLog(), 1);
    EXPECT_TRUE(Exists("Chat/Chat_General.txt"));
    EXPECT_TRUE(Exists("Chat/Chat_General_001.txt"));
    EXPECT_EQ(Mode("Chat"), 0700u);
    EXPECT_EQ(Mode("Chat/Chat_General.txt"), 0600u);
    UIChatHisBox* box = chat->m_tabBoxes[0];
    EXPECT_TRUE(SaveWhisperLog("Name", *box));
    EXPECT_TRUE(SaveWhisperLog("Name", *box));
    EXPECT_TRUE(Exists("Whisper/Name.txt"));
    EXPECT_TRUE(Exists("Whisper/Name001.txt"));
    EXPECT_TRUE(SaveWhisperLog("a:b", *box));
    EXPECT_TRUE(Exists("Whisper/a_b.txt"));
    // A log holds the wrapped rows as shown, not the source lines, and each one ends with a
    // carriage return and a line feed.
    std::string rows;
    for (const std::string& row : box->m_rows)
        rows += row + "\r\n";
    EXPECT_EQ(Read("Chat/Chat_General_001.txt"), rows);
    EXPECT_EQ(Read("Whisper/a_b.txt"), rows);
    const std::string name = g_session.GetCharName();
    // The report takes its file name from the character's name, so the name is fixed around the
    // call.
    g_session.SetCharName("Me");
    EXPECT_TRUE(SaveReportLog(*box));
    g_session.SetCharName(name.c_str());
    const std::string report = Read("Report/Me.txt");
    EXPECT_EQ(report.substr(0, rows.size()), rows);
    EXPECT_EQ(report.substr(rows.size(), 10), "Key value:");
    // After the rows come the 10 bytes of "Key value:" and 28 more, whose content is not checked
    // here.
    EXPECT_EQ(report.size(), rows.size() + 10 + 28);
}

TEST_F(ChatLogs, NamesThatClimbStayInTheirFolder) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"../x", "___x"},
                 {"..", "__"},
                 {".hidden", "_hidden"},
                 {"a\x01"
                  "b",
                  "a_b"}};
    for (const auto& c : cases)
        EXPECT_EQ(CleanLogName(c.name), c.file) << c.name;
    g_session.m_chatTabList[0] = Tab("General", {1});
    UINewChatWnd* chat = Make();
    EXPECT_TRUE(SaveWhisperLog("../x", *chat->m_tabBoxes[0]));
    EXPECT_TRUE(Exists("Whisper/___x.txt"));
    // The place where the file would be if the name had been used as it is: one level above
    // Whisper.
    EXPECT_FALSE(Exists("x.txt"));
}

TEST_F(ChatLogs, AnUnmakeableFolderWritesAndReportsNothing) {
    std::filesystem::create_directories(m_folder.root);
    {
        // A plain file with the folder's name stands in the way, so the folder cannot be created
        // and the save has to fail.
        std::FILE* blocker = std::fopen((m_folder.root / "Whisper").c_str(), "w");
        ASSERT_NE(blocker, nullptr);
        std::fclose(blocker);
    }
    // Kind 0 is on as well, so a notice of that kind would land in this tab and change the count
    // of lines.
    g_session.m_chatTabList[0] = Tab("General", {0, 1});
    UINewChatWnd* chat = Make();
    const size_t lines = chat->m_tabBoxes[0]->m_sourceColours.size();
    EXPECT_FALSE(SaveWhisperLog("Name", *chat->m_tabBoxes[0]));
    EXPECT_EQ(chat->m_tabBoxes[0]->m_sourceColours.size(), lines);
}

} // namespace
