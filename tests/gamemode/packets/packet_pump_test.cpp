// The pump's framing and its faults: what is taken, what is skipped alone and what ends the
// connection, the raw account id, playback and the fixed replies at the peer.

#include "gamemode/packets/zone_dispatch.h"
#include "net/connection.h"
#include "net/packet_key_stream.h"
#include "platform/net/tcp_socket.h"
#include "zone_pump_test.h"

namespace {

using PacketPump = ZonePumpTest;

// The first AllSent call takes whatever went out before the test, so the later one speaks for this
// pump alone. An empty queue is no fault: no note, no reply, no disconnect message.
TEST_F(PacketPump, AFrameWithoutPacketsTakesNothingAndKeepsTheConnection) {
    AllSent();
    g_session.m_playerAttackRange = 1;
    Pump();
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
    EXPECT_EQ(Disconnects(), 0);
    EXPECT_TRUE(s_notes.empty());
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(g_session.m_playerAttackRange, 1);
}

// The id is four raw bytes with no packet head. With three bytes queued the pump takes none of
// them and the wait flag stays set. The fourth byte completes the read and clears the flag, but
// the attack-range packet queued behind it must wait for the next pump.
TEST_F(PacketPump, TheRawAccountIdWaitsForItsFourthByteAndHoldsDispatchingForThatFrame) {
    g_session.m_playerAttackRange = 1;
    g_waitRawAccountId = 1;
    Serve(Bytes{1, 2, 3});
    Pump();
    EXPECT_EQ(g_waitRawAccountId, 1);
    EXPECT_EQ(ConnectionInstance()->RecvQueue().GetSize(), 3u);

    Serve(Cat({Bytes{4}, AttackRange(9)}));
    Pump();
    EXPECT_EQ(g_waitRawAccountId, 0);
    EXPECT_EQ(g_session.m_playerAttackRange, 1) << "nothing is dispatched in the frame of the read";
    Pump();
    EXPECT_EQ(g_session.m_playerAttackRange, 9);
}

struct SkippedCase {
    const char* name;
    Bytes packet;
    uint16_t id;
};

TEST_F(PacketPump, APacketItCannotUseIsSkippedAloneAndNotedOncePerId) {
    const SkippedCase cases[] = {
        // The length table frames it, but the zone pump has no use for it.
        {"framed without a row", Fixed(PACKET_CA_LOGIN), PACKET_CA_LOGIN},
        // Shorter than the least length of its row.
        {"below its least length", Packet(PACKET_ZC_NOTIFY_CHAT, Bytes{1, 2}, true),
         PACKET_ZC_NOTIFY_CHAT},
    };
    // Goes up with each case, so the value left by the case before cannot pass for this one's.
    int16_t range = 2;
    for (const SkippedCase& c : cases) {
        SCOPED_TRACE(c.name);
        s_notes.clear();
        // The bad packet stands on both sides of a good one: the good one must be dispatched, and
        // the two bad ones must share a single note.
        Serve(Cat({c.packet, AttackRange(range), c.packet}));
        Pump();
        EXPECT_TRUE(ConnectionInstance()->IsConnected());
        EXPECT_EQ(Disconnects(), 0);
        EXPECT_EQ(g_session.m_playerAttackRange, range) << "the next packet is dispatched";
        EXPECT_EQ(ConnectionInstance()->RecvQueue().GetSize(), 0u);
        ASSERT_EQ(s_notes.size(), 1u);
        // "0x" and four digits with the terminator take seven of the eight bytes.
        char id[8];
        std::snprintf(id, sizeof id, "0x%04X", c.id);
        EXPECT_NE(s_notes[0].find(id), std::string::npos) << s_notes[0];
        ++range;
    }
}

struct ClosingCase {
    const char* name;
    Bytes bytes;
};

TEST_F(PacketPump, AnIdOrLengthThatCannotBeFramedEndsTheConnectionWithTheDisconnectMessage) {
    // Ids the length table leaves out; the test makes sure they are.
    uint16_t unknown = kZoneIdLimit;
    while (g_packetLengthTable.Lookup(unknown).kind >= 0)
        ++unknown;
    // The id 0x8000 below tests an unframed id only as long as the table has no entry for it.
    ASSERT_LT(g_packetLengthTable.Lookup(0x8000).kind, 0);
    const ClosingCase cases[] = {
        {"unknown id", Cat({Le16(unknown), Le16(8), Le32(0)})},
        {"id 0x8000", Cat({Le16(0x8000), Le16(8), Le32(0)})},
        {"length 3", Cat({Le16(PACKET_ZC_NOTIFY_CHAT), Le16(3), Bytes(8, 0)})},
        {"length 20481", Cat({Le16(PACKET_ZC_NOTIFY_CHAT), Le16(20481), Bytes(200, 0)})},
    };
    // Each fault is followed by a well-formed attack-range packet of 5. The range staying at 1 and
    // the queue ending empty show that the rest is thrown away, not resumed after the bad bytes. A
    // length of 3 cannot even cover the four bytes of id and length.
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_spy.m_messages.clear();
        g_session.m_playerAttackRange = 1;
        Serve(Cat({c.bytes, AttackRange(5)}));
        Pump();
        EXPECT_FALSE(ConnectionInstance()->IsConnected());
        EXPECT_EQ(Disconnects(), 1);
        EXPECT_EQ(ConnectionInstance()->RecvQueue().GetSize(), 0u);
        EXPECT_EQ(g_session.m_playerAttackRange, 1) << "nothing after the fault is dispatched";
        // The next case gets a connection of its own.
        ServerAddress address;
        std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
        address.port = m_peer.Port();
        // The peer lets go of the old client first, so the one it accepts next is the connection
        // just opened.
        m_peer.CloseClient();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
        ASSERT_TRUE(m_peer.AcceptClient());
    }
}

