// The server's pick lists: the family table's answers for OK and Cancel, a double click, the
// egg list, the spell list without a choice, an entry gone meanwhile, the wheel, the carts by
// base level and the replay states.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/window_messages.h"
#include "support/session_items.h"
#include "text/msg_string.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/pick_list_wnds.h"

namespace {

// Control ids of the two buttons, sent with kWndMsgCommand.
constexpr int kOk = 138, kCancel = 139;

// The lists under test share one base class and one set of messages: 31 adds an entry, 75 empties
// the list and 123 replays a saved state. Most tests open a list, set m_selected directly and
// press a button, then compare the requests that m_mode recorded.
class PickLists : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Entries are added by inventory index, so the items must be held before a list is opened.
        // Index 9 also serves as the card being inserted.
        g_session.m_inventoryItems = {MakeHeldItem(5, 501, 0, 1), MakeHeldItem(7, 1201, 4, 1),
                                      MakeHeldItem(9, 4001, 6, 1)};
    }
    // The list window of the id filled with the inventory indexes, or the arrow list with ids.
    UIItemIdentifyWnd* Open(int id, std::vector<int> values) {
        auto* list = dynamic_cast<UIItemIdentifyWnd*>(g_windowMgr.MakeWindow(id));
        if (!list)
            return nullptr;
        for (int v : values) {
            if (id == kMakingArrowListWnd) {
                // The address is good just for the length of the call, so the list has to take the
                // id out at once.
                const uint16_t itemId = uint16_t(v);
                list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(&itemId), 0, 0, 0);
            } else if (id == kSpellListWnd) {
                list->SendMsg(nullptr, 31, v, 0, 0, 0);
            } else {
                list->SendMsg(nullptr, 31, 0, v, 0, 0);
            }
        }
        return list;
    }
};

TEST_F(PickLists, OkAndCancelOfEveryListAnswerAsTheTableSays) {
    struct Case {
        const char* what;
        int id;
        std::vector<int> values;
        // Sent after the list is filled; 0 means none. 77 gives the card's index, 34 the kind of
        // making and 27 the spell list's purpose. The last two also choose the request: making
        // kind 2 answers with MM_REQ_MAKE_ARROW, kind 4 with MM_REQ_MAKE_ITEM2 and the kind as
        // second value.
        int setUpMsg;
        intptr_t setUpValue;
        ModeCall ok, cancel;
        // False for the egg list, which closes on Cancel without telling the server.
        bool cancelSends;
    } cases[] = {
        {"identify",
         kItemIdentifyWnd,
         {5, 7},
         0,
         0,
         {MM_REQ_IDENTIFY_ITEM, 7, 0},
         {MM_REQ_IDENTIFY_ITEM, -1, 0},
         true},
        {"card",
         kItemCompositionWnd,
         {5, 7},
         77,
         9,
         {MM_REQ_INSERT_CARD, 7, 9},
         {MM_REQ_INSERT_CARD, -1, -1},
         true},
        {"egg", kPetEggListWnd, {5, 7}, 0, 0, {MM_REQ_SELECT_PET_EGG, 7, 0}, {}, false},
        {"arrows",
         kMakingArrowListWnd,
         {1750, 1751},
         34,
         2,
         {MM_REQ_MAKE_ARROW, 1751, 0},
         {MM_REQ_MAKE_ARROW, -1, 0},
         true},
        {"making",
         kMakingArrowListWnd,
         {7000, 7001},
         34,
         4,
         {MM_REQ_MAKE_ITEM2, 7001, 4},
         {MM_REQ_MAKE_ITEM2, -1, 4},
         true},
        {"spells",
         kSpellListWnd,
         {14, 19},
         0,
         0,
         {MM_REQ_SELECT_AUTOSPELL, 19, 0},
         {MM_REQ_SELECT_AUTOSPELL, 0, 0},
         true},
        {"spells with a purpose",
         kSpellListWnd,
         {14, 19},
         27,
         3,
         {MM_REQ_0443, 19, 3},
         {MM_REQ_0443, 0, 3},
         true},
    };
    for (const Case& c : cases) {
        // Each answer closes its list, so every row is opened afresh for OK and again for Cancel.
        for (bool ok : {true, false}) {
            m_mode.m_calls.clear();
            UIItemIdentifyWnd* list = Open(c.id, c.values);
            ASSERT_NE(list, nullptr) << c.what;
            if (c.setUpMsg)
                list->SendMsg(nullptr, c.setUpMsg, c.setUpValue, 0, 0, 0);
            // The second entry is chosen, so an OK that answered with the first would be caught.
            // The choice also stands when Cancel is pressed, which must still send the table's
            // empty answer: -1 for items, 0 for spells.
            list->m_selected = 1;
            list->SendMsg(nullptr, kWndMsgCommand, ok ? kOk : kCancel, 0, 0, 0);
            std::vector<ModeCall> want;
            if (ok)
                want.push_back(c.ok);
            else if (c.cancelSends)
                want.push_back(c.cancel);
            EXPECT_EQ(m_mode.m_calls, want) << c.what << (ok ? " ok" : " cancel");
            EXPECT_EQ(g_windowMgr.GetWindow(c.id), nullptr) << c.what;
        }
    }
}

