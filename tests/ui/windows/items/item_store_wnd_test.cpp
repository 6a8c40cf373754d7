// The storage windows: the category windows and the saved mask, sorting and back, the text
// search, which drops each takes, the main window's height limits, the category windows' saved
// size and the replay state.

#include "ui/windows/items/item_store_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "session/tagged_block.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// The saved-rectangle names of the main window, the results window and the seven category windows.
// SetUp and TearDown both walk them in this order.
std::vector<std::string> StorePrefixes() {
    std::vector<std::string> prefixes = {"ITEMSTOREWNDINFO", "ITEMSTOREFINDWNDINFO"};
    for (int i = 0; i < 7; ++i)
        prefixes.push_back("ITEMSTOREWNDINFO_" + std::to_string(i));
    return prefixes;
}

// Works on the real saved rectangles, which are global: they are copied before a test and put back
// after it.
class Storage : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Names without a record are skipped, here and in TearDown alike. m_kept has no names in
        // it, so the two loops must skip the same ones for each copy to find its way back.
        for (const std::string& prefix : StorePrefixes())
            if (WndRectInfo* record = GetUIRectInfo(prefix))
                m_kept.push_back(*record);
        m_record = GetUIRectInfo("ITEMSTOREWNDINFO");
        ASSERT_NE(m_record, nullptr);
        *m_record = WndRectInfo{360, 200, 280, 330, {0, 0}};
        // One item of every type, in an order that is not sorted by id.
        int index = 2;
        // Indexes rise from 2 while item ids fall from 598, so the order of the list is neither
        // that of ids nor that of types. Types 2 and 7 are absent.
        for (int type : {15, 0, 5, 18, 8, 4, 9, 6, 3, 10, 1}) {
            g_session.m_storageItems.push_back(MakeHeldItem(index, 600 - index, type, 3));
            ++index;
        }
        // Made before the storage window and hidden, so a drop that needs a count has a prompt to
        // open.
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        ASSERT_NE(m_prompt, nullptr);
        m_prompt->SetShow(0);
    }
    void TearDown() override {
        // The windows go first because closing one changes its saved record, for example the
        // category mask. Records restored earlier would be overwritten.
        g_windowMgr.RemoveAllWindows();
        size_t i = 0;
        for (const std::string& prefix : StorePrefixes())
            if (WndRectInfo* record = GetUIRectInfo(prefix))
                *record = m_kept[i++];
        ItemWindowTest::TearDown();
    }
    UIItemStoreWnd* Store() {
        return dynamic_cast<UIItemStoreWnd*>(g_windowMgr.MakeWindow(kItemStoreWnd));
    }
    // The order is kept, so a comparison checks the sequence as well as the contents.
    static std::vector<int> Kinds(const UIItemBaseWnd& window) {
        std::vector<int> kinds;
        for (const ItemInfo& item : window.m_itemList)
            kinds.push_back(item.m_kind);
        return kinds;
    }
    static std::vector<int> Indexes(const UIItemBaseWnd& window) {
        std::vector<int> indexes;
        for (const ItemInfo& item : window.m_itemList)
            indexes.push_back(item.m_itemIndex);
        return indexes;
    }
    // Copies of the rectangles by position, in the order of StorePrefixes.
    std::vector<WndRectInfo> m_kept;
    WndRectInfo* m_record = nullptr;
    UIItemDropCntWnd* m_prompt = nullptr;
};

