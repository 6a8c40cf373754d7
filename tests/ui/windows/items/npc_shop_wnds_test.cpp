// The NPC shop windows: the buy-or-sell box, the shop list and the purchase cart: which drops
// each takes, the cart's rules, price and total texts, resizing and the replay state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "session/drag_info.h"
#include "session/tagged_block.h"
#include "support/chat_line_spy.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/choose_sell_buy_wnd.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_purchase_wnd.h"
#include "ui/windows/items/item_shop_wnd.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/trade_money.h"

namespace {

// Red is the low byte here, as in a Windows COLORREF. RedLines picks out the refusal messages by
// this value.
constexpr uint32_t kRed = 0x0000FF;

// Shop goods are not held items, so the index is -1 and the carts find them by their id text. The
// count is not set here; a caller that puts the good straight into the purchase list sets m_count
// first.
ItemInfo Good(const char* id, int price, int actual, int kind = 0) {
    ItemInfo item;
    item.m_itemIndex = -1;
    item.m_itemName = id;
    item.m_price = price;
    item.m_payPrice = actual;
    item.m_kind = kind;
    item.m_identified = 1;
    return item;
}

// The shop and the cart work on the same purchase list in g_session: drops on the cart add to it
// and drops on the shop take from it. Tests that change that list directly therefore act on both
// windows.
class NpcShop : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Short known texts replace the real messages, so a test can tell by the text which rule
        // refused a drop. The %d receives the cap.
        m_texts.Set({{119, "EQUIP TWICE"}, {55, "NO ZENY"}, {1704, "CAP %d"}, {1254, "NO CASH"}});
        m_chat = ChatLineSpy::Install();
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        m_shop = dynamic_cast<UIItemShopWnd*>(g_windowMgr.MakeWindow(kItemShopWnd));
        m_cart = dynamic_cast<UIItemPurchaseWnd*>(g_windowMgr.MakeWindow(kItemPurchaseWnd));
        ASSERT_NE(m_prompt, nullptr);
        ASSERT_NE(m_shop, nullptr);
        ASSERT_NE(m_cart, nullptr);
        m_prompt->SetShow(0);
    }
    void TearDown() override {
        g_session.ClearNpcTradeLists();
        // Money and the quick move flag are globals too, so they are put back for the next test.
        g_session.m_money = 0;
        g_windowMgr.m_quickMove = 0;
        ChatLineSpy::Uninstall();
        m_texts.Restore();
        ItemWindowTest::TearDown();
    }
    // The kinds are where the drag began: 1 inventory, 3 shop list, 4 purchase cart, 5 sell cart.
    // Type 0 is treated as stackable and 4 as equipment. Both drag values take the price actually
    // paid.
    void DragGood(int kind, const char* id, int count, int actual, int type = 0) {
        m_mode.m_dragInfo = ItemDrag(kind, -1, count, -1, id);
        m_mode.m_dragInfo.itemValueA = actual;
        m_mode.m_dragInfo.itemValueB = actual;
        m_mode.m_dragInfo.itemType = type;
    }
    // The lines keep the order they were told in, so a test can also check which message came
    // first.
    std::vector<ToldLine> RedLines() const {
        std::vector<ToldLine> red;
        for (const ToldLine& line : m_chat->lines)
            if (line.colour == kRed)
                red.push_back(line);
        return red;
    }
    MsgTextOverrides m_texts;
    ChatLineSpy* m_chat = nullptr;
    UIItemDropCntWnd* m_prompt = nullptr;
    UIItemShopWnd* m_shop = nullptr;
    UIItemPurchaseWnd* m_cart = nullptr;
};