TEST_F(PickLists, ADoubleClickAnswersAtOnceOnTheEntryUnderThePointer) {
    UIItemIdentifyWnd* list = Open(kItemIdentifyWnd, {5, 7, 9});
    ASSERT_NE(list, nullptr);
    // Rows start at 34 and are 32 high, so 34 + 64 + 5 = 103 falls in the third row, index 9.
    // Nothing was selected before, so the row comes from the pointer alone.
    list->OnLBtnDblClk(40, 34 + 32 * 2 + 5);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_IDENTIFY_ITEM, 9, 0}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kItemIdentifyWnd), nullptr);
}

TEST_F(PickLists, OkWithoutAChoiceStaysAndAnEntryGoneClosesTheList) {
    for (int id : {kItemIdentifyWnd, kItemCompositionWnd, kPetEggListWnd, kMakingArrowListWnd,
                   kSpellListWnd}) {
        UIItemIdentifyWnd* list = Open(id, {5});
        ASSERT_NE(list, nullptr) << id;
        list->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
        EXPECT_TRUE(m_mode.m_calls.empty()) << id;
        // Pressing OK with nothing chosen must leave the very same window open.
        EXPECT_EQ(g_windowMgr.GetWindow(id), list) << id;
        g_windowMgr.DeleteWindow(id);
    }
    // The identify list closes without an answer; the card list answers as nothing chosen.
    struct Case {
        int id;
        std::vector<ModeCall> sent;
    } cases[] = {
        {kItemIdentifyWnd, {}},
        {kItemCompositionWnd, {{MM_REQ_INSERT_CARD, -1, -1}}},
    };
    for (const Case& c : cases) {
        m_mode.m_calls.clear();
        UIItemIdentifyWnd* list = Open(c.id, {5, 7});
        ASSERT_NE(list, nullptr) << c.id;
        list->m_selected = 1;
        // Emptying and refilling leaves one entry while the choice still names the second. That
        // differs from no choice at all: the list closes here, where above it stayed.
        list->SendMsg(nullptr, 75, 0, 0, 0, 0);
        list->SendMsg(nullptr, 31, 0, 5, 0, 0);
        list->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls, c.sent) << c.id;
        EXPECT_EQ(g_windowMgr.GetWindow(c.id), nullptr) << c.id;
    }
}