// The connection's socket, for a test that must know bytes wait on it.
struct SocketOf : CVelConnection {
    // A protected member can be named through a derived struct. The pointer formed this way has
    // the type of the class that declares the member, so it applies to any CConnection.
    static int Get(const CConnection& c) { return c.*(&SocketOf::m_socket); }
};

int g_receiveCalls = 0;
// Acts like a socket with nothing to read, so a pump that did poll would carry on normally and
// show up only in the count.
int CountingReceive(int, uint8_t*, int, NetStatus* status) {
    ++g_receiveCalls;
    *status = NetStatus::kWouldBlock;
    return -1;
}

// Two packets are set up in different places: 7 already in the receive queue, 2 still on the
// socket. Playback must leave both where they are. The pump after it then takes them in order, so
// the range ends at 2.
TEST_F(PacketPump, PlaybackNeitherPollsNorTakesFromTheConnectionNorShowsThePlayTime) {
    Serve(AttackRange(7));
    g_session.m_playerAttackRange = 1;
    m_clock.Advance(3600000);
    // Bytes wait on the socket: a poll would read them.
    ASSERT_TRUE(m_peer.Send(AttackRange(2)));
    const int socket = SocketOf::Get(*ConnectionInstance());
    // Waits until the sent bytes have really arrived. Without this, a receive count of zero could
    // just mean there was nothing to read yet.
    ASSERT_TRUE(PumpUntil([] {}, [socket] { return NetPollReadable(socket) > 0; }));
    const NetRecvFn previous = g_recvFn;
    g_receiveCalls = 0;
    g_recvFn = CountingReceive;
    g_isReplayPlayback = 1;
    Pump();
    // The flag and the receive function are globals, and the next pump needs the real ones to
    // fetch the second packet.
    g_isReplayPlayback = 0;
    g_recvFn = previous;
    EXPECT_EQ(g_receiveCalls, 0);
    EXPECT_EQ(g_session.m_playerAttackRange, 1);
    EXPECT_EQ(ConnectionInstance()->RecvQueue().GetSize(), AttackRange(7).size());
    EXPECT_EQ(m_mode->m_announceBalloon, nullptr);

    Pump();
    EXPECT_EQ(g_session.m_playerAttackRange, 2) << "both packets, after the poll";
    EXPECT_NE(m_mode->m_announceBalloon, nullptr);
}

