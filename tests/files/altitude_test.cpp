/*
 * Builds altitude files in memory, loads them into C3dAttr and checks the heights, cell types,
 * walkability, height ranges and ray hits it answers, along with the files it refuses. The usual
 * path is an AltitudeFixture filled with cells, WriteAltitude turning it into bytes and
 * LoadFixture passing these to LoadFromBuffer; the last two tests go through a folder on the disk
 * and Load instead. Cells lie row by row, five world units wide, and for heights and types the
 * grid is centred on the world origin. A MapErrorCapture has to exist before the call whose texts
 * are wanted.
 */
#include "files/altitude.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "map_error_capture.h"
#include "support/map_writers.h"

namespace {

// The expected numbers rest on the corner order: 0 is low x and low z, 1 is high x and low z, 2 is
// low x and high z, 3 is high x and high z.
AttrCell Cell(float h0, float h1, float h2, float h3, int32_t type = 0) {
    AttrCell c;
    c.height[0] = h0;
    c.height[1] = h1;
    c.height[2] = h2;
    c.height[3] = h3;
    c.type = type;
    return c;
}

// The byte vector is destroyed on return while the tests go on reading cells, so the loader has to
// hold cells of its own.
bool LoadFixture(C3dAttr& attr, const AltitudeFixture& f) {
    std::vector<uint8_t> bytes = WriteAltitude(f);
    return attr.LoadFromBuffer(bytes.data(), bytes.size());
}

// With cell size 5 this cell spans world -2.5 up to 2.5 on both axes. Heights rise by 10 along x
// and by 20 along z, so mixing up corners 1 and 2 changes the result at an off-centre point.
AltitudeFixture OneCell() {
    AltitudeFixture f;
    f.width = 1;
    f.height = 1;
    f.cells = {Cell(0, 10, 20, 30)};
    return f;
}

TEST(C3dAttr, RoundTripForEveryVersion) {
    for (uint8_t minor : {0, 1, 2}) {
        AltitudeFixture f;
        f.minor = minor;
        f.width = 3;
        f.height = 2;
        // Cell i carries type i and heights i, 2i, 3i and 4i, so a cell read back tells which
        // index was fetched: at index 5 the last corner is 4 * 5 = 20.
        for (int i = 0; i < 6; ++i)
            f.cells.push_back(Cell(1.0f * i, 2.0f * i, 3.0f * i, 4.0f * i, i));
        C3dAttr attr;
        ASSERT_TRUE(LoadFixture(attr, f)) << int(minor);
        EXPECT_EQ(attr.m_width, 3);
        EXPECT_EQ(attr.m_height, 2);
        EXPECT_EQ(attr.m_cellSize, 5);
        const AttrCell* c = attr.GetCell(2, 1); // index 2 + 1 * 3 = 5
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type, 5);
        EXPECT_FLOAT_EQ(c->height[3], 20.0f);
        // Column 3 of row 0 computes to index 3, which is the valid cell (0, 1), so the column
        // needs a check of its own besides the final index.
        EXPECT_EQ(attr.GetCell(3, 0), nullptr);
        EXPECT_EQ(attr.GetCell(0, -1), nullptr);
    }
}

