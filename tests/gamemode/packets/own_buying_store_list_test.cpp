// The server's list of the player's own buying store, as it opens: the set-up window prints what
// it asked for before it goes, except while a replay plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "replay/replay_mgr.h"
#include "session/item_info.h"
#include "support/session_items.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/windows/items/merchant_shop_make_wnd.h"

namespace {

// Hands the scene a one-item list of the player's own buying store and checks what reaches the
// chat, which windows remain and what the session holds. The tests first open the set-up window,
// fill in a price and a count and then deliver the packet, because the chat lines are taken from
// that window before it closes. Replay playback silences the printing but not the rest of the
// handling. The replay flag and the slot count are globals, so both are put back after each test.
class OwnBuyingStoreList : public NpcTradeScene {
protected:
    void SetUp() override {
        NpcTradeScene::SetUp();
        Stand<kBuyingStoreMyShopWnd>();
        m_texts.Set(1732, "%s at %s x %s");
        m_savedSlots = g_session.m_buyingStoreSlotCount;
    }
    void TearDown() override {
        g_isReplayPlayback = 0;
        g_session.m_buyingStoreSlotCount = m_savedSlots;
        NpcTradeScene::TearDown();
    }
    // A set-up asking for 5 of one item at 1,000.
    UIMerchantShopMakeWnd* SetUpStore() {
        g_session.m_buyingStoreSlotCount = 2;
        auto* setUp =
            dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(kBuyingStoreMakeWnd));
        if (!setUp)
            return nullptr;
        g_session.AddShopMakeItem(MakeHeldItem(3, 501, 0, 1), true);
        setUp->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
        setUp->m_priceEdits[0]->SetText("1,000");
        setUp->m_countEdits[0]->SetText("5");
        return setUp;
    }
    // One entry in 21 bytes: the length at 2, the limit of 5000 at 8, the price 1000 at 12, the
    // count 5 at 16 and the item id 501 at 19. The limit equals 5 x 1000.
    static std::vector<uint8_t> OneItemList() {
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_MY_BUYING_STORE_LIST, 21);
        PacketOut out = Writer(bytes);
        out.U16(2, 21);
        out.U32(8, 5000);
        out.U32(12, 1000);
        out.U16(16, 5);
        out.U16(19, 501);
        return bytes;
    }
    int m_savedSlots = 0;
};

TEST_F(OwnBuyingStoreList, TheSetUpPrintsItsBuyListBeforeItGoes) {
    // Less than the 5,000 the store would cost, so the money line can only show what the player
    // holds.
    g_session.m_money = 2500;
    ASSERT_NE(SetUpStore(), nullptr);
    Deliver(m_mode, OneItemList());
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "======================  BUY LIST  ======================");
    // Comparing from " at " on leaves out the item's name, so the check does not depend on the
    // item data. Both numbers keep the form typed into the edits.
    EXPECT_EQ(lines[1].substr(lines[1].find(" at ")), " at 1,000 x 5");
    EXPECT_EQ(m_chat->m_lines[1].colour, 0x5AFFFFu);
    EXPECT_EQ(lines[2], "                                          Current Zeny : 2,500 Z");
    EXPECT_EQ(lines[3], "============================ ============================");
    EXPECT_EQ(g_windowMgr.GetWindow(kBuyingStoreMakeWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kBuyingStoreMirrorItemWnd), nullptr);
    EXPECT_EQ(g_session.GetShopMakeItemCount(), 0);
    EXPECT_EQ(g_session.GetMyShopItemCount(), 1);
}

TEST_F(OwnBuyingStoreList, NothingIsPrintedWhileAReplayPlaysOrWithoutTheSetUp) {
    ASSERT_NE(SetUpStore(), nullptr);
    g_isReplayPlayback = 1;
    Deliver(m_mode, OneItemList());
    g_isReplayPlayback = 0;
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kBuyingStoreMakeWnd), nullptr);
    // The first delivery has already closed the set-up window, so this one runs with the replay
    // flag off and nothing to print from. The store still ends with one item, not two.
    Deliver(m_mode, OneItemList());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(g_session.GetMyShopItemCount(), 1);
}

} // namespace