TEST_F(NpcShop, DragKindsPerWindow) {
    // Taken and refused drops look alike to the checks below: one cancel and no prompt. A prompt
    // leaves the drag open until a count is given, and an ignored drop sends nothing at all.
    enum Outcome { kTaken, kPrompt, kRefused, kIgnored };
    struct Case {
        const char* what;
        UIWindow* window;
        int sell;
        int kind, count, type;
        Outcome outcome;
        // Compared just for rows that prompt. It tells the prompt what the count is for: 1 buying,
        // 3 taking back from the purchase cart, 4 taking back from the sell cart.
        int countMode;
    } cases[] = {
        {"cart single back to the shop", m_shop, 0, 4, 1, 0, kTaken, 0},
        {"cart stack back asks", m_shop, 0, 4, 5, 0, kPrompt, 3},
        {"cart drop in sell mode", m_shop, 1, 4, 5, 0, kIgnored, 0},
        {"sell cart stack asks", m_shop, 1, 5, 5, 0, kPrompt, 4},
        {"sell cart in buy mode", m_shop, 0, 5, 5, 0, kIgnored, 0},
        {"inventory on the shop", m_shop, 0, 1, 1, 0, kRefused, 0},
        {"stackable good asks even for one", m_cart, 0, 3, 1, 0, kPrompt, 1},
        {"equipment taken at once", m_cart, 0, 3, 1, 4, kTaken, 0},
        {"inventory on the cart", m_cart, 0, 1, 1, 0, kRefused, 0},
        {"own cart on the cart", m_cart, 0, 4, 1, 0, kRefused, 0},
    };
    // Far more than the 10 a piece costs, so no row fails for lack of money.
    g_session.m_money = 1000000;
    for (const Case& c : cases) {
        g_session.ClearNpcTradeLists();
        // A drag out of the purchase cart needs an entry to come from. It holds 5, the largest
        // count such a row drags.
        if (c.kind == 4)
            g_session.AddPurchaseItem([] {
                ItemInfo g = Good("501", 10, 10);
                g.m_count = 5;
                return g;
            }());
        // The shop window lives through the whole table, so every row sets its mode again.
        m_shop->SendMsg(nullptr, kWndMsgShopMode, c.sell, 0, 0, 0);
        m_prompt->SetShow(0);
        m_mode.m_calls.clear();
        DragGood(c.kind, "501", c.count, 10, c.type);
        c.window->DragAndDrop(60, 40, nullptr);
        EXPECT_EQ(m_prompt->m_show, c.outcome == kPrompt ? 1 : 0) << c.what;
        if (c.outcome == kPrompt) {
            EXPECT_EQ(m_prompt->m_state, c.countMode) << c.what;
        }
        EXPECT_EQ(m_mode.Cancels(), c.outcome == kTaken || c.outcome == kRefused ? 1 : 0) << c.what;
    }
    // Every drop is refused while a deal is open.
    g_session.ClearNpcTradeLists();
    ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kExchangeWnd), nullptr);
    for (UIWindow* window : {static_cast<UIWindow*>(m_shop), static_cast<UIWindow*>(m_cart)}) {
        m_mode.m_calls.clear();
        m_prompt->SetShow(0);
        // This drag is the equipment row that the cart took at once above, so for the cart the
        // open deal is the one reason left to refuse it.
        DragGood(3, "501", 1, 10, 4);
        window->DragAndDrop(60, 40, nullptr);
        EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
        EXPECT_EQ(m_prompt->m_show, 0);
    }
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
}

TEST_F(NpcShop, EquipmentGoesInOnceAndStacksMerge) {
    g_session.m_money = 1000000;
    DragGood(3, "1201", 1, 100, 4);
    m_cart->DragAndDrop(60, 40, nullptr);
    DragGood(3, "1201", 1, 100, 4);
    m_cart->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(g_session.GetPurchaseItemAmount("1201"), 1);
    // The second piece with the same id is turned away with a message, and the amount stays at 1.
    EXPECT_EQ(RedLines(), (std::vector<ToldLine>{{"EQUIP TWICE", kRed, 0}}));
    for (int i = 0; i < 2; ++i) {
        DragGood(3, "501", 3, 10);
        // DragAndDrop would ask for a count on a stackable good; this message adds the dragged 3
        // straight away.
        m_cart->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    }
    // One entry for the equipment and one for the stack, which merged to 3 + 3 = 6.
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 2);
    EXPECT_EQ(g_session.GetPurchaseItemAmount("501"), 6);
    // Four drops and four cancels, the refused one included.
    EXPECT_EQ(m_mode.Cancels(), 4);
}

