// The deal window: the partner line and its letter code, the money typed, each button once,
// the buttons laid out by the locks, drops, and its replay state.

#include "ui/windows/social/exchange_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "session/tagged_block.h"
#include "support/session_items.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

class Deal : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_deal = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(kExchangeWnd));
        ASSERT_NE(m_deal, nullptr);
    }
    void TearDown() override {
        g_session.m_money = 0;
        g_session.m_myExchangeMoney = 0;
        g_serviceType = m_savedService;
        ItemWindowTest::TearDown();
    }
    void Partner(const char* name, int id, int level) {
        m_deal->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>(name), id, level, 0);
    }
    UIExchangeWnd* m_deal = nullptr;
    int m_savedService = g_serviceType;
};

TEST_F(Deal, PartnerLineAndLetterCode) {
    g_serviceType = 1;
    struct Case {
        int id;
        std::string line;
    } cases[] = {
        {0, "Mira"},
        {7, "Mira  Lv42 (H)"},
        {100000000, "Mira  Lv42 (BAAAAAAAA)"},
        // Every digit is spelled, the tenth too.
        {1234567890, "Mira  Lv42 (BCDEFGHJKA)"},
    };
    for (const Case& c : cases) {
        Partner("Mira", c.id, 42);
        EXPECT_EQ(m_deal->PartnerLine(), c.line) << c.id;
    }
    g_serviceType = 6;
    Partner("Mira", 7, 42);
    EXPECT_EQ(m_deal->PartnerLine(), "Mira  Lv42");
}

TEST_F(Deal, TypedMoneyIsBoundedAndAddsToWhatIsOffered) {
    struct Case {
        const char* typed;
        int offered;
        int want;
    } cases[] = {
        {"abc", 0, 0}, {"-5", 0, 0}, {"300", 0, 300}, {"999999999", 0, 5000}, {"100", 250, 350},
    };
    for (const Case& c : cases) {
        m_deal = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(kExchangeWnd));
        ASSERT_NE(m_deal, nullptr);
        ASSERT_NE(m_deal->m_moneyEdit, nullptr);
        g_session.m_money = 5000;
        g_session.m_myExchangeMoney = c.offered;
        m_deal->m_moneyEdit->SetText(c.typed);
        m_mode.m_calls.clear();
        m_deal->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        m_deal->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_ADD_EXCHANGE_ITEM, 0, c.want},
                                                         {MM_REQ_CONCLUDE_EXCHANGE, 0, 0}}))
            << c.typed;
        g_windowMgr.DeleteWindow(kExchangeWnd);
    }
}

TEST_F(Deal, TradeShowsAfterBothLocksInEitherOrder) {
    for (bool ownFirst : {true, false}) {
        m_deal = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(kExchangeWnd));
        ASSERT_NE(m_deal, nullptr);
        const int shownY = m_deal->m_h - 23;
        m_deal->SendMsg(nullptr, ownFirst ? 51 : 52, 0, 0, 0, 0);
        EXPECT_NE(m_deal->m_tradeButton->m_y, shownY);
        m_deal->SendMsg(nullptr, ownFirst ? 52 : 51, 0, 0, 0, 0);
        EXPECT_EQ(m_deal->m_tradeButton->m_y, shownY) << ownFirst;
        EXPECT_EQ(m_deal->m_okButton->m_y, shownY + 120);
        EXPECT_EQ(m_deal->m_moneyEdit, nullptr);
        m_mode.m_calls.clear();
        for (int i = 0; i < 2; ++i) {
            m_deal->SendMsg(nullptr, kWndMsgCommand, 184, 0, 0, 0);
            m_deal->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
        }
        EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_EXEC_EXCHANGE, 0, 0},
                                                         {MM_REQ_CANCEL_EXCHANGE, 0, 0}}));
        EXPECT_EQ(m_deal->m_tradeButton->m_y, shownY + 120);
        g_windowMgr.DeleteWindow(kExchangeWnd);
    }
}

TEST_F(Deal, DropsOfferSinglesAndAskForStacks) {
    auto* prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
    ASSERT_NE(prompt, nullptr);
    prompt->SetShow(0);
    m_mode.m_dragInfo = ItemDrag(1, 4, 1);
    m_deal->DragAndDrop(60, 60, nullptr);
    EXPECT_EQ(m_mode.Moves(), (std::vector<ModeCall>{{MM_REQ_ADD_EXCHANGE_ITEM, 4, 1}}));
    m_mode.m_calls.clear();
    m_mode.m_dragInfo = ItemDrag(1, 4, 5);
    m_deal->DragAndDrop(60, 60, nullptr);
    EXPECT_EQ(prompt->m_show, 1);
    EXPECT_EQ(prompt->m_state, 5);
    EXPECT_TRUE(m_mode.m_calls.empty());
    // From storage, or once locked: the drag ends and nothing is offered.
    for (int kind : {6, 1}) {
        if (kind == 1)
            m_deal->SendMsg(nullptr, 51, 0, 0, 0, 0);
        m_mode.m_calls.clear();
        m_mode.m_dragInfo = ItemDrag(kind, 4, 1);
        m_deal->DragAndDrop(60, 60, nullptr);
        EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}})) << kind;
    }
}

TEST_F(Deal, StateRoundTripAndBadBlocks) {
    Partner("Mira", 1234567890, 42);
    m_deal->SendMsg(nullptr, 52, 0, 0, 0, 0);
    m_deal->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
    const std::vector<uint8_t> state = m_deal->GetStateData();
    g_windowMgr.DeleteWindow(kExchangeWnd);
    m_deal = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(kExchangeWnd));
    ASSERT_NE(m_deal, nullptr);
    // Cut short, the walk stops at the last whole block; a wrong first tag restores nothing.
    std::vector<uint8_t> wrongStart = state;
    wrongStart[0] ^= 1;
    m_deal->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(wrongStart.data()),
                    intptr_t(wrongStart.size()), 0, 0);
    EXPECT_EQ(m_deal->m_partnerId, 0);
    std::vector<uint8_t> cut(state.begin(), state.begin() + 6 + 10 + 3);
    m_deal->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(cut.data()),
                    intptr_t(cut.size()), 0, 0);
    EXPECT_EQ(m_deal->m_partnerName, "");
    m_deal->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                    intptr_t(state.size()), 0, 0);
    EXPECT_EQ(m_deal->m_partnerName, "Mira");
    EXPECT_EQ(m_deal->m_partnerId, 1234567890);
    EXPECT_EQ(m_deal->m_partnerLevel, 42);
    EXPECT_EQ(m_deal->m_partnerLocked, 1);
    EXPECT_EQ(m_deal->m_myLocked, 0);
    EXPECT_EQ(m_deal->m_cancelPressed, 1);
    // A name longer than 259 bytes is cut.
    std::vector<uint8_t> longName;
    AppendTaggedBlock(longName, 20600, nullptr, 0);
    const std::string name(400, 'n');
    AppendTaggedBlock(longName, 20602, name.data(), uint32_t(name.size()));
    m_deal->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(longName.data()),
                    intptr_t(longName.size()), 0, 0);
    EXPECT_EQ(m_deal->m_partnerName.size(), 259u);
}

} // namespace
