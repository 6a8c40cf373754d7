/*
 * Checks CGndRes by writing grounds from a GroundFixture, loading the bytes and comparing what the
 * resource gives back. Basic builds a 2 by 2 ground of known values, Varied a large pseudo-random
 * one, and WriteGround turns either into file bytes, directly or through LoadFixture.
 * ExpectAsWritten compares a loaded resource with its fixture record by record, and
 * ExpectedLightmap works out separately the 256 bytes GetLightmap must give. Minor 7 stores
 * lightmaps whole while 8 and 9 assemble them from shared blocks, so the fixtures and the expected
 * values branch on the minor version.
 */
#include "files/ground.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "files/file.h"
#include "support/map_writers.h"

namespace {

// The corners get u 0, 0.25, 0.5, 0.75 and v 1, 0.75, 0.5, 0.25, so a swapped corner or axis
// shows. These values are exact in a float.
GndSurface Surface(int16_t texture, uint16_t lightmap, uint32_t colour) {
    GndSurface s;
    for (int i = 0; i < 4; ++i) {
        s.u[i] = 0.25f * i;
        s.v[i] = 1.0f - 0.25f * i;
    }
    s.textureIndex = texture;
    s.lightmapIndex = lightmap;
    s.colour = colour;
    return s;
}

// The heights run from base to base + 3, which tells a test which corner it read. The three
// surface arguments are indices into the surface list and are not checked here.
GndCube Cube(float base, int32_t top, int32_t front, int32_t right) {
    GndCube c;
    for (int i = 0; i < 4; ++i)
        c.height[i] = base + i;
    c.topSurface = top;
    c.frontSurface = front;
    c.rightSurface = right;
    return c;
}

// The lightmap layout follows minor: 7 fills whole lightmaps, any other value fills blocks and
// records. A test that wants an unsupported version changes f.minor afterwards, so that the layout
// stays the one it asked for.
GroundFixture Basic(uint8_t minor) {
    GroundFixture f;
    f.minor = minor;
    f.width = 2;
    f.height = 2;
    f.cubeSize = 10.0f;
    f.textureNames = {"grass.bmp", "rock.bmp", "sand.bmp"};
    if (minor == 7) {
        // Lightmap 0 stays zero and lightmap 1 holds its own byte positions, so a read of the
        // wrong lightmap or at a shifted offset shows.
        f.lightmaps.resize(2);
        for (size_t i = 0; i < 256; ++i)
            f.lightmaps[1][i] = static_cast<uint8_t>(i);
    } else {
        // Block values have five bits, so the ramp wraps at 32.
        std::array<uint8_t, 64> ramp{};
        for (int i = 0; i < 64; ++i)
            ramp[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 32);
        f.lightmapBlocks = {EncodeLightmapBlock({}), EncodeLightmapBlock(ramp)};
        // A record names four blocks: the first fills bytes 0 to 63 of the lightmap, the other
        // three fill the interleaved bytes from 64 on.
        f.lightmapRecords = {{0, 0, 0, 0}, {1, 0, 1, 0}};
    }
    f.surfaces = {Surface(0, 0, 0xFFFFFFFF), Surface(2, 1, 0x80FF0000), Surface(-1, 0, 0)};
    // Cubes are stored row by row, so cube (x, y) is number x + 2 * y. A surface index may be -1
    // or, as in cube (1, 0), 3, which equals the surface count; the file must still load.
    f.cubes = {Cube(0, 0, 1, -1), Cube(10, 1, -1, 3), Cube(20, -1, 2, 2), Cube(30, 2, 0, 0)};
    return f;
}

bool LoadFixture(CGndRes& gnd, const GroundFixture& f) {
    // These bytes are gone when the function returns, so later GetSurface, GetCube and GetLightmap
    // calls depend on what the resource kept for itself.
    std::vector<uint8_t> bytes = WriteGround(f);
    return gnd.LoadFromBuffer(bytes.data(), bytes.size());
}

// A ground of a few thousand records of varied values, for comparing what a load reads back
// with what was written.
GroundFixture Varied(uint8_t minor) {
    // The seed depends on minor alone, so a second Varied call with the same minor builds the same
    // ground. Tests use this to compare against a fresh fixture instead of keeping the first one.
    uint32_t seed = 77u + minor;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat after
        // few steps, so the result leaves out the lowest eight.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    GroundFixture f;
    f.minor = minor;
    f.width = 37;
    f.height = 41;
    f.cubeSize = 7.5f;
    f.textureNames = {"grass.bmp", "rock.bmp"};
    const int lightmaps = 300;
    if (minor == 7) {
        f.lightmaps.resize(size_t(lightmaps));
        for (GndLightmap& l : f.lightmaps)
            for (uint8_t& b : l)
                b = uint8_t(next());
    } else {
        for (int i = 0; i < 50; ++i) {
            std::array<uint8_t, 64> values{};
            for (uint8_t& v : values)
                v = uint8_t(next() % 32);
            f.lightmapBlocks.push_back(EncodeLightmapBlock(values));
        }
        // The elements of a braced list are evaluated from left to right, which keeps the order of
        // the next() calls, and with it the fixture, the same on every compiler.
        for (int i = 0; i < lightmaps; ++i)
            f.lightmapRecords.push_back({next() % 50, next() % 50, next() % 50, next() % 50});
    }
    for (int i = 0; i < 2000; ++i) {
        GndSurface s;
        for (int k = 0; k < 4; ++k) {
            s.u[k] = float(next() % 1000) / 999.0f;
            // This reaches 999 / 777, about 1.29, so coordinates above 1 must come back unchanged
            // too.
            s.v[k] = float(next() % 1000) / 777.0f;
        }
        // Gives -1, 0 or 1, the whole range that a load accepts with two texture names.
        s.textureIndex = int16_t(int(next() % 3) - 1);
        s.lightmapIndex = uint16_t(next() % lightmaps);
        s.colour = next() | 0xFF000000u;
        f.surfaces.push_back(s);
    }
    for (int i = 0; i < f.width * f.height; ++i) {
        GndCube c;
        // The cast to int comes before the subtraction because an unsigned 0 - 100 would wrap to
        // about four billion. Heights run from -25 to 24.75 in quarters, which a float holds
        // exactly, so they can be compared with EXPECT_EQ.
        for (float& h : c.height)
            h = float(int(next() % 200) - 100) * 0.25f;
        // Runs from -50 to 2049 against 2000 surfaces, so some indices fall outside on either
        // side. A load keeps them as written, unlike a bad texture or lightmap index, which
        // refuses the file.
        c.topSurface = int32_t(next() % 2100) - 50;
        c.frontSurface = int32_t(next() % 2100) - 50;
        c.rightSurface = int32_t(next() % 2100) - 50;
        f.cubes.push_back(c);
    }
    return f;
}

// What GetLightmap must give for lightmap i of the fixture, worked out from the written data.
GndLightmap ExpectedLightmap(const GroundFixture& f, size_t i) {
    if (f.minor == 7)
        return f.lightmaps[i];
    GndLightmap l{};
    for (int t = 0; t < 64; ++t) {
        // Blocks run down the columns of the lightmap: value t has row t / 8 and column t % 8, and
        // the two trade places. Value 1 goes to p = 0 + 1 * 8 = 8, value 8 to p = 1.
        const size_t p = size_t(t / 8 + (t % 8) * 8);
        l[p] = DecodeLightmapValue(f.lightmapBlocks[f.lightmapRecords[i][0]].data(), t);
        for (size_t c = 0; c < 3; ++c)
            l[64 + 3 * p + c] =
                DecodeLightmapValue(f.lightmapBlocks[f.lightmapRecords[i][c + 1]].data(), t);
    }
    return l;
}

// A failed ASSERT leaves only this function and the calling test goes on. The size checks come
// first because the loops below index the fixture and the resource by them.
void ExpectAsWritten(const CGndRes& gnd, const GroundFixture& f) {
    ASSERT_EQ(gnd.m_width, f.width);
    ASSERT_EQ(gnd.m_height, f.height);
    EXPECT_EQ(gnd.m_cubeSize, f.cubeSize);
    EXPECT_EQ(gnd.m_textureNames, f.textureNames);
    ASSERT_EQ(gnd.m_surfaceCount, int32_t(f.surfaces.size()));
    for (size_t i = 0; i < f.surfaces.size(); ++i) {
        GndSurface s;
        ASSERT_TRUE(gnd.GetSurface(int32_t(i), s)) << i;
        const GndSurface& w = f.surfaces[i];
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.u[k], w.u[k]) << i;
            EXPECT_EQ(s.v[k], w.v[k]) << i;
        }
        EXPECT_EQ(s.textureIndex, w.textureIndex) << i;
        EXPECT_EQ(s.lightmapIndex, w.lightmapIndex) << i;
        EXPECT_EQ(s.colour, w.colour) << i;
    }
    // The indices on either side of the valid range must both be refused.
    GndSurface none;
    EXPECT_FALSE(gnd.GetSurface(int32_t(f.surfaces.size()), none));
    EXPECT_FALSE(gnd.GetSurface(-1, none));
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x) {
            GndCube c;
            ASSERT_TRUE(gnd.GetCube(x, y, c));
            const GndCube& w = f.cubes[size_t(x) + size_t(y) * size_t(f.width)];
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(c.height[k], w.height[k]) << x << "," << y;
            EXPECT_EQ(c.topSurface, w.topSurface) << x << "," << y;
            EXPECT_EQ(c.frontSurface, w.frontSurface) << x << "," << y;
            EXPECT_EQ(c.rightSurface, w.rightSurface) << x << "," << y;
        }
    const size_t lightmaps = f.minor == 7 ? f.lightmaps.size() : f.lightmapRecords.size();
    ASSERT_EQ(gnd.m_lightmapCount, int32_t(lightmaps));
    for (size_t i = 0; i < lightmaps; ++i) {
        GndLightmap l;
        ASSERT_TRUE(gnd.GetLightmap(int(i), l));
        EXPECT_EQ(l, ExpectedLightmap(f, i)) << i;
    }
}

