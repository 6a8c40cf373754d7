// A lost zone connection on the entered map: the mode closes the connection, shows the box and
// goes back to the login screen unless the box keeps it; the emblem request goes out byte for
// byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/login_state.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "support/box_answer_mode.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"

namespace {

// Leaving the map writes to the login start state, the raw account wait and the next mode, all of
// which are global. The fixture saves them before the entry and restores them after the exit, so a
// test that ends at the login screen does not steer the ones after it.
class LeavingMessages : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedStart = g_loginStartState;
        m_savedWait = g_waitRawAccountId;
        m_savedNextType = g_modeMgr.m_nextModeType;
        // The whole 40-byte buffer is copied, so the restore also brings back what lies behind the
        // terminator.
        std::memcpy(m_savedNextWorld, g_modeMgr.m_nextWorld, sizeof m_savedNextWorld);
    }
    void AfterZoneExit() override {
        g_windowMgr.RemoveAllWindows();
        g_loginStartState = m_savedStart;
        g_waitRawAccountId = m_savedWait;
        g_modeMgr.m_nextModeType = m_savedNextType;
        std::memcpy(g_modeMgr.m_nextWorld, m_savedNextWorld, sizeof m_savedNextWorld);
    }
    int m_savedStart = 0, m_savedWait = 0, m_savedNextType = 0;
    char m_savedNextWorld[40] = {};
};

TEST_F(LeavingMessages, ALostConnectionShowsTheBoxAndGoesBackToLogin) {
    // The answer of the box decides: 141 goes on to the login screen, 223 stays on the map.
    const struct {
        int answer;
        bool toLogin;
    } cases[] = {{141, true}, {223, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The first pass ends with the connection closed, so the second has to connect to the peer
        // again; otherwise there would be no open connection left to lose.
        if (!ConnectionInstance()->IsConnected()) {
            ServerAddress address;
            std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
            address.port = m_peer.Port();
            ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
            ASSERT_TRUE(m_peer.AcceptClient());
        }
        AllSent(); // what the entry sent
        // Every value checked below is first set to something other than its login result. In the
        // 223 case these values must survive, which tells "left alone" apart from "happened to
        // match".
        m_mode->m_isLeaving = 0;
        m_mode->m_loopCond = 1;
        g_modeMgr.m_nextModeType = 1;
        std::strcpy(g_modeMgr.m_nextWorld, "field.rsw");
        g_loginStartState = kLoginCharSelect;
        g_waitRawAccountId = 1;
        m_clock.Set(1234567);
        BoxAnswerMode box(m_mode.get(), c.answer);
        g_modeMgr.m_curMode = &box;

        EXPECT_EQ(m_mode->SendMsg(MM_DISCONNECTED, 0, 0, 0, 0), 0);

        // The current mode was pointed at the local box just before; by the time the message
        // returns it is the real mode again, so no pointer to the box remains.
        EXPECT_EQ(g_modeMgr.m_curMode, m_mode.get());
        // Closing and stamping do not depend on the answer: in both cases the mode is marked as
        // leaving, with the time taken from the clock.
        EXPECT_EQ(m_mode->m_isLeaving, 1);
        EXPECT_EQ(m_mode->m_leaveRequestTime, 1234567u);
        EXPECT_FALSE(ConnectionInstance()->IsConnected());
        uint8_t byte = 0;
        EXPECT_EQ(m_peer.ReceiveSome(&byte, 1, 2000), -1); // the server sees the client go
        ASSERT_EQ(box.m_texts.size(), 1u);
        EXPECT_EQ(box.m_texts[0], GetMsgStr(2));
        EXPECT_EQ(box.m_titles[0], CodePageLiteral("메시지", 949));
        // A loop condition of 0 ends the map's loop, and the next type and world name what
        // follows. They must change together, or the loop would end into the old field.
        EXPECT_EQ(m_mode->m_loopCond, c.toLogin ? 0 : 1);
        EXPECT_EQ(g_modeMgr.m_nextModeType, c.toLogin ? 0 : 1);
        EXPECT_STREQ(g_modeMgr.m_nextWorld, c.toLogin ? "login.rsw" : "field.rsw");
        EXPECT_EQ(g_loginStartState, c.toLogin ? int(kLoginWindow) : int(kLoginCharSelect));
        EXPECT_EQ(g_waitRawAccountId, c.toLogin ? 0 : 1);
    }
}

TEST_F(LeavingMessages, TheEmblemRequestIsSentWhileEmblemsAreOn) {
    const int saved = g_session.m_isGuildEmblemOn;
    g_session.m_isGuildEmblemOn = 1;
    AllSent(); // what the entry sent
    // Queuing notes the guild id; the request then sends it and takes it off the pending list, so
    // it is not asked for twice.
    m_mode->SendMsg(MM_QUEUE_EMBLEM_REQUEST, 0x01020304, 0, 0, 0);
    m_mode->SendMsg(MM_REQ_GUILD_EMBLEM, 0x01020304, 0, 0, 0);
    EXPECT_TRUE(m_mode->m_pendingEmblemGuildIds.empty());
    EXPECT_EQ(Sent(6), (std::vector<uint8_t>{0x51, 0x01, 0x04, 0x03, 0x02, 0x01}));
    g_session.m_isGuildEmblemOn = 0;
    // Another id is used with emblems off, so the silence comes from the setting and not from an
    // id already asked for.
    m_mode->SendMsg(MM_REQ_GUILD_EMBLEM, 77, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
    // A failed EXPECT does not end the test, so this restore is reached even then.
    g_session.m_isGuildEmblemOn = saved;
}

} // namespace
