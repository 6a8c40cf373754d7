// The count prompt: every count mode's limit, cancel and target, the cap with its chat line, an
// empty edit box, and a recorded OK played back.

#include "ui/windows/items/item_drop_cnt_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/window_messages.h"
#include "replay/replay_mgr.h"
#include "support/replay_capture.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// One drop's end as a target window saw it. The defaulted operator== compares member by member, so
// whole lists of these can be checked against the expected ones.
struct Finish {
    int window, a, dragKind, dragCount;
    bool operator==(const Finish&) const = default;
};

std::vector<Finish> g_finishes;
// Points at the running fixture's m_mode from SetUp to TearDown. The target windows read the drag
// record through it.
RecordingGameMode* g_game = nullptr;

// A target window: notes the drop's end with the drag record as it then stands.
class TargetWnd : public UIWindow {
public:
    // The record is read while the message is being handled, not after the test's OK returns. That
    // is how a case can tell a drag still in place from one already cancelled: the latter is noted
    // as kind 0, count 0.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == kWndMsgFinishDrop)
            g_finishes.push_back({m_id, int(a), g_game->m_dragInfo.kind, g_game->m_dragInfo.count});
        return 0;
    }
};

// Each id here gets a TargetWnd, so a finish sent to the wrong one of these windows shows up as a
// wrong id. kMailListWnd is left out, and the mail test makes it itself.
constexpr int kTargets[] = {kItemWnd,
                            kItemShopWnd,
                            kItemPurchaseWnd,
                            kItemSellWnd,
                            kExchangeWnd,
                            kItemStoreWnd,
                            kMerchantItemWnd,
                            kMerchantShopMakeWnd,
                            kMerchantMirrorItemWnd,
                            kMerchantItemShopWnd,
                            kMerchantItemPurchaseWnd,
                            kItemShopWnd2,
                            kItemSellWnd2,
                            kBuyingStorePurchaseWnd,
                            kMerchantMirrorItemWnd2};

class CountPrompt : public ItemWindowTest {
protected:
    // Runs before each test and again for each row of the mode table, so it has to leave the same
    // state every time: fresh targets, no noted finishes and a hidden prompt.
    void SetUp() override {
        ItemWindowTest::SetUp();
        g_game = &m_mode;
        g_finishes.clear();
        for (int id : kTargets) {
            // A companion made with an earlier target (the set-up window's mirror) gives way.
            g_windowMgr.DeleteWindow(id);
            ASSERT_NE(MakeStandInWindow<TargetWnd>(id), nullptr) << id;
        }
        // Made after the targets. The pointer is taken anew on every SetUp, since the window from
        // an earlier round must not be used again.
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        ASSERT_NE(m_prompt, nullptr);
        m_prompt->SetShow(0); // as the game's start makes it
    }
    void TearDown() override {
        // The session is global and outlives the fixture. An entry left here would give the next
        // case a stack to find, and rows such as "2 not in the list" depend on finding none.
        for (auto* list :
             {&g_session.m_shopItems, &g_session.m_purchaseItems, &g_session.m_sellItems,
              &g_session.m_cartItems, &g_session.m_merchantSelItems, &g_session.m_shopMakeItems,
              &g_session.m_merchantPurchaseItems})
            list->clear();
        g_game = nullptr;
        ItemWindowTest::TearDown();
    }
    // Opens the prompt as a drop does and presses OK with that text.
    void Ok(int mode, const char* text) {
        // The order matters. Showing the window resets the edit box to the drag's count, so the
        // typed text has to be set after it. The mode is also set before OK, because it decides
        // the limit and the target. 138 is the prompt's confirm code.
        g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
        m_prompt->SendMsg(nullptr, kWndMsgSetCountMode, mode, 0, 0, 0);
        m_prompt->m_countEdit->SetText(text);
        m_prompt->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    }
    UIItemDropCntWnd* m_prompt = nullptr;
};

using Lists = std::function<void()>;

