// The ground mesh against plain forms of what it computes: the cell colours of every altitude
// cell from the ground's own one-cell queries, and a build into reused arrays against a build
// into fresh ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/altitude.h"
#include "files/ground.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"

namespace {

uint32_t Next(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

// Uneven ground: heights of a few levels, some cells without a top, tops that point at
// lightmaps the file has and some that it has not, walls here and there.
// A version 1.7 ground of width x height cubes on the given textures, with room for that many
// lightmaps; the caller fills in the rest.
void GroundHeader(CGndRes& g, int width, int height, std::vector<std::string> textures,
                  int lightmaps) {
    g.m_valid = 1;
    g.m_major = 1;
    g.m_minor = 7;
    g.m_width = width;
    g.m_height = height;
    g.m_textureCount = int32_t(textures.size());
    g.m_textureNames = std::move(textures);
    g.m_lightmapCount = lightmaps;
}

void UnevenGround(CGndRes& g, int width, int height, uint32_t seed) {
    GroundHeader(g, width, height, {"a.bmp", "b.bmp"}, 7);
    g.m_cubeSize = 10.0f;
    g.m_lightmaps.resize(size_t(g.m_lightmapCount) * kGndLightmapBytes);
    for (uint8_t& b : g.m_lightmaps)
        b = uint8_t(Next(seed));
    for (int i = 0; i < width * height; ++i) {
        GndCube c;
        for (float& v : c.height)
            v = float(int(Next(seed) % 5) - 2) * 1.5f;
        const uint32_t pick = Next(seed) % 10;
        if (pick > 0) {
            GndSurface s;
            s.colour = 0xFF000000u | (Next(seed) & 0xFFFFFFu);
            s.textureIndex = int16_t(Next(seed) % 3) - 1;
            s.lightmapIndex = uint16_t(Next(seed) % 9); // 7 and 8 name no lightmap
            s.u[1] = s.u[3] = 1.0f;
            s.v[2] = s.v[3] = 1.0f;
            c.topSurface = int32_t(g.m_surfaces.size());
            g.m_surfaces.push_back(s);
        }
        if (pick > 6) {
            GndSurface wall;
            wall.colour = 0xFF808080u;
            c.frontSurface = int32_t(g.m_surfaces.size());
            g.m_surfaces.push_back(wall);
        }
        g.m_cubes.push_back(c);
    }
    g.m_surfaceCount = int32_t(g.m_surfaces.size());
}

// Altitude cells at heights near the ground's, over a grid that need not match it.
void Altitude(C3dAttr& attr, int width, int height, uint32_t seed) {
    attr.SetSize(width, height);
    for (AttrCell& c : attr.m_cells)
        for (float& h : c.height)
            h = float(int(Next(seed) % 9) - 4);
}

// The colour of altitude cell (a, b) from the ground's one-cell queries.
Vector3d PlainCellColour(const C3dGround15& ground, const C3dAttr* attr, int32_t a, int32_t b) {
    float m = 0.0f;
    if (attr)
        if (const AttrCell* ac = attr->GetCell(a, b))
            m = (ac->height[0] + ac->height[1] + ac->height[2] + ac->height[3]) / 4.0f;
    float low = 0.0f, high = 0.0f;
    ground.GetCellHeightRange(a / 2, b / 2, low, high);
    Vector3d colour{1.0f, 1.0f, 1.0f};
    if (!(low - 2.5f <= m))
        return colour;
    static constexpr int32_t kAround[5][2] = {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    int32_t sum[4] = {0, 0, 0, 0};
    for (const auto& d : kAround) {
        int32_t v[4];
        ground.GetLightmapSample(a + d[0], b + d[1], v[0], v[1], v[2], v[3]);
        for (int i = 0; i < 4; ++i)
            sum[i] += v[i];
    }
    const float shade = float(sum[0] / 5) / 255.0f;
    colour.x = shade + float(sum[1] / 5) * 0.0078125f;
    colour.y = shade + float(sum[2] / 5) * 0.0078125f;
    colour.z = shade + float(sum[3] / 5) * 0.0078125f;
    const float top = std::max({colour.x, colour.y, colour.z});
    if (top > 1.0f) {
        colour.x /= top;
        colour.y /= top;
        colour.z /= top;
    }
    return colour;
}

class GroundReferenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        m_savedFlag = g_worldRenderFlag;
        g_worldRenderFlag = 1;
    }
    void TearDown() override { g_worldRenderFlag = m_savedFlag; }
    int m_savedFlag = 1;
};

TEST_F(GroundReferenceTest, CellColoursMatchTheOneCellQueries) {
    struct Case {
        const char* name;
        int width, height;
        int attrWidth, attrHeight; // 0: no altitude grid
    };
    const Case cases[] = {{"matching grid", 9, 7, 18, 14},
                          {"smaller grid", 6, 6, 7, 5},
                          {"larger grid", 4, 5, 12, 13},
                          {"no grid", 5, 3, 0, 0},
                          {"one cell", 1, 1, 2, 2}};
    for (const Case& c : cases) {
        CGndRes gnd;
        UnevenGround(gnd, c.width, c.height, 11u + uint32_t(c.width));
        C3dAttr attr;
        if (c.attrWidth)
            Altitude(attr, c.attrWidth, c.attrHeight, 5u + uint32_t(c.attrHeight));
        C3dGround15 ground;
        ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
        ground.m_attr = c.attrWidth ? &attr : nullptr;
        ground.ComputeCellColours();
        for (int32_t b = 0; b < c.height * 2; ++b)
            for (int32_t a = 0; a < c.width * 2; ++a) {
                const Vector3d want = PlainCellColour(ground, ground.m_attr, a, b);
                float r = 0, g = 0, bl = 0;
                ground.GetCellColour(a, b, r, g, bl);
                EXPECT_EQ(r, want.x) << c.name << " " << a << "," << b;
                EXPECT_EQ(g, want.y) << c.name << " " << a << "," << b;
                EXPECT_EQ(bl, want.z) << c.name << " " << a << "," << b;
            }
    }
}

// An evenly lit field: every top on one lightmap, bright enough that its light is scaled back
// to one, but for lone flaws, each at its own place among the groups of altitude cells worked
// out together: a top on a dim lightmap, a top on none, a cell without a top. Altitude cells
// stand above or below the ground here and there, so that cells lit alike are not all lit.
TEST_F(GroundReferenceTest, AnEvenlyLitFieldWithLoneFlawsColoursAsTheOneCellQueries) {
    CGndRes gnd;
    GroundHeader(gnd, 12, 7, {"a.bmp"}, 2);
    // 64 intensities, then 64 colour triples of channels apart, so that scaling back keeps them
    // apart.
    gnd.m_lightmaps.resize(2 * kGndLightmapBytes);
    const uint8_t kLight[2][4] = {{200, 200, 120, 40}, {90, 10, 30, 50}};
    for (size_t m = 0; m < 2; ++m) {
        uint8_t* lightmap = gnd.m_lightmaps.data() + m * kGndLightmapBytes;
        std::fill_n(lightmap, 64, kLight[m][0]);
        for (size_t i = 0; i < 64; ++i)
            for (size_t k = 0; k < 3; ++k)
                lightmap[64 + i * 3 + k] = kLight[m][k + 1];
    }
    enum Flaw { kNone, kDim, kUnlit, kBare };
    auto flawAt = [](int x, int y) {
        static constexpr int kFlaws[][3] = {{1, 1, kDim},   {6, 1, kUnlit}, {3, 3, kBare},
                                            {8, 3, kDim},   {4, 5, kUnlit}, {10, 5, kDim},
                                            {11, 6, kBare}, {0, 4, kDim}};
        for (const auto& f : kFlaws)
            if (f[0] == x && f[1] == y)
                return f[2];
        return int(kNone);
    };
    for (int y = 0; y < gnd.m_height; ++y)
        for (int x = 0; x < gnd.m_width; ++x) {
            GndCube c;
            const int flaw = flawAt(x, y);
            if (flaw != kBare) {
                GndSurface s;
                s.colour = 0xFFFFFFFFu;
                s.lightmapIndex = flaw == kDim ? 1 : flaw == kUnlit ? 2 : 0;
                c.topSurface = int32_t(gnd.m_surfaces.size());
                gnd.m_surfaces.push_back(s);
            }
            gnd.m_cubes.push_back(c);
        }
    gnd.m_surfaceCount = int32_t(gnd.m_surfaces.size());
    C3dAttr attr;
    attr.SetSize(gnd.m_width * 2, gnd.m_height * 2);
    for (size_t i = 0; i < attr.m_cells.size(); ++i)
        for (float& h : attr.m_cells[i].height)
            h = i % 11 == 3 ? -8.0f : i % 13 == 5 ? 6.0f : 0.0f;
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    ground.m_attr = &attr;
    ground.ComputeCellColours();
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (int32_t b = 0; b < gnd.m_height * 2; ++b)
        for (int32_t a = 0; a < gnd.m_width * 2; ++a) {
            const Vector3d want = PlainCellColour(ground, &attr, a, b);
            float r = 0, g = 0, bl = 0;
            ground.GetCellColour(a, b, r, g, bl);
            EXPECT_EQ(bits(r), bits(want.x)) << a << "," << b;
            EXPECT_EQ(bits(g), bits(want.y)) << a << "," << b;
            EXPECT_EQ(bits(bl), bits(want.z)) << a << "," << b;
        }
}

void ExpectSameGround(const C3dGround15& got, const C3dGround15& want) {
    ASSERT_EQ(got.m_cells.size(), want.m_cells.size());
    ASSERT_EQ(got.m_surfaces.size(), want.m_surfaces.size());
    ASSERT_EQ(got.m_cellColours.size(), want.m_cellColours.size());
    auto index = [](const C3dGround15& g, const GroundSurface* s) {
        return s ? s - g.m_surfaces.data() : -1;
    };
    for (size_t i = 0; i < want.m_cells.size(); ++i) {
        const GroundCell& a = got.m_cells[i];
        const GroundCell& b = want.m_cells[i];
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(a.height[k], b.height[k]) << i;
            EXPECT_EQ(a.waterQuad[k].x, b.waterQuad[k].x) << i;
            EXPECT_EQ(a.waterQuad[k].z, b.waterQuad[k].z) << i;
        }
        EXPECT_EQ(index(got, a.topSurface), index(want, b.topSurface)) << i;
        EXPECT_EQ(index(got, a.frontSurface), index(want, b.frontSurface)) << i;
        EXPECT_EQ(index(got, a.rightSurface), index(want, b.rightSurface)) << i;
        EXPECT_EQ(a.frameStamp, b.frameStamp) << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a.colour[k], b.colour[k]) << i;
    }
    for (size_t i = 0; i < want.m_surfaces.size(); ++i) {
        const GroundSurface& a = got.m_surfaces[i];
        const GroundSurface& b = want.m_surfaces[i];
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(a.vertex[k].position.x, b.vertex[k].position.x) << i;
            EXPECT_EQ(a.vertex[k].position.y, b.vertex[k].position.y) << i;
            EXPECT_EQ(a.vertex[k].position.z, b.vertex[k].position.z) << i;
            EXPECT_EQ(a.vertex[k].colour, b.vertex[k].colour) << i;
            EXPECT_EQ(a.vertex[k].u, b.vertex[k].u) << i;
            EXPECT_EQ(a.vertex[k].v, b.vertex[k].v) << i;
            EXPECT_EQ(a.vertex[k].lightmapU, b.vertex[k].lightmapU) << i;
            EXPECT_EQ(a.vertex[k].lightmapV, b.vertex[k].lightmapV) << i;
        }
        EXPECT_EQ(a.colour, b.colour) << i;
        EXPECT_EQ(a.texture, b.texture) << i;
        EXPECT_EQ(a.seeThrough, b.seeThrough) << i;
        EXPECT_EQ(a.lightmapSlot == nullptr, b.lightmapSlot == nullptr) << i;
    }
    for (size_t i = 0; i < want.m_cellColours.size(); ++i) {
        EXPECT_EQ(got.m_cellColours[i].x, want.m_cellColours[i].x) << i;
        EXPECT_EQ(got.m_cellColours[i].z, want.m_cellColours[i].z) << i;
    }
}