TEST_F(NpcShop, TheCapComesBeforeTheMoneyCheck) {
    // 30000 at 3,333 costs 99,990,000 exactly; 40000 would cost more than the purse.
    struct Case {
        int money;
        int want;
        std::vector<std::string> lines;
    } cases[] = {
        {99990000, 30000, {"CAP 30000"}},
        {99989999, 0, {"CAP 30000", "NO ZENY"}},
    };
    for (const Case& c : cases) {
        g_session.ClearNpcTradeLists();
        // The session's list was cleared without the cart's doing, so the cart is told to read it
        // again.
        m_cart->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
        m_chat->lines.clear();
        g_session.m_money = c.money;
        // The count is first cut from 40000 to 30000 and then priced: 30000 * 3333 = 99,990,000.
        // Were the purse checked first, 40000 * 3333 = 133,320,000 would be refused in both cases.
        DragGood(3, "501", 40000, 3333);
        m_cart->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetPurchaseItemAmount("501"), c.want) << c.money;
        std::vector<std::string> red;
        for (const ToldLine& line : RedLines())
            red.push_back(line.text);
        // Order matters here: the cap line comes first, and one zeny too few adds the money line
        // after it and leaves the cart empty.
        EXPECT_EQ(red, c.lines) << c.money;
    }
    // A full stack takes nothing more: the cut to 0 adds nothing and spends nothing.
    g_session.m_money = 2000000000;
    g_session.ClearNpcTradeLists();
    ItemInfo full = Good("501", 1, 1);
    // Already at the cap, so the room left is 30000 - 30000 = 0 and the 5 dragged are cut to
    // nothing.
    full.m_count = 30000;
    g_session.AddPurchaseItem(full);
    m_cart->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    DragGood(3, "501", 5, 1);
    m_cart->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    EXPECT_EQ(g_session.GetPurchaseItemAmount("501"), 30000);
}

TEST_F(NpcShop, PriceAndTotalTexts) {
    EXPECT_EQ(ShopRowPriceText(Good("501", 1000, 900), ShopPriceMark(false)), " 1000 -> 900 Z");
    EXPECT_EQ(ShopRowPriceText(Good("501", 1000, 900), ShopCurrencyWord(false)),
              " 1000 -> 900 Zeny");
    // Equal prices are shown once, without the arrow.
    EXPECT_EQ(ShopRowPriceText(Good("501", 1000, 1000), ShopPriceMark(false)), " 1,000 Z");
    // The price before the arrow has no commas, while the price after it is grouped.
    EXPECT_EQ(ShopRowPriceText(Good("501", 5000, 4500), "Z"), " 5000 -> 4,500 Z");
    ItemInfo a = Good("501", 1, 1234567);
    a.m_count = 1;
    g_session.AddPurchaseItem(a);
    m_cart->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    // The total adds up what is paid, 1234567, and not the list price of 1.
    EXPECT_EQ(m_cart->TotalText(), "Total : 1,234,567 Zeny");
    // A sum past 32 bits keeps every digit.
    ItemInfo b = Good("502", 1, 2000000000);
    b.m_count = 3;
    g_session.AddPurchaseItem(b);
    // 3 * 2,000,000,000 + 1,234,567 = 6,001,234,567. No refresh is sent after the second good is
    // added, yet the total has to include it.
    EXPECT_EQ(m_cart->TotalText(), "Total : 6,001,234,567 Zeny");
}

