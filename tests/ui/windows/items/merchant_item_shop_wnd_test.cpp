// The stall windows: which drops each takes, one unit at a time from a vending list, the cuts to
// what the stall offers and to 30000, the zeny checks, the price limit, the late owner name, the
// price texts and the replay state.

#include "ui/windows/items/merchant_item_shop_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "session/tagged_block.h"
#include "support/box_answer_mode.h"
#include "support/chat_line_spy.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Chat colours carry red in the low byte. RedTexts compares for equality, so a line in another
// shade of red is not collected.
constexpr uint32_t kRed = 0x0000FF;

// The type comes last here but third in MakeHeldItem. Both prices start equal, so a good has no
// discount until a test lowers m_payPrice itself.
ItemInfo Good(int index, int id, int count, int price, int type = 0) {
    ItemInfo item = MakeHeldItem(index, id, type, count);
    item.m_price = item.m_payPrice = price;
    return item;
}

// Fixture for the stall windows. The tests drive them through drops and messages, and read the
// outcome from the session lists, the red chat lines, the calls noted by m_mode and the state of
// the count prompt.
class Stall : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Each message number gets a short text of its own, so a comparison shows which message
        // was told. The %d stays in, so "CAP 30000" also checks the number put into it.
        m_texts.Set({{119, "EQUIP TWICE"},
                     {55, "NO ZENY"},
                     {694, "TOO MUCH ZENY"},
                     {1704, "CAP %d"},
                     {1705, "STORE CAP %d"},
                     {1706, "OFFERED %d"},
                     {1739, "WANTED %d"},
                     {1740, "OVER LIMIT"},
                     {227, "STALL"},
                     {1737, "STORE"},
                     {1735, "LIMIT %s"}});
        m_chat = ChatLineSpy::Install();
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use m_prompt
        // without checking it again.
        ASSERT_NE(m_prompt, nullptr);
        // The prompt exists from the start but hidden, so an m_show of 1 after a drop means that
        // the drop asked for a count.
        m_prompt->SetShow(0);
    }
    // g_session is shared by all tests in the program, so goods, purchases or money left here
    // would change the amounts and zeny checks of the next test.
    void TearDown() override {
        g_session.ClearMerchantTradeLists();
        g_session.m_merchantSelItems.clear();
        g_session.m_money = 0;
        ChatLineSpy::Uninstall();
        m_texts.Restore();
        ItemWindowTest::TearDown();
    }
    // Builds the drag by hand instead of clicking a window. The count is separate from
    // item.m_count, so a test can drag more units than the good itself states, such as 8 of a good
    // of 5.
    void DragGood(int kind, const ItemInfo& item, int count) {
        m_mode.m_dragInfo = ItemDrag(kind, item.m_itemIndex, count, -1, item.m_itemName.c_str());
        m_mode.m_dragInfo.itemValueA = item.m_price;
        m_mode.m_dragInfo.itemValueB = item.m_payPrice;
        m_mode.m_dragInfo.itemType = item.m_kind;
    }
    // Gives the red lines in the order they were told. They pile up over a whole test unless
    // m_chat->lines is cleared in between.
    std::vector<std::string> RedTexts() const {
        std::vector<std::string> red;
        for (const ToldLine& line : m_chat->lines)
            if (line.colour == kRed)
                red.push_back(line.text);
        return red;
    }
    // Gives null when the window made for the id is not a T, so callers assert the result before
    // using it.
    template <class T> T* Make(int id) { return dynamic_cast<T*>(g_windowMgr.MakeWindow(id)); }
    MsgTextOverrides m_texts;
    ChatLineSpy* m_chat = nullptr;
    UIItemDropCntWnd* m_prompt = nullptr;
};