class GroundFiles : public FileFolderTest {};

TEST_F(GroundFiles, ALoadReadsBackEveryRecordAsWrittenFromAFileOrABuffer) {
    for (uint8_t minor : {7, 8, 9}) {
        const GroundFixture f = Varied(minor);
        const std::vector<uint8_t> bytes = WriteGround(f);
        Put("data/varied.gnd", std::string(bytes.begin(), bytes.end()));
        CGndRes fromFile;
        // The cast makes the message show a number; a uint8_t would be printed as a character.
        ASSERT_TRUE(fromFile.Load("varied.gnd")) << int(minor);
        ExpectAsWritten(fromFile, f);
        CGndRes fromBuffer;
        {
            // The buffer goes before the ground is read: the ground keeps its own bytes.
            std::vector<uint8_t> copy = bytes;
            ASSERT_TRUE(fromBuffer.LoadFromBuffer(copy.data(), copy.size())) << int(minor);
        }
        ExpectAsWritten(fromBuffer, f);
        // A second load into the same resource replaces the first.
        ASSERT_TRUE(fromFile.LoadFromBuffer(bytes.data(), bytes.size()));
        ExpectAsWritten(fromFile, f);
    }
}

TEST_F(GroundFiles, GroundsReadInTurnIntoTheStorageEarlierGroundsLeftReadBackAsWritten) {
    // Minor 9 comes first and last, so its ground is read once more after grounds of both lightmap
    // layouts. Its file is written twice with the same bytes.
    const uint8_t minors[] = {9, 7, 8, 9};
    for (uint8_t minor : minors) {
        const std::vector<uint8_t> bytes = WriteGround(Varied(minor));
        Put("data/v" + std::to_string(minor) + ".gnd", std::string(bytes.begin(), bytes.end()));
    }
    CGndRes kept;
    for (uint8_t minor : minors) {
        const std::string name = "v" + std::to_string(minor) + ".gnd";
        {
            CGndRes gnd;
            ASSERT_TRUE(gnd.Load(name.c_str())) << int(minor);
            ExpectAsWritten(gnd, Varied(minor));
        }
        // Reloading one resource hands its earlier file on; a missing file leaves it as it was.
        ASSERT_TRUE(kept.Load(name.c_str())) << int(minor);
        EXPECT_FALSE(kept.Load("missing.gnd"));
        ExpectAsWritten(kept, Varied(minor));
    }
}

