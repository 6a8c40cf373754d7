// Selling to an NPC and the exchange pair: drops into the carts, merging within the held count,
// the sell button's check of the list, the exchange question and the replay state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "support/box_answer_mode.h"
#include "support/chat_line_spy.h"
#include "support/session_items.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_sell_wnd.h"
#include "ui/windows/items/item_shop_wnd.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/trade_money.h"

namespace {

// Red sits in the low byte, as in a Windows COLORREF, so this value is red and not blue.
constexpr uint32_t kRed = 0x0000FF;

// Both prices get the same value, so a total comes out equal whichever of the two is summed: 5 at
// 300000 give 1,500,000.
ItemInfo Sellable(int index, int count, int price) {
    ItemInfo item = MakeHeldItem(index, 501, 0, count);
    item.m_price = price;
    item.m_payPrice = price;
    return item;
}

// Each test starts with 5 of inventory index 4, held by the player and also offered in the shop
// list. A move into the cart takes from the shop list, while the inventory count is the limit that
// the cart and the sell button check against.
class NpcSell : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_chat = ChatLineSpy::Install();
        // The prompt is made up front and hidden. A drop that asks for a count shows this same
        // window, so the tests can read m_show and m_state through the kept pointer.
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        ASSERT_NE(m_prompt, nullptr);
        m_prompt->SetShow(0);
        g_session.m_inventoryItems = {Sellable(4, 5, 300000)};
        g_session.AddShopItem(Sellable(4, 5, 300000));
    }
    void TearDown() override {
        // The lists and the quick move flag live in globals and would carry over into the next
        // test.
        g_session.ClearNpcTradeLists();
        g_windowMgr.m_quickMove = 0;
        ChatLineSpy::Uninstall();
        ItemWindowTest::TearDown();
    }
    // Kind 3 is a drag out of the shop list. This just fills in the drag; nothing moves until the
    // cart gets DragAndDrop or kWndMsgFinishDrop.
    void DragFromShop(int count) {
        m_mode.m_dragInfo = ItemDrag(3, 4, count);
        m_mode.m_dragInfo.itemValueA = 300000;
        m_mode.m_dragInfo.itemValueB = 300000;
    }
    ChatLineSpy* m_chat = nullptr;
    UIItemDropCntWnd* m_prompt = nullptr;
};

TEST_F(NpcSell, QuickMoveTakesTheWholeStack) {
    auto* cart = dynamic_cast<UIItemSellWnd*>(g_windowMgr.MakeWindow(kItemSellWnd));
    ASSERT_NE(cart, nullptr);
    DragFromShop(5);
    cart->DragAndDrop(60, 40, nullptr);
    // With quick move off a stack opens the prompt in state 2, and the cart stays empty until a
    // count is given.
    EXPECT_EQ(m_prompt->m_show, 1);
    EXPECT_EQ(m_prompt->m_state, 2);
    EXPECT_EQ(g_session.GetSellItemCount(), 0);
    // Hidden again, so that the next m_show check proves the prompt was skipped.
    m_prompt->SetShow(0);
    g_windowMgr.m_quickMove = 1;
    DragFromShop(5);
    cart->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(m_prompt->m_show, 0);
    EXPECT_EQ(g_session.GetSellItemAmount(4), 5);
    // All 5 went over, so the shop entry is gone and does not stay behind with a count of 0.
    EXPECT_FALSE(g_session.HasShopItem(4));
    EXPECT_EQ(UIItemSellWnd::TotalText(), "Total : 1,500,000 Zeny");
    // Inventory drops and drops during a deal are refused.
    m_mode.m_calls.clear();
    m_mode.m_dragInfo = ItemDrag(1, 4, 1);
    cart->DragAndDrop(60, 40, nullptr);
    // Comparing the whole call list shows that the refusal sends one cancel and nothing else.
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
}

TEST_F(NpcSell, MergesStayWithinTheHeldCount) {
    auto* cart = dynamic_cast<UIItemSellWnd*>(g_windowMgr.MakeWindow(kItemSellWnd));
    ASSERT_NE(cart, nullptr);
    for (int count : {2, 2}) {
        DragFromShop(count);
        // Finishing the drop directly skips the prompt that DragAndDrop would show for a stack.
        cart->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    }
    EXPECT_EQ(g_session.GetSellItemCount(), 1);
    EXPECT_EQ(g_session.GetSellItemAmount(4), 4);
    // Two drops of 2 make one entry of 4, which leaves 5 - 4 = 1 in the shop list.
    EXPECT_EQ(g_session.GetShopItemAmount(4), 1);
    // More than is held adds nothing, and the shop list keeps its one.
    DragFromShop(3);
    cart->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    // 4 + 3 = 7 is more than the 5 held, so the drop is refused whole and not cut down to the 1
    // that would fit.
    EXPECT_EQ(g_session.GetSellItemAmount(4), 4);
    EXPECT_EQ(g_session.GetShopItemAmount(4), 1);
    // One cancel for each drop: the refused one has to end its drag too.
    EXPECT_EQ(m_mode.Cancels(), 3);
}