TEST_F(Stall, DragKindsPerWindow) {
    enum Outcome { kTaken, kPrompt, kRefused };
    auto* shop = Make<UIMerchantItemShopWnd>(kMerchantItemShopWnd);
    // One class serves two ids: browsing a vending stall and selling to a buying store. The id
    // decides which drag kinds are taken, 12 for the first and 20 for the second.
    auto* buy = Make<UIMerchantItemPurchaseWnd>(kMerchantItemPurchaseWnd);
    auto* sell = Make<UIMerchantItemPurchaseWnd>(kBuyingStorePurchaseWnd);
    ASSERT_TRUE(shop && buy && sell);
    // Enough money that the zeny check cannot be what stops a drop in this test.
    g_session.m_money = 1000000;
    g_session.AddMerchantShopItem(Good(5, 501, 20, 10));
    g_session.AddMerchantShopItem(Good(6, 1201, 1, 10, 4));
    struct Case {
        const char* what;
        UIWindow* window;
        int kind, index, id, count, type;
        Outcome outcome;
        int countMode;
    } cases[] = {
        {"back to the stall, one", shop, 13, 5, 501, 1, 0, kTaken, 0},
        {"back to the stall, more", shop, 13, 5, 501, 3, 0, kPrompt, 11},
        {"bag on the stall", shop, 1, 5, 501, 1, 0, kRefused, 0},
        {"a stackable good asks even for one", buy, 12, 5, 501, 1, 0, kPrompt, 12},
        {"equipment at once", buy, 12, 6, 1201, 1, 4, kTaken, 0},
        {"from the mirror, one", sell, 20, 5, 501, 1, 0, kTaken, 0},
        {"from the mirror, more", sell, 20, 5, 501, 4, 0, kPrompt, 17},
        {"bag on the list", sell, 1, 5, 501, 1, 0, kRefused, 0},
    };
    // The rows share the session lists and run in order: the equipment taken in one of them is
    // what the duplicate check after the loop relies on.
    for (const Case& c : cases) {
        m_prompt->SetShow(0);
        m_mode.m_calls.clear();
        DragGood(c.kind, Good(c.index, c.id, c.count, 10, c.type), c.count);
        c.window->DragAndDrop(60, 40, nullptr);
        EXPECT_EQ(m_prompt->m_show, c.outcome == kPrompt ? 1 : 0) << c.what;
        if (c.outcome == kPrompt) {
            EXPECT_EQ(m_prompt->m_state, c.countMode) << c.what;
        }
        // A drop that opens the prompt keeps the drag alive until the count is answered, so it
        // must not cancel. Taken and refused drops both end the drag with exactly one cancel.
        EXPECT_EQ(m_mode.Cancels(), c.outcome == kPrompt ? 0 : 1) << c.what;
    }
    // A second equipment of the same index is refused with a red line.
    ASSERT_EQ(g_session.GetMerchantPurchaseItemAmount(6), 1);
    m_mode.m_calls.clear();
    DragGood(12, Good(6, 1201, 1, 10, 4), 1);
    buy->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(g_session.GetMerchantPurchaseItemAmount(6), 1);
    // The chat was not cleared since the start, so this also shows that none of the rows above
    // told a red line.
    EXPECT_EQ(RedTexts(), (std::vector<std::string>{"EQUIP TWICE"}));
    // Nothing while a deal is open.
    ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kExchangeWnd), nullptr);
    // The same kind of drop on the purchase list opened the prompt above. With the deal window
    // present, the cancel is the only call and the prompt stays hidden.
    for (UIWindow* window : {static_cast<UIWindow*>(shop), static_cast<UIWindow*>(buy)}) {
        m_prompt->SetShow(0);
        m_mode.m_calls.clear();
        DragGood(12, Good(5, 501, 3, 10), 3);
        window->DragAndDrop(60, 40, nullptr);
        EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
        EXPECT_EQ(m_prompt->m_show, 0);
    }
}

TEST_F(Stall, VendingGoodsLeaveOneAtATimeAndAreCutToTheOffer) {
    g_session.m_money = 1000000;
    g_session.AddMerchantShopItem(Good(5, 501, 5, 10));
    auto* shop = Make<UIMerchantItemShopWnd>(kMerchantItemShopWnd);
    auto* buy = Make<UIMerchantItemPurchaseWnd>(kMerchantItemPurchaseWnd);
    ASSERT_TRUE(shop && buy);
    // The click lands on the first good. The stall offers 5 of it, yet the drag carries 1.
    shop->OnLBtnDown(50, 30);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 12);
    EXPECT_EQ(m_mode.m_dragInfo.count, 1);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 5);

    // The prompt's count is not capped; the add step cuts it to what the stall offers.
    DragGood(12, Good(5, 501, 5, 10), 8);
    // Finishes the drop as the answered prompt does, with the count taken from the current drag: 8
    // asked against 5 offered leaves 5 in the list and one red line.
    buy->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    EXPECT_EQ(g_session.GetMerchantPurchaseItemAmount(5), 5);
    EXPECT_EQ(RedTexts(), (std::vector<std::string>{"OFFERED 5"}));
    ASSERT_EQ(buy->m_itemList.size(), 1u);

    // Taken back one unit, with no prompt.
    m_mode.m_calls.clear();
    DragGood(13, Good(5, 501, 1, 10), 1);
    shop->DragAndDrop(60, 40, nullptr);
    // 5 bought less the 1 dragged back.
    EXPECT_EQ(g_session.GetMerchantPurchaseItemAmount(5), 4);
    EXPECT_EQ(m_mode.Cancels(), 1);
}

