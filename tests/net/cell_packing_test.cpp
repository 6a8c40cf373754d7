/*
 * Checks the packing of cell positions and moves into bytes, and the direction number of an angle,
 * against fixed values.
 */
#include "net/cell_packing.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CellPacking, PackCellPosVectors) {
    struct Case {
        int x, y, dir;
        std::vector<uint8_t> bytes;
    };
    // Ten bits of x, ten of y, four of direction, highest first: 1, 2, 3 is 0000000001 0000000010
    // 0011, or 00 40 23.
    const Case cases[] = {
        {1023, 1023, 15, {0xFF, 0xFF, 0xFF}},
        {1, 2, 3, {0x00, 0x40, 0x23}},
        {1024 + 1, 2048 + 2, 16 + 3, {0x00, 0x40, 0x23}}, // high bits dropped
    };
    for (const Case& c : cases) {
        uint8_t out[3] = {};
        PackCellPos(c.x, c.y, c.dir, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 3), c.bytes) << c.x << "," << c.y;
    }
}

// Four ten-bit coordinates, then two four-bit values, fill the 48 bits.
TEST(CellPacking, PackCellMoveVector) {
    uint8_t out[6] = {};
    PackCellMove(1, 2, 3, 4, 5, 6, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6),
              (std::vector<uint8_t>{0x00, 0x40, 0x20, 0x0C, 0x04, 0x56}));
    PackCellMove(1023, 1023, 1023, 1023, 15, 15, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), std::vector<uint8_t>(6, 0xFF));
}

// The values fit (angle + 180) / 45 cut toward zero, then modulo 8: 359.9 gives 11, then 3. Below
// -180 the result isn't wrapped, so -225 gives -1.
TEST(CellPacking, DirectionOfAngle) {
    const std::pair<float, int> cases[] = {
        {0.0f, 4}, {359.9f, 3}, {-180.0f, 0}, {135.0f, 7}, {-181.0f, 0}, {-225.0f, -1},
    };
    for (auto [angle, dir] : cases) {
        EXPECT_EQ(DirectionOfAngle(angle), dir) << angle;
    }
}
