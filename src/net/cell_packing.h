#pragma once

#include <cstdint>

// Cell positions and moves packed into the bit fields of the zone protocol (big-endian bit
// order), and facing angles turned into direction indexes.

// A cell coordinate takes 10 bits: no map the protocol can name has more cells a side.
inline constexpr int kPackedCellLimit = 1 << 10;

// x 10 bits, y 10 bits, direction 4 bits into 3 bytes; higher bits are dropped.
void PackCellPos(int x, int y, int direction, uint8_t out[3]);
// x0, y0, x1, y1 10 bits each, then sub-x and sub-y 4 bits each, into 6 bytes. The packing's
// whole interface: no request of the program sends a packed move.
void PackCellMove(int x0, int y0, int x1, int y1, int subX, int subY, uint8_t out[6]);
// Degrees to a direction: (int(angle) + 180) / 45 % 8, truncating (-7..7).
int DirectionOfAngle(float angle);