TEST(C3dAttr, BilinearHeightsInSinglePrecision) {
    C3dAttr attr;
    ASSERT_TRUE(LoadFixture(attr, OneCell()));
    // The world origin lies at gx = gz = 2.5: left = 0 + 20 * 2.5 / 5 = 10, right = 10 + 20 * 2.5
    // / 5 = 20, and halfway between them is 15.
    EXPECT_EQ(attr.GetHeight(0.0f, 0.0f), 15.0f);
    EXPECT_EQ(attr.GetHeight(-2.5f, -2.5f), 0.0f);
    // gx = 3.5, gz = 1.5: left = 0 + 20 * 1.5 / 5 = 6, right = 10 + 20 * 1.5 / 5 = 16,
    // height = 6 + 10 * 3.5 / 5 = 13.
    EXPECT_EQ(attr.GetHeight(1.0f, -1.0f), 13.0f);

    // A 2 x 2 grid: cell (1, 1) spans world x 0..5, z 0..5.
    AltitudeFixture f;
    f.width = 2;
    f.height = 2;
    f.cells = {Cell(0, 0, 0, 0), Cell(0, 0, 0, 0), Cell(0, 0, 0, 0), Cell(-4, 8, 1, 3)};
    ASSERT_TRUE(LoadFixture(attr, f));
    // In the grid this point is at 6.3 and 8.7, so 1.3 and 3.7 into cell (1, 1): left is about
    // -0.3, right about 4.3 and the height about 0.896.
    const float x = 1.3f, z = 3.7f;
    const float gx = x + 2.0f * 5.0f * 0.5f, gz = z + 2.0f * 5.0f * 0.5f;
    const float fy = gz - 5.0f, fx = gx - 5.0f;
    // EXPECT_EQ allows no rounding difference, so the order of the float operations matters here;
    // regrouping them or using double can change the last bit.
    const float left = -4.0f + (1.0f - -4.0f) * fy / 5.0f;
    const float right = 8.0f + (3.0f - 8.0f) * fy / 5.0f;
    EXPECT_EQ(attr.GetHeight(x, z), left + (right - left) * fx / 5.0f);
}