TEST(CGndRes, RoundTripForEveryVersion) {
    for (uint8_t minor : {7, 8, 9}) {
        CGndRes gnd;
        ASSERT_TRUE(LoadFixture(gnd, Basic(minor))) << int(minor);
        EXPECT_EQ(gnd.m_valid, 1);
        EXPECT_EQ(gnd.m_minor, minor);
        EXPECT_EQ(gnd.m_width, 2);
        EXPECT_EQ(gnd.m_cubeSize, 10.0f);
        EXPECT_EQ(gnd.m_textureNames,
                  (std::vector<std::string>{"grass.bmp", "rock.bmp", "sand.bmp"}));
        EXPECT_EQ(gnd.m_lightmapCount, 2);
        ASSERT_EQ(gnd.m_surfaceCount, 3);
        GndSurface s;
        ASSERT_TRUE(gnd.GetSurface(1, s));
        EXPECT_EQ(s.textureIndex, 2);
        EXPECT_EQ(s.lightmapIndex, 1);
        EXPECT_EQ(s.colour, 0x80FF0000u);
        EXPECT_FLOAT_EQ(s.v[3], 0.25f);
        GndCube c;
        // Cube (1, 1) is number 1 + 1 * 2 = 3, made with base 30, so height[2] is 30 + 2.
        ASSERT_TRUE(gnd.GetCube(1, 1, c));
        EXPECT_EQ(c.height[2], 32.0f);
        EXPECT_EQ(c.topSurface, 2);
        EXPECT_FALSE(gnd.GetCube(2, 0, c));
        // Index -1 or the surface count means no face.
        GndCube c00, c10;
        ASSERT_TRUE(gnd.GetCube(0, 0, c00));
        ASSERT_TRUE(gnd.GetCube(1, 0, c10));
        EXPECT_FALSE(gnd.GetSurface(c00.rightSurface, s));
        EXPECT_FALSE(gnd.GetSurface(c10.frontSurface, s));
        EXPECT_FALSE(gnd.GetSurface(c10.rightSurface, s));
    }
}

