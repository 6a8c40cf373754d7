// The zone server's acceptance on the way into the game: the second form carries the player's own
// chat font, which the game mode's balloons take; the first form leaves it as it was.

#include <cstdio>
#include <cstring>

#include "login_fixture.h"
#include "net/packet_ids.h"
#include "session/game_session.h"

namespace {

class ZoneAcceptFont : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "izlude");
        ServerAddress address;
        std::strcpy(address.ip, "127.0.0.1");
        address.port = m_peer.Port();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
    }
    void TearDown() override {
        g_session.m_chatFont = 0;
        g_modeMgr.m_nextModeType = 0;
        g_modeMgr.m_nextWorld[0] = '\0';
        LoginRoad::TearDown();
    }
    void Receive(const Bytes& packet) {
        m_mode.DispatchLoginPacket(packet.data(), int(packet.size()));
    }
    ScriptedPeer m_peer;
};

TEST_F(ZoneAcceptFont, TheSecondAcceptanceNamesTheOwnChatFont) {
    struct Row {
        uint16_t id;
        uint8_t font;
        int kept; // the own chat font afterwards, from 3 before
    };
    const Row rows[] = {{PACKET_ZC_ZONE_ENTER_OK2, 7, 7},
                        {PACKET_ZC_ZONE_ENTER_OK2, 0, 0},
                        {PACKET_ZC_ZONE_ENTER_OK, 7, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        g_session.m_chatFont = 3;
        g_modeMgr.m_nextModeType = 0;
        Bytes body = Cat({Le32(5000), Bytes{0x12, 0x34, 0x56}, Bytes{5, 5}});
        if (row.id == PACKET_ZC_ZONE_ENTER_OK2)
            body = Cat({body, Bytes{row.font, 0}});
        Receive(Packet(row.id, body));
        EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
        EXPECT_EQ(g_session.m_chatFont, row.kept);
    }
}

} // namespace
