/*
 * Plays a login server that sends broken lengths, half a packet or nothing at all, and checks that
 * the login mode falls back to state 3 or quits. A scripted peer is given its steps first, then
 * started and connected, and frames run until a box turns up in g_seenBoxes. The last two tests
 * use no peer: they write the state and its entry time directly, move the test clock and call
 * CheckStateTimeouts themselves.
 */
#include <cstring>

#include "login_fixture.h"
#include "session/game_session.h"
#include "ui/windows/account/login_wnd.h"

namespace {

class HostilePeers : public LoginRoad {
protected:
    void StartLogin(ScriptedLoginPeer& account) {
        account.Start();
        ConnectAccountTo(account);
        m_mode.SendMsg(10008, reinterpret_cast<intptr_t>("eve"), 0, 0, 0);
        m_mode.SendMsg(10007, reinterpret_cast<intptr_t>("pw"), 0, 0, 0);
        m_mode.SendMsg(10000, 0, 0, 0, 0);
    }
};

// Each peer sends something broken after the login: the client says the connection was lost
// (message 2) and restarts at state 3, which asks for the account again without a token.
TEST_F(HostilePeers, BrokenStreamsEndInTheLostConnectionMessage) {
    // The second word is the packet's own length. Here 3 is less than the four bytes the two words
    // already take; then 30000 is announced and 12 bytes come; last 79 is announced and 24 come
    // before the peer closes.
    const Bytes tooShort = Cat({Le16(0x0069), Le16(3)});
    const Bytes tooLong = Cat({Le16(0x0069), Le16(30000), Bytes(8, 0)});
    const Bytes cutOff = Cat({Le16(0x0069), Le16(47 + 32), Bytes(20, 0)});
    for (const Bytes* stream : {&tooShort, &tooLong, &cutOff}) {
        SCOPED_TRACE(::testing::PrintToString(*stream));
        // One login mode serves all the rounds, so the boxes and run flags of the round before are
        // reset; an old box would end the wait below at once.
        g_seenBoxes.clear();
        m_mode.m_lastBox = nullptr;
        g_modeMgr.m_running = 1;
        m_mode.m_loopCond = 1;
        ScriptedLoginPeer account;
        account.Accept();
        account.Take(55);
        account.Send(*stream);
        account.Close();
        StartLogin(account);
        ASSERT_TRUE(FramesUntil([&] { return !g_seenBoxes.empty(); }));
        EXPECT_TRUE(account.Finish());
        EXPECT_EQ(g_seenBoxes[0].text, "M2");
        EXPECT_EQ(g_seenBoxes[0].buttons, std::vector<int>{138});
        Frames(3);
        EXPECT_EQ(m_mode.m_state, 3);
        EXPECT_NE(dynamic_cast<UILoginWnd*>(g_windowMgr.GetWindow(3)), nullptr);
        EXPECT_FALSE(ConnectionInstance()->IsConnected());
    }
}

TEST_F(HostilePeers, TruncatedPacketsWaitAndServerListsAreCapped) {
    ScriptedLoginPeer account;
    account.Accept();
    account.Take(55);
    std::vector<ServerRow> servers(130, ServerRow{{10, 0, 0, 1}, 7000, "s", 1, 0, 0});
    const Bytes accept = AccountAccept(AccountRow{"eve", "pw", 9, 1, 2, 0}, servers);
    account.Send(Bytes(accept.begin(), accept.begin() + 30)); // half a packet first
    account.Start();
    ConnectAccountTo(account);
    m_mode.SendMsg(10000, 0, 0, 0, 0);
    ASSERT_TRUE(FramesUntil([&] { return account.Done(); }));
    Frames(5);
    EXPECT_EQ(m_mode.m_state, 4); // nothing taken from half a packet
    EXPECT_TRUE(g_seenBoxes.empty());
    // (the rest is not sent: the time-out below takes over)
    m_clock.Advance(15000);
    Frames(2);
    ASSERT_EQ(g_seenBoxes.size(), 1u);
    EXPECT_EQ(g_seenBoxes[0].text, "M1");
    EXPECT_TRUE(g_seenBoxes[0].buttons.empty()); // kind 1: no button
    Frames(2);
    EXPECT_EQ(m_mode.m_state, 3);

    // The whole packet goes straight to the dispatcher, past the connection, so the row limit is
    // checked by itself: 130 rows in, 100 kept.
    m_mode.DispatchLoginPacket(accept.data(), int(accept.size()));
    EXPECT_EQ(m_mode.m_serverCount, 100);
}

TEST_F(HostilePeers, StateTimeOuts) {
    struct Case {
        int state;
        int service;
        uint32_t after;
        std::string text;
        int endsIn; // the state entered after the box, -1 for a quit
    };
    // The limit is strict: at 15000 ms nothing happens, at 15001 the box appears. Service 5 waits
    // 120000 ms in state 4, and state 6 ends the program instead of going back to state 3.
    const Case cases[] = {
        {5, 1, 15001, "M1", 3}, {12, 1, 15001, "M1", 3}, {6, 1, 15001, "M1", -1},
        {4, 1, 15001, "M1", 3}, {4, 5, 120001, "M1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        g_serviceType = c.service;
        g_seenBoxes.clear();
        m_mode.m_lastBox = nullptr;
        g_modeMgr.m_running = 1;
        m_mode.m_loopCond = 1;
        m_mode.m_state = c.state;
        m_mode.m_nextState = -1;
        m_mode.m_stateEnteredAt = platform::timeGetTime();
        m_clock.Advance(c.after - 1);
        m_mode.CheckStateTimeouts();
        EXPECT_TRUE(g_seenBoxes.empty());
        m_clock.Advance(1);
        m_mode.CheckStateTimeouts();
        ASSERT_EQ(g_seenBoxes.size(), 1u);
        EXPECT_EQ(g_seenBoxes[0].text, c.text);
        if (c.endsIn == -1)
            EXPECT_EQ(g_modeMgr.m_running, 0);
        else
            EXPECT_EQ(m_mode.m_nextState, c.endsIn);
    }
}

TEST_F(HostilePeers, ThaiLoginWaitsLongerAndMovesTheCancelButton) {
    class Probe : public UIFrameWnd {
    public:
        // Counts message 88 and still passes it on to the frame window.
        intptr_t SendMsg(UIWindow* s, int m, intptr_t a, intptr_t b, intptr_t c,
                         intptr_t d) override {
            if (m == 88)
                ++moves;
            return UIFrameWnd::SendMsg(s, m, a, b, c, d);
        }
        int moves = 0;
    };
    g_serviceType = 5;
    auto* wait = new Probe();
    wait->Create(10, 10);
    g_windowMgr.AddWindow(wait);
    m_mode.m_waitWnd = wait;
    m_mode.m_state = 4;
    m_mode.m_stateEnteredAt = platform::timeGetTime();
    // Exactly 15000 ms is still too early; from 15001 on each check sends the move again, while
    // the time-out box of service 5 is due only at 120001.
    m_clock.Advance(15000);
    m_mode.CheckStateTimeouts();
    EXPECT_EQ(wait->moves, 0);
    m_clock.Advance(1);
    m_mode.CheckStateTimeouts();
    m_mode.CheckStateTimeouts();
    EXPECT_EQ(wait->moves, 2); // every frame after 15 s
    EXPECT_TRUE(g_seenBoxes.empty());
    EXPECT_EQ(m_mode.m_nextState, -1);
}

} // namespace
