// The NPC menu and the warp choice: hidden and item rows with their numbering, the 254-item
// limit, OK and Cancel, the debounce shared with the say dialog, warp rows, a whole conversation
// through the windows, and the saved state of both lists.

#include "ui/windows/quest/npc/choose_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "session/tagged_block.h"
#include "support/item_table_files.h"
#include "support/msg_text_overrides.h"
#include "ui/controls/list_box.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/npc_window_fixture.h"

namespace {

// Fills the NPC menu and the warp list through window messages and compares the requests that
// reach the recording mode. Menu builds a fresh menu from item texts, and Choose selects a row and
// presses OK. List rows count from 0 while the menu's answer counts from 1 over the items as they
// were added, so the tests check the shown rows and the sent choice separately. The say dialog and
// the menu share g_lastNpcAnswerTime, so tests that press OK after an earlier answer move the
// clock on first.
constexpr int kOk = 138;
constexpr int kCancel = 139;

class ChooseMenu : public NpcWindowTest {
protected:
    void SetUp() override {
        NpcWindowTest::SetUp();
        // Text 666 is the marker that hides a menu item. 212 and 218 are the captions the warp
        // list shows in place of "Random" and "cancel".
        m_texts.Set({{666, "-[unequipped]"}, {212, "Anywhere"}, {218, "Cancel"}});
    }
    void TearDown() override {
        m_texts.Restore();
        NpcWindowTest::TearDown();
    }
    UIChooseWnd* Menu(const std::vector<std::string>& items, int npc = 42) {
        // Drops the menu of an earlier call, so its items cannot mix with the new ones. Pointers
        // from earlier calls are dead after this.
        g_windowMgr.DeleteWindow(kChooseWnd);
        auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.MakeWindow(kChooseWnd));
        if (!menu)
            return nullptr;
        for (const std::string& item : items)
            menu->SendMsg(nullptr, 27, Text(item.c_str()), 0, 0, 0);
        menu->SendMsg(nullptr, kWndMsgSetOwner, npc, 0, 0, 0);
        return menu;
    }
    // Selects the row and presses OK a while after the last answer.
    void Choose(UIChooseBaseWnd* window, int row) {
        window->m_list->SendMsg(nullptr, kWndMsgSelectRow, row, 0, 0, 0);
        // An OK that comes less than 300 ms after the last answer is ignored. 1000 ms clears that
        // gap whatever was answered before.
        m_clock.Advance(1000);
        window->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    }
    MsgTextOverrides m_texts;
};

// Data without the hidden-item marker text marks nothing hidden.
TEST_F(ChooseMenu, AnEmptyMarkerTextHidesNoItem) {
    m_texts.Set({{666, ""}});
    UIChooseWnd* menu = Menu({"A", "B"});
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_list->m_rows, (std::vector<std::string>{"A", "B"}));
    Choose(menu, 1);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_CHOOSE_MENU, 2, 42, {}}}));
}

// Hidden items keep their number: with B hidden, C is row 1 of the list but still the third item,
// so it sends 3. An item tag followed by digits is replaced by the item's name and drops the rest
// of the text. Id 0 gives an empty row that can still be chosen, and a tag without digits stays as
// it is.
TEST_F(ChooseMenu, RowsAndTheChoiceEachSends) {
    ItemTableFiles names(TableFiles{{"IdNum2ItemDisplayNameTable.txt", "501#Potion#"}});
    const struct {
        const char* what;
        std::vector<std::string> items;
        std::vector<std::string> rows;
        int row;
        int choice;
    } cases[] = {
        {"two items", {"A", "B"}, {"A", "B"}, 1, 2},
        {"a hidden item between two", {"A", "B -[unequipped]", "C"}, {"A", "C"}, 1, 3},
        {"an item's name", {"Buy", "^nItemID^501 ignored"}, {"Buy", "Potion"}, 1, 2},
        {"item id 0", {"^nItemID^0"}, {""}, 0, 1},
        {"no digits after the tag", {"^nItemID^x"}, {"^nItemID^x"}, 0, 1},
    };
    for (const auto& c : cases) {
        // The mode keeps its notes from case to case, so they are emptied for the exact comparison
        // below.
        m_mode.m_calls.clear();
        UIChooseWnd* menu = Menu(c.items);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_list->m_rows, c.rows) << c.what;
        Choose(menu, c.row);
        EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_CHOOSE_MENU, c.choice, 42, {}}}))
            << c.what;
        EXPECT_EQ(g_windowMgr.GetWindow(kChooseWnd), nullptr) << c.what;
    }
}