TEST_F(NpcShop, MoneyTextsAndTypedNumbers) {
    EXPECT_EQ(FormatMoney(0), "0");
    EXPECT_EQ(FormatMoney(-1234), "-1,234");
    // The smallest 64-bit value has no positive counterpart, so it cannot be formatted by flipping
    // its sign first.
    EXPECT_EQ(FormatMoney(INT64_MIN), "-9,223,372,036,854,775,808");
    struct Case {
        const char* text;
        // An empty optional means the text was refused, which keeps a typed 0 apart from a bad
        // entry.
        std::optional<int64_t> want;
    } cases[] = {
        {"0", 0},
        {"99990000", 99990000},
        {"999999999999", 999999999999},
        {"-5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    // Both bounds are inclusive, so 999999999999 itself passes. A run of digits too long for 64
    // bits is refused and must not wrap round into the range.
    for (const Case& c : cases)
        EXPECT_EQ(ParseBoundedNumber(c.text, 0, 999999999999), c.want) << c.text;
}

TEST_F(NpcShop, TakingBackFromTheCarts) {
    ItemInfo good = Good("501", 10, 10);
    good.m_count = 7;
    g_session.AddPurchaseItem(good);
    DragGood(4, "501", 5, 10);
    m_shop->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    // 7 in the cart less the 5 dragged back leaves 2.
    EXPECT_EQ(g_session.GetPurchaseItemAmount("501"), 2);
    // With quick move set, a sold stack of 5 comes back whole without asking.
    g_session.m_inventoryItems = {MakeHeldItem(4, 501, 0, 5)};
    ItemInfo sold = MakeHeldItem(4, 501, 0, 5);
    g_session.AddSellItem(sold);
    // Makes sure the stack really is in the sell list; otherwise the later check for 0 would prove
    // nothing.
    ASSERT_EQ(g_session.GetSellItemAmount(4), 5);
    // Sell mode has to come first, because a drag from the sell cart is ignored in buy mode.
    m_shop->SendMsg(nullptr, kWndMsgShopMode, 1, 0, 0, 0);
    // Control 167 carries the new quick move setting in the next value and writes it to the window
    // manager, where the sell cart reads it as well.
    m_shop->SendMsg(nullptr, kWndMsgCommand, 167, 1, 0, 0);
    EXPECT_EQ(g_windowMgr.m_quickMove, 1);
    m_mode.m_calls.clear();
    m_mode.m_dragInfo = ItemDrag(5, 4, 5);
    m_shop->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(m_prompt->m_show, 0);
    EXPECT_EQ(g_session.GetSellItemAmount(4), 0);
    // The shop list had no entry for index 4 in this test, so taking the stack back has to create
    // one with all 5.
    EXPECT_EQ(g_session.GetShopItemAmount(4), 5);
    EXPECT_EQ(m_mode.Cancels(), 1);
}

TEST_F(NpcShop, ResizingStepsByWholeRows) {
    m_shop->SendMsg(nullptr, kWndMsgResizeGrip, 7, 300, 200, 0);
    EXPECT_EQ(m_shop->m_w, 280);
    // Asked for 200, the height falls back to 184 so that no part of a row shows.
    EXPECT_EQ(m_shop->m_h, 184);
    EXPECT_EQ(m_shop->m_rows, 4);
    m_shop->SendMsg(nullptr, kWndMsgResizeGrip, 7, 100, 900, 0);
    // 100 is below the least width and 900 above the greatest height, so both are held at their
    // limits. 312 is 184 plus four more rows of 32.
    EXPECT_EQ(m_shop->m_w, 248);
    EXPECT_EQ(m_shop->m_h, 312);
    m_cart->SendMsg(nullptr, kWndMsgResizeGrip, 3, 280, 216, 0);
    EXPECT_EQ(m_cart->m_h, 216);
    // 216 - 58 = 158, which holds 4 whole rows of 32; the 30 left over are dropped by the integer
    // division.
    EXPECT_EQ(m_cart->m_rows, (216 - 58) / 32);
}

TEST_F(NpcShop, BuyingEndsTheTrade) {
    ItemInfo good = Good("501", 10, 10);
    good.m_count = 2;
    g_session.AddPurchaseItem(good);
    m_cart->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    // The purchase request has to go out before the message that closes the deal windows.
    EXPECT_EQ(m_mode.m_calls,
              (std::vector<ModeCall>{{MM_REQ_BUY_NPC_ITEMS, 0, 0}, {MM_CLOSE_DEAL_WINDOWS, 0, 0}}));
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
    // The cash buy button does nothing with an empty cart.
    m_cart->SendMsg(nullptr, kWndMsgShopMode, 1, 0, 0, 0);
    m_mode.m_calls.clear();
    m_cart->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
}

TEST_F(NpcShop, CashCartHoldsTenGoods) {
    m_cart->SendMsg(nullptr, kWndMsgShopMode, 1, 0, 0, 0);
    // Eleven goods at 10 points cost 110, so points cannot be what stops the last one.
    g_session.m_cashPoint = 1000000;
    for (int i = 0; i < 11; ++i) {
        // Ids 1201 to 1211 all differ, so no piece is refused as a repeat and each needs an entry
        // of its own.
        const std::string id = std::to_string(1201 + i);
        DragGood(3, id.c_str(), 1, 10, 4);
        m_cart->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    }
    // The fixture's TearDown does not reset the cash points, so the test does it, ahead of the
    // checks.
    g_session.m_cashPoint = 0;
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 10);
    // The ten accepted goods say nothing in red; the one line belongs to the eleventh.
    EXPECT_EQ(RedLines().size(), 1u);
}

class ChooseSellBuy : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_box = dynamic_cast<UIChooseSellBuyWnd*>(g_windowMgr.MakeWindow(kChooseSellBuyWnd));
        ASSERT_NE(m_box, nullptr);
        // The box learns its NPC by message after it is made, and the buy and sell requests hand
        // that id back.
        m_box->SendMsg(nullptr, kWndMsgSetOwner, 110123, 0, 0, 0);
    }
    UIChooseSellBuyWnd* m_box = nullptr;
};

