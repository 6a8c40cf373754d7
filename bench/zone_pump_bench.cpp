// The zone pump over a recorded stream of 10,000 mixed zone packets (the ids the pump handles
// itself, ignored and answered ids, and fixed and variable packets of families still to come),
// taken in one frame, against copying the same bytes; the framing alone is measured beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_pump.h"
#include "net/packet_buffer.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kPackets = 10000;

// Appends to the program connection's receive queue as its receive step would.
struct Feeder : CVelConnection {
    static void Feed(CConnection& c, const std::vector<uint8_t>& bytes) {
        (c.*(&Feeder::m_recvQueue)).Append(bytes.size(), bytes.data());
    }
};

struct Stream {
    std::vector<uint8_t> bytes;
    int fixedPackets = 0;
};

void Add(Stream& stream, uint16_t id, size_t variableLength, uint32_t seed) {
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
    const bool variable = entry.kind != 1;
    const size_t length = variable ? variableLength : size_t(entry.length);
    const size_t at = stream.bytes.size();
    stream.bytes.resize(at + length, uint8_t(seed));
    stream.bytes[at] = uint8_t(id);
    stream.bytes[at + 1] = uint8_t(id >> 8);
    if (variable) {
        stream.bytes[at + 2] = uint8_t(length);
        stream.bytes[at + 3] = uint8_t(length >> 8);
    } else {
        stream.fixedPackets++;
    }
}

// A frame of a busy map: mostly actors appearing, moving, acting and vanishing and chat lines,
// with parameter updates, the pump's own ids, keep-alives and handshake questions among them.
struct StreamRow {
    uint16_t id;
    int weight;
    size_t longest; // variable packets: 8 up to this many bytes
};

constexpr StreamRow kStreamRows[] = {
    {PACKET_ZC_ACTOR_STANDING, 10, 0},     {PACKET_ZC_ACTOR_WALKING, 10, 0},
    {PACKET_ZC_ACTOR_MOVE, 12, 0},         {PACKET_ZC_ACTOR_ACTION, 10, 0},
    {PACKET_ZC_ACTOR_VANISH, 6, 0},        {PACKET_ZC_SERVER_TIME, 2, 0},
    {PACKET_ZC_CHAR_PARAM, 6, 0},          {PACKET_ZC_NOTIFY_CHAT, 8, 120},
    {PACKET_ZC_BROADCAST, 2, 200},         {PACKET_ZC_ATTACK_RANGE, 2, 0},
    {PACKET_ZC_BATTLE_SCORE, 2, 0},        {PACKET_ZC_STORE_SEARCH_MARK, 1, 0},
    {PACKET_ZC_MOVE_ALLOWED, 1, 0},        {PACKET_ZC_GUILD_MENU_MASK, 1, 0},
    {PACKET_ZC_SKILL_COOLDOWN_LIST, 1, 4}, {PACKET_KEEP_ALIVE, 3, 0},
    {PACKET_ZC_DROPPED_01, 1, 0},          {PACKET_ZC_FIXED_QUESTION_01, 2, 0},
};

Stream MakeStream() {
    int total = 0;
    for (const StreamRow& row : kStreamRows)
        total += row.weight;
    Stream stream;
    uint32_t seed = 1;
    for (int i = 0; i < kPackets; ++i) {
        seed = seed * 1103515245u + 12345u;
        int pick = int((seed >> 8) % uint32_t(total));
        const StreamRow* row = kStreamRows;
        while (pick >= row->weight)
            pick -= (row++)->weight;
        const size_t longest = row->longest;
        Add(stream, row->id, longest <= 8 ? longest : 8 + (seed >> 4) % (longest - 7), seed);
    }
    return stream;
}

const Stream& TheStream() {
    static const Stream stream = MakeStream();
    return stream;
}

void BM_ZonePump(benchmark::State& state) {
    const Stream& stream = TheStream();
    SetZonePumpNote([](const char*) {});
    GetFixedReplySettings().Set({{PACKET_ZC_FIXED_QUESTION_01, 0x0100}});
    CGameMode mode;
    g_modeMgr.m_curMode = &mode;
    CVelConnection& connection = *ConnectionInstance();
    // The first pass grows the receive queue to the stream's size once.
    Feeder::Feed(connection, stream.bytes);
    mode.ProcessReceivedPackets();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        Feeder::Feed(connection, stream.bytes);
        mode.ProcessReceivedPackets();
        if (connection.RecvQueue().GetSize() != 0) {
            state.SkipWithError("the pump left packets");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes.size()));
    state.counters["packets"] = kPackets;
    state.counters["fixed_packets"] = stream.fixedPackets;
    g_modeMgr.m_curMode = nullptr;
    GetFixedReplySettings().Set({});
    SetZonePumpNote(nullptr);
}
BENCHMARK(BM_ZonePump);

void BM_CopySameBytes(benchmark::State& state) {
    const Stream& stream = TheStream();
    std::vector<uint8_t> destination(CConnection::kQueueSize);
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        // In the receive step's reads, as the receive path benchmark copies them.
        for (size_t at = 0; at < stream.bytes.size(); at += CConnection::kReceiveChunk) {
            const size_t take =
                std::min<size_t>(CConnection::kReceiveChunk, stream.bytes.size() - at);
            std::memcpy(destination.data(), stream.bytes.data() + at, take);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes.size()));
}
BENCHMARK(BM_CopySameBytes);

// The framing alone, for scale: what the connection's PopPacket costs over the same stream.
void BM_FramingOnly(benchmark::State& state) {
    const Stream& stream = TheStream();
    CVelConnection& connection = *ConnectionInstance();
    int length = 0;
    Feeder::Feed(connection, stream.bytes);
    while (connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
    }
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        Feeder::Feed(connection, stream.bytes);
        while (connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes.size()));
}
BENCHMARK(BM_FramingOnly);

} // namespace