TEST_F(ChooseMenu, CancelAndAMenuOfHiddenItemsEndTheConversation) {
    // Cancel is the choice -1, followed by a request to close the deal windows.
    const std::vector<NpcCall> cancel = {{MM_REQ_CHOOSE_MENU, -1, 42, {}},
                                         {MM_CLOSE_DEAL_WINDOWS, 0, 0, {}}};
    UIChooseWnd* menu = Menu({"A"});
    ASSERT_NE(menu, nullptr);
    menu->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, cancel);
    m_mode.m_calls.clear();
    // With each item hidden there is no row to choose, so OK has to act as Cancel; otherwise the
    // conversation would have no way to go on.
    menu = Menu({"x -[unequipped]", "y -[unequipped]"});
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->m_list->m_rows.empty());
    m_clock.Advance(1000);
    menu->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, cancel);
}

// As an unsigned byte, the -1 of Cancel is 255, so 254 is the highest number an item may have.
// Items 255 and 256 are dropped when they are added.
TEST_F(ChooseMenu, KeepsAt254ItemsSoTheOneByteChoiceNeverMeansCancel) {
    std::vector<std::string> items;
    for (int i = 1; i <= 256; ++i)
        items.push_back("item " + std::to_string(i));
    UIChooseWnd* menu = Menu(items);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->m_list->m_rows.size(), 254u);
    EXPECT_EQ(menu->m_list->m_rows.back(), "item 254");
    // Row 253, counted from 0, is the last one kept and sends 254.
    Choose(menu, 253);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_CHOOSE_MENU, 254, 42, {}}}));
}

TEST_F(ChooseMenu, OkWaitsForTheGapAfterTheLastAnswer) {
    UIChooseWnd* menu = Menu({"A", "B"});
    ASSERT_NE(menu, nullptr);
    // The gap is 300 ms: a press at 20299 is 299 ms after the answer and is dropped, while one at
    // 20300 goes through.
    g_lastNpcAnswerTime = 20000;
    m_clock.Set(20299);
    menu->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    m_clock.Set(20300);
    // kWndMsgConfirm does the same as the OK button. No row was selected by the test, so the
    // answer 1 also shows that a new menu starts on its first row.
    menu->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_CHOOSE_MENU, 1, 42, {}}}));
}

TEST_F(ChooseMenu, AConversationThroughTheWindows) {
    // say, wait, next, say, menu, choose, close, close
    UIWindow* say = g_windowMgr.MakeWindow(kSayDialogWnd);
    ASSERT_NE(say, nullptr);
    say->SendMsg(nullptr, kWndMsgSayText, Text("Welcome."), 42, 0, 0);
    say->SendMsg(nullptr, 25, 0, 0, 0, 0);
    // Command 172 stands for both of the say dialog's buttons. After message 25 it asks for the
    // next part of the script, and after message 63 it closes the conversation.
    say->SendMsg(nullptr, kWndMsgCommand, 172, 0, 0, 0);
    say->SendMsg(nullptr, kWndMsgSayText, Text("Where to?"), 42, 0, 0);
    UIChooseWnd* menu = Menu({"North", "South"});
    ASSERT_NE(menu, nullptr);
    say->SendMsg(nullptr, 32, 0, 0, 0, 0);
    Choose(menu, 1);
    say->SendMsg(nullptr, 32, 0, 0, 0, 0);
    say->SendMsg(nullptr, 63, 0, 0, 0, 0);
    // Choosing from the menu counts as an answer for the say dialog too, so without this wait the
    // closing press would fall inside the gap.
    m_clock.Advance(1000);
    say->SendMsg(nullptr, kWndMsgCommand, 172, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_NEXT_SCRIPT, 42, 172, {}},
                                                    {MM_REQ_CHOOSE_MENU, 2, 42, {}},
                                                    {MM_REQ_CLOSE_NPC_DIALOG, 42, 172, {}}}));
}