// Every row from one above the grid to one below it, against the cubes read one by one: a cube
// GetCube has not is a default cube, whatever the row held before.
void ExpectRowsAsSingleCubes(const CGndRes& gnd, const std::string& what) {
    for (int32_t y = -1; y <= gnd.m_height; ++y) {
        // The row starts with values that no cube under test has, so an entry GetCubeRow leaves
        // alone fails the comparison. This matters most for rows -1 and m_height, where every
        // entry must become a default cube.
        std::vector<GndCube> row(size_t(gnd.m_width), Cube(99.0f, 7, 8, 9));
        gnd.GetCubeRow(y, row.data());
        for (int32_t x = 0; x < gnd.m_width; ++x) {
            GndCube single;
            // The result is ignored on purpose: where GetCube refuses, single has to stay a
            // default cube, and that is what the row must hold.
            gnd.GetCube(x, y, single);
            const GndCube& c = row[size_t(x)];
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(c.height[k], single.height[k]) << what << " " << x << "," << y;
            EXPECT_EQ(c.topSurface, single.topSurface) << what << " " << x << "," << y;
            EXPECT_EQ(c.frontSurface, single.frontSurface) << what << " " << x << "," << y;
            EXPECT_EQ(c.rightSurface, single.rightSurface) << what << " " << x << "," << y;
        }
    }
}