// Follows the mask, kept in extra[0] of the main window's record, with one bit for each open
// category window.
TEST_F(Storage, CategoryWindowsFollowTheirBoxesAndTheSavedMask) {
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    // Mask 0: no category window opens.
    for (int i = 0; i < kStoreCategoryCount; ++i)
        EXPECT_EQ(g_windowMgr.GetWindow(kItemStoreSubWnd + i), nullptr) << i;
    // The first category with its filter 3 lists types 0, 1 and 2.
    EXPECT_EQ(Kinds(*store), (std::vector<int>{0, 1}));

    ASSERT_NE(store->m_categoryChecks[3], nullptr);
    // Checking box 3 opens window 149, which is kItemStoreSubWnd + 3, and sets bit 3, so the mask
    // becomes 8. The window lists its types in storage order, not sorted.
    store->m_categoryChecks[3]->SetCheck(1);
    auto* weapons = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.GetWindow(149));
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->m_category, 3);
    EXPECT_EQ(Kinds(*weapons), (std::vector<int>{15, 5, 8, 9}));
    EXPECT_EQ(m_record->extra[0], 1 << 3);

    // Closed by whoever, the window unchecks its box and leaves the mask.
    g_windowMgr.DeleteWindow(149);
    EXPECT_EQ(store->m_categoryChecks[3]->m_state, 0);
    EXPECT_EQ(m_record->extra[0], 0);

    // Bits 2 and 6 together make 4 + 64 = 68, for windows 148 and 152.
    store->m_categoryChecks[2]->SetCheck(1);
    store->m_categoryChecks[6]->SetCheck(1);
    EXPECT_EQ(m_record->extra[0], (1 << 2) | (1 << 6));
    // The copy has to be taken while the windows are open, since a category window that closes
    // takes its bit out of the mask.
    const WndRectInfo saved = *m_record;
    g_windowMgr.RemoveAllWindows();

    // The next opening brings the same windows back (from a place that fits the screen).
    *m_record = saved;
    m_record->y = 100;
    store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(148), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(152), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(149), nullptr);

    // The close button closes them all, empties the mask and closes the storage.
    m_mode.m_calls.clear();
    store->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(148), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(152), nullptr);
    EXPECT_EQ(m_record->extra[0], 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_CLOSE_STORAGE, 0, 0}}));
}

TEST_F(Storage, SortIsStableByNameAndBackRestoresTheOrder) {
    // Two stacks of one item keep their order when sorted.
    g_session.m_storageItems.push_back(MakeHeldItem(40, 520, 0, 10));
    g_session.m_storageItems.push_back(MakeHeldItem(41, 520, 0, 1));
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    // Leaves the first tab and comes back, so the order noted as unsorted is that of a list filled
    // by a tab change.
    store->SendMsg(nullptr, kWndMsgSelectTab, 6, 0, 0, 0); // types 3 and 7
    store->SendMsg(nullptr, kWndMsgSelectTab, 0, 0, 0, 0);
    const std::vector<int> unsorted = Indexes(*store);
    store->SendMsg(nullptr, kWndMsgCommand, kStoreSortCode, 0, 0, 0);
    EXPECT_EQ(store->m_isSorted, 1);
    std::string previous;
    for (const ItemInfo& item : store->m_itemList) {
        // Each name may equal the one before it, as the two stacks of item 520 do. The empty start
        // value is below any name.
        EXPECT_LE(previous, item.GetDisplayName());
        previous = item.GetDisplayName();
    }
    const std::vector<int> sorted = Indexes(*store);
    const auto at40 = std::find(sorted.begin(), sorted.end(), 40);
    ASSERT_NE(at40, sorted.end());
    ASSERT_NE(at40 + 1, sorted.end());
    // The stacks must be direct neighbours, 40 and then 41.
    EXPECT_EQ(*(at40 + 1), 41);
    // The back button takes the sort button's place, and keeps it through a resize.
    ASSERT_NE(store->m_buttons[1], nullptr);
    ASSERT_NE(store->m_buttons[3], nullptr);
    // Sort and back share one place, 105 from the right edge. The one not in use is parked at a
    // negative x, outside the window.
    EXPECT_EQ(store->m_buttons[3]->m_x, store->m_w - 105);
    EXPECT_LT(store->m_buttons[1]->m_x, 0);
    // The resize lays the buttons out again, and 362 would be one row of 32 more than 330.
    store->SendMsg(nullptr, kWndMsgResizeGrip, 3, 280, 362, 0);
    EXPECT_EQ(store->m_h, 330); // 7/10 of 480 allows no more
    store->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    EXPECT_EQ(Indexes(*store), sorted); // refills sort again
    store->SendMsg(nullptr, kWndMsgCommand, kStoreBackCode, 0, 0, 0);
    // Back must give the order from before the sort, which the refills in between have not lost.
    EXPECT_EQ(Indexes(*store), unsorted);
    EXPECT_EQ(store->m_buttons[1]->m_x, store->m_w - 105);
    EXPECT_LT(store->m_buttons[3]->m_x, 0);
}

