// The small list window, and the edge cases of the basic panel's and the equipment window's
// parts: the remembered rectangle's rule, the cart toggle without a cart, the weight tooltip
// with no maximum and the state caption's order.

#include "ui/windows/character/tool_tip_wnd.h"

#include <gtest/gtest.h>

#include <string>

#include "app/window_messages.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/controls/list_box.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/basic_info_wnd.h"
#include "ui/windows/character/equip_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

class WindowParts : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        Mount();
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_session.m_cartValue = 0;
        g_session.m_ownStateFlags = 0;
        g_session.m_weight = g_session.m_maxWeight = 0;
        ItemWindowTest::TearDown();
    }
    KeptWindowRecords m_kept{"BASICINFOWNDINFO", "EQUIPWNDINFO", "STATUSWNDINFO"};
};

TEST_F(WindowParts, TheListWindowHoldsTwoRowsAndClosesByEitherButton) {
    for (const int code : {138, 139}) {
        auto* list = dynamic_cast<UIToolTipWnd*>(g_windowMgr.MakeWindow(kToolTipWnd));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_w, 200);
        ASSERT_NE(list->m_list, nullptr);
        EXPECT_EQ(list->m_list->m_rows,
                  (std::vector<std::string>{"__________", "**********"}));
        EXPECT_EQ(list->m_list->m_x, 12);
        EXPECT_EQ(list->m_list->m_w, 176);
        list->SendMsg(nullptr, kWndMsgCommand, 140, 0, 0, 0); // another code does nothing
        EXPECT_EQ(g_windowMgr.GetWindow(kToolTipWnd), list);
        list->SendMsg(nullptr, kWndMsgCommand, code, 0, 0, 0);
        g_windowMgr.ProcessMouse();
        EXPECT_EQ(g_windowMgr.GetWindow(kToolTipWnd), nullptr) << code;
    }
}

TEST_F(WindowParts, ABasicRectangleOfWidth221IsResetAndTheCartNeedsACart) {
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.MakeWindow(kBasicInfoWnd));
    ASSERT_NE(basic, nullptr);
    WndRectInfo rect{10, 20, 221, 55, {}};
    basic->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&rect), 0, 0, 0);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 220);
    EXPECT_EQ(rect.height, 134);
    EXPECT_EQ(basic->m_h, 134);
    // With no cart, 201 opens nothing while the cart window is closed.
    g_session.m_cartValue = 0;
    basic->SendMsg(nullptr, kWndMsgCommand, 201, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kMerchantItemWnd), nullptr);
    // The weight tooltip with a maximum of 0 shows 0 per cent, never divides.
    g_session.m_weight = 500;
    g_session.m_maxWeight = 0;
    basic->OnMouseHover(10, basic->m_h - 5);
    EXPECT_NE(m_mode.m_tooltip, nullptr);
    m_mode.RemoveTooltip();
    g_windowMgr.RemoveAllWindows(); // before the record goes
}

TEST_F(WindowParts, ACartComesBeforeAFalconInTheStateCaption) {
    auto* equip = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(kEquipWnd));
    ASSERT_NE(equip, nullptr);
    g_session.m_cartValue = 1;
    g_session.m_ownStateFlags = 1u << 4;
    EXPECT_EQ(equip->GetStateButtonText(), GetMsgStr(223));
    g_session.m_cartValue = 0;
    EXPECT_EQ(equip->GetStateButtonText(), GetMsgStr(441));
}

} // namespace