TEST_F(GroundReferenceTest, ABuildIntoArraysAnEarlierGroundLeftIsTheSameAsIntoFreshOnes) {
    CGndRes gnd;
    UnevenGround(gnd, 12, 10, 3u);
    C3dAttr attr;
    Altitude(attr, 24, 20, 4u);
    auto build = [&](C3dGround15& ground) {
        ground.Build(gnd, {0.3f, 0.9f, 0.1f}, {0.8f, 0.7f, 0.6f}, {0.2f, 0.2f, 0.3f});
        ground.m_attr = &attr;
        ground.ComputeCellColours();
    };
    C3dGround15 fresh;
    build(fresh);
    {
        // A larger ground of other values goes away and leaves its arrays behind.
        CGndRes other;
        UnevenGround(other, 20, 20, 99u);
        C3dGround15 before;
        before.Build(other, {0, 1, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f});
        before.ComputeCellColours();
    }
    C3dGround15 reused;
    build(reused);
    ExpectSameGround(reused, fresh);
}

TEST_F(GroundReferenceTest, SurfacesNoFaceNamesAreEmptyAfterABuildIntoUsedArrays) {
    CGndRes gnd;
    UnevenGround(gnd, 6, 5, 13u);
    const size_t named = gnd.m_surfaces.size();
    for (int k = 0; k < 5; ++k) {
        GndSurface loose;
        loose.colour = 0xFF123456u;
        loose.lightmapIndex = 1;
        loose.u[0] = 0.5f;
        gnd.m_surfaces.push_back(loose);
    }
    gnd.m_surfaceCount = int32_t(gnd.m_surfaces.size());
    {
        // A larger ground whose surfaces all hold values goes away first.
        CGndRes other;
        UnevenGround(other, 16, 16, 77u);
        C3dGround15 before;
        before.Build(other, {0, 1, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f});
    }
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    const GroundSurface empty;
    for (size_t i = named; i < ground.m_surfaces.size(); ++i) {
        const GroundSurface& s = ground.m_surfaces[i];
        for (const GroundVertex& v : s.vertex) {
            EXPECT_EQ(v.position.x, 0.0f) << i;
            EXPECT_EQ(v.position.y, 0.0f) << i;
            EXPECT_EQ(v.position.z, 0.0f) << i;
            EXPECT_EQ(v.colour, 0u) << i;
            EXPECT_EQ(v.u, 0.0f) << i;
            EXPECT_EQ(v.v, 0.0f) << i;
            EXPECT_EQ(v.lightmapU, 0.0f) << i;
            EXPECT_EQ(v.lightmapV, 0.0f) << i;
        }
        EXPECT_EQ(s.texture, empty.texture) << i;
        EXPECT_EQ(s.lightmapTexture, empty.lightmapTexture) << i;
        EXPECT_EQ(s.lightmapSlot, empty.lightmapSlot) << i;
        EXPECT_EQ(s.colour, empty.colour) << i;
        EXPECT_EQ(s.seeThrough, empty.seeThrough) << i;
    }
    for (const GroundCell& c : ground.m_cells)
        EXPECT_EQ(c.frameStamp, -1);
}

