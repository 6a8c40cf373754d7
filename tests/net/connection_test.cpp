/*
 * Drives a connection against a scripted peer on the loopback address: connecting, sending,
 * framing what arrives, and what is left when either side goes away. Outgoing bytes wait in a send
 * queue, or in a hold queue while a hold is set; the pump flushes the first and fills the receive
 * queue, from which PopPacket takes one whole packet at a time. Since the socket works in its own
 * time, the tests pump until a queue reaches a size. The packet key stream and the send function
 * are globals, so what one test sets there reaches beyond its own connection object.
 */
#include "net/connection.h"
#include "net/net_seams.h"
#include "net/packet_buffer.h"
#include "net/packet_key_stream.h"
#include "net/reassembly_packet_mgr.h"
#include "net/vel_connection.h"
#include "support/scripted_peer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Exposes the socket so that a test can pull it away underneath the connection.
class TestConnection : public CVelConnection {
public:
    int Socket() const { return m_socket; }
};

ServerAddress Loopback(uint16_t port) {
    ServerAddress address;
    std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
    address.port = port;
    return address;
}

// The time in milliseconds that FakeClock reports; it stands still unless a test moves it.
uint32_t g_fakeNow = 0;
uint32_t FakeClock() {
    return g_fakeNow;
}

// Holds the pointers handed to RecordError, not copies of the texts.
std::vector<const char*> g_errors;
int RecordError(const char* text) {
    g_errors.push_back(text);
    return 0;
}

// Fixed 0x0187 (6 bytes), variable 0x008D (fixed part 8), fixed 0x0064 (55 bytes).
std::vector<uint8_t> FixedPacket(uint16_t id, size_t length, uint8_t fill) {
    // The fill differs between packets, so bytes of one that end up in another are noticed. The id
    // goes low byte first: 0x0187 is stored as 87 01. The length must be at least 2.
    std::vector<uint8_t> bytes(length, fill);
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
    return bytes;
}

// The length field counts the whole packet with its four-byte head, low byte first: 300 is stored
// as 2C 01. The length must be at least 4.
std::vector<uint8_t> VariablePacket(uint16_t id, size_t length, uint8_t fill) {
    std::vector<uint8_t> bytes = FixedPacket(id, length, fill);
    bytes[2] = static_cast<uint8_t>(length);
    bytes[3] = static_cast<uint8_t>(length >> 8);
    return bytes;
}

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartNetwork());
        ASSERT_TRUE(peer.IsListening());
        ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        SetNetErrorMsgHandler(RecordError);
        g_errors.clear();
    }
    // Runs even after a failed assertion has ended a test, so the fake clock and the error
    // recorder are unhooked in any case. The connection is closed before the network is stopped.
    void TearDown() override {
        connection.CloseConnection();
        CReassemblyPacketMgr::DestroyInstance();
        SetNetClock(nullptr);
        SetNetErrorMsgHandler(nullptr);
        StopNetwork();
    }
    void Pump() { connection.PumpConnection(); }
    // Waits for the total of unread bytes, including those left from before. Bytes sent together
    // may arrive in pieces, so a single pump would not be enough to rely on.
    bool PumpUntilQueued(size_t bytes) {
        return PumpUntil([&] { Pump(); },
                         [&] { return connection.RecvQueue().GetSize() >= bytes; });
    }
    // The connect has to come first, as it gives the peer a client to accept.
    void Connect() {
        ASSERT_TRUE(connection.OpenConnection(Loopback(peer.Port())));
        ASSERT_TRUE(peer.AcceptClient());
    }

    ScriptedPeer peer;
    TestConnection connection;
    // As large as the largest packet that PopPacket accepts, so no valid packet is too big for it.
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kPacketBufferSize);
    int length = 0;
};

} // namespace