TEST_F(PickLists, TheEggChosenIsMarkedOutAndAnEggListAppends) {
    UIItemIdentifyWnd* eggs = Open(kPetEggListWnd, {5});
    ASSERT_NE(eggs, nullptr);
    eggs->SendMsg(nullptr, 75, 0, 0, 0, 0); // ignored: a second list appends
    // The egg list is still open, so this fills the same window: eggs sees 5 and then 7.
    Open(kPetEggListWnd, {7});
    ASSERT_EQ(eggs->m_itemList.size(), 2u);
    eggs->m_selected = 1;
    eggs->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    // OK marks the chosen egg in the inventory itself and also records its index in the session.
    EXPECT_EQ(g_session.GetInventoryItem(7).m_damaged, 1);
    EXPECT_EQ(g_session.m_outPetEggIndex, 7);
    // The index is a session global, so it goes back to -1 for the next test.
    g_session.m_outPetEggIndex = -1;
}

TEST_F(PickLists, TheWheelScrollsThreeRowsOfALongList) {
    g_session.m_inventoryItems.clear();
    std::vector<int> indexes;
    // Indexes 2 to 11 make ten entries, more than the four rows the list shows.
    for (int i = 2; i < 12; ++i) {
        g_session.m_inventoryItems.push_back(MakeHeldItem(i, 501, 0, 1));
        indexes.push_back(i);
    }
    UIItemIdentifyWnd* list = Open(kItemIdentifyWnd, indexes);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_hasScroll, 1);
    // -120 is one notch of the wheel towards the user on Windows, and a notch moves three rows.
    list->OnWheel(-120);
    EXPECT_EQ(list->m_startRow, 3);
    list->OnWheel(-120);
    list->OnWheel(-120);
    // Three notches would reach 9, but the last full page starts at 10 - 4 = 6.
    EXPECT_EQ(list->m_startRow, 6); // 10 rows, 4 shown
    // The pointer is on the first row shown, and the hit adds the start row to it: 6 + 0.
    EXPECT_EQ(list->HitEntry(40, 34 + 5), 6);
    list->SendMsg(nullptr, 75, 0, 0, 0, 0);
    // Four entries just fit, so the scroll bar goes and the start row returns to 0. Had it stayed
    // at 6, the list would show nothing.
    for (int i = 2; i < 6; ++i)
        list->SendMsg(nullptr, 31, 0, i, 0, 0);
    EXPECT_EQ(list->m_hasScroll, 0);
    EXPECT_EQ(list->m_startRow, 0);
    list->OnWheel(-120);
    EXPECT_EQ(list->m_startRow, 0);
}

TEST_F(PickLists, CartsFollowTheBaseLevel) {
    struct Case {
        int level;
        size_t carts;
        // Five carts fit in one row; the sixth, from level 101, starts a second row and adds 92 to
        // the height.
        int height;
    } cases[] = {{40, 1, 98}, {41, 2, 98}, {100, 5, 98}, {101, 6, 190}};
    for (const Case& c : cases) {
        // The level is set before the window is made, since the carts are counted while it is
        // built.
        g_session.m_baseLevel = c.level;
        auto* carts = dynamic_cast<UISelectCartWnd*>(g_windowMgr.MakeWindow(kSelectCartWnd));
        ASSERT_NE(carts, nullptr);
        EXPECT_EQ(carts->m_cartCount, int(c.carts)) << c.level;
        EXPECT_EQ(UISelectCartWnd::CartNames(c.level).size(), c.carts);
        EXPECT_EQ(carts->m_h, c.height) << c.level;
        g_windowMgr.DeleteWindow(kSelectCartWnd);
    }
    // The first five places are spaced unevenly and so are listed one by one; the four below are
    // 70 apart at a height of 110.
    const int places[9][2] = {{0, 15},   {70, 15},  {140, 28},  {228, 18}, {295, 23},
                              {13, 110}, {83, 110}, {153, 110}, {223, 110}};
    for (int i = 0; i < 9; ++i) {
        int x = 0, y = 0;
        UISelectCartWnd::CartPlace(i, x, y);
        EXPECT_EQ(x, places[i][0]) << i;
        EXPECT_EQ(y, places[i][1]) << i;
    }
    m_mode.m_calls.clear();
    UIWindow* carts = g_windowMgr.MakeWindow(kSelectCartWnd);
    ASSERT_NE(carts, nullptr);
    // The level is still 101, so there are six carts. Control 9003 is the fourth of them, counted
    // from 9000, and the request numbers carts from 1.
    carts->SendMsg(nullptr, kWndMsgCommand, 9003, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_CHANGE_CART, 4, 0}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kSelectCartWnd), nullptr);
    carts = g_windowMgr.MakeWindow(kSelectCartWnd);
    ASSERT_NE(carts, nullptr);
    carts->SendMsg(nullptr, kWndMsgCommand, 9006, 0, 0, 0); // beyond the carts made
    EXPECT_EQ(g_windowMgr.GetWindow(kSelectCartWnd), carts);
    // Control 155 closes the window without a choice, so the call count below stays at 1.
    carts->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kSelectCartWnd), nullptr);
    EXPECT_EQ(m_mode.m_calls.size(), 1u);
    g_session.m_baseLevel = 0;
}