TEST_F(NpcSell, SellSendsOnlyAHeldList) {
    struct Case {
        const char* what;
        int held;
        std::vector<ModeCall> want;
        size_t redLines;
    } cases[] = {
        {"held", 5, {{MM_REQ_SELL_NPC_ITEMS, 0, 0}, {MM_CLOSE_DEAL_WINDOWS, 0, 0}}, 0},
        {"sold elsewhere meanwhile", 1, {{MM_CLOSE_DEAL_WINDOWS, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        g_session.ClearNpcTradeLists();
        g_session.m_inventoryItems = {Sellable(4, 5, 10)};
        g_session.AddShopItem(Sellable(4, 5, 10));
        g_session.AddSellItem(Sellable(4, 3, 10));
        // The list of 3 is made while 5 are held, and the inventory changes afterwards. With 1
        // left the list can no longer be met.
        g_session.m_inventoryItems = {Sellable(4, c.held, 10)};
        UIWindow* cart = g_windowMgr.MakeWindow(kItemSellWnd);
        ASSERT_NE(cart, nullptr);
        m_mode.m_calls.clear();
        m_chat->lines.clear();
        cart->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls, c.want) << c.what;
        size_t red = 0;
        for (const ToldLine& line : m_chat->lines)
            red += line.colour == kRed;
        // Neither case writes a red line: a list that fails the check is dropped without a red
        // message, and the windows close as usual.
        EXPECT_EQ(red, c.redLines) << c.what;
        EXPECT_EQ(g_windowMgr.GetWindow(kItemSellWnd), nullptr) << c.what;
    }
}

TEST_F(NpcSell, ExchangeQuestionAndCancel) {
    struct Case {
        int answer;
        int want;
    } cases[] = {{141, MM_REQ_SELL_LIST_0870}, {142, MM_REQ_EMPTY_SELL_LIST_0870}};
    for (const Case& c : cases) {
        g_session.ClearNpcTradeLists();
        g_session.m_inventoryItems = {Sellable(4, 5, 1)};
        g_session.AddShopItem(Sellable(4, 5, 1));
        ASSERT_NE(g_windowMgr.MakeWindow(kItemShopWnd2), nullptr);
        UIWindow* cart = g_windowMgr.MakeWindow(kItemSellWnd2);
        ASSERT_NE(cart, nullptr);
        // The 2 is the exchange kind. It comes back as the first value of the request sent after
        // the question.
        cart->SendMsg(nullptr, kWndMsgRefreshItems, 2, 0, 0, 0);
        m_mode.m_calls.clear();
        // An empty list asks nothing and sends nothing.
        cart->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        EXPECT_TRUE(m_mode.m_calls.empty());
        g_session.AddSellItem(Sellable(4, 5, 1));
        BoxAnswerMode box(&m_mode, c.answer);
        // The answering mode is current just for this click and passes its calls on to m_mode. It
        // must be swapped out before box leaves scope, or the global would point at a dead object.
        g_modeMgr.m_curMode = &box;
        cart->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{c.want, 2, 0}})) << c.answer;
        // Both answers end the exchange: the two windows close and the sell list is emptied.
        EXPECT_EQ(g_windowMgr.GetWindow(kItemSellWnd2), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(kItemShopWnd2), nullptr);
        EXPECT_EQ(g_session.GetSellItemCount(), 0);
    }
}

TEST_F(NpcSell, ExchangeStateRoundTrip) {
    auto* cart = dynamic_cast<UIItemSellWnd2*>(g_windowMgr.MakeWindow(kItemSellWnd2));
    ASSERT_NE(cart, nullptr);
    cart->SendMsg(nullptr, kWndMsgRefreshItems, 2, 0, 0, 0);
    std::vector<uint8_t> state = cart->GetStateData();
    ASSERT_EQ(state.size(), 22u);
    // Reset, so that a restored 2 cannot be mistaken for the one set by the refresh.
    cart->m_exchangeKind = 0;
    // A kind block of the wrong size is passed over.
    std::vector<uint8_t> wrong = state;
    wrong[8] = 3;
    // The length byte now says 3, and the last of the 4 value bytes is taken out to match. The
    // blocks still line up, so the wrong size is the one thing left to refuse.
    wrong.erase(wrong.begin() + 12 + 3);
    cart->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(wrong.data()),
                  intptr_t(wrong.size()), 0, 0);
    EXPECT_EQ(cart->m_exchangeKind, 0);
    cart->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                  intptr_t(state.size()), 0, 0);
    EXPECT_EQ(cart->m_exchangeKind, 2);
    auto* shop = dynamic_cast<UIItemShopWnd*>(g_windowMgr.GetWindow(kItemShopWnd2));
    // No line here makes the shop window, so it has to come from the cart, and in sell mode.
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_isSellMode, 1);
    // Exchange entries carry 1 and 2 as their prices.
    ItemInfo entry = Sellable(4, 1, 1);
    // Sellable gave both prices 1; they must differ for the arrow form to appear.
    entry.m_payPrice = 2;
    EXPECT_EQ(ShopRowPriceText(entry, "Zeny"), " 1 -> 2 Zeny");
}

} // namespace
