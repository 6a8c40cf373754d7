#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "files/file_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/packet_key_stream.h"
#include "net/protocol_settings.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/status_timers.h"
#include "support/box_answer_mode.h"
#include "support/replay_capture.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// A map change or server move naming the map field bytes (16 bytes, no terminator added).
Bytes MapPacket(uint16_t id, const std::string& field, int x, int y) {
    Bytes b(id == PACKET_ZC_MAP_CHANGE ? 22 : 28, 0);
    Put16(b, 0, id);
    std::memcpy(&b[2], field.data(), std::min<size_t>(field.size(), 16));
    Put16(b, 18, uint32_t(x));
    Put16(b, 20, uint32_t(y));
    return b;
}

Bytes ServerMove(const std::string& map, uint16_t port) {
    Bytes b = MapPacket(PACKET_ZC_SERVER_MOVE, map, 30, 40);
    const uint8_t ip[4] = {127, 0, 0, 1};
    std::memcpy(&b[22], ip, 4);
    Put16(b, 26, port);
    return b;
}

Bytes ZoneEnterOk(uint32_t serverTime) {
    Bytes b(11, 0);
    Put16(b, 0, PACKET_ZC_ZONE_ENTER_OK);
    Put32(b, 2, serverTime);
    // Cell (30, 40) facing 2, packed most significant bit first.
    const uint32_t packed = 30u << 14 | 40u << 4 | 2u;
    b[6] = uint8_t(packed >> 16);
    b[7] = uint8_t(packed >> 8);
    b[8] = uint8_t(packed);
    return b;
}

// A port of 127.0.0.1 where nothing listens: a peer listened there and is gone.
uint16_t ClosedPort() {
    ScriptedPeer gone;
    return gone.IsListening() ? gone.Port() : 0;
}

} // namespace

class ZoneChangesTest : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "field");
        // A second map the server may name.
        std::FILE* f = std::fopen((m_folder->root / "data" / "other.rsw").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("x", f);
        std::fclose(f);
        m_savedStream = g_packetKeyStream;
        g_packetKeyStream = &m_stream;
        SetPlainPacketKeys();
    }
    void AfterZoneExit() override {
        g_packetKeyStream = m_savedStream;
        CReplayMgr::GetInstance()->SetState(1);
        g_isReplayPlayback = 0;
        g_statusTimers.clear();
        g_modeMgr.m_nextModeType = 0;
        g_modeMgr.m_nextWorld[0] = '\0';
    }
    // The packet through the pump, with its boxes answered (141: back to the login screen).
    void Deliver(const Bytes& packet) {
        Serve(packet);
        BoxAnswerMode box(m_mode.get(), 141);
        g_modeMgr.m_curMode = &box;
        m_mode->ProcessReceivedPackets();
        g_modeMgr.m_curMode = m_mode.get();
        m_boxes += int(box.m_texts.size());
    }
    // One pass of the pump over what has come, with its boxes answered as Deliver does.
    void PumpOnce() {
        BoxAnswerMode box(m_mode.get(), 141);
        g_modeMgr.m_curMode = &box;
        m_mode->ProcessReceivedPackets();
        g_modeMgr.m_curMode = m_mode.get();
        m_boxes += int(box.m_texts.size());
        m_boxTexts.insert(m_boxTexts.end(), box.m_texts.begin(), box.m_texts.end());
    }
    // The key the zone stream gives to the n-th packet sent after the move (1 the first).
    static int ZoneKey(int n) {
        CPacketKeyStream s;
        const ZoneKeyStreamSettings& z = GetZoneKeyStreamSettings();
        s.SetUp(z.initialState, z.multiplier, z.addend);
        int key = 0;
        for (int i = 0; i < n; ++i)
            key = s.Next();
        return key;
    }

    CPacketKeyStream m_stream;
    CPacketKeyStream* m_savedStream = nullptr;
    int m_boxes = 0;
    std::vector<std::string> m_boxTexts;
};

