// The popup menu: its size from the items, the hit rows and reported numbers, the highlight of
// neighbouring items with one text, opening near the screen edges, and the name menu's request.
// The drop-down window's relay to its owner.

#include "ui/windows/quest/npc/menu_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/window_messages.h"
#include "support/window_fixtures.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/npc_window_fixture.h"

namespace {

// Builds popup menus from a list of texts, clicks and points at them by coordinates, and checks
// where the choice goes. With a target window the choice goes there as a message, and without one
// it goes to the current mode. MenuTarget stands in for the receiving window and writes what it
// gets to g_chosen, which is global so that tests can read it without holding the window.
std::vector<std::pair<int, intptr_t>> g_chosen;

class MenuTarget : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        g_chosen.push_back({message, a});
        return 0;
    }
};

class PopupMenu : public NpcWindowTest {
protected:
    void SetUp() override {
        NpcWindowTest::SetUp();
        // g_chosen outlives each test, so leftovers from an earlier one have to go.
        g_chosen.clear();
    }
    // A null item adds a separator through message 72. A target of 0 sets none, which leaves a
    // menu that reports to the mode.
    UIMenuWnd* Open(std::initializer_list<const char*> items, int target = 0) {
        auto* menu = dynamic_cast<UIMenuWnd*>(g_windowMgr.MakeWindow(kMenuWnd));
        if (!menu)
            return nullptr;
        for (const char* item : items) {
            if (item)
                menu->SendMsg(nullptr, kWndMsgAddEntry, Text(item), 0, 0, 0);
            else
                menu->SendMsg(nullptr, 72, 0, 0, 0, 0);
        }
        if (target)
            menu->SendMsg(nullptr, 83, target, 0, 0, 0);
        // Comes after the items, because the menu takes its size from them.
        menu->SendMsg(nullptr, kWndMsgFitEntries, 0, 0, 0, 0);
        return menu;
    }
};

TEST_F(PopupMenu, ItemsAndASeparatorGiveItsSizeAndTheNumbersClicked) {
    ASSERT_NE(MakeStandInWindow<MenuTarget>(kSelectCharWnd), nullptr);
    UIMenuWnd* menu = Open({"A", "B", nullptr, "C"}, kSelectCharWnd);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_h, 2 * 14 + 7 + 14);
    EXPECT_EQ(menu->m_w, 26); // short items: 20 + 6
    // Hit rows are 7 pixels high: an item of 14 covers two and the separator one. So y 30 is row
    // 4, the separator, and y 48 is row 6, the lower half of C. Outside the 49 pixels the result
    // is -1.
    const struct {
        int y;
        int row;
    } hits[] = {{0, 0}, {13, 1}, {14, 2}, {30, 4}, {48, 6}, {49, -1}, {-1, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(menu->HitTest(5, hit.y), hit.row) << hit.y;
    // A click on the separator chooses nothing and leaves the menu open for the next click.
    menu->OnLBtnUp(5, 30); // the separator
    EXPECT_TRUE(g_chosen.empty());
    menu->OnLBtnUp(5, 40); // C
    // The reported number counts items from 0 and skips the separator, so C is 2 although it was
    // added fourth.
    EXPECT_EQ(g_chosen, (std::vector<std::pair<int, intptr_t>>{{kWndMsgMenuChosen, 2}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
}

TEST_F(PopupMenu, WithoutItsTargetTheNameMenuAsksTheMode) {
    UIMenuWnd* menu = Open({"Whisper", "Add friend"});
    ASSERT_NE(menu, nullptr);
    menu->OnLBtnUp(5, 20);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_POPUP_MENU_SELECT, 1, 0, {}}}));
    m_mode.m_calls.clear();
    // No such window exists in this test. The choice is then dropped and not handed to the mode,
    // and the menu still closes.
    menu = Open({"Gone"}, kSelectCharWnd);
    ASSERT_NE(menu, nullptr);
    menu->OnLBtnUp(5, 3);
    EXPECT_TRUE(m_mode.m_calls.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
}

TEST_F(PopupMenu, OpensLeftOfOrAboveThePointNearTheEdges) {
    UIMenuWnd* menu = Open({"A", "B"});
    ASSERT_NE(menu, nullptr);
    // 630 plus the width 26 passes the screen width of 640, so the menu goes left of the point
    // with 2 pixels between. Each axis is decided by itself.
    menu->Move(630, 100);
    EXPECT_EQ(menu->m_x, 630 - 26 - 2);
    EXPECT_EQ(menu->m_y, 100);
    menu->Move(100, 470);
    EXPECT_EQ(menu->m_x, 100);
    EXPECT_EQ(menu->m_y, 470 - 28 - 2);
}

TEST_F(PopupMenu, TheLowerHalfOfAnItemHighlightsItsOwnBoxEvenBesideTheSameText) {
    UIMenuWnd* menu = Open({"X", "X"});
    ASSERT_NE(menu, nullptr);
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(6, 2, r, g, b);
    // Packed as 0xRRGGBB to match the pixels that At returns.
    const uint32_t highlight = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    menu->OnMouseMove(5, 25); // row 3: the second X's lower half
    ASSERT_EQ(menu->m_hovered, 3);
    menu->DrawTree(true);
    ASSERT_NE(menu->m_dc, nullptr);
    const int x = menu->m_w - 5;
    // The second item covers y 14 to 27, so both its halves must be lit, while y 8 belongs to the
    // first X and must not be.
    EXPECT_EQ(At(*menu, x, 16), highlight);
    EXPECT_EQ(At(*menu, x, 26), highlight);
    EXPECT_NE(At(*menu, x, 8), highlight);
}

TEST_F(PopupMenu, TheDropDownRelaysItsChoiceToItsOwnerAndPassesTheRestToItsList) {
    auto* drop = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.MakeWindow(kComboBoxWnd));
    ASSERT_NE(drop, nullptr);
    MenuTarget owner;
    drop->SetOwner(&owner);
    drop->SetOwner(nullptr); // keeps the owner
    drop->SendMsg(nullptr, kWndMsgAddEntry, Text("one"), 0, 0, 0);
    drop->SendMsg(nullptr, kWndMsgAddEntry, Text("two"), 0, 0, 0);
    // Selecting a row goes to the list and is not reported: the owner gets just the
    // kWndMsgListSelected sent below.
    drop->SendMsg(nullptr, kWndMsgSelectRow, 1, 0, 0, 0);
    EXPECT_EQ(drop->m_list->m_selected, 1);
    drop->SendMsg(nullptr, kWndMsgListSelected, 1, 0, 0, 0);
    EXPECT_EQ(g_chosen, (std::vector<std::pair<int, intptr_t>>{{kWndMsgListSelected, 1}}));
    // The owner is a local of this test and the window outlasts it, so the window must let go of
    // it first.
    drop->ClearOwner();
}

} // namespace