// Heights are 74 plus whole rows of 32. On a screen of 768 the limit is 537, which leaves room for
// 14 rows: 14 * 32 + 74 = 522. On 480 the limit is 336, which gives 8 rows and 330. A request for
// 400 holds 10 rows and becomes 394.
TEST_F(Storage, TheHeightStaysBetween330AndSevenTenthsOfTheScreen) {
    struct Case {
        int screenH, asked, want;
    } cases[] = {{480, 1000, 330}, {768, 1000, 522}, {768, 200, 330}, {768, 400, 394}};
    for (const Case& c : cases) {
        // The screen size is set before the window is made, so both the opening and the resize
        // work with it.
        g_windowMgr.SetSize(1024, c.screenH);
        UIItemStoreWnd* store = Store();
        ASSERT_NE(store, nullptr);
        store->SendMsg(nullptr, kWndMsgResizeGrip, 3, 280, c.asked, 0);
        EXPECT_EQ(store->m_h, c.want) << c.screenH << " " << c.asked;
        EXPECT_EQ(store->m_rows, (c.want - 74) / 32);
        // The window is removed so that the next case opens a new one on its own screen size.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(Storage, SearchOpensTheResultsWindowWithTheMatchesOnly) {
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    store->SendMsg(nullptr, kWndMsgCommand, kStoreSortCode, 0, 0, 0); // builds the names
    ASSERT_FALSE(store->m_itemList.empty());
    // Taken from the list itself, so at least one match is certain whatever the item tables hold.
    const std::string name = store->m_itemList.front().GetDisplayName();
    ASSERT_FALSE(name.empty());
    ASSERT_NE(store->m_searchEdit, nullptr);
    // An empty search does nothing.
    store->SendMsg(nullptr, kWndMsgCommand, kStoreFindCode, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemStoreFindWnd), nullptr);
    store->m_searchEdit->SetText(name.c_str());
    store->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0); // Enter finds
    auto* find = dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.GetWindow(kItemStoreFindWnd));
    ASSERT_NE(find, nullptr);
    // The main window keeps a pointer to the results window, and the search text is cleared once
    // it has been used.
    EXPECT_EQ(store->m_findWnd, find);
    EXPECT_STREQ(store->m_searchEdit->GetText(), "");
    ASSERT_FALSE(find->m_itemList.empty());
    // A match is any name that contains the text, so the check is for a substring and not for
    // equality.
    for (const ItemInfo& item : find->m_itemList)
        EXPECT_NE(item.GetDisplayName().find(name), std::string::npos);
    // The results refuse every drop; their close button forgets them in the main window.
    Drag(1, 2, 1);
    m_mode.m_calls.clear();
    find->DragAndDrop(20, 30, nullptr);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
    find->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemStoreFindWnd), nullptr);
    // The pointer has to be dropped along with the window, or the main window would go on using a
    // destroyed one.
    EXPECT_EQ(store->m_findWnd, nullptr);
}