// Every value a build leaves, folded into one number: the mesh of an uneven ground with walls on
// both sides, lit from a slant, must stay what the per-cell build made of it.
uint64_t GroundDigest(const C3dGround15& g) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    auto addIndex = [&](const GroundSurface* s) {
        const int64_t i = s ? s - g.m_surfaces.data() : -1;
        add(&i, sizeof i);
    };
    for (const GroundCell& c : g.m_cells) {
        add(c.height, sizeof c.height);
        for (const Vector3d& w : c.waterQuad)
            add(&w, sizeof w);
        addIndex(c.topSurface);
        addIndex(c.frontSurface);
        addIndex(c.rightSurface);
        add(c.colour, sizeof c.colour);
    }
    for (const GroundSurface& s : g.m_surfaces) {
        for (const GroundVertex& v : s.vertex)
            add(&v, sizeof v);
        add(&s.colour, sizeof s.colour);
        add(&s.seeThrough, sizeof s.seeThrough);
    }
    for (const Vector3d& c : g.m_cellColours)
        add(&c, sizeof c);
    for (int32_t y = 0; y + 1 < g.m_height; ++y)
        for (int32_t x = 0; x + 1 < g.m_width; ++x) {
            float low = 0, high = 0;
            g.GetHeightRange({x, y, x + 1, y + 1}, low, high);
            add(&low, sizeof low);
            add(&high, sizeof high);
        }
    return h;
}