TEST_F(Stall, TheCapOf30000AndTheZenyChecks) {
    // A buyer must be able to pay price times count. A seller's money plus the proceeds must still
    // fit in 2147483647: 2147483000 + 647 reaches it exactly and passes, while 648 is refused. The
    // last row's product, 99990000 x 30000 = 2999700000000, needs 64-bit arithmetic.
    struct Case {
        bool buying;
        int64_t money;
        int offered, count, price;
        int want;
        std::vector<std::string> red;
    } cases[] = {
        {false, 1000000000, 40000, 35000, 1, 30000, {"CAP 30000"}},
        {false, 100, 10, 10, 10, 10, {}},
        {false, 99, 10, 10, 10, 0, {"NO ZENY"}},
        {true, 0, 40000, 35000, 1, 30000, {"STORE CAP 30000"}},
        {true, 0, 50, 60, 2, 50, {"WANTED 50"}},
        {true, 2147483000, 1000, 647, 1, 647, {}},
        {true, 2147483000, 1000, 648, 1, 0, {"TOO MUCH ZENY"}},
        // Price times count alone passes 32 bits.
        {true, 0, 30000, 30000, 99990000, 0, {"TOO MUCH ZENY"}},
    };
    for (const Case& c : cases) {
        g_session.ClearMerchantTradeLists();
        m_chat->lines.clear();
        g_session.m_money = c.money;
        // The buying store's entry has index 1 while the dragged item has index 5, so the cut to
        // the wanted amount cannot rest on equal indexes.
        g_session.AddMerchantShopItem(Good(c.buying ? 1 : 5, 501, c.offered, c.price));
        auto* list = Make<UIMerchantItemPurchaseWnd>(c.buying ? kBuyingStorePurchaseWnd
                                                              : kMerchantItemPurchaseWnd);
        ASSERT_NE(list, nullptr);
        DragGood(c.buying ? 20 : 12, Good(5, 501, c.count, c.price), c.count);
        list->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
        // Counts above the cap or the offer are cut, but a failed zeny check refuses the whole
        // drop and leaves 0, not the part that could be paid.
        EXPECT_EQ(g_session.GetMerchantPurchaseItemAmount(5), c.want) << c.count;
        EXPECT_EQ(RedTexts(), c.red) << c.count;
    }
}

