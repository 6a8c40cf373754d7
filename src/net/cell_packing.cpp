/*
 * Packs cell coordinates into big-endian bit fields by building one integer and writing its bytes
 * from the top, and turns angles into direction indexes. Nothing here keeps state, and oversized
 * coordinates are masked, not refused.
 */
#include "net/cell_packing.h"

void PackCellPos(int x, int y, int direction, uint8_t out[3]) {
    uint32_t ux = static_cast<uint32_t>(x) & 0x3FF;
    uint32_t uy = static_cast<uint32_t>(y) & 0x3FF;
    uint32_t ud = static_cast<uint32_t>(direction) & 0xF;
    uint32_t bits = (ux << 14) | (uy << 4) | ud;
    out[0] = static_cast<uint8_t>(bits >> 16);
    out[1] = static_cast<uint8_t>(bits >> 8);
    out[2] = static_cast<uint8_t>(bits);
}

void PackCellMove(int x0, int y0, int x1, int y1, int subX, int subY, uint8_t out[6]) {
    uint64_t bits = 0;
    bits |= static_cast<uint64_t>(static_cast<uint32_t>(x0) & 0x3FF) << 38;
    bits |= static_cast<uint64_t>(static_cast<uint32_t>(y0) & 0x3FF) << 28;
    bits |= static_cast<uint64_t>(static_cast<uint32_t>(x1) & 0x3FF) << 18;
    bits |= static_cast<uint64_t>(static_cast<uint32_t>(y1) & 0x3FF) << 8;
    bits |= static_cast<uint64_t>(static_cast<uint32_t>(subX) & 0xF) << 4;
    bits |= static_cast<uint64_t>(static_cast<uint32_t>(subY) & 0xF);
    // Byte 0 takes bits 47 to 40, byte 5 bits 7 to 0.
    for (int i = 0; i < 6; ++i) {
        out[i] = static_cast<uint8_t>(bits >> (8 * (5 - i)));
    }
}

int DirectionOfAngle(float angle) {
    // Out-of-range floats would make the conversion undefined.
    if (!(angle > -2147483000.0f && angle < 2147483000.0f)) {
        // NaN ends here too, as it fails both comparisons.
        return 0;
    }
    int degrees = static_cast<int>(angle);
    // 90 gives 270 / 45 = 6; -270 gives -90 / 45 = -2.
    return ((degrees + 180) / 45) % 8;
}
