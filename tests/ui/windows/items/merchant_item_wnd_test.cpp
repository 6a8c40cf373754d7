// The cart, the own stall and the merchant mirrors: the grid's size steps, which drops the cart
// takes and what it asks for them, closing the own stall, items taken back into a mirror, the
// mirror of a browsed buying store and the replay state.

#include "ui/windows/items/merchant_item_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/window_messages.h"
#include "session/tagged_block.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Fixture for the cart, the own stall and the mirrors. As in the stall tests, the hidden count
// prompt shows whether a drop asked for an amount.
class MerchantGrids : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        ASSERT_NE(m_prompt, nullptr);
        m_prompt->SetShow(0);
    }
    // The windows go first, so none of them is left showing a list while it is emptied. The lists
    // live in the global session and would otherwise reach the next test.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_session.ClearCartList();
        g_session.ClearMyShopList();
        g_session.ClearShopMakeList();
        g_session.m_merchantSelItems.clear();
        g_session.ClearMerchantTradeLists();
        g_session.m_buyingStoreItemIds.clear();
        ItemWindowTest::TearDown();
    }
    template <class T> T* Make(int id) { return dynamic_cast<T*>(g_windowMgr.MakeWindow(id)); }
    UIItemDropCntWnd* m_prompt = nullptr;
};

TEST_F(MerchantGrids, TheCartsSizeStepsAndDrops) {
    auto* cart = Make<UIMerchantItemWnd>(kMerchantItemWnd);
    ASSERT_NE(cart, nullptr);
    // The grip asks for 400 by 300, but the window settles on 312 by 216, the size that belongs to
    // 8 columns and 5 rows.
    cart->SendMsg(nullptr, kWndMsgResizeGrip, 7, 400, 300, 0);
    EXPECT_EQ(cart->m_w, 312);
    EXPECT_EQ(cart->m_h, 216);
    EXPECT_EQ(cart->m_columns, 8);
    EXPECT_EQ(cart->m_rows, 5);
    // Expected calls are compared as a whole list, so the order counts: the request goes out
    // first, then the drag is cancelled. The stack of 10 makes no call at all, because the drag
    // waits for the prompt.
    struct Case {
        int kind, count;
        std::vector<ModeCall> calls;
        bool prompt;
    } cases[] = {
        {1, 1, {{MM_REQ_PUT_CART, 4, 1}, {MM_CANCEL_DRAG, 0, 0}}, false},
        {6, 1, {{MM_REQ_STORAGE_TO_CART, 4, 1}, {MM_CANCEL_DRAG, 0, 0}}, false},
        {1, 10, {}, true},
        {9, 1, {{MM_CANCEL_DRAG, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        m_prompt->SetShow(0);
        m_mode.m_calls.clear();
        Drag(c.kind, 4, c.count);
        cart->DragAndDrop(60, 40, nullptr);
        EXPECT_EQ(m_mode.m_calls, c.calls) << c.kind << " " << c.count;
        EXPECT_EQ(m_prompt->m_show, c.prompt ? 1 : 0);
        if (c.prompt) {
            // The state tells the prompt which move its count is for; 8 is the one from the bag
            // into the cart.
            EXPECT_EQ(m_prompt->m_state, 8);
        }
    }
    // Nothing goes in while an NPC talks.
    ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kSayDialogWnd), nullptr);
    m_mode.m_calls.clear();
    Drag(1, 4, 1);
    cart->DragAndDrop(60, 40, nullptr);
    // The first row's drop again, which sent MM_REQ_PUT_CART there and now only cancels.
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
    // The figures line.
    g_session.m_cartValues[0] = 3;
    g_session.m_cartValues[1] = 100;
    g_session.m_cartValues[2] = 50;
    g_session.m_cartValues[3] = 8000;
    cart->SendMsg(nullptr, kWndMsgCartFigures, 0, 0, 0, 0);
    EXPECT_EQ(cart->StatusText(), "Num: 3/100 Weight: 50/8000");
}

TEST_F(MerchantGrids, ClosingTheOwnStall) {
    for (int buying : {0, 1}) {
        g_session.AddMyShopItem(MakeHeldItem(2, 501, 0, 5));
        const int id = buying ? kBuyingStoreMyShopWnd : kMerchantItemMyShopWnd;
        auto* shop = Make<UIMerchantItemMyShopWnd>(id);
        ASSERT_NE(shop, nullptr);
        // The window takes its goods from the session when it is made, with no refresh message.
        EXPECT_EQ(shop->m_itemList.size(), 1u);
        m_mode.m_calls.clear();
        shop->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls,
                  (std::vector<ModeCall>{
                      {buying ? MM_REQ_CLOSE_BUYING_STORE : MM_REQ_CLOSE_SHOP, 0, 0},
                      {MM_CLOSE_DEAL_WINDOWS, 0, 0}}));
        EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr);
        // The emptied list also lets the second pass start clean and find one good again.
        EXPECT_EQ(g_session.GetMyShopItemCount(), 0);
    }
}