TEST(CGndRes, ARowOfCubesHoldsEachCubeAsReadOneByOne) {
    for (uint8_t minor : {7, 8, 9}) {
        CGndRes gnd;
        ASSERT_TRUE(LoadFixture(gnd, Varied(minor))) << int(minor);
        ExpectRowsAsSingleCubes(gnd, "minor " + std::to_string(minor));
    }
    // Cubes held in the list rather than the file's records, fewer than the grid has.
    CGndRes listed;
    listed.m_width = 3;
    listed.m_height = 2;
    // Four cubes for 3 * 2 = 6 cells leave cells inside the grid without a cube, which must read
    // as default ones just like cells outside it.
    for (int i = 0; i < 4; ++i)
        listed.m_cubes.push_back(Cube(float(i), i, i + 1, i + 2));
    ExpectRowsAsSingleCubes(listed, "listed");
}

TEST(CGndRes, VersionsBelowSevenAreRefusedAfterTheMagicMatched) {
    GroundFixture f = Basic(7);
    f.minor = 6;
    CGndRes gnd;
    EXPECT_FALSE(LoadFixture(gnd, f));
    // m_valid is set as soon as the magic matches, so a 1 does not mean that the load succeeded;
    // the return value tells that.
    EXPECT_EQ(gnd.m_valid, 1);
    f = Basic(7);
    f.major = 2;
    EXPECT_FALSE(LoadFixture(gnd, f));
    f = Basic(7);
    f.magic = "GRGN";
    // gnd has already had m_valid set, so it takes a fresh resource to show that a wrong magic
    // leaves the field at 0.
    CGndRes other;
    EXPECT_FALSE(LoadFixture(other, f));
    EXPECT_EQ(other.m_valid, 0);
}

TEST(CGndRes, NameLengthSetsWhereTheLightmapsStart) {
    GroundFixture f = Basic(7);
    f.textureNames = {"a", "b", "c"};
    f.nameLength = 80;
    std::vector<uint8_t> bytes = WriteGround(f);
    // Three names of 80 bytes take 240 bytes after the 26 that precede them.
    EXPECT_EQ(bytes[26 + 240], 2); // the lightmap count
    // With 12 bytes per name the lightmaps start at 26 + 36 = 62, so a loader that assumed 80
    // would read names and counts from the wrong places.
    f.nameLength = 12;
    CGndRes gnd;
    ASSERT_TRUE(LoadFixture(gnd, f));
    EXPECT_EQ(gnd.m_textureNames[2], "c");
}

TEST(CGndRes, SevenLightmapsAreCopiedAsStored) {
    CGndRes gnd;
    ASSERT_TRUE(LoadFixture(gnd, Basic(7)));
    GndLightmap l;
    ASSERT_TRUE(gnd.GetLightmap(1, l));
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(l[200], 200);
    EXPECT_FALSE(gnd.GetLightmap(2, l));
    EXPECT_FALSE(gnd.GetLightmap(-1, l));
    // A refused call clears the lightmap, so the 200 read above must not survive in it.
    EXPECT_EQ(l[200], 0);
}

TEST(CGndRes, BlockValuesDecodeIntoTheTopFiveBits) {
    // 64 values of five bits make 320 bits, or 40 bytes. A decoded value is shifted left by three,
    // so the largest is 31 * 8 = 248.
    std::array<uint8_t, 40> ones;
    ones.fill(0xFF);
    std::array<uint8_t, 40> zeros{};
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(DecodeLightmapValue(ones.data(), i), 248);
        EXPECT_EQ(DecodeLightmapValue(zeros.data(), i), 0);
    }
    std::array<uint8_t, 64> values{};
    // Neighbouring values differ and each of the 32 possible ones occurs, so a value read across
    // the wrong byte boundary shows. Position 5 holds 35 % 32 = 3 and decodes to 24.
    for (int i = 0; i < 64; ++i)
        values[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 7) % 32);
    const auto block = EncodeLightmapBlock(values);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(DecodeLightmapValue(block.data(), i), ((i * 7) % 32) << 3) << i;
}