TEST_F(ChooseSellBuy, EachButtonAnswersAndCloses) {
    struct Case {
        int message, control;
        ModeCall want;
    } cases[] = {
        {kWndMsgCommand, 178, {MM_REQ_DEAL_BUY, 110123, 0}},
        {kWndMsgCommand, 177, {MM_REQ_DEAL_SELL, 110123, 0}},
        {kWndMsgCommand, 139, {MM_CLOSE_DEAL_WINDOWS, 0, 0}},
        {kWndMsgConfirm, 0, {MM_REQ_DEAL_BUY, 110123, 0}}, // Enter buys
    };
    for (const Case& c : cases) {
        m_mode.m_calls.clear();
        m_box->SendMsg(nullptr, c.message, c.control, 0, 0, 0);
        // Buying and selling name the NPC; cancelling closes the deal without naming it.
        EXPECT_EQ(m_mode.m_calls, std::vector<ModeCall>{c.want}) << c.control;
        EXPECT_EQ(g_windowMgr.GetWindow(kChooseSellBuyWnd), nullptr);
        // The answer closed the box, so m_box no longer points at a live window. A new one is made
        // for the next row and must be told its NPC again.
        m_box = dynamic_cast<UIChooseSellBuyWnd*>(g_windowMgr.MakeWindow(kChooseSellBuyWnd));
        ASSERT_NE(m_box, nullptr);
        m_box->SendMsg(nullptr, kWndMsgSetOwner, 110123, 0, 0, 0);
    }
}

TEST_F(ChooseSellBuy, StateRoundTripAndBadBlocks) {
    std::vector<uint8_t> state = m_box->GetStateData();
    ASSERT_EQ(state.size(), 12u);
    // Stands in for an open shop, so that the test can see whether a replay closes it.
    ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kItemShopWnd), nullptr);
    // A block cut short, or of another window, leaves everything open.
    std::vector<uint8_t> cut(state.begin(), state.begin() + 4);
    // This block is well formed but carries another window's tag, so the tag alone must get it
    // refused.
    std::vector<uint8_t> other = MakeTaggedBlockFromBytes(20700, nullptr, 0);
    for (const std::vector<uint8_t>* bad : {&cut, &other}) {
        m_box->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(bad->data()),
                       intptr_t(bad->size()), 0, 0);
        EXPECT_EQ(m_box->m_npcId, 110123);
        EXPECT_NE(g_windowMgr.GetWindow(kItemShopWnd), nullptr);
    }
    EXPECT_EQ(m_mode.m_isNpcTalking, 0);
    m_box->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    // The state does not carry the NPC's id, so a good replay leaves 0 where 110123 was.
    EXPECT_EQ(m_box->m_npcId, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemShopWnd), nullptr);
    // The restored question holds the player in the trade, as the server's question does.
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
}

} // namespace
