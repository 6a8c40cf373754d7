#pragma once
// The zone server's packed cells: a position (x, y, facing) in 3 bytes, a move (from, to and the
// sub-cell 8, 8) in 6, both big-endian inside the packet.

#include <cstddef>
#include <cstdint>

#include "net/packet_fields.h"

inline void PutPosition(PacketOut& out, size_t at, int x, int y, int dir) {
    const uint32_t v = uint32_t(x) << 14 | uint32_t(y) << 4 | uint32_t(dir);
    out.U8(at, v >> 16);
    out.U8(at + 1, v >> 8);
    out.U8(at + 2, v);
}

inline void PutMove(PacketOut& out, size_t at, int x0, int y0, int x1, int y1) {
    const uint64_t v = uint64_t(x0) << 38 | uint64_t(y0) << 28 | uint64_t(x1) << 18 |
                       uint64_t(y1) << 8 | 8 << 4 | 8;
    for (size_t i = 0; i < 6; ++i)
        out.U8(at + i, uint32_t(v >> (40 - 8 * i)));
}