TEST(C3dAttr, JustOutsideTheLowEdgeExtrapolatesAndAFullCellOutIsZero) {
    C3dAttr attr;
    ASSERT_TRUE(LoadFixture(attr, OneCell()));
    // gx = -0.5 still truncates to column 0: left 10, right 20, 10 + 10 * -0.5 / 5 = 9.
    EXPECT_FLOAT_EQ(attr.GetHeight(-3.0f, 0.0f), 9.0f);
    // gx = -5 gives column -1, the first one outside on this side.
    EXPECT_EQ(attr.GetHeight(-7.5f, 0.0f), 0.0f);
    EXPECT_EQ(attr.GetHeight(2.5f, 0.0f), 0.0f); // high edge belongs outside
    // Neither this value nor the NaN below fits an int32_t, and converting such a float is
    // undefined, so the lookup has to settle them before it computes a column.
    EXPECT_EQ(attr.GetHeight(0.0f, 1e30f), 0.0f);
    EXPECT_EQ(attr.GetHeight(std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.0f);
}

TEST(C3dAttr, CellTypeOutsideTheGridIsOneAfterShowingThePosition) {
    AltitudeFixture f = OneCell();
    f.cells[0].type = 3;
    C3dAttr attr;
    ASSERT_TRUE(LoadFixture(attr, f));
    // The texts are x first, then z, each cut towards zero: -7.5 gives -7, not -8. An empty list
    // marks the position as inside the grid, where the cell's own type 3 is expected.
    const struct {
        float x, z;
        std::vector<std::string> shown;
    } cases[] = {
        {0.0f, 0.0f, {}},
        {100.7f, 0.0f, {"100\n", "0\n"}},
        {0.0f, -100.9f, {"0\n", "-100\n"}},
        {-7.5f, 3.2f, {"-7\n", "3\n"}},
    };
    for (const auto& c : cases) {
        MapErrorCapture errors;
        EXPECT_EQ(attr.GetCellType(c.x, c.z), c.shown.empty() ? 3 : 1) << c.x << " " << c.z;
        EXPECT_EQ(errors.Texts(), c.shown) << c.x << " " << c.z;
    }
}

TEST(C3dAttr, WalkableTypes) {
    AltitudeFixture f;
    f.width = 9;
    f.height = 1;
    // Types 1 and 5 block. The others, even -1 and 99, are walkable, while a position outside the
    // grid is not.
    const int32_t types[] = {0, 1, 2, 3, 4, 5, 6, -1, 99};
    for (int32_t t : types)
        f.cells.push_back(Cell(0, 0, 0, 0, t));
    C3dAttr attr;
    ASSERT_TRUE(LoadFixture(attr, f));
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(attr.IsWalkable(x, 0), types[x] != 1 && types[x] != 5) << types[x];
    EXPECT_FALSE(attr.IsWalkable(9, 0));
    EXPECT_FALSE(attr.IsWalkable(-1, 0));
}

TEST(C3dAttr, HeightRange) {
    AltitudeFixture f;
    f.width = 2;
    f.height = 2;
    f.cells = {Cell(1, 2, 3, 4), Cell(-5, 0, 0, 0), Cell(0, 0, 0, 9), Cell(7, 7, 7, 7)};
    C3dAttr attr;
    ASSERT_TRUE(LoadFixture(attr, f));
    float lo, hi;
    // Right and bottom are inclusive: columns 0 to 1 of row 0 take in the first two cells, giving
    // -5 and 4, and the 9 in row 1 stays out.
    attr.GetHeightRange(CellRect{0, 0, 1, 0}, lo, hi);
    EXPECT_EQ(lo, -5.0f);
    EXPECT_EQ(hi, 4.0f);
    attr.GetHeightRange(CellRect{-10, -10, 10, 10}, lo, hi);
    EXPECT_EQ(lo, -5.0f);
    EXPECT_EQ(hi, 9.0f);
    // With no cell inside the rectangle the starting values remain, so an empty range is
    // recognised by lo being above hi.
    attr.GetHeightRange(CellRect{5, 5, 8, 8}, lo, hi);
    EXPECT_EQ(lo, 999999.0f);
    EXPECT_EQ(hi, -999999.0f);
}

TEST(C3dAttr, HeightRangesMatchOneCornerAtATimeToTheBit) {
    C3dAttr attr;
    attr.SetSize(23, 17);
    uint32_t seed = 5u;
    // The low bits of this generator repeat after a few steps, the lowest one alternating, so they
    // are shifted away before remainders are taken. The fixed seed makes a failing round
    // repeatable.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    // A few levels, zeros of both signs and now and then a corner that is not a number.
    const float kValues[] = {-3.5f, -1.0f, -0.0f, 0.0f, 0.0f, 2.0f, 7.25f, NAN};
    // A modulus of 7 leaves out the NaN at index 7; about one time in four it is 8, so roughly one
    // corner in 32 is NaN.
    for (AttrCell& c : attr.m_cells)
        for (float& h : c.height)
            h = kValues[next() % (next() % 4 == 0 ? 8u : 7u)];
    // Bits are compared because == treats 0.0f and -0.0f as equal and a NaN as unequal to itself.
    auto bits = [](float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (int i = 0; i < 400; ++i) {
        // Left runs from -3 to 24 and top from -3 to 18, so a rectangle can hang over an edge or
        // miss the 23 x 17 grid altogether.
        const int32_t l = int32_t(next() % 28) - 3, t = int32_t(next() % 22) - 3;
        const CellRect rect{l, t, l + int32_t(next() % 8), t + int32_t(next() % 8)};
        float lo = 0, hi = 0;
        attr.GetHeightRange(rect, lo, hi);
        float wantLo = 999999.0f, wantHi = -999999.0f;
        for (int32_t y = std::max(rect.top, 0); y <= std::min(rect.bottom, attr.m_height - 1); ++y)
            for (int32_t x = std::max(rect.left, 0); x <= std::min(rect.right, attr.m_width - 1);
                 ++x)
                for (float h : attr.GetCell(x, y)->height) {
                    // A NaN compares false and is skipped, and of two equal zeros the one met
                    // first stays. The sign of a zero result therefore depends on visiting rows,
                    // columns and corners in this order.
                    wantHi = h > wantHi ? h : wantHi;
                    wantLo = h < wantLo ? h : wantLo;
                }
        EXPECT_EQ(bits(lo), bits(wantLo)) << i;
        EXPECT_EQ(bits(hi), bits(wantHi)) << i;
    }
}

TEST(C3dAttr, IntersectRay) {
    AltitudeFixture f;
    f.width = 1;
    f.height = 1;
    f.cells = {Cell(0, 0, 0, 0)}; // corners at x 0..5, z 0..5 (whole-number halves)
    C3dAttr attr;
    ASSERT_TRUE(LoadFixture(attr, f));
    Ray down;
    down.origin = {1, -10, 1};
    down.direction = {0, 1, 0};
    EXPECT_FLOAT_EQ(attr.IntersectRay(down, 0, 0), 10.0f);
    // The cell is split along the line between corners 1 and 2, here x + z = 5: (1, 1) lies on one
    // side and (4, 4) on the other.
    down.origin = {4, -3, 4}; // the second triangle
    EXPECT_FLOAT_EQ(attr.IntersectRay(down, 0, 0), 3.0f);
    down.origin = {10, -10, 10};
    // A ray that misses the cell answers 999999, whereas a cell index outside the grid answers 0.
    EXPECT_EQ(attr.IntersectRay(down, 0, 0), 999999.0f);
    EXPECT_EQ(attr.IntersectRay(down, 1, 0), 0.0f);
}

TEST(C3dAttr, IntersectRayPlacesCornersByWholeNumberHalvesOnAnOddGrid) {
    // 3 x 2 cells: cell (2, 1) spans x 5..10 and z 0..5, since 3 div 2 is 1 and 2 div 2 is 1.
    // Its corners are not in one plane, so each triangle has its own slope.
    AltitudeFixture f;
    f.width = 3;
    f.height = 2;
    f.cells.assign(6, Cell(0, 0, 0, 0));
    f.cells[2 + 1 * 3] = Cell(0, 10, 20, 40);
    C3dAttr attr;
    ASSERT_TRUE(LoadFixture(attr, f));
    Ray down;
    down.direction = {0, 1, 0};
    // First triangle (P0, P1, P2): y = 2 (x - 5) + 4 z; at (6, 1) that is 6.
    down.origin = {6, -100, 1};
    EXPECT_FLOAT_EQ(attr.IntersectRay(down, 2, 1), 106.0f);
    // Second triangle (P1, P3, P2): y = -30 + 4 x + 6 z; at (9, 4) that is 30.
    down.origin = {9, -100, 4};
    // The plane of the first triangle would put this point at 2 * 4 + 4 * 4 = 24, a distance of
    // 124, so 130 shows that the second triangle was hit.
    EXPECT_FLOAT_EQ(attr.IntersectRay(down, 2, 1), 130.0f);
    // The same point lies outside cell (1, 1), which spans x 0..5.
    EXPECT_EQ(attr.IntersectRay(down, 1, 1), 999999.0f);
}

TEST(C3dAttr, WrongMagicIsRefusedWithTheOldVersionText) {
    AltitudeFixture f = OneCell();
    f.magic = "GRAT";
    C3dAttr attr;
    MapErrorCapture errors;
    EXPECT_FALSE(LoadFixture(attr, f));
    ASSERT_EQ(errors.Texts().size(), 1u);
    EXPECT_EQ(errors.Texts()[0], "Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. 새 버젼의 "
                                 "TERRAKIT 에서 교정하세요");
}

TEST(C3dAttr, UnsupportedVersionLoadsAndKeepsTheGridItHad) {
    for (auto [major, minor] : {std::pair<uint8_t, uint8_t>{1, 3}, {2, 0}, {0, 1}}) {
        AltitudeFixture f = OneCell();
        f.major = major;
        f.minor = minor;
        C3dAttr fresh;
        MapErrorCapture errors;
        EXPECT_TRUE(LoadFixture(fresh, f));
        // Compared before the type lookup below, because a lookup outside the grid shows texts of
        // its own.
        EXPECT_EQ(errors.Texts(), std::vector<std::string>{"C3dAttr::Unsupported Version"});
        EXPECT_EQ(fresh.m_width, 0);
        EXPECT_EQ(fresh.m_height, 0);
        EXPECT_EQ(fresh.GetHeight(0, 0), 0.0f);
        EXPECT_EQ(fresh.GetCellType(0, 0), 1);

        C3dAttr loaded;
        ASSERT_TRUE(LoadFixture(loaded, OneCell()));
        // Loading an unsupported version over a good grid returns true and leaves the old cells,
        // so the result alone does not tell whether new data arrived.
        EXPECT_TRUE(LoadFixture(loaded, f));
        EXPECT_EQ(loaded.m_width, 1);
        EXPECT_EQ(loaded.GetHeight(0, 0), 15.0f);
    }
}

TEST(C3dAttr, SizesTheFileCannotHoldAreRefused) {
    MapErrorCapture quiet;
    // Multiplied in 32 bits, 65536 * 65536 wraps to 0 and 0x7FFFFFFF * 0x7FFFFFFF wraps to 1,
    // which the one stored cell would satisfy, so the size check needs a wider product.
    const struct {
        int32_t width, height;
        size_t cells;
    } cases[] = {{2, 2, 3}, {-1, 4, 0}, {4, -1, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 1}, {65536, 65536, 1}};
    for (const auto& c : cases) {
        AltitudeFixture f;
        f.width = c.width;
        f.height = c.height;
        f.cells.resize(c.cells);
        C3dAttr attr;
        EXPECT_FALSE(LoadFixture(attr, f)) << c.width << "x" << c.height;
        EXPECT_EQ(attr.m_width, 0);
    }
    // Empty grids and files cut inside the header.
    AltitudeFixture empty;
    C3dAttr attr;
    EXPECT_TRUE(LoadFixture(attr, empty));
    std::vector<uint8_t> bytes = WriteAltitude(OneCell());
    for (size_t cut : {size_t{0}, size_t{3}, size_t{5}, size_t{9}, bytes.size() - 1})
        EXPECT_FALSE(attr.LoadFromBuffer(bytes.data(), cut)) << cut;
}

// Grids loaded into storage a larger, then a smaller grid left behind, or into the grid's own
// earlier cells, hold every cell of their file and nothing of what was there.
TEST(C3dAttr, AGridLoadedOverCellsLeftBehindHoldsExactlyItsFilesCells) {
    auto grid = [](int32_t width, int32_t height, float base) {
        AltitudeFixture f;
        f.width = width;
        f.height = height;
        for (int i = 0; i < width * height; ++i)
            f.cells.push_back(Cell(base + i, base - i, base * 2 + i, base + 0.5f * i, i % 7));
        return f;
    };
    // ASSERT macros need a void function, and a failed one leaves only this lambda, not the test.
    auto expectCells = [](const C3dAttr& attr, const AltitudeFixture& f) {
        ASSERT_EQ(attr.m_width, f.width);
        ASSERT_EQ(attr.m_height, f.height);
        for (int32_t y = 0; y < f.height; ++y)
            for (int32_t x = 0; x < f.width; ++x) {
                const AttrCell* c = attr.GetCell(x, y);
                ASSERT_NE(c, nullptr);
                const AttrCell& want = f.cells[size_t(x + y * f.width)];
                EXPECT_EQ(std::memcmp(c, &want, sizeof want), 0) << x << ", " << y;
            }
    };
    const AltitudeFixture large = grid(40, 30, 100.0f), small = grid(7, 5, -3.0f),
                          middle = grid(20, 20, 9.0f);
    {
        // The 1200 cells are released at the end of this block, so their storage is free for reuse
        // by the loads that follow.
        C3dAttr first;
        ASSERT_TRUE(LoadFixture(first, large));
    }
    C3dAttr second;
    ASSERT_TRUE(LoadFixture(second, small));
    expectCells(second, small);
    // Growing from 35 to 400 cells and shrinking back would expose leftovers, since each grid is
    // built on a different base.
    ASSERT_TRUE(LoadFixture(second, middle));
    expectCells(second, middle);
    ASSERT_TRUE(LoadFixture(second, small));
    expectCells(second, small);
    C3dAttr third;
    ASSERT_TRUE(LoadFixture(third, large));
    expectCells(third, large);
}

class C3dAttrFile : public FileFolderTest {};

TEST_F(C3dAttrFile, LoadsThroughTheFileLayer) {
    std::vector<uint8_t> bytes = WriteAltitude(OneCell());
    Put("data/prontera.gat", std::string(bytes.begin(), bytes.end()));
    C3dAttr attr;
    // The name is passed without the data folder the file was put in.
    ASSERT_TRUE(attr.Load("prontera.gat"));
    EXPECT_EQ(attr.GetHeight(0, 0), 15.0f);
    C3dAttr missing;
    MapErrorCapture errors;
    EXPECT_FALSE(missing.Load("nothing.gat"));
    EXPECT_TRUE(errors.Texts().empty());
}

// A grid on the disk is read straight into its cells; whatever that read leaves to the whole
// file's load ends as the load from a buffer ends: the same result, messages and cells.
TEST_F(C3dAttrFile, AGridFromTheDiskLoadsAsFromItsBytes) {
    AltitudeFixture sound;
    sound.width = 3;
    sound.height = 2;
    for (int i = 0; i < 6; ++i)
        sound.cells.push_back(Cell(float(i), -1.5f * float(i), 0.25f, float(i * i), i % 3));
    struct Case {
        const char* name;
        AltitudeFixture grid;
        size_t tail;  // bytes after the records
        size_t keep;  // the file cut to this many bytes, 0 keeps it whole
    };
    // Each variant departs from the sound grid in one respect; the wide one claims 4 * 2 = 8 cells
    // over six stored.
    AltitudeFixture wrongMagic = sound, newVersion = sound, wide = sound, empty = sound;
    wrongMagic.magic = "TAND";
    newVersion.minor = 3;
    wide.width = 4; // more cells than the file holds
    empty.width = 0;
    empty.cells.clear();
    const Case cases[] = {
        {"sound", sound, 0, 0},          {"trailing bytes", sound, 7, 0},
        {"wrong magic", wrongMagic, 0, 0}, {"new version", newVersion, 0, 0},
        {"too wide", wide, 0, 0},         {"no cells", empty, 0, 0},
        {"cut in the head", sound, 0, 9}, {"cut in the cells", sound, 0, 60},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = WriteAltitude(c.grid);
        bytes.insert(bytes.end(), c.tail, uint8_t{0xAB});
        if (c.keep)
            bytes.erase(bytes.begin() + std::ptrdiff_t(c.keep), bytes.end());
        Put("data/case.gat", std::string(bytes.begin(), bytes.end()));
        C3dAttr fromBytes, fromDisk;
        MapErrorCapture bytesErrors;
        const bool bytesLoaded = fromBytes.LoadFromBuffer(bytes.data(), bytes.size());
        // Copied before the second capture starts, so the texts of the disk load cannot mix with
        // the expected ones.
        const std::vector<std::string> wanted = bytesErrors.Texts();
        MapErrorCapture diskErrors;
        EXPECT_EQ(fromDisk.Load("case.gat"), bytesLoaded) << c.name;
        EXPECT_EQ(diskErrors.Texts(), wanted) << c.name;
        // This has to stop the test, since GetCell gives null outside the grid and memcmp must not
        // receive null.
        ASSERT_EQ(fromDisk.m_width, fromBytes.m_width) << c.name;
        ASSERT_EQ(fromDisk.m_height, fromBytes.m_height) << c.name;
        for (int32_t y = 0; y < fromBytes.m_height; ++y)
            for (int32_t x = 0; x < fromBytes.m_width; ++x)
                EXPECT_EQ(std::memcmp(fromDisk.GetCell(x, y), fromBytes.GetCell(x, y),
                                      sizeof(AttrCell)),
                          0)
                    << c.name << " " << x << "," << y;
    }
}

} // namespace