TEST_F(PickLists, TheArrowListStateComesBackAndOddBlocksAreRefused) {
    UIItemIdentifyWnd* list = Open(kMakingArrowListWnd, {1750, 1751});
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 34, 4, 0, 0, 0);
    std::vector<uint8_t> state = list->GetStateData();
    // The state is a copy in its own vector and outlives the window; the old list pointer must not
    // be used from here on.
    g_windowMgr.DeleteWindow(kMakingArrowListWnd);
    auto* restored = dynamic_cast<UIMakingArrowListWnd*>(Open(kMakingArrowListWnd, {}));
    ASSERT_NE(restored, nullptr);
    // The first value is the address of the state and the second its length. The call reads the
    // bytes before it returns.
    restored->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()),
                      intptr_t(state.size()), 0, 0);
    ASSERT_EQ(restored->m_itemList.size(), 2u);
    EXPECT_EQ(restored->m_itemList[1].GetItemId(), 1751);
    EXPECT_EQ(restored->m_makeKind, 4);
    // An entry block of the wrong size and a cut last block give nothing.
    const std::vector<uint8_t> odd = {0x64, 0x56, 0,    0, 0, 0,    0x67, 0x56, 2,
                                      0,    0,    0xD6, 6, 0, 0x65, 0x56, 0,    0};
    // Emptied first, so that entries from the good replay cannot hide what the odd state gives.
    restored->SendMsg(nullptr, 75, 0, 0, 0, 0);
    restored->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(odd.data()), intptr_t(odd.size()), 0,
                      0);
    EXPECT_TRUE(restored->m_itemList.empty());
    // The list is still empty from the check above, so both entries must come out of this state
    // although its last 10 bytes are held back.
    restored->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()),
                      intptr_t(state.size() - 10), 0, 0);
    EXPECT_EQ(restored->m_itemList.size(), 2u); // what fitted came back
}

TEST_F(PickLists, TheIdentifyStateCopiesTheListPacket) {
    UIItemIdentifyWnd* list = Open(kItemIdentifyWnd, {5, 9});
    ASSERT_NE(list, nullptr);
    const std::vector<uint8_t> want = {0x1C, 0x57, 0, 0, 0, 0, 0x1F, 0x57, 8,    0, 0, 0, 0x77,
                                       0x01, 8,    0, 5, 0, 9, 0,    0x1D, 0x57, 0, 0, 0, 0};
    // The whole byte string is compared, which fixes the order of the blocks, their lengths and
    // the byte order of the indexes 5 and 9.
    EXPECT_EQ(list->GetStateData(), want);
}

} // namespace