TEST_F(ZoneChangesTest, AJumpInsideTheMapReloadsItsObjectsWithoutANewMode) {
    AllSent();                 // what the entry sent
    m_clock.StepEveryRead(50); // the fade waits for time to pass
    Deliver(MapPacket(PACKET_ZC_MAP_CHANGE, "field.gat", 12, 13));
    m_clock.StepEveryRead(0);
    EXPECT_EQ(g_modeMgr.m_nextModeType, 0);
    EXPECT_NE(m_mode->m_world->m_player, nullptr);
    // The new player sends its effect setting, then the reset tells the server the map is
    // loaded again.
    const Bytes sent = Sent(8);
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[0], 0x1D);
    EXPECT_EQ(sent[6], 0x7D);
    EXPECT_EQ(sent[7], 0x00);
    EXPECT_STREQ(g_session.m_curMap, "field");
    EXPECT_EQ(m_boxes, 0);
}

TEST_F(ZoneChangesTest, AnotherMapSwitchesTheModeBehindTheWaitWindowAndStopsARecording) {
    g_statusTimers = {{7, 0, 0, 0}, {200, 0, 0, 0}, {201, 0, 0, 0}};
    ReplayCapture recording; // the packets are recorded into a file until the map changes
    Deliver(MapPacket(PACKET_ZC_MAP_CHANGE, "other.gat", 5, 6));
    EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "other.rsw");
    EXPECT_STREQ(g_session.m_curMap, "other");
    EXPECT_NE(g_windowMgr.GetWindow(kWaitWnd), nullptr);
    EXPECT_EQ(CReplayMgr::GetInstance()->GetState(), 3);
    // One of the map's own statuses goes, the first.
    ASSERT_EQ(g_statusTimers.size(), 2u);
    EXPECT_EQ(g_statusTimers[1].statusId, 201);
}

TEST_F(ZoneChangesTest, HostileMapNamesLoadNothingAndReturnToTheLoginScreen) {
    const std::string names[] = {"../x.gat", "a\\b.gat", "abcdefghijklmnop", "none.gat", ".gat"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        m_boxes = 0;
        g_modeMgr.m_nextModeType = -1;
        Deliver(MapPacket(PACKET_ZC_MAP_CHANGE, name, 1, 1));
        EXPECT_EQ(m_boxes, 1);
        EXPECT_EQ(g_modeMgr.m_nextModeType, 0);
        EXPECT_STREQ(g_modeMgr.m_nextWorld, "login.rsw");
        EXPECT_STREQ(g_session.m_curMap, "field");
    }
}

TEST_F(ZoneChangesTest, AServerMoveEntersTheNewServerAndHoldsRequestsUntilItAccepts) {
    ScriptedPeer next;
    ASSERT_TRUE(next.IsListening());
    g_session.m_accountId = 2000001;
    g_session.m_charId = 150001;
    g_session.m_loginId1 = 0xA1B2C3D4u;
    Deliver(ServerMove("other.gat", next.Port()));
    ASSERT_TRUE(next.AcceptClient());
    EXPECT_EQ(m_mode->m_isLeaving, 1);
    EXPECT_STREQ(g_zoneServerIp.ip, "127.0.0.1");
    EXPECT_STREQ(g_session.m_curMap, "other");
    EXPECT_NE(g_windowMgr.GetWindow(kWaitWnd), nullptr);
    // Asked while the move runs: held until the new server accepts.
    m_mode->RequestActorName(77);
    m_mode->RequestActorName(78);

    CVelConnection* c = ConnectionInstance();
    c->PumpConnection();
    EXPECT_EQ(next.Available(), 0u); // nothing goes out within the first second
    m_clock.Advance(1001);
    std::vector<uint8_t> enter;
    ASSERT_TRUE(PumpUntil([c] { c->PumpConnection(); }, [&] { return next.Available() >= 19; }));
    ASSERT_TRUE(next.Receive(19, &enter));
    const int key = ZoneKey(1);
    EXPECT_EQ(enter[0], uint8_t(0x6A ^ (key & 0xFF)));
    EXPECT_EQ(enter[1], uint8_t(0x08 ^ (key >> 8 & 0xFF)));
    EXPECT_EQ(Bytes(enter.begin() + 2, enter.begin() + 14),
              (Bytes{0x81, 0x84, 0x1E, 0x00, 0xF1, 0x49, 0x02, 0x00, 0xD4, 0xC3, 0xB2, 0xA1}));
    EXPECT_EQ(next.Available(), 0u);

    ASSERT_TRUE(next.Send(ZoneEnterOk(5000)));
    ASSERT_TRUE(
        PumpUntil([c] { c->PumpConnection(); }, [c] { return c->RecvQueue().GetSize() >= 11; }));
    m_mode->ProcessReceivedPackets();
    EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "other.rsw");
    std::vector<uint8_t> held;
    ASSERT_TRUE(PumpUntil([c] { c->PumpConnection(); }, [&] { return next.Available() >= 12; }));
    ASSERT_TRUE(next.Receive(12, &held));
    // In the order they were asked, each under the next key of the new stream.
    const int key2 = ZoneKey(2), key3 = ZoneKey(3);
    EXPECT_EQ(held, (Bytes{uint8_t(0x6A ^ (key2 & 0xFF)), uint8_t(0x09 ^ (key2 >> 8 & 0xFF)), 77, 0,
                           0, 0, uint8_t(0x6A ^ (key3 & 0xFF)), uint8_t(0x09 ^ (key3 >> 8 & 0xFF)),
                           78, 0, 0, 0}));
}