TEST_F(GroundReferenceTest, AnUnevenGroundWithWallsBuildsToTheSameValuesAsBefore) {
    CGndRes gnd;
    UnevenGround(gnd, 14, 11, 21u);
    uint32_t seed = 8u;
    for (GndCube& c : gnd.m_cubes)
        if (Next(seed) % 3 == 0) {
            GndSurface wall;
            wall.colour = 0xFF000000u | (Next(seed) & 0xFFFFFFu);
            wall.lightmapIndex = uint16_t(Next(seed) % 9);
            c.rightSurface = int32_t(gnd.m_surfaces.size());
            gnd.m_surfaces.push_back(wall);
        }
    gnd.m_surfaceCount = int32_t(gnd.m_surfaces.size());
    C3dAttr attr;
    Altitude(attr, 28, 22, 6u);
    C3dGround15 ground;
    ground.Build(gnd, {0.36f, 0.8f, -0.48f}, {0.9f, 0.8f, 0.7f}, {0.25f, 0.2f, 0.3f});
    ground.m_attr = &attr;
    ground.ComputeCellColours();
    EXPECT_EQ(GroundDigest(ground), 0xb1432b0bae73d78aull);
}

// Light and cube sizes a map file may hold that lie outside every sensible range: colours past
// a channel, below zero, and corners whose normals are not numbers keep what the per-corner
// lighting made of them.
TEST_F(GroundReferenceTest, LightOutOfRangeBuildsToTheSameValuesAsBefore) {
    struct Case {
        const char* name;
        float cubeSize;
        Vector3d diffuse, ambient;
        uint64_t digest;
    };
    const Case cases[] = {
        {"past the channels",
         10.0f,
         {3.5f, -2.0f, 300.0f},
         {-0.7f, 0.2f, -1e30f},
         0xb2c229ed7e6344b7ull},
        {"no cube size", 0.0f, {0.9f, 0.8f, 0.7f}, {0.25f, 0.2f, 0.3f}, 0x273813b595149bcfull},
        {"negative cube size",
         -4.0f,
         {1e30f, 0.5f, -1e-30f},
         {0.0f, 2.0f, 0.1f},
         0x73c4ffc38889589full},
    };
    for (const Case& c : cases) {
        CGndRes gnd;
        UnevenGround(gnd, 9, 7, 41u);
        gnd.m_cubeSize = c.cubeSize;
        C3dGround15 ground;
        ground.Build(gnd, {0.36f, 0.8f, -0.48f}, c.diffuse, c.ambient);
        EXPECT_EQ(GroundDigest(ground), c.digest) << c.name;
    }
}