// With the peer holding the connect back, the socket isn't writable yet and the pump must leave
// the packet queued. IsConnected is already true at this point: it doesn't mean that the connect
// has been completed.
TEST_F(ConnectionTest, SendDuringConnectWaitsUntilWritableThenGoesOut) {
    ASSERT_TRUE(peer.HoldNextConnect());
    ASSERT_TRUE(connection.OpenConnection(Loopback(peer.Port())));
    auto packet = FixedPacket(0x0187, 6, 0xAB);
    // The packet is kept apart from the bytes handed to PostPacket, so the comparison at the end
    // holds even if the id is rewritten in place.
    auto sent = packet;
    ASSERT_TRUE(connection.PostPacket(6, sent.data()));
    Pump();
    EXPECT_EQ(connection.SendQueue().GetSize(), 6u);
    EXPECT_TRUE(connection.IsConnected());

    ASSERT_TRUE(peer.AcceptClient());
    ASSERT_TRUE(
        PumpUntil([&] { Pump(); }, [&] { return connection.SendQueue().GetSize() == 0; }, 10000));
    std::vector<uint8_t> got;
    ASSERT_TRUE(peer.Receive(6, &got));
    EXPECT_EQ(got, packet); // key stream all zero: the id goes out plain
}

// Covers a cut inside the id, inside the length field and inside the body. A PopPacket that fails
// must leave the bytes queued; if it took some, the wait for i + 1 bytes would time out.
TEST_F(ConnectionTest, PacketSplitAtEveryByteIsTakenOnlyWhenWhole) {
    Connect();
    auto packet = VariablePacket(0x008D, 300, 0x5A);
    for (size_t i = 0; i < packet.size(); ++i) {
        EXPECT_FALSE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length)) << i;
        ASSERT_TRUE(peer.Send(&packet[i], 1));
        ASSERT_TRUE(PumpUntilQueued(i + 1)) << i;
    }
    ASSERT_TRUE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length));
    EXPECT_EQ(length, 300);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 300), packet);
    EXPECT_EQ(connection.RecvQueue().GetSize(), 0u);
}

// All 90 bytes are queued before the first PopPacket. A wrong length for one packet would shift
// the start of the next, so comparing each in turn checks the framing of fixed and variable
// packets together.
TEST_F(ConnectionTest, SeveralPacketsInOneReadComeOutInOrder) {
    Connect();
    std::vector<std::vector<uint8_t>> packets = {
        FixedPacket(0x0187, 6, 1), VariablePacket(0x008D, 20, 2), FixedPacket(0x0064, 55, 3),
        VariablePacket(0x09A0, 9, 4), // not listed: framed by its length field
    };
    std::vector<uint8_t> stream;
    for (auto& p : packets) {
        stream.insert(stream.end(), p.begin(), p.end());
    }
    ASSERT_TRUE(peer.Send(stream));
    ASSERT_TRUE(PumpUntilQueued(stream.size()));
    for (auto& p : packets) {
        ASSERT_TRUE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length));
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + length), p);
    }
    EXPECT_FALSE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length));
}

// Sixteen bytes arrive: a whole packet of 6 and the first 10 of 40. After the loss the whole
// packet can still be taken, while the 10 bytes stay queued and never pass for a packet.
TEST_F(ConnectionTest, PeerCloseMidPacketKeepsCompletePacketsQueued) {
    Connect();
    auto whole = FixedPacket(0x0187, 6, 7);
    auto partial = VariablePacket(0x008D, 40, 8);
    std::vector<uint8_t> stream = whole;
    stream.insert(stream.end(), partial.begin(), partial.begin() + 10);
    ASSERT_TRUE(peer.Send(stream));
    ASSERT_TRUE(PumpUntilQueued(stream.size()));
    peer.CloseClient();
    // The condition itself pumps, because the false returned by PumpConnection is what reports the
    // loss; the step function has nothing to do.
    bool lost = PumpUntil([] {}, [&] { return !connection.PumpConnection(); });
    ASSERT_TRUE(lost);
    EXPECT_FALSE(connection.IsConnected());
    ASSERT_TRUE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length));
    EXPECT_EQ(length, 6);
    EXPECT_FALSE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length));
    EXPECT_EQ(connection.RecvQueue().GetSize(), 10u);
}