// The recorded move still takes the playback to the new map; only the connect is left out.
TEST_F(ZoneChangesTest, APlaybackFollowsAServerMoveWithoutConnecting) {
    Bytes move = ServerMove("other.gat", 1);
    g_isReplayPlayback = 1;
    OnServerMove(*m_mode, PacketIn(move.data(), move.size()));
    g_isReplayPlayback = 0;
    EXPECT_FALSE(m_mode->m_isServerMoveConnecting);
    EXPECT_FALSE(ConnectionInstance()->IsConnected());
    EXPECT_STREQ(g_session.m_curMap, "other");
    EXPECT_EQ(m_mode->m_isLeaving, 1);
    EXPECT_NE(g_windowMgr.GetWindow(kWaitWnd), nullptr);
    EXPECT_EQ(m_boxes, 0);
    // The recorded acceptance that follows starts the game mode on the new map.
    const Bytes ok = ZoneEnterOk(5000);
    OnZoneEnterOk(*m_mode, PacketIn(ok.data(), ok.size()));
    EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "other.rsw");
}

TEST_F(ZoneChangesTest, ARefusedConnectShowsTheMoveFailureAndReturnsToTheLoginScreen) {
    const uint16_t port = ClosedPort();
    ASSERT_NE(port, 0);
    struct Texts {
        const char* saved[2] = {g_msgStringTable[1], g_msgStringTable[2]};
        Texts() {
            g_msgStringTable[1] = "no way there";
            g_msgStringTable[2] = "connection lost";
        }
        ~Texts() {
            g_msgStringTable[1] = saved[0];
            g_msgStringTable[2] = saved[1];
        }
    } texts;
    Deliver(ServerMove("other.gat", port));
    // The clock stands still: the refusal is told long before the first request may go out.
    ASSERT_TRUE(PumpUntil([this] { PumpOnce(); }, [this] { return m_boxes > 0; }));
    ASSERT_EQ(m_boxTexts.size(), 1u);
    EXPECT_EQ(m_boxTexts[0], "no way there"); // the move's own failure, not a lost connection
    EXPECT_EQ(g_modeMgr.m_nextModeType, 0);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "login.rsw");
    EXPECT_FALSE(ConnectionInstance()->IsConnected());
    EXPECT_FALSE(m_mode->m_isServerMoveConnecting);
    EXPECT_EQ(g_windowMgr.GetWindow(kWaitWnd), nullptr);
    // Told once: the next passes find nothing more to report.
    PumpOnce();
    PumpOnce();
    EXPECT_EQ(m_boxes, 1);
}
