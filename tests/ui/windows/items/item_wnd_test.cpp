// The inventory: tab filters, double clicks by item type, drops from other windows, resizing,
// minimising from the saved record, and its grid on the surface.

#include "ui/windows/items/item_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/drag_info.h"
#include "support/box_answer_mode.h"
#include "support/session_items.h"
#include "support/test_device.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_collection_wnd.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Builds the inventory through the window manager and hands it m_record as its saved state. The
// pictures and the tab captions have to be in place before MakeWindow, as the window is made from
// them. Tests then fill g_session.m_inventoryItems, send a tab or refresh message so that the
// window lists them anew, and read the requests noted by m_mode.
class Inventory : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        Picture("basic_interface\\itemwin_mid.bmp", 32, 32, 0x804020);
        Mount();
        // One-letter tab captions keep the tab column short.
        for (int id : {1465, 2050, 1471, 2051}) {
            // The message table holds bare pointers into these strings. A std::list leaves its
            // elements where they are as it grows; a vector could move them and leave the earlier
            // table entries dangling.
            m_words.push_back("T");
            g_msgStringTable[id] = m_words.back().c_str();
        }
        m_window = dynamic_cast<UIItemWnd*>(g_windowMgr.MakeWindow(kItemWnd));
        ASSERT_NE(m_window, nullptr);
        // The window keeps the address and not just the values: StoreInfo later writes into this
        // same m_record.
        m_window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&m_record), 0, 0, 0);
    }
    // The no-drop flag lives in the global session and the base fixture does not clear it. The
    // message table is loaded again because its four changed entries point into m_words, which
    // goes with the fixture.
    void TearDown() override {
        g_session.m_noDropOutside = 0;
        ItemWindowTest::TearDown();
        LoadMsgStringTable();
    }
    std::vector<int> Listed() const {
        std::vector<int> indexes;
        for (const ItemInfo& item : m_window->m_itemList)
            indexes.push_back(item.m_itemIndex);
        return indexes;
    }
    // The grid starts at x 40, y 17 with cells of 32 pixels, so (45, 22) is five pixels inside the
    // first cell.
    void DoubleClickFirst() { m_window->OnLBtnDblClk(45, 22); }
    KeptWindowRecords m_kept{"ITEMWNDINFO"};
    // Starts with x 0 and y 120. In the inner list, the first value is the height to restore after
    // minimising.
    WndRectInfo m_record{0, 120, 280, 150, {150, 0, 3, 3, 4, 0}};
    std::list<std::string> m_words;
    UIItemWnd* m_window = nullptr;
};

// Items are identified by default, since a double click on an unidentified piece of equipment
// sends nothing. A favourite is listed under tab 3 instead of the tab of its type.
ItemInfo Typed(int index, int type, int favourite = 0) {
    ItemInfo item = MakeListItem(index, 1, 501, type);
    item.m_favoriteTab = uint8_t(favourite);
    item.m_identified = 1;
    return item;
}

// Tab 0 takes types 0, 2 and 18, tab 1 types 4, 5 and 15, tab 2 types 3, 6 and 7. Type 18 shows
// under filter 3 but under none of the narrower filters of tab 0, and type 15 does the same on tab
// 1. Item 12 of type 20 and the entry with index 0 are left out of all the lists.
TEST_F(Inventory, TabsListTheirTypesByFilter) {
    g_session.m_inventoryItems = {Typed(2, 0),  Typed(3, 2),     Typed(4, 18),  Typed(5, 5),
                                  Typed(6, 4),  Typed(7, 15),    Typed(8, 6),   Typed(9, 7),
                                  Typed(10, 3), Typed(11, 0, 1), Typed(12, 20), Typed(0, 0)};
    struct Case {
        int tab, filter;
        std::vector<int> listed;
    } cases[] = {
        {0, 3, {2, 3, 4}},  {0, 0, {2}}, {0, 2, {3}},  {0, 1, {}},
        {1, 3, {5, 6, 7}},  {1, 0, {5}}, {1, 1, {6}},  {1, 2, {}},
        {2, 4, {8, 9, 10}}, {2, 3, {}},  {3, 0, {11}},
    };
    for (const Case& c : cases) {
        // Tab 3 has no filter entry to set. For the others the filter goes in before the select
        // message, because that message rebuilds the list.
        if (c.tab < 3)
            m_window->m_subTab[c.tab] = c.filter;
        m_window->SendMsg(nullptr, kWndMsgSelectTab, c.tab, 0, 0, 0);
        EXPECT_EQ(Listed(), c.listed) << "tab " << c.tab << " filter " << c.filter;
        // Filters stay with the window, so they return to their show-all values before the next
        // case.
        m_window->m_subTab[0] = m_window->m_subTab[1] = 3;
        m_window->m_subTab[2] = 4;
    }
}