// Lengths 0 and 3 are shorter than the four-byte head, and the last is one more than the buffer
// holds. With such a length the start of the next packet can't be known, so the connection ends,
// its error flag is set and the receive queue is emptied. Each round connects the same object
// again, which shows that a bad length doesn't spoil the next connection.
TEST_F(ConnectionTest, BadVariableLengthEndsTheConnection) {
    for (uint16_t badLength : {uint16_t{0}, uint16_t{3}, uint16_t{kPacketBufferSize + 1}}) {
        Connect();
        std::vector<uint8_t> head = {
            0x8D, 0x00, static_cast<uint8_t>(badLength), static_cast<uint8_t>(badLength >> 8), 1, 2,
            3,    4};
        ASSERT_TRUE(peer.Send(head));
        ASSERT_TRUE(PumpUntilQueued(head.size()));
        EXPECT_FALSE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length));
        EXPECT_FALSE(connection.IsConnected()) << badLength;
        EXPECT_EQ(connection.GetErrorFlag(), 1);
        EXPECT_EQ(connection.RecvQueue().GetSize(), 0u);
        peer.CloseClient();
    }
}

// With the last argument true it is all or nothing: 3 queued bytes can't fill a request for 4, so
// 0 is returned and they stay. With false it takes what there is. Of the 5 bytes sent later, an
// exact read of 4 leaves 1.
TEST_F(ConnectionTest, ReadRawExactTakesNothingWhenShort) {
    Connect();
    ASSERT_TRUE(peer.Send({1, 2, 3}));
    ASSERT_TRUE(PumpUntilQueued(3));
    uint8_t out[4] = {};
    EXPECT_EQ(connection.ReadRaw(out, 4, true), 0);
    EXPECT_EQ(connection.RecvQueue().GetSize(), 3u);
    EXPECT_EQ(connection.ReadRaw(out, 4, false), 3);
    EXPECT_EQ(out[2], 3);
    ASSERT_TRUE(peer.Send({9, 8, 7, 6, 5}));
    ASSERT_TRUE(PumpUntilQueued(5));
    EXPECT_EQ(connection.ReadRaw(out, 4, true), 4);
    EXPECT_EQ(connection.RecvQueue().GetSize(), 1u);
}

// While the hold is set, packets gather in the hold queue and none reaches the peer. Releasing it
// must put those 12 bytes ahead of anything posted afterwards, or the server would see the packets
// out of order.
TEST_F(ConnectionTest, ReleasingHoldSendsHeldBytesBeforeLaterPackets) {
    Connect();
    connection.SetSendHold(true);
    auto a = FixedPacket(0x0187, 6, 1);
    auto b = FixedPacket(0x0187, 6, 2);
    auto c = FixedPacket(0x0187, 6, 3);
    std::vector<uint8_t> expected;
    for (auto* p : {&a, &b}) {
        expected.insert(expected.end(), p->begin(), p->end());
        ASSERT_TRUE(connection.PostPacket(6, p->data()));
    }
    EXPECT_EQ(connection.HoldQueue().GetSize(), 12u);
    EXPECT_EQ(peer.Available(), 0u);
    connection.SetSendHold(false);
    expected.insert(expected.end(), c.begin(), c.end());
    ASSERT_TRUE(connection.PostPacket(6, c.data()));
    std::vector<uint8_t> got;
    ASSERT_TRUE(PumpUntil([&] { Pump(); }, [&] { return connection.SendQueue().GetSize() == 0; }));
    ASSERT_TRUE(peer.Receive(18, &got));
    EXPECT_EQ(got, expected);
}

TEST_F(ConnectionTest, SendNotBeforeHoldsPacketsUntilTheTimePasses) {
    g_fakeNow = 5000;
    SetNetClock(FakeClock);
    Connect();
    // Sending is allowed from 6000 on. The pumps run at 5300, 5600 and 5900, so all three packets
    // (18 bytes) stay queued; a single pump at 6001 sends them together.
    connection.SetSendNotBefore(g_fakeNow + 1000);
    for (uint8_t fill : {1, 2, 3}) {
        auto p = FixedPacket(0x0187, 6, fill);
        ASSERT_TRUE(connection.PostPacket(6, p.data()));
        g_fakeNow += 300;
        Pump();
    }
    EXPECT_EQ(connection.SendQueue().GetSize(), 18u);
    g_fakeNow = 6001;
    Pump();
    EXPECT_EQ(connection.SendQueue().GetSize(), 0u);
    std::vector<uint8_t> got;
    ASSERT_TRUE(peer.Receive(18, &got));
}