TEST_F(Storage, DropsFromTheBagAndTheCart) {
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    store->m_categoryChecks[0]->SetCheck(1);
    UIWindow* sub = g_windowMgr.GetWindow(kItemStoreSubWnd);
    ASSERT_NE(sub, nullptr);
    // A single item is sent at once and the drag is cancelled after it. A stack of 10 makes no
    // call yet: the drag has to last until the prompt is answered. Kinds 3 and 6 are refused with
    // a cancel alone.
    struct Case {
        int kind, index, count;
        std::vector<ModeCall> calls;
        bool prompt;
    } cases[] = {
        {1, 7, 1, {{MM_REQ_PUT_STORAGE, 7, 1}, {MM_CANCEL_DRAG, 0, 0}}, false},
        {9, 3, 1, {{MM_REQ_CART_TO_STORAGE, 3, 1}, {MM_CANCEL_DRAG, 0, 0}}, false},
        {1, 7, 10, {}, true},
        {3, 7, 1, {{MM_CANCEL_DRAG, 0, 0}}, false},
        {6, 7, 1, {{MM_CANCEL_DRAG, 0, 0}}, false},
    };
    // The main window and a category window must treat drops alike, so both run through the same
    // table.
    for (UIWindow* window : {static_cast<UIWindow*>(store), sub}) {
        for (const Case& c : cases) {
            // The stack case leaves the prompt open, which would spoil the check of the case after
            // it.
            m_prompt->SetShow(0);
            m_mode.m_calls.clear();
            Drag(c.kind, c.index, c.count);
            window->DragAndDrop(60, 40, nullptr);
            EXPECT_EQ(m_mode.m_calls, c.calls) << c.kind << " " << c.count;
            EXPECT_EQ(m_prompt->m_show, c.prompt ? 1 : 0);
            if (c.prompt) {
                // Mode 7 is the one whose count ends at the storage window.
                EXPECT_EQ(m_prompt->m_state, 7);
            }
        }
    }
    // Nothing goes in while a deal is open.
    ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kExchangeWnd), nullptr);
    m_prompt->SetShow(0);
    m_mode.m_calls.clear();
    // The same stack of 10 that opened the prompt above. With the exchange window open it is
    // refused before any count is asked for.
    Drag(1, 7, 10);
    store->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
    EXPECT_EQ(m_prompt->m_show, 0);
}

// The heights differ by whole rows of 32: 145, 177 and 241. The window is made directly, without
// the main one, so its size can come only from its own record.
TEST_F(Storage, CategoryWindowsComeBackAtTheirSavedSize) {
    WndRectInfo* record = GetUIRectInfo("ITEMSTOREWNDINFO_3");
    ASSERT_NE(record, nullptr);
    for (int h : {145, 177, 241}) {
        *record = WndRectInfo{60, 205, 172, h, {}};
        auto* sub = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.MakeWindow(149));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->m_h, h);
        EXPECT_EQ(sub->m_w, 172);
        EXPECT_EQ(sub->m_x, 60);
        g_windowMgr.DeleteWindow(149);
        g_windowMgr.RemoveAllWindows();
        // Closing must leave the height as it was. A difference on either the way in or the way
        // out would make the window grow or shrink with every opening.
        EXPECT_EQ(record->height, h);
    }
}

TEST_F(Storage, TheReplayStateRefills) {
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    // The state carries no items, just two empty blocks. On playback they make the window fill its
    // list again from the session.
    const std::vector<uint8_t> state = store->GetStateData();
    std::vector<uint8_t> want;
    AppendTaggedBlock(want, 20900, nullptr, 0);
    AppendTaggedBlock(want, 20901, nullptr, 0);
    EXPECT_EQ(state, want);
    // Added behind the window's back: the list is already filled, so the new item appears only
    // after a refill. Its type 0 belongs to the first category, the one shown.
    g_session.m_storageItems.push_back(MakeHeldItem(60, 501, 0, 2));
    const size_t before = store->m_itemList.size();
    // Cut short, the open block is not there: nothing happens.
    store->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()), 8, 0,
                   0);
    EXPECT_EQ(store->m_itemList.size(), before);
    // With its full length the same data is accepted, and the list grows by exactly the item added
    // above.
    store->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    EXPECT_EQ(store->m_itemList.size(), before + 1);
    // The two arguments are shown as they come, the count before the slash and the limit after it.
    store->SendMsg(nullptr, kWndMsgStoreCount, 12, 600, 0, 0);
    EXPECT_EQ(store->m_countText, "12/600");
}

} // namespace
