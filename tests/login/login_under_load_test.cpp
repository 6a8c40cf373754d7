// The login road when frames are slow and servers late: what the player chose, or what the
// server answered, in the frame in which the state's time-out falls due is kept; and the road
// from the account server to the zone hand-over holds, try after try, against servers that
// accept and answer late, with the player's keys pressed as soon as each screen's window is
// there, while the machine is busy.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "login_fixture.h"
#include "net/packet_ids.h"
#include "net/protocol_settings.h"
#include "session/game_session.h"
#include "support/login_road_driver.h"

namespace {

const AccountRow kBea{"bea", "pw-Lq8x", 0x01020305u, 0x11111112u, 0x22222223u, 0};

// The account server of bea, listing one character server.
void ServeAccount(ScriptedLoginPeer& account, uint16_t charsPort, int lateMs) {
    account.Pause(lateMs);
    account.Accept();
    account.Take(55);
    account.Pause(lateMs);
    account.Send(AccountAccept(kBea, {ServerRow{{127, 0, 0, 1}, charsPort, "Midgard", 10, 0, 0}}));
}

// The character server of bea's one character (slot 0), its answers each split and late.
void ServeCharacters(ScriptedLoginPeer& chars, uint16_t zonePort, int lateMs) {
    chars.Pause(lateMs);
    chars.Accept();
    chars.Take(17);
    chars.Pause(lateMs);
    chars.Send(Le32(kBea.accountId));
    const Bytes list = CharacterList({CharacterRow{601, "Bea", 0, 0, 3, "izlude.gat"}});
    chars.Send(Bytes(list.begin(), list.begin() + 9));
    chars.Pause(lateMs);
    chars.Send(Bytes(list.begin() + 9, list.end()));
    chars.Send(Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(7), Le32(8), Le16(0)})));
    chars.Expect(Packet(0x0066, Bytes{0}));
    chars.Pause(lateMs);
    chars.Send(ZoneAddress(601, "izlude.gat", zonePort));
}

void ServeZone(ScriptedLoginPeer& zone, int lateMs) {
    zone.Pause(lateMs);
    zone.Accept();
    zone.Take(19);
    zone.Pause(lateMs);
    zone.Send(ZoneAccept(777, 0x12, 0x34, 0x56));
}

// Set by a frame's step hook: the player's Return arrives with that frame's messages.
bool g_returnDue = false;
void PressReturnIfDue() {
    if (g_returnDue)
        LoginRoadDriver::Key(VK_RETURN);
    g_returnDue = false;
}

class LoginUnderLoad : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        g_selectedCharSlot = 0;
        g_returnDue = false;
        m_mode.m_stepHook = PressReturnIfDue;
    }
    void TearDown() override {
        m_mode.m_stepHook = nullptr;
        // The zone's id scrambler would go on with the next test's packets.
        SetPlainPacketKeys();
        LoginRoad::TearDown();
    }
    // The typed account and password sent to the account server.
    void LogIn(const ScriptedLoginPeer& account) {
        ConnectAccountTo(account);
        m_mode.SendMsg(10008, reinterpret_cast<intptr_t>(kBea.name.c_str()), 0, 0, 0);
        m_mode.SendMsg(10007, reinterpret_cast<intptr_t>(kBea.password.c_str()), 0, 0, 0);
        m_mode.SendMsg(10000, 0, 0, 0, 0);
    }
    // One frame of the mode's loop with nothing run for `ms` before it, as on a machine that
    // gave the program no time.
    void FrameAfter(uint32_t ms) {
        m_clock.Advance(ms);
        m_mode.ApplyPendingState();
        m_mode.OnUpdate();
    }
};

