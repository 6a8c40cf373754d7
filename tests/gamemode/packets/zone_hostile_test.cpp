// Hostile zone servers against the pump, one row each: what the server sends while the map is
// played, and what must hold afterwards. Whatever a row sends, the pump does not crash, its
// queues stay bounded, and it either goes on with the next packet or ends the connection with
// the disconnect message.

#include <functional>

#include "zone_pump_test.h"

namespace {

// How a row must end: the marker packet after its bytes is handled, the connection closes with a
// disconnect message, or the incomplete bytes stay queued on an open connection.
enum class Outcome { kGoesOn, kEnds, kWaits };

struct ZoneHostileRow {
    const char* name;
    // A function, so the large inputs are built when their test runs and not during static
    // initialization.
    std::function<Bytes()> bytes;
    Outcome outcome;
    bool reset = false; // the server resets the connection after its bytes
};

// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const ZoneHostileRow& row, std::ostream* out) {
    *out << row.name;
}

Bytes Repeat(const Bytes& bytes, size_t times) {
    Bytes out;
    out.reserve(bytes.size() * times);
    for (size_t i = 0; i < times; ++i)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated; the first one is
// 0x6C.
Bytes Garbage(size_t size) {
    Bytes out(size);
    uint32_t seed = 7;
    for (uint8_t& b : out) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    return out;
}

// The real size and the length the packet states are separate, so they can disagree: Chat(40, 80)
// sends half of what it announces, and Chat(8, 0) states less than its own four-byte header.
Bytes Chat(size_t length, uint16_t field) {
    Bytes bytes = Cat({Le16(PACKET_ZC_NOTIFY_CHAT), Le16(field)});
    bytes.resize(length, 'x');
    return bytes;
}

const ZoneHostileRow kRows[] = {
    {"HundredThousandKeepAlives",
     [] {
         return Repeat(Bytes{0x87, 0x01, 0, 0, 0, 0}, 100000);
     },
     Outcome::kGoesOn},
    {"LongestPacketThatFits", [] { return Chat(20480, 20480); }, Outcome::kGoesOn},
    {"ThousandCooldownsInOneList",
     [] {
         return Packet(PACKET_ZC_SKILL_COOLDOWN_LIST, Repeat(Cat({Le16(5), Le32(1000)}), 1000),
                       true);
     },
     Outcome::kGoesOn},
    {"LengthField65535", [] { return Chat(100, 65535); }, Outcome::kEnds},
    {"LengthFieldZero", [] { return Chat(8, 0); }, Outcome::kEnds},
    {"UnknownIdThenAPacket",
     [] {
         // An id without a row has no known length, so the pump cannot tell where the next packet
         // starts.
         return Cat({Le16(0xFFFF), Le16(6), Le16(0)});
     },
     Outcome::kEnds},
    {"Garbage", [] { return Garbage(4096); }, Outcome::kEnds},
    {"CutPacketThenSilence",
     [] {
         return Bytes{0x3A, 0x01, 5};
     },
     Outcome::kWaits},
    {"ResetMidPacket", [] { return Chat(40, 80); }, Outcome::kEnds, true},
};

class ZoneHostile : public ZonePumpTest, public ::testing::WithParamInterface<ZoneHostileRow> {};

TEST_P(ZoneHostile, ThePumpHoldsAndEndsOnlyWhatCannotBeRead) {
    const ZoneHostileRow& row = GetParam();
    g_session.m_playerAttackRange = 1;
    const Bytes marker = AttackRange(9);
    const Bytes bytes = row.bytes();
    // The marker raises the attack range from 1 to 9, which shows whether the pump read past the
    // row's bytes. A waiting row goes without it, since more bytes could complete the cut packet.
    ASSERT_TRUE(m_peer.Send(row.outcome == Outcome::kWaits ? bytes : Cat({bytes, marker})));
    if (row.reset)
        m_peer.ResetClient();
    CVelConnection* c = ConnectionInstance();
    bool settled = false;
    switch (row.outcome) {
    case Outcome::kGoesOn:
        settled =
            PumpUntil([&] { Pump(); }, [] { return g_session.m_playerAttackRange == 9; }, 20000);
        EXPECT_TRUE(c->IsConnected());
        EXPECT_EQ(Disconnects(), 0);
        break;
    case Outcome::kEnds:
        settled = PumpUntil([&] { Pump(); }, [&] { return Disconnects() > 0; });
        EXPECT_FALSE(c->IsConnected());
        EXPECT_EQ(g_session.m_playerAttackRange, 1);
        break;
    case Outcome::kWaits:
        settled = PumpUntil([&] { Pump(); }, [&] { return c->RecvQueue().GetSize() == 3; });
        // Further passes over the same three bytes must neither consume them nor give up on the
        // connection.
        for (int i = 0; i < 5; ++i)
            Pump();
        EXPECT_TRUE(c->IsConnected());
        EXPECT_EQ(c->RecvQueue().GetSize(), 3u);
        EXPECT_EQ(g_session.m_playerAttackRange, 1);
        break;
    }
    EXPECT_TRUE(settled);
    // This bounds the allocated storage, not just the bytes queued, even after the 600,000 bytes
    // of keep-alives.
    for (const CByteQueue* queue : {&c->RecvQueue(), &c->SendQueue(), &c->HoldQueue()})
        EXPECT_LE(queue->GetStorageSize(), 2 * CConnection::kQueueSize);
    // The session is global, so the marker's value would otherwise reach later tests.
    g_session.m_playerAttackRange = 1;
}

// GoogleTest accepts only unique names of letters, digits and underscores here, which limits what
// a row may be called.
INSTANTIATE_TEST_SUITE_P(Rows, ZoneHostile, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ZoneHostileRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