// A hold or a send delay left by a connection that closed (a failed server move) must not
// keep the next connection's packets back.
TEST_F(ConnectionTest, ClosingForgetsTheHoldAndTheSendDelay) {
    g_fakeNow = 5000;
    SetNetClock(FakeClock);
    Connect();
    connection.SetSendNotBefore(g_fakeNow + 60000);
    connection.SetSendHold(true);
    connection.CloseConnection();
    peer.CloseClient();
    EXPECT_FALSE(connection.IsHolding());
    EXPECT_EQ(connection.GetSendNotBefore(), 0u);

    // The fake clock still stands at 5000, so a delay kept from the first connection would hold
    // this packet until 65000 and the wait below would time out.
    Connect();
    auto p = FixedPacket(0x0187, 6, 7);
    ASSERT_TRUE(connection.PostPacket(6, p.data()));
    ASSERT_TRUE(PumpUntil([&] { Pump(); }, [&] { return connection.SendQueue().GetSize() == 0; }));
    std::vector<uint8_t> got;
    ASSERT_TRUE(peer.Receive(6, &got));
    EXPECT_EQ(got, p);
}

// A second stream set up with the same three values yields the keys that the connection will use.
// Posts made while dropping return false and must not advance the stream, or the ids sent later
// would no longer match the receiver's keys.
TEST_F(ConnectionTest, ScramblesIdsWithTheKeyStreamAndSkipsItWhileDropping) {
    Connect();
    g_packetKeyStream->SetUp(0x11111111u, 0x343FDu, 0x269EC3u);
    CPacketKeyStream twin;
    twin.SetUp(0x11111111u, 0x343FDu, 0x269EC3u);

    connection.SetDropOutgoing(true);
    auto dropped = FixedPacket(0x0187, 6, 1);
    EXPECT_FALSE(connection.PostPacket(6, dropped.data()));
    EXPECT_FALSE(connection.PostPacket(6, dropped.data()));
    EXPECT_EQ(g_packetKeyStream->m_state, 0x11111111u);
    connection.SetDropOutgoing(false);

    auto packet = FixedPacket(0x0187, 6, 2);
    ASSERT_TRUE(connection.PostPacket(6, packet.data()));
    // The first key, even though two packets were dropped before. It is combined by exclusive or
    // with the two id bytes only; the body, here 2, goes out unchanged.
    int key = twin.Next();
    std::vector<uint8_t> got;
    ASSERT_TRUE(PumpUntil([&] { Pump(); }, [&] { return connection.SendQueue().GetSize() == 0; }));
    ASSERT_TRUE(peer.Receive(6, &got));
    EXPECT_EQ(got[0] | (got[1] << 8), 0x0187 ^ key);
    EXPECT_EQ(got[2], 2);
}

// One step takes the state from 1 to 1 * 3 + 5 = 8. A post without a socket thus uses up a key,
// unlike a post made while dropping.
TEST_F(ConnectionTest, PostWithoutSocketFailsButStillTakesAKey) {
    g_packetKeyStream->SetUp(1, 3, 5);
    auto packet = FixedPacket(0x0187, 6, 1);
    EXPECT_FALSE(connection.PostPacket(6, packet.data()));
    EXPECT_EQ(g_packetKeyStream->m_state, 8u);
}

TEST_F(ConnectionTest, WritabilityQueryThatKeepsFailingEndsAsSocketError) {
    Connect();
    // Pull the descriptor away: every readiness query on it now fails.
    ::close(connection.Socket());
    auto packet = FixedPacket(0x0187, 6, 1);
    // No pump follows: SendRaw tries to send at once, so the failed query ends the connection
    // within this call and discards the queued bytes.
    connection.SendRaw(6, packet.data());
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.SendQueue().GetSize(), 0u);
}

