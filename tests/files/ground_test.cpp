#include "files/ground.h"

#include <gtest/gtest.h>

#include "support/map_writers.h"

namespace {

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

GndCube Cube(float base, int32_t top, int32_t front, int32_t right) {
    GndCube c;
    for (int i = 0; i < 4; ++i)
        c.height[i] = base + i;
    c.topSurface = top;
    c.frontSurface = front;
    c.rightSurface = right;
    return c;
}

GroundFixture Basic(uint8_t minor) {
    GroundFixture f;
    f.minor = minor;
    f.width = 2;
    f.height = 2;
    f.cubeSize = 10.0f;
    f.textureNames = {"grass.bmp", "rock.bmp", "sand.bmp"};
    if (minor == 7) {
        f.lightmaps.resize(2);
        for (size_t i = 0; i < 256; ++i)
            f.lightmaps[1][i] = static_cast<uint8_t>(i);
    } else {
        std::array<uint8_t, 64> ramp{};
        for (int i = 0; i < 64; ++i)
            ramp[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 32);
        f.lightmapBlocks = {EncodeLightmapBlock({}), EncodeLightmapBlock(ramp)};
        f.lightmapRecords = {{0, 0, 0, 0}, {1, 0, 1, 0}};
    }
    f.surfaces = {Surface(0, 0, 0xFFFFFFFF), Surface(2, 1, 0x80FF0000), Surface(-1, 0, 0)};
    f.cubes = {Cube(0, 0, 1, -1), Cube(10, 1, -1, 3), Cube(20, -1, 2, 2), Cube(30, 2, 0, 0)};
    return f;
}

bool LoadFixture(CGndRes& gnd, const GroundFixture& f) {
    std::vector<uint8_t> bytes = WriteGround(f);
    return gnd.LoadFromBuffer(bytes.data(), bytes.size());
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
        const GndSurface* s = gnd.GetSurface(1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->textureIndex, 2);
        EXPECT_EQ(s->lightmapIndex, 1);
        EXPECT_EQ(s->colour, 0x80FF0000u);
        EXPECT_FLOAT_EQ(s->v[3], 0.25f);
        const GndCube* c = gnd.GetCube(1, 1);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->height[2], 32.0f);
        EXPECT_EQ(c->topSurface, 2);
        EXPECT_EQ(gnd.GetCube(2, 0), nullptr);
        // Index -1 or the surface count means no face.
        EXPECT_EQ(gnd.GetSurface(gnd.GetCube(0, 0)->rightSurface), nullptr);
        EXPECT_EQ(gnd.GetSurface(gnd.GetCube(1, 0)->frontSurface), nullptr);
        EXPECT_EQ(gnd.GetSurface(gnd.GetCube(1, 0)->rightSurface), nullptr);
    }
}

TEST(CGndRes, VersionsBelowSevenAreRefusedAfterTheMagicMatched) {
    GroundFixture f = Basic(7);
    f.minor = 6;
    CGndRes gnd;
    EXPECT_FALSE(LoadFixture(gnd, f));
    EXPECT_EQ(gnd.m_valid, 1);
    f = Basic(7);
    f.major = 2;
    EXPECT_FALSE(LoadFixture(gnd, f));
    f = Basic(7);
    f.magic = "GRGN";
    CGndRes other;
    EXPECT_FALSE(LoadFixture(other, f));
    EXPECT_EQ(other.m_valid, 0);
}

TEST(CGndRes, NameLengthSetsWhereTheLightmapsStart) {
    GroundFixture f = Basic(7);
    f.textureNames = {"a", "b", "c"};
    f.nameLength = 80;
    std::vector<uint8_t> bytes = WriteGround(f);
    EXPECT_EQ(bytes[26 + 240], 2); // the lightmap count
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
    EXPECT_EQ(l[200], 0);
}

TEST(CGndRes, BlockValuesDecodeIntoTheTopFiveBits) {
    std::array<uint8_t, 40> ones;
    ones.fill(0xFF);
    std::array<uint8_t, 40> zeros{};
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(DecodeLightmapValue(ones.data(), i), 248);
        EXPECT_EQ(DecodeLightmapValue(zeros.data(), i), 0);
    }
    std::array<uint8_t, 64> values{};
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
        EXPECT_EQ(gnd.GetCube(0, 0), nullptr) << c.name;
    }
    std::vector<uint8_t> bytes = WriteGround(Basic(9));
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        CGndRes gnd;
        EXPECT_FALSE(gnd.LoadFromBuffer(bytes.data(), cut)) << cut;
    }
}

} // namespace
