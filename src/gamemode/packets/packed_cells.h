#pragma once
// The two bit-packed cell forms of the zone packets, most significant bit first: a cell with a
// direction in 3 bytes, and a move (start cell, target cell, start sub-cell) in 6.

#include <cstddef>
#include <cstdint>

#include "net/packet_fields.h"

struct PackedPosition {
    int32_t x = 0, y = 0, dir = 0;
};

struct PackedMove {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, subX = 0, subY = 0;
};

inline PackedPosition ReadPackedPosition(const PacketIn& packet, size_t at) {
    const uint32_t v =
        uint32_t(packet.U8(at)) << 16 | uint32_t(packet.U8(at + 1)) << 8 | packet.U8(at + 2);
    return {int32_t(v >> 14 & 0x3FF), int32_t(v >> 4 & 0x3FF), int32_t(v & 0xF)};
}

inline PackedMove ReadPackedMove(const PacketIn& packet, size_t at) {
    uint64_t v = 0;
    for (size_t i = 0; i < 6; ++i)
        v = v << 8 | packet.U8(at + i);
    PackedMove m;
    m.x0 = int32_t(v >> 38 & 0x3FF);
    m.y0 = int32_t(v >> 28 & 0x3FF);
    m.x1 = int32_t(v >> 18 & 0x3FF);
    m.y1 = int32_t(v >> 8 & 0x3FF);
    m.subX = int32_t(v >> 4 & 0xF);
    m.subY = int32_t(v & 0xF);
    return m;
}