TEST_F(ConnectionTest, RefusedConnectIsReportedByThePump) {
    uint16_t port = peer.Port();
    {
        ScriptedPeer other; // a port nobody listens on once this closes
        port = other.Port();
    }
    ASSERT_TRUE(connection.OpenConnection(Loopback(port)));
    auto packet = FixedPacket(0x0187, 6, 1);
    connection.PostPacket(6, packet.data());
    // The refusal surfaces in whichever step meets it first: a flush or a receive.
    EXPECT_TRUE(PumpUntil([&] { Pump(); }, [&] { return !connection.IsConnected(); }));
    // The packet that could not be sent is discarded with the refused connection, so it can't go
    // out on a later one.
    EXPECT_EQ(connection.SendQueue().GetSize(), 0u);
}

// The flag is brought up to date without pumping. On a live socket it stays 0; once the peer's
// close has arrived it becomes 1 and the connection counts as ended. The close takes a moment to
// arrive, hence the repeated calls.
TEST_F(ConnectionTest, UpdateErrorFlagMarksADeadSocket) {
    Connect();
    connection.UpdateErrorFlag();
    EXPECT_EQ(connection.GetErrorFlag(), 0);
    peer.CloseClient();
    EXPECT_TRUE(PumpUntil([&] { connection.UpdateErrorFlag(); },
                          [&] { return connection.GetErrorFlag() == 1; }));
    EXPECT_FALSE(connection.IsConnected());
}

// Packets received before a close can still be handled, so the receive queue outlives it; bytes
// meant for the old server are discarded. Closing from this side is not an error and leaves the
// flag at 0. Only ResetQueues empties the receive queue here.
TEST_F(ConnectionTest, CloseKeepsReceivedBytesAndDropsOutgoingOnes) {
    Connect();
    ASSERT_TRUE(peer.Send({1, 2, 3}));
    ASSERT_TRUE(PumpUntilQueued(3));
    connection.SetSendHold(true);
    auto packet = FixedPacket(0x0187, 6, 1);
    connection.SendRaw(6, packet.data());
    EXPECT_EQ(connection.HoldQueue().GetSize(), 6u);
    connection.CloseConnection();
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.RecvQueue().GetSize(), 3u);
    EXPECT_EQ(connection.HoldQueue().GetSize(), 0u);
    EXPECT_EQ(connection.GetErrorFlag(), 0);
    // True although there is no socket: false is kept for a loss met during the call.
    EXPECT_TRUE(connection.PumpConnection()); // nothing to pump without a socket
    connection.SendRaw(6, packet.data());     // dropped silently
    EXPECT_EQ(connection.SendQueue().GetSize(), 0u);
    connection.ResetQueues();
    EXPECT_EQ(connection.RecvQueue().GetSize(), 0u);
}

TEST_F(ConnectionTest, BadAddressTextIsRefused) {
    ServerAddress address;
    std::snprintf(address.ip, sizeof address.ip, "not.an.ip");
    address.port = 1;
    EXPECT_FALSE(connection.OpenConnection(address));
    EXPECT_FALSE(connection.IsConnected());
}

namespace {

// Send functions that stand in for the socket's: a socket that takes a few bytes a call, one
// that takes nothing, one that would block, one that has died.
int SendFiveAtMost(int socket, const uint8_t* bytes, int length, NetStatus* status) {
    return NetSend(socket, bytes, length < 5 ? length : 5, status);
}
int SendNothing(int, const uint8_t*, int, NetStatus* status) {
    *status = NetStatus::kOk;
    return 0;
}
// Returns -1 just as SendDead does. Only the status tells a full socket, whose bytes must be kept,
// from a dead one, whose connection must end.
int SendWouldBlock(int, const uint8_t*, int, NetStatus* status) {
    *status = NetStatus::kWouldBlock;
    return -1;
}
int SendDead(int, const uint8_t*, int, NetStatus* status) {
    *status = NetStatus::kError;
    return -1;
}

} // namespace