// Runs one table through the modes. A row sets the drag, the list that limits it and the typed
// text, and expects the exact finishes.
TEST_F(CountPrompt, EveryModeLimitsCancelsAndFinishesAtItsWindow) {
    // Returns a filler to be run later, not a filled list, because every case starts with a
    // TearDown that empties lists. The captured reference stays valid since it names a list in the
    // global session.
    auto one = [](std::vector<ItemInfo>& list, int index, int count) {
        return [&list, index, count] { list = {MakeListItem(index, count)}; };
    };
    const auto none = [] {};
    // The expected finishes read as window, first message argument, drag kind and drag count. An
    // empty list means that no target was told anything. Most limited rows drag 9 with a smaller
    // stack in the list, so the result shows that the list sets the limit: in mode 5 a stack of 2
    // turns a typed 5 into 2.
    struct Case {
        const char* what;
        int mode, kind, count;
        Lists lists;
        const char* typed;
        std::vector<Finish> finishes;
    } cases[] = {
        {"0 above the stack", 0, 1, 5, none, "7", {}},
        {"0 none", 0, 1, 5, none, "0", {}},
        {"1 capped", 1, 4, 1, none, "40000", {{kItemPurchaseWnd, 0, 4, 30000}}},
        {"1 none", 1, 4, 1, none, "-2", {}},
        {"2 clamped", 2, 5, 9, one(g_session.m_shopItems, 4, 3), "9", {{kItemSellWnd, 0, 5, 3}}},
        {"2 not in the list", 2, 5, 9, none, "9", {}},
        {"2 none: the target finds no drag",
         2,
         5,
         9,
         one(g_session.m_shopItems, 4, 3),
         "0",
         {{kItemSellWnd, 0, 0, 0}}},
        {"16", 16, 5, 9, one(g_session.m_shopItems, 4, 3), "2", {{kItemSellWnd2, 0, 5, 2}}},
        {"3 by id text",
         3,
         3,
         9,
         one(g_session.m_purchaseItems, -1, 6),
         "8",
         {{kItemShopWnd, 0, 3, 6}}},
        {"4", 4, 3, 9, one(g_session.m_sellItems, 4, 2), "8", {{kItemShopWnd, 1, 3, 2}}},
        {"15", 15, 3, 9, one(g_session.m_sellItems, 4, 2), "1", {{kItemShopWnd2, 1, 3, 1}}},
        {"5", 5, 1, 9, one(g_session.m_inventoryItems, 4, 2), "5", {{kExchangeWnd, 0, 1, 2}}},
        {"5 not held", 5, 1, 9, none, "5", {}},
        {"6 storage 7 for 5",
         6,
         6,
         9,
         one(g_session.m_storageItems, 4, 5),
         "7",
         {{kItemWnd, 0, 6, 5}}},
        {"6 cart", 6, 9, 9, one(g_session.m_cartItems, 4, 3), "2", {{kItemWnd, 0, 9, 2}}},
        {"6 mail", 6, 15, 4, none, "9", {{kItemWnd, 0, 15, 4}}},
        {"7 at least one",
         7,
         1,
         9,
         one(g_session.m_inventoryItems, 4, 4),
         "0",
         {{kItemStoreWnd, 0, 1, 1}}},
        {"7 from a shop", 7, 3, 9, one(g_session.m_inventoryItems, 4, 4), "2", {}},
        {"8 storage",
         8,
         6,
         9,
         one(g_session.m_storageItems, 4, 2),
         "9",
         {{kMerchantItemWnd, 0, 6, 2}}},
        {"8 not held", 8, 1, 9, none, "9", {}},
        {"9",
         9,
         11,
         9,
         one(g_session.m_merchantSelItems, 4, 6),
         "2",
         {{kMerchantShopMakeWnd, 0, 11, 2}}},
        {"9 other kind", 9, 1, 9, one(g_session.m_merchantSelItems, 4, 6), "2", {}},
        {"10",
         10,
         10,
         9,
         one(g_session.m_shopMakeItems, 4, 6),
         "7",
         {{kMerchantMirrorItemWnd, 0, 10, 6}}},
        {"11",
         11,
         13,
         9,
         one(g_session.m_merchantPurchaseItems, 4, 6),
         "3",
         {{kMerchantItemShopWnd, 0, 13, 3}}},
        {"12", 12, 12, 1, none, "4", {{kMerchantItemPurchaseWnd, 0, 12, 4}}},
        {"14", 14, 1, 9, one(g_session.m_inventoryItems, 4, 2), "5", {}},
        {"17",
         17,
         20,
         9,
         one(g_session.m_merchantSelItems, 4, 6),
         "0",
         {{kBuyingStorePurchaseWnd, 0, 20, 1}}},
        {"18",
         18,
         19,
         9,
         one(g_session.m_merchantPurchaseItems, 4, 6),
         "9",
         {{kMerchantMirrorItemWnd2, 0, 19, 6}}},
    };
    // The fixture is torn down and set up again by hand for each row, so neither windows nor lists
    // carry over. The last row's set-up is left for the framework's own TearDown.
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.lists();
        // Index 4 is the one the fillers use, so the lookup can match. The row "3 by id text"
        // stores index -1 instead and still finds its stack of 6.
        Drag(c.kind, 4, c.count);
        Ok(c.mode, c.typed);
        // Modes treat zero differently: in modes 7 and 17 a typed 0 becomes 1, in mode 1 a typed
        // -2 ends nothing, and in mode 2 a typed 0 still reaches the target, but with the drag
        // already gone.
        EXPECT_EQ(g_finishes, c.finishes) << c.what;
        EXPECT_EQ(m_mode.Moves(), std::vector<ModeCall>{}) << c.what;
        // Whatever the outcome, the drag must be cancelled and the prompt hidden. The cancel has
        // to be the last call, since a target that accepts the drop still needs the drag record.
        EXPECT_GE(m_mode.Cancels(), 1) << c.what;
        EXPECT_EQ(m_mode.m_calls.back().message, MM_CANCEL_DRAG) << c.what;
        EXPECT_EQ(m_prompt->m_show, 0) << c.what;
    }
}

