// The recruitment side windows on the entered map: the bytes of the call, the block-list removal,
// the fee question and the call's answer at the scripted zone peer, the block list's refresh and
// the 30-second question on a held clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "support/msg_text_overrides.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/party/party_recruit_wnds.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The value lies outside the ids that the tests give other members (1, 2, 10, 20, 30 and 40), so
// just one joined row can be the player's own.
constexpr uint32_t kOwn = 0x77;

class PartyRecruitWnds : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwn;
        // The tests supply their own formats because the windows fill in the arguments: 2033 takes
        // two strings and then a number, so a replacement must keep that order and those types.
        m_texts.Set({{2032, "%d s"}, {2033, "go to %s (%s) for %d?"}, {2036, "%d zeny"}});
    }
    void AfterZoneExit() override {
        // The windows go first, so none is still open while the party, the recruits and the fee
        // they work from are reset.
        g_windowMgr.RemoveAllWindows();
        g_session.m_accountId = m_savedAccount;
        g_session.ClearParty();
        g_session.m_partyListMgr.m_recruits.clear();
        g_session.m_partyListMgr.m_recruitFee = 0;
        g_session.m_partyListMgr.m_recruitLevel = 0;
        g_session.m_money = m_savedMoney;
        m_texts.Restore();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // asked for here before the session is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        m_savedMoney = g_session.m_money;
        // Reading and dropping what the map entry sent lets the first Sent of a test begin with
        // that test's own bytes.
        AllSent();
    }
    // A value of 1 marks the record as filled; the empty record a failed lookup returns has 0
    // there.
    static void Join(const char* name, int account) {
        MemberInfo m;
        m.m_value = 1;
        m.m_name = name;
        m.m_accountId = account;
        g_session.UpdatePartyMember(m);
    }
    uint32_t m_savedAccount = 0;
    int m_savedMoney = 0;
    MsgTextOverrides m_texts;
};

TEST_F(PartyRecruitWnds, CallingSendsTheSelectedIdsAscending) {
    Join("Hero", int(kOwn));
    // The ids join out of order, so the ascending order in the request cannot simply be the order
    // of joining.
    for (int id : {30, 10, 20, 40})
        Join(("m" + std::to_string(id)).c_str(), id);
    auto* call = dynamic_cast<UIPartyRecruitCallWnd*>(g_windowMgr.MakeWindow(kPartyRecruitCallWnd));
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->m_entries.size(), 4u) << "the player's own row is left out";
    // Rows 0, 1 and 3 (ids 10, 20 and 40) clicked, row 2 twice.
    for (int row : {0, 1, 2, 2, 3})
        call->OnLBtnUp(30, 17 + 20 * row + 5);
    // The clicks land at y 22, 42, 62, 62 and 82. The second one at 62 takes the mark off id 30
    // again, and the last one leaves row 3 as the clicked row.
    EXPECT_EQ(call->m_clickedRow, 3);
    call->SendMsg(nullptr, 6, 138, 0, 0, 0);
    // The packet number 0x08F5 and the total length come first, low byte first: 4 bytes of head
    // and three ids of 4 bytes make 16. Id 30 is absent because its mark was removed.
    EXPECT_EQ(Sent(16), (Bytes{0xF5, 0x08, 16, 0, 10, 0, 0, 0, 20, 0, 0, 0, 40, 0, 0, 0}));
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyRecruitCallWnd), nullptr);
}

TEST_F(PartyRecruitWnds, ScrollingStaysWithinTheEntries) {
    Join("a", 1);
    Join("b", 2);
    auto* call = dynamic_cast<UIPartyRecruitCallWnd*>(g_windowMgr.MakeWindow(kPartyRecruitCallWnd));
    ASSERT_NE(call, nullptr);
    // Fewer entries than a page: the position stays 0.
    EXPECT_EQ(call->SendMsg(nullptr, 7, 3, 0, 0, 0), 0);
    EXPECT_EQ(call->SendMsg(nullptr, 10, 0, 0, 0, 0), 0);
    EXPECT_EQ(call->m_scrollPos, 0);
}

TEST_F(PartyRecruitWnds, TheBlockListKeepsOnlyWhatTheHolderHas) {
    // This is a reference to the session's own list, so the later erase and insert change what the
    // window refreshes from.
    auto& recruits = g_session.m_partyListMgr.m_recruits;
    recruits = {{5, "five"}, {6, "six"}, {7, "seven"}};
    auto* cut = dynamic_cast<UIPartyRecruitCutWnd*>(g_windowMgr.MakeWindow(kPartyRecruitCutWnd));
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->m_entries.size(), 3u);
    cut->OnLBtnUp(30, 17 + 5);      // five
    cut->OnLBtnUp(30, 17 + 40 + 5); // seven
    recruits.erase(5);
    recruits[8] = "eight";
    // Message 23 makes the window take the list over again. Seven moves from row 2 to row 1 and
    // keeps its mark, so marks have to follow the id and not the row; five loses its mark along
    // with its entry, and eight comes in unmarked.
    cut->SendMsg(nullptr, 23, 0, 0, 0, 0);
    std::vector<std::pair<int, int>> shown;
    for (const auto& [id, entry] : cut->m_entries)
        shown.push_back({id, entry.selected});
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{6, 0}, {7, 1}, {8, 0}}));
    cut->SendMsg(nullptr, 6, 138, 0, 0, 0);
    // One request of 6 bytes goes out for the one marked id; the removed id 5 must not be sent
    // although it was clicked.
    EXPECT_EQ(Sent(6), (Bytes{0xF0, 0x08, 7, 0, 0, 0}));
    EXPECT_NE(g_windowMgr.GetWindow(kPartyRecruitCutWnd), nullptr) << "the window stays";
}