// The tab in each case is the one that lists the item's type; otherwise the double click would
// land on an empty cell. The request carries the item index and, for equipment and ammunition, the
// whole equip mask: 0x22 arrives as 0x22, not as a single bit.
TEST_F(Inventory, ADoubleClickActsByTheItemsType) {
    auto worn = [](ItemInfo item) {
        item.m_wornMask = 2;
        return item;
    };
    auto masked = [](ItemInfo item, int mask) {
        item.m_equipMask = mask;
        return item;
    };
    ItemInfo unidentified = masked(Typed(7, 4), 2);
    unidentified.m_identified = 0;
    struct Case {
        const char* what;
        int tab;
        ItemInfo item;
        std::vector<ModeCall> calls;
    } cases[] = {
        {"use", 0, Typed(7, 2), {{MM_REQ_USE_ITEM, 7, 0}}},
        {"wear", 1, masked(Typed(7, 4), 0x22), {{MM_REQ_WEAR_EQUIP, 7, 0x22}}},
        {"worn: no pet accessory", 1, worn(masked(Typed(7, 4), 2)), {}},
        {"unidentified", 1, unidentified, {}},
        {"card", 2, Typed(7, 6), {{MM_REQ_CARD_TARGETS, 7, 0}}},
        {"ammunition", 2, masked(Typed(7, 10), 0x8000), {{MM_WEAR_EQUIP_ARROW, 7, 0x8000}}},
        {"worn ammunition", 2, worn(masked(Typed(7, 10), 0x8000)), {}},
        {"type 7", 2, Typed(7, 7), {}},
    };
    for (const Case& c : cases) {
        m_mode.m_calls.clear();
        g_session.m_inventoryItems = {c.item};
        m_window->SendMsg(nullptr, kWndMsgSelectTab, c.tab, 0, 0, 0);
        // Proves that item 7 fills the first cell, so that an empty call list below means a
        // refusal and not a missed click.
        ASSERT_EQ(Listed(), std::vector<int>{7}) << c.what;
        DoubleClickFirst();
        EXPECT_EQ(m_mode.m_calls, c.calls) << c.what;
    }
    // On the title bar a double click minimises.
    m_window->OnLBtnDblClk(50, 5);
    EXPECT_EQ(m_window->m_h, 17);
}

// Answer 141 lets the use request through and 142 drops it; either way one box is shown. With a
// manner of -5 the double click ends before the box, so neither a text nor a request is noted.
TEST_F(Inventory, ABoxedItemAsksFirstAndStaysShutWhilePenalised) {
    g_session.m_inventoryItems = {Typed(7, 18)};
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 0, 0, 0, 0);
    ASSERT_EQ(Listed(), std::vector<int>{7});
    for (int answer : {141, 142}) {
        m_mode.m_calls.clear();
        BoxAnswerMode box(&m_mode, answer);
        // The box mode stands in front of m_mode just for the click: it answers the question, and
        // the request still ends up in m_mode. It is a local object, so the mode pointer must be
        // put back before it goes out of scope.
        g_modeMgr.m_curMode = &box;
        DoubleClickFirst();
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(box.m_texts.size(), 1u);
        const std::vector<ModeCall> want = answer == 141
                                               ? std::vector<ModeCall>{{MM_REQ_USE_ITEM, 7, 0}}
                                               : std::vector<ModeCall>{};
        EXPECT_EQ(m_mode.m_calls, want);
    }
    g_session.m_manner = -5;
    BoxAnswerMode box(&m_mode, 141);
    g_modeMgr.m_curMode = &box;
    m_mode.m_calls.clear();
    DoubleClickFirst();
    g_modeMgr.m_curMode = &m_mode;
    // The manner is session state that the fixtures here do not reset, so the test puts it back
    // itself.
    g_session.m_manner = 0;
    EXPECT_TRUE(box.m_texts.empty());
    EXPECT_TRUE(m_mode.m_calls.empty());
}

// Makes the count prompt beforehand and hides it, so a test can tell from m_show whether a drop
// asked for a count.
class InventoryDrops : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        ASSERT_NE(m_prompt, nullptr);
        m_prompt->SetShow(0);
    }
    UIItemDropCntWnd* m_prompt = nullptr;
};