// The mail list opens only while the cart window is closed.
TEST_F(CountPrompt, MailTakesAtMostTheInventoryStack) {
    ASSERT_TRUE(g_windowMgr.DeleteWindow(kMerchantItemWnd));
    ASSERT_NE(MakeStandInWindow<TargetWnd>(kMailListWnd), nullptr);
    g_session.m_inventoryItems = {MakeListItem(4, 2)};
    Drag(1, 4, 9);
    Ok(13, "5");
    // The drag says 9 and the text says 5, but the inventory holds 2, so 2 is what arrives.
    EXPECT_EQ(g_finishes, (std::vector<Finish>{{kMailListWnd, 0, 1, 2}}));
    g_finishes.clear();
    // With the item gone from the inventory the same drag and text must end nowhere. The drag is
    // set again because the first OK used it up.
    g_session.m_inventoryItems.clear();
    Drag(1, 4, 9);
    Ok(13, "5");
    EXPECT_TRUE(g_finishes.empty());
}

// The accepted side of mode 0: 3 out of a stack of 5 goes to the game mode as a message, not to a
// window. The exact list also fixes the order, with the drop before the cancel.
TEST_F(CountPrompt, TheGroundTakesTheNumberThroughTheGameMode) {
    Drag(1, 4, 5);
    Ok(0, "3");
    EXPECT_EQ(m_mode.m_calls,
              (std::vector<ModeCall>{{MM_DROP_DRAGGED_COUNT, 3, 0}, {MM_CANCEL_DRAG, 0, 0}}));
}

// An empty text is not the same as a typed 0. With 0 the drag is cancelled and the prompt closes;
// here no call is made, the prompt stays open and the drag is kept, so the player can still type a
// number.
TEST_F(CountPrompt, AnEmptyEditBoxDoesNothing) {
    Drag(1, 4, 5);
    Ok(0, "");
    EXPECT_TRUE(m_mode.m_calls.empty());
    EXPECT_EQ(m_prompt->m_show, 1);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 1);
}

// The count is taken from the drag at the moment of showing, so the drag has to be set first.
TEST_F(CountPrompt, ShowingResetsTheEditToTheDragCountAndLimitsItToSixCharacters) {
    Drag(6, 4, 1234);
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    EXPECT_STREQ(m_prompt->m_countEdit->GetText(), "1234");
    EXPECT_EQ(m_prompt->m_countEdit->m_limit, 6);
    EXPECT_EQ(m_prompt->m_confirmCode, 138);
}

TEST_F(CountPrompt, ARecordedOkIsPlayedBackWithItsNumberAndMode) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    std::vector<CapturedRecord> records;
    {
        // The capture lives in this block only, and the records are copied out before it ends.
        ReplayCapture capture;
        g_session.m_storageItems = {MakeListItem(4, 5)};
        Drag(6, 4, 9);
        Ok(6, "3");
        records = capture.Records();
    }
    replay->SetState(1);
    // Recording must not change the outcome: 3 of the 5 in storage still reach the item window.
    ASSERT_EQ(g_finishes, (std::vector<Finish>{{kItemWnd, 0, 6, 3}}));
    ASSERT_FALSE(records.empty());
    const std::vector<uint8_t>& bytes = records.back().bytes;
    ASSERT_GE(bytes.size(), 16u);
    // The last 16 bytes of the record are four 32-bit integers. They are copied out with memcpy
    // because their place in the byte vector need not be aligned.
    int32_t values[4];
    std::memcpy(values, bytes.data() + bytes.size() - 16, 16);
    // The typed number and the mode travel with the command code, so playback does not depend on
    // the prompt's own state.
    EXPECT_EQ(values[0], 138);
    EXPECT_EQ(values[1], 100);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(values[3], 6);

    // Played back: the recorded number and mode, whatever the edit box and mode now hold.
    g_finishes.clear();
    replay->SetState(6);
    // The first OK cancelled the drag, so playback needs a new one.
    Drag(6, 4, 9);
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    // Both settings would spoil the result if they were used: mode 2 ends at the sell window, and
    // an empty text does nothing. The finish below can therefore come only from the recorded 3 and
    // 6.
    m_prompt->SendMsg(nullptr, kWndMsgSetCountMode, 2, 0, 0, 0);
    m_prompt->m_countEdit->SetText("");
    m_prompt->SendMsg(nullptr, kWndMsgCommand, values[0], values[1], values[2], values[3]);
    replay->SetState(1);
    EXPECT_EQ(g_finishes, (std::vector<Finish>{{kItemWnd, 0, 6, 3}}));
}

} // namespace