namespace {

TEST_F(PickLists, TheIdentifyStateRefillsThroughTheListHandler) {
    UIItemIdentifyWnd* list = Open(kItemIdentifyWnd, {5, 9});
    ASSERT_NE(list, nullptr);
    std::vector<uint8_t> state = list->GetStateData();
    g_windowMgr.DeleteWindow(kItemIdentifyWnd);
    list = Open(kItemIdentifyWnd, {});
    ASSERT_NE(list, nullptr);
    // A copy whose own length differs from its block's is refused.
    std::vector<uint8_t> odd = state;
    // Just the length inside the copied packet changes. The block around it keeps its own, so a
    // check of the block alone would let this through.
    odd[14] = 6;
    list->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(odd.data()), intptr_t(odd.size()), 0, 0);
    EXPECT_TRUE(list->m_itemList.empty());
    // The refusal must leave the list able to take a good state straight afterwards.
    list->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()), 0,
                  0);
    ASSERT_EQ(list->m_itemList.size(), 2u);
    EXPECT_EQ(list->m_itemList[1].m_itemIndex, 9);
}

TEST_F(PickLists, TheChosenEntryIsDrawnOnTheSkinsChip) {
    // Chip (x, y) of the pattern is 0x7F0000 | y << 8 | x.
    PatternPicture("colorchip.bmp", 16, 16);
    Mount();
    UIItemIdentifyWnd* list = Open(kItemIdentifyWnd, {5, 7});
    ASSERT_NE(list, nullptr);
    list->m_selected = 1;
    list->OnDraw();
    // Both ends of the row are sampled, to show that the band runs across it. By the pattern,
    // 0x7F0206 is chip (6, 2) and the body below is chip (2, 2).
    for (int x : {6, list->m_w - 20})
        EXPECT_EQ(At(*list, x, 34 + 32 - 2), 0x7F0206u) << x;
    // The same spot one row higher keeps the body colour, so the band belongs to the chosen row
    // alone.
    EXPECT_EQ(At(*list, 6, 34 - 2), 0x7F0202u); // the body under the first, unchosen row
}

TEST_F(PickLists, TheCardListNamesItsCardAndComesBackFromItsState) {
    // The text table is shared by all tests, so the old pointer is kept and put back at the end.
    const char* saved = g_msgStringTable[522];
    g_msgStringTable[522] = "Insert";
    // The mode holds the card index. The replay below has no message 77 of its own in this test
    // and gets the 9 from here.
    m_mode.m_cardIndex = 9;
    auto* cards = dynamic_cast<UIItemCompositionWnd*>(Open(kItemCompositionWnd, {5, 7}));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->m_title, "Insert");
    cards->SendMsg(nullptr, 77, 0, 0, 0, 0);
    EXPECT_EQ(cards->m_title, "Insert"); // no card, no name
    // With a card set, the title gains the item's full name in brackets, looked up in the
    // inventory by index.
    cards->SendMsg(nullptr, 77, 9, 0, 0, 0);
    EXPECT_EQ(cards->m_title, "Insert (" + g_session.GetInventoryItem(9).MakeFullName() + ")");
    const std::vector<uint8_t> state = cards->GetStateData();
    ASSERT_EQ(state.size(), 26u);
    // Two bytes are joined with the low one first; the shift binds tighter than the bitwise or, so
    // no brackets are needed.
    EXPECT_EQ(state[0] | state[1] << 8, 22350);
    EXPECT_EQ(state[12] | state[13] << 8, 0x17b);
    g_windowMgr.DeleteWindow(kItemCompositionWnd);
    cards = dynamic_cast<UIItemCompositionWnd*>(Open(kItemCompositionWnd, {}));
    ASSERT_NE(cards, nullptr);
    cards->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()),
                   0, 0);
    ASSERT_EQ(cards->m_itemList.size(), 2u);
    EXPECT_EQ(cards->m_cardIndex, 9); // the handler hands the kept card index again
    g_msgStringTable[522] = saved;
}

} // namespace