TEST_F(PartyRecruitWnds, TheFeeIsPaidWhenTheMoneySuffices) {
    g_session.m_partyListMgr.m_recruitFee = 100;
    // The two bytes differ, so a swapped order would show: 0x0102 is sent as 02 and then 01.
    g_session.m_partyListMgr.m_recruitLevel = 0x0102;
    // Money equal to the fee is the lowest amount that still has to pass.
    g_session.m_money = 100;
    auto* money =
        dynamic_cast<UIPartyRecruitMoneyWnd*>(g_windowMgr.MakeWindow(kPartyRecruitMoneyWnd));
    ASSERT_NE(money, nullptr);
    // Forty characters are more than the request holds: 41 bytes less 2 for the packet number and
    // 2 for the level leave 37, all of them filled with no closing zero.
    money->SetMemo(std::string(40, 'm').c_str());
    money->SendMsg(nullptr, 6, 138, 0, 0, 0);
    Bytes expected(41, 0);
    expected[0] = 0xE5;
    expected[1] = 0x08;
    expected[2] = 0x02;
    expected[3] = 0x01;
    for (size_t i = 4; i < 41; ++i)
        expected[i] = 'm';
    EXPECT_EQ(Sent(41), expected);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyRecruitMoneyWnd), nullptr);
}

TEST_F(PartyRecruitWnds, TheCallsQuestionRefusesAfterThirtySeconds) {
    auto* recall = dynamic_cast<UIPartyRecruitRecallMsgWnd*>(
        g_windowMgr.MakeWindow(kPartyRecruitRecallMsgWnd));
    ASSERT_NE(recall, nullptr);
    // The map name travels as a pointer inside an integer argument, and the fee follows it.
    recall->SendMsg(nullptr, kWndMsgSetRecall, reinterpret_cast<intptr_t>("prontera"), 500, 0, 0);
    EXPECT_EQ(recall->m_fee, 500);
    EXPECT_EQ(recall->SecondsLeft(), 30);
    // Each step is just over a second and is followed by one OnProcess, so 29 steps bring the 30
    // seconds down to 1.
    for (int tick = 1; tick < 30; ++tick) {
        m_clock.Advance(1001);
        g_windowMgr.OnProcess();
    }
    // This has to be fatal: had the window closed early, the next line would read through a
    // dangling pointer.
    ASSERT_EQ(g_windowMgr.GetWindow(kPartyRecruitRecallMsgWnd), recall);
    EXPECT_EQ(recall->SecondsLeft(), 1);
    m_clock.Advance(1001);
    g_windowMgr.OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyRecruitRecallMsgWnd), nullptr);
    // The last byte is the answer: 1 refuses, and the next test shows 0 for going.
    EXPECT_EQ(Sent(3), (Bytes{0xF7, 0x08, 1}));
}

TEST_F(PartyRecruitWnds, GoingNeedsTheFeeAndMakingTheQuestionAgainClosesIt) {
    g_session.m_money = 1000;
    UIWindow* recall = g_windowMgr.MakeWindow(kPartyRecruitRecallMsgWnd);
    ASSERT_NE(recall, nullptr);
    recall->SendMsg(nullptr, kWndMsgSetRecall, reinterpret_cast<intptr_t>("prontera"), 1000, 0, 0);
    recall->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(Sent(3), (Bytes{0xF7, 0x08, 0}));
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyRecruitRecallMsgWnd), nullptr);
    ASSERT_NE(g_windowMgr.MakeWindow(kPartyRecruitRecallMsgWnd), nullptr);
    // Making the window while it is open closes it and returns null, so a caller cannot count on a
    // pointer from every call.
    EXPECT_EQ(g_windowMgr.MakeWindow(kPartyRecruitRecallMsgWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyRecruitRecallMsgWnd), nullptr);
}

TEST(NMemoryHelperTest, HandsOutUntilTheCapacity) {
    uint8_t buffer[8] = {};
    NMemoryHelper memory(buffer, sizeof buffer);
    EXPECT_EQ(memory.Allocate(4), buffer);
    EXPECT_EQ(memory.Allocate(4), buffer + 4);
    // Two blocks of 4 fill the 8 bytes, so even one more byte is refused, and the refused request
    // leaves the used count at 8.
    EXPECT_EQ(memory.Allocate(1), nullptr);
    EXPECT_EQ(memory.m_used, 8u);
}

} // namespace
