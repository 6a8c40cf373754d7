// The receive path: a stream of mixed fixed and variable packets appended to the receive queue
// in 2048-byte reads and framed by PopPacket, against memcpy of the same bytes.
#include "net/packet_buffer.h"
#include "net/vel_connection.h"
#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Feeds the receive queue directly, as the receive step would.
class BenchConnection : public CVelConnection {
public:
    // Reaches the inherited queue, which outside code cannot; note that Append takes the length
    // first.
    void Feed(const uint8_t* bytes, size_t length) { m_recvQueue.Append(length, bytes); }
};

struct Stream {
    std::vector<uint8_t> bytes;
    int packets = 0;
};

Stream MakeStream() {
    // Fixed 0x0187 (6), 0x0064 (55), 0x0073 (11); variable 0x008D and 0x00B4 of varied sizes.
    Stream stream;
    uint32_t seed = 1;
    // Stops after the first packet that reaches 1 MiB, so the stream ends on a whole packet and a
    // new pass can follow it directly.
    while (stream.bytes.size() < (1u << 20)) {
        // Unsigned arithmetic wraps, and the fixed seed gives the same stream in every run. The
        // first step yields 1103527590, whose upper half 16838 leaves 3 modulo 5; that selects id
        // 0x008D with a length of 22.
        seed = seed * 1103515245u + 12345u;
        int kind = static_cast<int>((seed >> 16) % 5);
        uint16_t id = 0;
        size_t length = 0;
        bool variable = false;
        switch (kind) {
        case 0:
            id = 0x0187;
            length = 6;
            break;
        case 1:
            id = 0x0064;
            length = 55;
            break;
        case 2:
            id = 0x0073;
            length = 11;
            break;
        case 3:
            id = 0x008D;
            length = 8 + (seed >> 8) % 120;
            variable = true;
            break;
        default:
            id = 0x00B4;
            // Gives 8 to 607 bytes, so there is always room for the four header bytes.
            length = 8 + (seed >> 4) % 600;
            variable = true;
            break;
        }
        size_t at = stream.bytes.size();
        stream.bytes.resize(at + length, static_cast<uint8_t>(seed));
        stream.bytes[at] = static_cast<uint8_t>(id);
        stream.bytes[at + 1] = static_cast<uint8_t>(id >> 8);
        // The length field counts the whole packet, header included, low byte first: 22 is stored
        // as 16 00 in hex.
        if (variable) {
            stream.bytes[at + 2] = static_cast<uint8_t>(length);
            stream.bytes[at + 3] = static_cast<uint8_t>(length >> 8);
        }
        stream.packets++;
    }
    return stream;
}

// Built on first use and then shared, so both benchmarks go over identical bytes.
const Stream& TheStream() {
    static const Stream stream = MakeStream();
    return stream;
}

void BM_QueueAndPopPacket(benchmark::State& state) {
    const Stream& stream = TheStream();
    BenchConnection connection;
    int length = 0;
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        int popped = 0;
        for (size_t at = 0; at < stream.bytes.size(); at += CConnection::kReceiveChunk) {
            size_t take = std::min<size_t>(CConnection::kReceiveChunk, stream.bytes.size() - at);
            connection.Feed(stream.bytes.data() + at, take);
            // Drains every complete packet after each read. One cut by the read boundary stays
            // queued until the next Feed brings its remainder.
            while (connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
                popped++;
            }
        }
        // Checked on every pass, because a framing error would otherwise just look like a
        // different speed.
        if (popped != stream.packets) {
            state.SkipWithError("framing lost packets");
            break;
        }
        benchmark::DoNotOptimize(g_packetBuffer);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(stream.bytes.size()));
    state.counters["packets"] = stream.packets;
}
BENCHMARK(BM_QueueAndPopPacket);

void BM_MemcpySameBytes(benchmark::State& state) {
    const Stream& stream = TheStream();
    std::vector<uint8_t> destination(CConnection::kQueueSize);
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        for (size_t at = 0; at < stream.bytes.size(); at += CConnection::kReceiveChunk) {
            size_t take = std::min<size_t>(CConnection::kReceiveChunk, stream.bytes.size() - at);
            // Each chunk overwrites the start of the buffer, so the destination need only hold one
            // read.
            std::memcpy(destination.data(), stream.bytes.data() + at, take);
            // Makes the compiler treat the copied bytes as observed; otherwise it could drop the
            // copies.
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(stream.bytes.size()));
}
BENCHMARK(BM_MemcpySameBytes);

} // namespace