TEST_F(Stall, TheSaleMeetsThePriceLimitExactly) {
    auto* store = Make<UIMerchantItemShopWnd>(kBuyingStoreShopWnd);
    ASSERT_NE(store, nullptr);
    store->SendMsg(nullptr, kWndMsgPriceLimit, 1000, 0, 0, 0);
    EXPECT_EQ(store->m_priceLimit, 1000);
    // The refused price goes first, because the sale at 1000 closes both windows and empties the
    // purchase list.
    for (int price : {1001, 1000}) {
        auto* sell = Make<UIMerchantItemPurchaseWnd>(kBuyingStorePurchaseWnd);
        ASSERT_NE(sell, nullptr);
        g_session.ClearMerchantPurchaseList();
        g_session.AddMerchantPurchaseItem(Good(5, 501, 1, price));
        sell->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
        // The two owner values must come back unchanged as the arguments of the sell request.
        sell->SendMsg(nullptr, kWndMsgSetOwner, 77, 88, 0, 0);
        m_mode.m_calls.clear();
        // The box of the refusal answers itself; a sale that passes shows none.
        BoxAnswerMode box(&m_mode, 138);
        // Only the refusal shows a box that needs an answer. For the passing price m_mode stays
        // current, so that it notes the request.
        if (price == 1001)
            g_modeMgr.m_curMode = &box;
        sell->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        // Must be put back within this pass: box is a local, and g_modeMgr would keep a pointer to
        // a destroyed mode.
        g_modeMgr.m_curMode = &m_mode;
        if (price == 1001) {
            EXPECT_EQ(box.m_texts, (std::vector<std::string>{"OVER LIMIT"}));
            EXPECT_TRUE(m_mode.m_calls.empty());
            // A refusal leaves the window open with its list, and nothing is sent.
            EXPECT_EQ(g_windowMgr.GetWindow(kBuyingStorePurchaseWnd), sell);
        } else {
            EXPECT_TRUE(box.m_texts.empty());
            // The request goes out before the deal windows are closed.
            EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_SELL_TO_BUYING_STORE, 77, 88},
                                                             {MM_CLOSE_DEAL_WINDOWS, 0, 0}}));
            EXPECT_EQ(g_windowMgr.GetWindow(kBuyingStorePurchaseWnd), nullptr);
            EXPECT_EQ(g_windowMgr.GetWindow(kBuyingStoreShopWnd), nullptr);
            EXPECT_EQ(g_session.GetMerchantPurchaseItemCount(), 0);
        }
    }
}

TEST_F(Stall, TheOwnerNameArrivesLateAndThePriceTexts) {
    auto* shop = Make<UIMerchantItemShopWnd>(kMerchantItemShopWnd);
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, kWndMsgSetOwner, 4242, 0, 0, 0);
    EXPECT_EQ(shop->TitleText(), "STALL");
    m_mode.m_actorNames[4242] = "Bob";
    // No message was sent between the two calls, so the title looks the name up each time it is
    // asked for.
    EXPECT_EQ(shop->TitleText(), "STALL - Bob");
    EXPECT_EQ(UIMerchantItemShopWnd::PriceText(Good(1, 501, 1, 1000)), " 1,000 ");
    ItemInfo cut = Good(1, 501, 1, 1000);
    cut.m_payPrice = 900;
    // Equal prices give one figure with thousands separators; a reduced one shows both figures,
    // without separators.
    EXPECT_EQ(UIMerchantItemShopWnd::PriceText(cut), " 1000 -> 900 ");
}

TEST_F(Stall, TheReplayStateKeepsThePriceLimit) {
    auto* store = Make<UIMerchantItemShopWnd>(kBuyingStoreShopWnd);
    ASSERT_NE(store, nullptr);
    store->SendMsg(nullptr, kWndMsgPriceLimit, 1234567890, 0, 0, 0);
    const std::vector<uint8_t> state = store->GetStateData();
    // A block has a header of 6 bytes. Here an empty opening block, the limit with 4 bytes of data
    // and an empty closing block make 22.
    ASSERT_EQ(state.size(), 6u + 10u + 6u);
    // Cleared, so that a limit seen later can only have come from the replayed state.
    store->m_priceLimit = 0;
    // A limit block of another size, or cut short, is not taken.
    std::vector<uint8_t> wrong;
    // The limit block carries 3 bytes where 4 are expected.
    AppendTaggedBlock(wrong, 21250, nullptr, 0);
    AppendTaggedBlock(wrong, 21253, "\x01\x02\x03", 3);
    store->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(wrong.data()),
                   intptr_t(wrong.size()), 0, 0);
    // Dropping 7 bytes removes the closing block of 6 and the last byte of the limit.
    store->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size() - 7), 0, 0);
    EXPECT_EQ(store->m_priceLimit, 0);
    store->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    EXPECT_EQ(store->m_priceLimit, 1234567890);
    // A vending purchase list has no price limit, so its state is just the opening and closing
    // blocks.
    auto* buy = Make<UIMerchantItemPurchaseWnd>(kMerchantItemPurchaseWnd);
    ASSERT_NE(buy, nullptr);
    std::vector<uint8_t> bought;
    AppendTaggedBlock(bought, 21150, nullptr, 0);
    AppendTaggedBlock(bought, 21151, nullptr, 0);
    EXPECT_EQ(buy->GetStateData(), bought);
}

} // namespace
