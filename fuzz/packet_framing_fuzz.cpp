// Received bytes in chunks of varied sizes, framed into packets as the packet pumps frame them:
// every packet taken has the length the packet length table gives its id (or, for a
// variable-length id, the length it carries), and fits the receive buffer exactly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/connection.h"
#include "net/packet_buffer.h"
#include "net/packet_length_table.h"
#include "net/vel_connection.h"

namespace {

// Puts received bytes into the receive queue as the receive step does, without a socket.
class FuzzConnection : public CConnection {
public:
    void Deliver(const uint8_t* bytes, size_t length) { m_recvQueue.Append(length, bytes); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes pick the chunk sizes, so that an id or a length field may arrive in a
    // later chunk than the bytes before it.
    uint32_t state = uint32_t(data[0]) << 8 | data[1];
    data += 2;
    size -= 2;
    FuzzConnection connection;
    std::vector<uint8_t> buffer(kPacketBufferSize);
    size_t at = 0;
    while (at < size) {
        state = state * 1103515245u + 12345u;
        size_t chunk = 1 + (state >> 16) % size_t(CConnection::kReceiveChunk);
        if (chunk > size - at)
            chunk = size - at;
        connection.Deliver(data + at, chunk);
        at += chunk;
        int length = 0;
        while (connection.PopPacket(buffer.data(), kPacketBufferSize, &length)) {
            const int id = GetPacketId(buffer.data());
            const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
            const int carried = buffer[2] | buffer[3] << 8;
            const int expected = entry.kind == 1 ? (entry.length <= 2 ? 2 : entry.length) : carried;
            if (length != expected || length < 2 || length > kPacketBufferSize)
                __builtin_trap();
            if (entry.kind != 1 && length < 4)
                __builtin_trap();
        }
        if (connection.GetErrorFlag()) {
            // A length the buffer cannot take ends the stream: nothing of it may stay queued.
            if (connection.RecvQueue().GetSize() != 0)
                __builtin_trap();
            return 0;
        }
    }
    return 0;
}