// Stacks from storage (kind 6) or the cart (kind 9) open the prompt, while single items are
// requested at once. A worn item (kind 2) is taken off by the drag's extra value, 5 here, and not
// by its index 4. A shop item (kind 3) just ends the drag.
TEST_F(InventoryDrops, ItemsComeBackFromOtherWindows) {
    struct Case {
        const char* what;
        int kind, count, value;
        std::vector<ModeCall> moves;
        bool asks;
    } cases[] = {
        {"storage stack of 5 asks", 6, 5, -1, {}, true},
        {"storage single", 6, 1, -1, {{MM_REQ_GET_STORAGE, 4, 1}}, false},
        {"cart single", 9, 1, -1, {{MM_REQ_GET_CART, 4, 1}}, false},
        {"cart stack asks", 9, 3, -1, {}, true},
        {"worn item", 2, 1, 5, {{MM_REQ_TAKEOFF_EQUIP, 5, 0}}, false},
        {"shop item", 3, 1, -1, {}, false},
    };
    for (const Case& c : cases) {
        m_mode.m_calls.clear();
        m_prompt->SetShow(0);
        m_mode.m_dragInfo = ItemDrag(c.kind, 4, c.count, c.value);
        GameDragInfo drop;
        drop.targetWnd = m_window;
        m_window->DragAndDrop(60, 40, &drop);
        EXPECT_EQ(m_mode.Moves(), c.moves) << c.what;
        EXPECT_EQ(m_prompt->m_show, c.asks ? 1 : 0) << c.what;
        if (c.asks) {
            // While the prompt is open the drag has to live on, as its answer still needs the
            // dragged item; hence no cancel yet.
            EXPECT_EQ(m_prompt->m_state, 6) << c.what;
            EXPECT_EQ(m_mode.Cancels(), 0) << c.what;
        } else {
            EXPECT_EQ(m_mode.m_calls.back().message, MM_CANCEL_DRAG) << c.what;
        }
    }
    // The prompt's answer comes back as message 38 with the settled count.
    g_session.m_storageItems = {MakeListItem(4, 5)};
    m_mode.m_calls.clear();
    m_mode.m_dragInfo = ItemDrag(6, 4, 5, -1);
    m_window->DragAndDrop(60, 40, nullptr);
    // Seven is more than the stack of five, so the request goes out with 5.
    m_prompt->m_countEdit->SetText("7");
    m_prompt->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(m_mode.Moves(), (std::vector<ModeCall>{{MM_REQ_GET_STORAGE, 4, 5}}));
}

// A single storage item would normally be requested at once. With the deal window open, the cancel
// is the sole call.
TEST_F(InventoryDrops, TheDealWindowRefusesEveryDrop) {
    ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kExchangeWnd), nullptr);
    m_mode.m_dragInfo = ItemDrag(6, 4, 1, -1);
    m_window->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
}

// Widths are 56 plus whole columns of 32, held between 248 and 312: 300 becomes 56 + 7 * 32 = 280.
// Heights are the tab column plus 38 plus whole rows, with 240 as the upper limit. For a tab
// column of 80, lowest is 118 and the three cases end at 118, 150 and 214.
TEST_F(Inventory, ResizingKeepsWholeCellsBelowTheTabs) {
    const int tabs = m_window->m_tabControl->m_h;
    ASSERT_GT(tabs, 0);
    // The lowest the window goes is the tab column and the bars; it then grows by whole rows.
    const int lowest = std::max(102, tabs + 38);
    // There must be room for at least one row between the lowest height and the limit of 240, or
    // the cases could not show growth.
    ASSERT_LE(lowest + 32, 240);
    struct Case {
        int w, h, wantW, wantH;
    } cases[] = {
        {240, 100, 248, tabs + 38 + 32 * ((lowest - tabs - 38) / 32)},
        {300, lowest + 40, 280, tabs + 38 + 32 * ((lowest + 40 - tabs - 38) / 32)},
        {400, 300, 312, tabs + 38 + 32 * ((240 - tabs - 38) / 32)},
    };
    for (const Case& c : cases) {
        m_window->SendMsg(nullptr, kWndMsgResizeGrip, 7, c.w, c.h, 0);
        EXPECT_EQ(m_window->m_w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(m_window->m_h, c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(m_window->m_normalHeight, c.wantH);
        // The controls on the bottom and right edges have to follow the new size, and the cell
        // counts are worked out again from it.
        EXPECT_EQ(m_window->m_noDropCheck->m_y, c.wantH - 16);
        EXPECT_EQ(m_window->m_closeButton->m_x, c.wantW - 14);
        EXPECT_EQ(m_window->m_columns, (c.wantW - 40) / 32);
        EXPECT_EQ(m_window->m_rows, (c.wantH - 38) / 32);
    }
}

// Command 156 switches between minimised and normal. Minimised, the record's height is 17, so the
// normal height has to travel in extra[0], or a later window could not restore it.
TEST_F(Inventory, ARecordSavedMinimisedComesBackMinimisedAndRestores) {
    m_window->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, 150, 0);
    const int normal = m_window->m_h;
    m_window->StoreInfo();
    EXPECT_EQ(m_record.height, normal);
    m_window->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    m_window->StoreInfo();
    EXPECT_EQ(m_record.height, 17);
    EXPECT_EQ(m_record.extra[0], normal);

    auto* again = new UIItemWnd();
    // Created 120 high, so the height it restores to must come from the record and not from
    // Create.
    again->Create(280, 120);
    g_windowMgr.AddWindow(again);
    again->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&m_record), 0, 0, 0);
    EXPECT_EQ(again->m_h, 17);
    again->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(again->m_h, normal);
    // An invalid record falls back to the defaults.
    // (The window keeps the record and writes it when it closes.)
    static WndRectInfo bad;
    // Assigned rather than initialised, because a static is initialised once and the window
    // corrects the record in place; a repeated run would otherwise start from the corrected
    // values.
    bad = WndRectInfo{-5, 120, 280, 120, {120, 9, 3, 3, 4, 0}};
    again->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&bad), 0, 0, 0);
    EXPECT_EQ(bad.x, 0);
    EXPECT_EQ(bad.extra[1], 0);
    EXPECT_EQ(again->m_x, 0);
    EXPECT_EQ(again->m_y, 120);
}