// The packet is queued before the peer resets the connection. Pumping repeats until the reset is
// noticed, since it need not show in the first frame.
TEST_F(PacketPump, AFailingPollSendsTheDisconnectMessageAndTheQueuedPacketsStillRun) {
    Serve(AttackRange(6));
    g_session.m_playerAttackRange = 1;
    m_peer.ResetClient();
    ASSERT_TRUE(PumpUntil([&] { Pump(); }, [&] { return Disconnects() > 0; }));
    EXPECT_EQ(g_session.m_playerAttackRange, 6);
}

TEST_F(PacketPump, AFixedReplyGoesOutAtOnceUnderTheZoneKeyStream) {
    AllSent();
    const uint16_t question = PACKET_ZC_FIXED_QUESTION_01;
    // Goes out low byte first, each byte XORed with its half of the key. With a key of 0x1234 the
    // wire would carry 0xBC ^ 0x34 = 0x88 and then 0x0A ^ 0x12 = 0x18.
    const uint16_t reply = 0x0ABC;
    GetFixedReplySettings().Set({{question, reply}});
    CPacketKeyStream* previous = g_packetKeyStream;
    CPacketKeyStream zone;
    const ZoneKeyStreamSettings& keys = GetZoneKeyStreamSettings();
    zone.SetUp(keys.initialState, keys.multiplier, keys.addend);
    g_packetKeyStream = &zone;
    // The reply is the first packet sent under the fresh stream, so it takes the first key.
    const uint16_t key = ZoneKeys(keys.initialState, keys.multiplier, keys.addend, 1)[0];

    // A skipped packet before it drops none of what goes out.
    Serve(Cat({Fixed(PACKET_CA_LOGIN), Fixed(question)}));
    Pump();
    // The stream is a local object, so the global pointer must leave it before the test returns.
    g_packetKeyStream = previous;
    EXPECT_EQ(Sent(2), (Bytes{uint8_t(0xBC ^ (key & 0xFF)), uint8_t(0x0A ^ (key >> 8))}));
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(PacketPump, AQuestionWithoutAConfiguredReplyIsTakenAndAnsweredWithNothing) {
    AllSent();
    g_session.m_playerAttackRange = 1;
    Serve(Cat(
        {Fixed(PACKET_ZC_FIXED_QUESTION_02), Fixed(PACKET_ZC_FIXED_QUESTION_02), AttackRange(4)}));
    Pump();
    EXPECT_TRUE(AllSent().empty());
    // The same question came twice, and the missing reply is noted once.
    EXPECT_EQ(s_notes.size(), 1u);
    EXPECT_EQ(g_session.m_playerAttackRange, 4);
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(PacketPump, IgnoredAndNotYetHandledIdsAreTakenAndDropped) {
    g_session.m_playerAttackRange = 1;
    Serve(Cat({Fixed(PACKET_KEEP_ALIVE), Fixed(PACKET_ZC_ACTOR_VANISH),
               Packet(PACKET_ZC_BROADCAST, Field("hello", 6), true), AttackRange(3)}));
    Pump();
    EXPECT_EQ(g_session.m_playerAttackRange, 3);
    // Unlike the skipped packets, these ids leave no note.
    EXPECT_TRUE(s_notes.empty());
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(PacketPump, ABoxAHandlerOpensDoesNotRunThePumpInsideIt) {
    // The encryption notice's box runs frames of its own; the pump must not run in them.
    int boxes = 0;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest&) {
        ++boxes;
        // Calls the pump from inside the handler of the first packet. If it ran, it could meet the
        // queue in mid-dispatch; the box count of one shows that the notice is not handled again.
        m_mode->ProcessReceivedPackets();
        return IDOK;
    });
    g_session.m_playerAttackRange = 1;
    Serve(Cat({Fixed(PACKET_SC_NO_ENCRYPTION), AttackRange(8)}));
    Pump();
    // The earlier handler refers to locals of this test, so it must be replaced before they go.
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(g_session.m_playerAttackRange, 8);
}

} // namespace