TEST_F(ChooseMenu, WarpRowsAndTheNameEachSends) {
    auto* warp = dynamic_cast<UIChooseWarpWnd*>(g_windowMgr.MakeWindow(kChooseWarpWnd));
    ASSERT_NE(warp, nullptr);
    // Here 27 is a value, which comes back as the second number of the request. In the loop below
    // 27 is the message that adds a row.
    warp->SendMsg(nullptr, 59, 27, 0, 0, 0);
    for (const char* name : {"Random", "prt_fild01", "cancel"})
        warp->SendMsg(nullptr, 27, Text(name), 0, 0, 0);
    ASSERT_EQ(warp->m_list->m_rows.size(), 3u);
    EXPECT_EQ(warp->m_list->m_rows[0], "Anywhere");
    EXPECT_EQ(warp->m_list->m_rows[2], "Cancel");
    // The destinations keep the names as they were received and only the rows show captions.
    // Choosing the row "Cancel" therefore sends "cancel".
    EXPECT_EQ(warp->m_destinations, (std::vector<std::string>{"Random", "prt_fild01", "cancel"}));
    Choose(warp, 2);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_SELECT_WARP, 0, 27, "cancel"}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kChooseWarpWnd), nullptr);
    m_mode.m_calls.clear();
    warp = dynamic_cast<UIChooseWarpWnd*>(g_windowMgr.MakeWindow(kChooseWarpWnd));
    ASSERT_NE(warp, nullptr);
    warp->SendMsg(nullptr, 59, 27, 0, 0, 0);
    warp->SendMsg(nullptr, 27, Text("prt_fild01"), 0, 0, 0);
    // The Cancel button sends the destination "cancel" even when the list has no such row.
    warp->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_SELECT_WARP, 0, 27, "cancel"}}));
}

TEST_F(ChooseMenu, BothListsComeBackFromTheirState) {
    UIChooseWnd* menu = Menu({"A", "B -[unequipped]", "C"});
    ASSERT_NE(menu, nullptr);
    // Taken before the next Menu call, which deletes the window that menu points to.
    const std::vector<uint8_t> menuState = menu->GetStateData();
    UIChooseWnd* again = Menu({});
    ASSERT_NE(again, nullptr);
    again->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(menuState.data()),
                   intptr_t(menuState.size()), 0, 0);
    EXPECT_EQ(again->m_list->m_rows, (std::vector<std::string>{"A", "C"}));
    // The rows alone would not show whether the hidden item came back. Comparing the whole state
    // covers what the list does not display, and on which the numbering of C depends.
    EXPECT_EQ(again->GetStateData(), menuState);

    auto* warp = dynamic_cast<UIChooseWarpWnd*>(g_windowMgr.MakeWindow(kChooseWarpWnd));
    ASSERT_NE(warp, nullptr);
    for (const char* name : {"Random", "prt_fild01", "cancel"})
        warp->SendMsg(nullptr, 27, Text(name), 0, 0, 0);
    const std::vector<uint8_t> warpState = warp->GetStateData();
    g_windowMgr.DeleteWindow(kChooseWarpWnd);
    warp = dynamic_cast<UIChooseWarpWnd*>(g_windowMgr.MakeWindow(kChooseWarpWnd));
    ASSERT_NE(warp, nullptr);
    warp->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(warpState.data()),
                  intptr_t(warpState.size()), 0, 0);
    EXPECT_EQ(warp->m_destinations, (std::vector<std::string>{"Random", "prt_fild01", "cancel"}));
    EXPECT_EQ(warp->GetStateData(), warpState);
    // The menu's start tag is not the warp list's.
    warp->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(menuState.data()),
                  intptr_t(menuState.size()), 0, 0);
    // A block with a foreign start tag changes nothing: the three destinations are neither cleared
    // nor added to.
    EXPECT_EQ(warp->m_destinations.size(), 3u);
}

TEST_F(ChooseMenu, DamagedBlocksAddNoRowAndLongRowsAreCut) {
    // A saved menu is an empty block tagged 21900, followed by a block tagged 21903 for a row. The
    // text is stored by its size, without a closing zero.
    std::vector<uint8_t> bytes = MakeTaggedBlockFromBytes(21900, nullptr, 0);
    const std::string row(300, 'm');
    AppendTaggedBlock(bytes, 21903, row.data(), uint32_t(row.size()));
    UIChooseWnd* menu = Menu({});
    ASSERT_NE(menu, nullptr);
    menu->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(bytes.data()),
                  intptr_t(bytes.size()), 0, 0);
    ASSERT_EQ(menu->m_list->m_rows.size(), 1u);
    // A row is cut to 259 characters, so 41 of the 300 are lost.
    EXPECT_EQ(menu->m_list->m_rows[0], std::string(259, 'm'));
    // The last block now promises 300 bytes but has 299 left. It must be dropped whole and not
    // shown as a shorter row.
    bytes.pop_back();
    menu = Menu({});
    ASSERT_NE(menu, nullptr);
    menu->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(bytes.data()),
                  intptr_t(bytes.size()), 0, 0);
    EXPECT_TRUE(menu->m_list->m_rows.empty());
}

} // namespace