TEST_F(MerchantGrids, AnItemTakenBackMergesIntoTheMirror) {
    g_session.AddCartItem(MakeHeldItem(7, 501, 0, 4));
    auto* mirror = Make<UIMerchantMirrorItemWnd>(kMerchantMirrorItemWnd);
    ASSERT_NE(mirror, nullptr);
    // Making the mirror is what fills this list, here with the 4 pieces from the cart.
    ASSERT_EQ(g_session.GetMerchantSelItemAmount(7), 4);
    // Listing straight in the session does not take the unit out of the mirror, which still has 4.
    g_session.AddShopMakeItem(MakeHeldItem(7, 501, 0, 1), false);
    m_mode.m_calls.clear();
    Drag(10, 7, 1);
    mirror->DragAndDrop(60, 40, nullptr);
    // The dropped unit joins the entry of the same index, 4 + 1 = 5, and leaves the set-up list.
    EXPECT_EQ(g_session.GetMerchantSelItemAmount(7), 5);
    EXPECT_EQ(g_session.GetShopMakeItemAmount(7), 0);
    EXPECT_EQ(m_mode.Cancels(), 1);
    // A stack asks through the prompt; other kinds are refused.
    Drag(10, 7, 3);
    mirror->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(m_prompt->m_show, 1);
    EXPECT_EQ(m_prompt->m_state, 10);
    m_mode.m_calls.clear();
    Drag(1, 7, 1);
    mirror->DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
}

TEST_F(MerchantGrids, TheBuyingStoreMirrorShowsOnlyWantedItemsAtTheStorePrice) {
    // Three items are held. 503 is not among these ids, and 501 is but has no entry in the store's
    // list, so only 502, held at index 3, is shown.
    g_session.m_buyingStoreItemIds = {501, 502};
    g_session.m_inventoryItems = {MakeHeldItem(2, 501, 0, 5), MakeHeldItem(3, 502, 0, 5),
                                  MakeHeldItem(4, 503, 0, 5)};
    ItemInfo wanted = MakeHeldItem(1, 502, 0, 10);
    wanted.m_price = wanted.m_payPrice = 777;
    g_session.AddMerchantShopItem(wanted);
    auto* mirror = Make<UIMerchantMirrorItemWnd>(kMerchantMirrorItemWnd2);
    ASSERT_NE(mirror, nullptr);
    ASSERT_EQ(mirror->m_itemList.size(), 1u);
    EXPECT_EQ(mirror->m_itemList.front().m_itemIndex, 3);
    // The price is copied from the store's entry; the held item was made without one.
    EXPECT_EQ(mirror->m_itemList.front().m_payPrice, 777);
    mirror->OnLBtnDown(50, 30);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 20);
    // The drag carries the whole held stack of 5, not the 10 the store wants and not one unit as
    // from a vending list.
    EXPECT_EQ(m_mode.m_dragInfo.count, 5);
}

TEST_F(MerchantGrids, ReplayState) {
    auto* store = Make<UIMerchantItemMyShopWnd>(kBuyingStoreMyShopWnd);
    ASSERT_NE(store, nullptr);
    std::vector<uint8_t> state;
    AppendTaggedBlock(state, 21050, nullptr, 0);
    // The limit is stored with its lowest byte first: 0x499602D2 is 1234567890.
    AppendTaggedBlock(state, 21052, "\xD2\x02\x96\x49", 4);
    AppendTaggedBlock(state, 21051, nullptr, 0);
    AppendTaggedBlock(state, 21052, "\x01\x00\x00\x00", 4); // after the end: not read
    store->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    // Had reading gone on past block 21051, the limit would now be 1.
    EXPECT_EQ(store->m_priceLimit, 1234567890);
    std::vector<uint8_t> own;
    AppendTaggedBlock(own, 21050, nullptr, 0);
    AppendTaggedBlock(own, 21051, nullptr, 0);
    // The own store reads a limit block but writes none, so its state is only the opening and
    // closing blocks even with a limit set.
    EXPECT_EQ(store->GetStateData(), own);
    auto* mirror = Make<UIMerchantMirrorItemWnd>(kMerchantMirrorItemWnd);
    ASSERT_NE(mirror, nullptr);
    std::vector<uint8_t> bare;
    AppendTaggedBlock(bare, 21400, nullptr, 0);
    AppendTaggedBlock(bare, 21401, nullptr, 0);
    EXPECT_EQ(mirror->GetStateData(), bare);
}

} // namespace