TEST(CGndRes, EightLightmapsAreTransposedOutOfTheirBlocks) {
    GroundFixture f = Basic(8);
    std::array<uint8_t, 64> only1{};
    only1[1] = 31; // block position 1: row 0, column 1
    f.lightmapBlocks = {EncodeLightmapBlock({}), EncodeLightmapBlock(only1)};
    // Record 1 takes the marked block for bytes 0 to 63 and for the third of the three interleaved
    // bytes. The value must therefore appear at p = 8 in l[p] and l[64 + 3 * p + 2], and not in
    // l[64 + 3 * p].
    f.lightmapRecords = {{0, 0, 0, 0}, {1, 0, 0, 1}};
    CGndRes gnd;
    ASSERT_TRUE(LoadFixture(gnd, f));
    GndLightmap l;
    ASSERT_TRUE(gnd.GetLightmap(1, l));
    for (size_t p = 0; p < 64; ++p) {
        EXPECT_EQ(l[p], p == 8 ? 248 : 0) << p;
        EXPECT_EQ(l[64 + 3 * p], 0);
        EXPECT_EQ(l[64 + 3 * p + 2], p == 8 ? 248 : 0);
    }
}

TEST(CGndRes, BadCountsAndIndicesRefuseTheFile) {
    // Each case spoils a valid minor 8 fixture before it is written. Height 3 asks for six cubes
    // where four are stored. The huge grid has 2^60 cells, a product that comes to 0 in 32 bits,
    // so the size check has to be made in a wider type. The surface and block cases use the first
    // index past the end, except for -2, which lies just below the accepted -1.
    const struct {
        const char* name;
        void (*change)(GroundFixture&);
    } cases[] = {
        {"negative width", [](GroundFixture& f) { f.width = -2; }},
        {"more cubes than stored", [](GroundFixture& f) { f.height = 3; }},
        {"huge grid", [](GroundFixture& f) { f.width = f.height = 0x40000000; }},
        {"negative name length", [](GroundFixture& f) { f.nameLength = -80; }},
        {"names past the end", [](GroundFixture& f) { f.nameLength = 0x7FFFFFFF; }},
        {"empty names without end",
         [](GroundFixture& f) {
             // Names of length 0 take no bytes, so the size of the file puts no limit on how many
             // there could be.
             f.nameLength = 0;
             f.textureNames.resize(1);
         }},
        {"texture index past the names", [](GroundFixture& f) { f.surfaces[0].textureIndex = 3; }},
        {"texture index below -1", [](GroundFixture& f) { f.surfaces[0].textureIndex = -2; }},
        {"lightmap index past the lightmaps",
         [](GroundFixture& f) { f.surfaces[0].lightmapIndex = 2; }},
        {"block index past the blocks", [](GroundFixture& f) { f.lightmapRecords[1][2] = 2; }},
    };
    for (const auto& c : cases) {
        GroundFixture f = Basic(8);
        c.change(f);
        CGndRes gnd;
        EXPECT_FALSE(LoadFixture(gnd, f)) << c.name;
        EXPECT_TRUE(gnd.m_cubes.empty()) << c.name;
        GndCube cube;
        EXPECT_FALSE(gnd.GetCube(0, 0, cube)) << c.name;
    }
    std::vector<uint8_t> bytes = WriteGround(Basic(9));
    // No prefix of a valid file may load, starting with an empty one. The step of 7 makes the cuts
    // fall at varying places within the records.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        CGndRes gnd;
        EXPECT_FALSE(gnd.LoadFromBuffer(bytes.data(), cut)) << cut;
    }
}

} // namespace