// Terraces of flat land, some sloped cells, walls and the odd coloured top: long runs of tops lit
// alike, broken in every corner, must stay what lighting every top by itself made of them.
TEST_F(GroundReferenceTest, TerracedLandLitAlikeBuildsToTheSameValuesAsBefore) {
    constexpr int kWide = 24, kHigh = 16;
    CGndRes gnd;
    UnevenGround(gnd, kWide, kHigh, 5u);
    uint32_t seed = 3u;
    for (size_t i = 0; i < gnd.m_cubes.size(); ++i) {
        GndCube& c = gnd.m_cubes[i];
        const int x = int(i % kWide), y = int(i / kWide);
        for (float& h : c.height)
            h = float((x / 8 + y / 5) % 3) * 2.0f;
        if (Next(seed) % 6 == 0)
            c.height[Next(seed) % 4] += 4.0f; // one corner raised
        if (c.topSurface >= 0)
            gnd.m_surfaces[size_t(c.topSurface)].colour =
                Next(seed) % 9 == 0 ? 0xFF8040C0u : 0xFFFFFFFFu;
    }
    C3dGround15 ground;
    ground.Build(gnd, {0.36f, 0.8f, -0.48f}, {0.9f, 0.8f, 0.7f}, {0.25f, 0.2f, 0.3f});
    EXPECT_EQ(GroundDigest(ground), 0x99675822cd581fdeull);
}