TEST_F(LoginUnderLoad, WhatAFrameBringsAsItsStateTimesOutIsKept) {
    struct Case {
        const char* what;
        int state;       // the state that falls due
        bool playerActs; // the player's Return, else the server's answer, in that frame
        int leadsTo;     // the state reached after it
    };
    const Case cases[] = {
        {"OK on the server list", kLoginServerSelect, true, kLoginCharSelect},
        {"the account server's answer", kLoginAccountServer, false, kLoginServerSelect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_seenBoxes.clear();
        m_mode.m_lastBox = nullptr;
        g_modeMgr.m_running = 1;
        g_isQuitting = 0;
        m_mode.m_loopCond = 1;
        ScriptedLoginPeer account, chars;
        ServeAccount(account, chars.Port(), 0);
        ServeCharacters(chars, 1, 0);
        account.Start();
        chars.Start();
        LogIn(account);
        if (c.state == kLoginAccountServer) {
            // Entered without a frame after it, so that the answer waits unread for the frame
            // that finds the state due.
            ASSERT_TRUE(m_mode.ApplyPendingState());
            ASSERT_EQ(m_mode.m_state, kLoginAccountServer);
            CVelConnection* connection = ConnectionInstance();
            const size_t answer =
                AccountAccept(kBea, {ServerRow{{127, 0, 0, 1}, chars.Port(), "Midgard", 10, 0, 0}})
                    .size();
            ASSERT_TRUE(PumpUntil([connection] { connection->PumpConnection(); },
                                  [&] { return connection->RecvQueue().GetSize() >= answer; }));
        } else {
            ASSERT_TRUE(FramesUntil(
                [&] { return m_mode.m_state == kLoginServerSelect && !ListRows().empty(); }));
        }
        g_returnDue = c.playerActs;
        FrameAfter(15001);
        EXPECT_TRUE(g_seenBoxes.empty()) << ::testing::PrintToString(BoxTexts());
        EXPECT_EQ(g_modeMgr.m_running, 1) << "the program ended";
        EXPECT_TRUE(FramesUntil([&] { return m_mode.m_state == c.leadsTo; }))
            << "in state " << m_mode.m_state;
        if (c.state == kLoginAccountServer) {
            m_mode.SendMsg(10003, 0, 0, 0, 0);
            EXPECT_TRUE(FramesUntil([&] { return m_mode.m_state == kLoginCharSelect; }));
        }
        EXPECT_EQ(m_mode.m_charCount, 1);
        EXPECT_TRUE(account.Finish()) << ::testing::PrintToString(account.Problems());
        ConnectionInstance()->CloseConnection();
        g_waitRawAccountId = 0;
    }
}

// Threads that keep half the processors busy while they live; bounded by their owner's life.
class BusyProcessors {
public:
    BusyProcessors() {
        // Half of them: the suite runs other programs beside this one, and their clocks count too.
        const unsigned n = std::max(2u, std::thread::hardware_concurrency() / 2);
        for (unsigned i = 0; i < n; ++i)
            m_threads.emplace_back([this] {
                uint64_t x = 1;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x * 6364136223846793005ull + 1442695040888963407ull;
                m_sink.fetch_add(x, std::memory_order_relaxed);
            });
    }
    ~BusyProcessors() {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    BusyProcessors(const BusyProcessors&) = delete;
    BusyProcessors& operator=(const BusyProcessors&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_sink{0};
    std::vector<std::thread> m_threads;
};

TEST_F(LoginUnderLoad, TheRoadHoldsWithLateServersFastKeysAndBusyProcessors) {
    constexpr int kTries = 3;
    BusyProcessors busy;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        SCOPED_TRACE("try " + std::to_string(attempt));
        const int late = 60 + 60 * attempt;
        g_seenBoxes.clear();
        m_mode.m_lastBox = nullptr;
        g_modeMgr.m_running = 1;
        g_modeMgr.m_nextModeType = 0;
        m_mode.m_loopCond = 1;
        ScriptedLoginPeer account, chars, zone;
        ServeAccount(account, chars.Port(), late);
        ServeCharacters(chars, zone.Port(), late);
        ServeZone(zone, late);
        // The character server's connect is left in progress until its script accepts.
        ASSERT_TRUE(chars.HoldConnect());
        for (ScriptedLoginPeer* p : {&account, &chars, &zone})
            p->m_stepTimeoutMs = 20000;
        for (ScriptedLoginPeer* p : {&account, &chars, &zone})
            p->Start();
        LogIn(account);
        // The clock runs as the machine's does; Return is pressed on each screen as soon as its
        // window is there, twice on the server list.
        auto last = std::chrono::steady_clock::now();
        int pressedIn = -1;
        const bool reached = PumpUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                m_clock.Advance(uint32_t(
                    std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count()));
                last = now;
                m_mode.ApplyPendingState();
                const int state = m_mode.m_state;
                const bool screen = (state == kLoginServerSelect && !ListRows().empty()) ||
                                    (state == kLoginCharSelect && m_mode.m_charCount == 1 &&
                                     LoginRoadDriver::Find(LoginRoadDriver::kSelectWnd));
                if (screen && pressedIn != state) {
                    pressedIn = state;
                    LoginRoadDriver::Key(VK_RETURN);
                    if (state == kLoginServerSelect)
                        LoginRoadDriver::Key(VK_RETURN);
                }
                m_mode.OnUpdate();
            },
            [&] { return g_modeMgr.m_nextModeType == 1 || !g_seenBoxes.empty(); }, 30000);
        EXPECT_TRUE(reached) << "in state " << m_mode.m_state;
        EXPECT_EQ(g_modeMgr.m_nextModeType, 1) << "in state " << m_mode.m_state;
        EXPECT_TRUE(g_seenBoxes.empty()) << ::testing::PrintToString(BoxTexts());
        for (ScriptedLoginPeer* p : {&account, &chars, &zone})
            EXPECT_TRUE(p->Finish(20000)) << ::testing::PrintToString(p->Problems());
        EXPECT_EQ(g_session.m_charId, 601);
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->SetSendHold(false);
        g_waitRawAccountId = 0;
    }
    g_modeMgr.m_nextModeType = 0;
}

} // namespace
