// An inventory item dropped on the tabs goes to the server as a move into or out of the
// favourites tab.

#include <gtest/gtest.h>

#include <vector>

#include "app/window_messages.h"
#include "gamemode/game_mode.h"
#include "session/drag_info.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/item_wnd.h"

namespace {

using ItemToTab = ZoneMapModeTest;

// For three tabs the test looks for a height at which the tab column answers with that tab, drops
// the dragged item there and compares the bytes sent. Tab 3 gives flag 0, tabs 1 and 0 give flag
// 1.
TEST_F(ItemToTab, ADropOnTheFavouritesTabSendsZeroAndOnAnotherOne) {
    // The window keeps this address and writes the record when it closes, so the record is static
    // and outlives the test body.
    static WndRectInfo record{0, 120, 280, 150, {150, 0, 3, 3, 4, 0}};
    auto* window = new UIItemWnd();
    window->Create(280, 150);
    g_windowMgr.AddWindow(window);
    window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    UITabControl* tabs = window->m_tabControl;
    ASSERT_NE(tabs, nullptr);
    // Takes away what the set-up may have sent, so the later checks see just the drops.
    AllSent();
    GameDragInfo drop;
    drop.targetWnd = tabs;
    struct Case {
        int tab;
        uint8_t flag;
    } cases[] = {{3, 0}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        m_mode->m_dragInfo = ItemDrag(1, 0x1234, 3, -1);
        int y = 0;
        while (y < tabs->m_h && tabs->TabAt(4, y) != c.tab)
            ++y;
        ASSERT_LT(y, tabs->m_h) << c.tab;
        window->DragAndDrop(4, y, &drop);
        // Index 0x1234 goes out low byte first, 0x34 then 0x12, followed by the flag.
        EXPECT_EQ(Sent(5), (std::vector<uint8_t>{0x07, 0x09, 0x34, 0x12, c.flag})) << c.tab;
    }
    // A drop on the grid itself sends nothing.
    m_mode->m_dragInfo = ItemDrag(1, 0x1234, 3, -1);
    drop.targetWnd = window;
    window->DragAndDrop(60, 40, &drop);
    EXPECT_TRUE(AllSent().empty());
    g_windowMgr.RemoveAllWindows();
}

} // namespace