// A white field of cells alike, each with its last corner raised (so that its two halves face
// apart), every cell topped, with one thing out of place here and there: a corner raised
// further, a coloured top, a top missing, a wall, a whole cell lifted (the same normals, but
// corners that no longer meet). Every top beside, above or below one of them reads something
// else of its neighbours than the tops along the field, and must stay what lighting every top
// by itself made of it.
TEST_F(GroundReferenceTest, AFieldOfLikeCellsWithLoneFlawsBuildsToTheSameValuesAsBefore) {
    constexpr int kWide = 21, kHigh = 13;
    CGndRes gnd;
    UnevenGround(gnd, kWide, kHigh, 12u);
    GndSurface white;
    white.colour = 0xFFFFFFFFu;
    gnd.m_surfaces.clear();
    for (GndCube& c : gnd.m_cubes) {
        for (float& h : c.height)
            h = 3.0f;
        c.height[3] = 4.0f;
        c.topSurface = int32_t(gnd.m_surfaces.size());
        gnd.m_surfaces.push_back(white);
        c.frontSurface = c.rightSurface = -1;
    }
    uint32_t seed = 29u;
    for (int k = 0; k < 30; ++k) {
        GndCube& c = gnd.m_cubes[Next(seed) % gnd.m_cubes.size()];
        switch (k % 5) {
        case 0:
            c.height[Next(seed) % 4] += 2.0f;
            break;
        case 1:
            if (c.topSurface >= 0)
                gnd.m_surfaces[size_t(c.topSurface)].colour = 0xFF4080C0u;
            break;
        case 2:
            c.topSurface = -1;
            break;
        case 3:
            c.frontSurface = int32_t(gnd.m_surfaces.size());
            gnd.m_surfaces.push_back(white);
            break;
        default:
            for (float& h : c.height)
                h += 2.0f;
            break;
        }
    }
    gnd.m_surfaceCount = int32_t(gnd.m_surfaces.size());
    C3dGround15 ground;
    ground.Build(gnd, {0.36f, 0.8f, -0.48f}, {0.9f, 0.8f, 0.7f}, {0.25f, 0.2f, 0.3f});
    EXPECT_EQ(GroundDigest(ground), 0xe18c189b7021b5afull);
}

TEST_F(GroundReferenceTest, TopsThatShareASurfaceKeepTheCornersOfTheLastCell) {
    CGndRes gnd;
    UnevenGround(gnd, 8, 6, 31u);
    // Every third cube names the top of the cube before it, whose heights differ.
    for (size_t i = 3; i < gnd.m_cubes.size(); i += 3)
        gnd.m_cubes[i].topSurface = gnd.m_cubes[i - 1].topSurface;
    C3dAttr attr;
    Altitude(attr, 16, 12, 7u);
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    ground.m_attr = &attr;
    ground.ComputeCellColours();
    for (int32_t y = 0; y + 1 < ground.m_height; ++y)
        for (int32_t x = 0; x + 1 < ground.m_width; ++x) {
            float low = 0, high = 0;
            ground.GetHeightRange({x, y, x + 1, y + 1}, low, high);
            float wantLow = 999999.0f, wantHigh = -999999.0f;
            for (int32_t d = 0; d < 4; ++d) {
                float l = 0, h = 0;
                ground.GetCellHeightRange(x + d % 2, y + d / 2, l, h);
                wantLow = std::min(wantLow, l);
                wantHigh = std::max(wantHigh, h);
            }
            EXPECT_EQ(low, wantLow) << x << "," << y;
            EXPECT_EQ(high, wantHigh) << x << "," << y;
        }
    for (int32_t b = 0; b < ground.m_height * 2; ++b)
        for (int32_t a = 0; a < ground.m_width * 2; ++a) {
            const Vector3d want = PlainCellColour(ground, &attr, a, b);
            float r = 0, g = 0, bl = 0;
            ground.GetCellColour(a, b, r, g, bl);
            EXPECT_EQ(r, want.x) << a << "," << b;
            EXPECT_EQ(g, want.y) << a << "," << b;
            EXPECT_EQ(bl, want.z) << a << "," << b;
        }
}

} // namespace