// The locked entry is pressed first, while no drag is under way, so kind 0 shows that the press
// started nothing. The drag then takes the whole stack of 4.
TEST_F(Inventory, APressPicksTheItemUpAndARightClickDescribesIt) {
    ItemInfo locked = Typed(3, 0);
    locked.m_isLocked = 1;
    g_session.m_inventoryItems = {Typed(2, 0), locked};
    g_session.m_inventoryItems.front().m_count = 4;
    m_window->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    m_window->OnLBtnDown(45 + 32, 22);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 0) << "a locked entry stays put";
    m_window->OnLBtnDown(45, 22);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 1);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 2);
    EXPECT_EQ(m_mode.m_dragInfo.count, 4);
    EXPECT_EQ(m_mode.m_dragInfo.extra, -1);
    m_window->OnRBtnDown(45, 22);
    auto* description =
        dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(kItemCollectionWnd));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->m_item.m_itemIndex, 2);
}

TEST_F(Inventory, TheNoDropBoxTogglesTheSessionFlag) {
    m_window->SendMsg(nullptr, kWndMsgCommand, 167, 0, 0, 0);
    EXPECT_EQ(g_session.m_noDropOutside, 1);
    m_window->SendMsg(nullptr, kWndMsgCommand, 167, 0, 0, 0);
    EXPECT_EQ(g_session.m_noDropOutside, 0);
}

// The inventory is empty, so the centre of each cell shows the mounted cell picture. The first
// cell is sampled at (40 + 16, 17 + 16) = (56, 33).
TEST_F(Inventory, TheGridIsDrawnInEmptyCellsRightOfTheTabs) {
    m_window->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, 150, 0);
    m_window->OnDraw();
    for (int c = 0; c < m_window->m_columns; ++c)
        for (int r = 0; r < m_window->m_rows; ++r)
            EXPECT_EQ(At(*m_window, 40 + 32 * c + 16, 17 + 32 * r + 16), 0x804020u) << c << r;
    EXPECT_EQ(At(*m_window, 20, 30), 0xC0C0C0u);
    EXPECT_EQ(At(*m_window, 18, m_window->m_h - 21), 0xFFFFFFu);
    // Minimised, only the title bar is drawn.
    m_window->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(m_window->m_h, 17);
}

} // namespace

namespace {

// Colours on the screen come through 16-bit window textures: a channel may be off by a few.
bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8)
            return false;
    return true;
}

// The inventory drawn through the window manager on the offscreen device.
class InventoryOnScreen : public Inventory {
protected:
    // The device starts before the inventory is built, so the window is created with a renderer
    // present. If the start fails, the assertion also keeps the test body from running.
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        ASSERT_TRUE(StartTestDevice(setup));
        Inventory::SetUp();
    }
};

// The window is drawn first, then the scene, and pixels are read while the back buffer is locked.
// With the window at (100, 120), the first cell's centre is at (156, 153) on the screen.
TEST_F(InventoryOnScreen, TheGridsCellsReachTheScreen) {
    m_window->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, 150, 0);
    m_window->Move(100, 120);
    m_window->Invalidate();
    // Clearing to black first means a matching colour must come from this drawing.
    ASSERT_EQ(g_device.Clear(0xFF000000), S_OK);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    for (int c = 0; c < m_window->m_columns; ++c)
        for (int r = 0; r < m_window->m_rows; ++r)
            EXPECT_TRUE(Near(LockedBackBufferPixel(100 + 40 + 32 * c + 16, 120 + 17 + 32 * r + 16),
                             0x804020))
                << c << "," << r;
    // Left of the grid's line is the tab column, not a cell.
    EXPECT_FALSE(Near(LockedBackBufferPixel(100 + 10, 120 + 100), 0x804020));
    g_renderer->UnlockBackBuffer(false);
}

} // namespace