// The 78 bytes need at least sixteen sends of five. An offset that is wrong after a partial send
// would repeat or skip bytes, and the comparison would show it.
TEST_F(ConnectionTest, PartialSendsDeliverEveryByteInOrder) {
    Connect();
    g_sendFn = SendFiveAtMost;
    auto first = FixedPacket(0x0064, 55, 0x31);
    auto second = VariablePacket(0x008D, 23, 0x42);
    std::vector<uint8_t> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_TRUE(connection.PostPacket(55, first.data()));
    ASSERT_TRUE(connection.PostPacket(23, second.data()));
    ASSERT_TRUE(PumpUntil([&] { Pump(); }, [&] { return connection.SendQueue().GetSize() == 0; }));
    std::vector<uint8_t> got;
    ASSERT_TRUE(peer.Receive(expected.size(), &got));
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(connection.IsConnected());
    g_sendFn = NetSend;
}

// Zero bytes taken with a good status and a call that would block are treated alike: the pump
// reports no loss, the connection stays and the 6 bytes remain queued. Once the real send function
// is back, the same bytes go out complete.
TEST_F(ConnectionTest, SendThatTakesNothingOrWouldBlockKeepsTheBytesForALaterFrame) {
    for (NetSendFn stall : {SendNothing, SendWouldBlock}) {
        Connect();
        g_sendFn = stall;
        auto packet = FixedPacket(0x0187, 6, 9);
        auto expected = packet;
        ASSERT_TRUE(connection.PostPacket(6, packet.data()));
        EXPECT_TRUE(connection.PumpConnection());
        EXPECT_TRUE(connection.IsConnected());
        EXPECT_EQ(connection.SendQueue().GetSize(), 6u);
        g_sendFn = NetSend;
        ASSERT_TRUE(
            PumpUntil([&] { Pump(); }, [&] { return connection.SendQueue().GetSize() == 0; }));
        std::vector<uint8_t> got;
        ASSERT_TRUE(peer.Receive(6, &got));
        EXPECT_EQ(got, expected);
        // Both ends are closed so that the next round's Connect starts with a new socket and a new
        // client.
        connection.CloseConnection();
        peer.CloseClient();
    }
}

TEST_F(ConnectionTest, HardSendErrorEndsTheConnectionButKeepsReceivedPackets) {
    Connect();
    auto incoming = FixedPacket(0x0187, 6, 4);
    ASSERT_TRUE(peer.Send(incoming));
    ASSERT_TRUE(PumpUntilQueued(6));
    // Set only after the incoming packet is queued, so that the failure finds something received
    // that must be kept.
    g_sendFn = SendDead;
    auto packet = FixedPacket(0x0187, 6, 5);
    // Under the hold SendRaw only queues the bytes and doesn't touch the socket, which moves the
    // failure into the release of the hold.
    connection.SetSendHold(true);
    connection.SendRaw(6, packet.data());
    connection.SetSendHold(false); // the flush of the held bytes meets the dead socket
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.SendQueue().GetSize(), 0u);
    EXPECT_EQ(connection.HoldQueue().GetSize(), 0u);
    // The flag stays 0 here, unlike after a bad length or a dead socket found by UpdateErrorFlag.
    // A caller that wants to know whether the connection is gone must ask IsConnected.
    EXPECT_EQ(connection.GetErrorFlag(), 0);
    EXPECT_TRUE(connection.PumpConnection()); // nothing left to pump
    ASSERT_TRUE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length));
    EXPECT_EQ(length, 6);
    g_sendFn = NetSend;
}

// The counterpart of the bad lengths: 4 is a head without a body, and kPacketBufferSize fills the
// buffer exactly. Both must come out whole and leave the connection open, while 3 and
// kPacketBufferSize + 1 end it.
TEST_F(ConnectionTest, VariableLengthsAtTheLimitsAreTaken) {
    Connect();
    for (size_t size : {size_t{4}, size_t{kPacketBufferSize}}) {
        auto packet = VariablePacket(0x008D, size, 0x66);
        ASSERT_TRUE(peer.Send(packet));
        ASSERT_TRUE(PumpUntilQueued(size)) << size;
        ASSERT_TRUE(connection.PopPacket(buffer.data(), kPacketBufferSize, &length)) << size;
        EXPECT_EQ(static_cast<size_t>(length), size);
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + length), packet);
        EXPECT_TRUE(connection.IsConnected());
        EXPECT_EQ(connection.GetErrorFlag(), 0);
    }
}
