// The ground mesh built from ground files made in memory: lighting, lightmap packing, queries,
// the water animation and the decals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "files/ground.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "support/test_device.h"

namespace {

// A width x height ground at one height, each cube with its own top surface.
void FlatGround(CGndRes& g, int width, int height, float h = 0.0f, int lightmaps = 1) {
    // Expects a new, empty ground: cubes and surfaces are appended while the surface numbers start
    // at 0, so on a ground already filled the new cubes would name the old surfaces.
    g.m_valid = 1;
    g.m_major = 1;
    g.m_minor = 7;
    g.m_width = width;
    g.m_height = height;
    g.m_cubeSize = 10.0f;
    g.m_textureNames = {"t.bmp"};
    g.m_textureCount = 1;
    g.m_lightmapCount = lightmaps;
    // All texels start at zero, so a test writes just the ones it reads back. Lightmap n begins at
    // byte n x kGndLightmapBytes.
    g.m_lightmaps.assign(size_t(lightmaps) * kGndLightmapBytes, 0);
    for (int i = 0; i < width * height; ++i) {
        GndSurface s;
        s.colour = 0xFF808080u;
        // Every top names lightmap 0, however many lightmaps there are; the others matter only to
        // the atlas tests.
        s.lightmapIndex = 0;
        g.m_surfaces.push_back(s);
        GndCube c;
        for (float& v : c.height)
            v = h;
        // Surface i belongs to cube i, and cubes run row by row: in a 3 x 3 ground, cube 4 is cell
        // (1, 1) and cube 8 is cell (2, 2).
        c.topSurface = i;
        g.m_cubes.push_back(c);
    }
    g.m_surfaceCount = int32_t(g.m_surfaces.size());
}

// Keeps the tests apart where they share a global: many set g_worldRenderFlag, and the value from
// before is put back even when an ASSERT ends the test early.
class GroundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override { m_savedFlag = g_worldRenderFlag; }
    void TearDown() override { g_worldRenderFlag = m_savedFlag; }
    int m_savedFlag = 1;
};

TEST_F(GroundTest, FlatGroundIsLitStraightUpAndTheFarBorderIsBlack) {
    g_worldRenderFlag = 0;
    CGndRes gnd;
    FlatGround(gnd, 3, 3);
    C3dGround15 ground;
    // Light straight down the normal: each channel is C x min(1, D x L.y + A).
    ground.Build(gnd, {0, 1, 0}, {0.5f, 0.25f, 1.0f}, {0.25f, 0.25f, 0.25f});
    // This cell lies on the low border in both directions and is lit at all four corners all the
    // same: only the far border goes black.
    const GroundCell& inner = *ground.GetCell(0, 0);
    // From the surface's 0x80 (128) a channel: red 0.5 + 0.25 = 0.75 gives 96 (0x60), green 0.25 +
    // 0.25 = 0.5 gives 64 (0x40), and blue 1.25 is cut to 1 and stays 128 (0x80).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(inner.topSurface->vertex[i].colour, 0xFF604080u) << i;
    // The last column's corners 1 and 3 belong to cells outside the grid; the last row's 2, 3.
    const GroundCell& lastColumn = *ground.GetCell(2, 0);
    EXPECT_EQ(lastColumn.topSurface->vertex[1].colour, 0xFF000000u);
    EXPECT_EQ(lastColumn.topSurface->vertex[3].colour, 0xFF000000u);
    // A corner on the inner side keeps its light, so the black belongs to the outer corners and
    // not to the whole cell.
    EXPECT_NE(lastColumn.topSurface->vertex[0].colour, 0xFF000000u);
    const GroundCell& lastRow = *ground.GetCell(0, 2);
    EXPECT_EQ(lastRow.topSurface->vertex[2].colour, 0xFF000000u);
    EXPECT_EQ(lastRow.topSurface->vertex[3].colour, 0xFF000000u);
}

TEST_F(GroundTest, LightmapTilesLandInTheirAtlasPlaces) {
    CGndRes gnd;
    // A texture holds 32 x 32 = 1024 tiles of 8 x 8 texels, so one lightmap more is the least that
    // opens a second texture.
    FlatGround(gnd, 1, 1, 0.0f, 1025);
    // Lightmap 1024: intensity 7 at texel (4, 4), colour (1, 2, 3) there.
    uint8_t* map = gnd.m_lightmaps.data() + 1024 * kGndLightmapBytes;
    // A lightmap is 64 intensity bytes, then 64 colour triples, both indexed by row x 8 + column.
    // Texel (4, 4) is number 36: its intensity is byte 36 and its colour starts at byte 64 + 36 x
    // 3 = 172.
    map[4 * 8 + 4] = 7;
    map[64 + (4 * 8 + 4) * 3] = 1;
    map[64 + (4 * 8 + 4) * 3 + 1] = 2;
    map[64 + (4 * 8 + 4) * 3 + 2] = 3;
    map[1 * 8 + 5] = 9; // sample 1: row 1, column 5
    LightmapAtlas atlas;
    atlas.Pack(gnd);
    ASSERT_EQ(atlas.m_slotCount, 1025);
    EXPECT_EQ(atlas.m_textureCount, 2);
    struct Case {
        int slot;
        float u0, v0, u1, v1;
    };
    // The uv corners lie one texel inside the tile. Slot 33 is column 1, row 1, so its tile covers
    // texels 8 to 16 and its uv runs from 9 to 15; slot 1023 starts at 31 x 8 = 248 and runs from
    // 249 to 255. Slot 1024 begins again at the first tile, in the next texture.
    const Case cases[] = {{0, 1 / 256.0f, 1 / 256.0f, 7 / 256.0f, 7 / 256.0f},
                          {33, 9 / 256.0f, 9 / 256.0f, 15 / 256.0f, 15 / 256.0f},
                          {1023, 249 / 256.0f, 249 / 256.0f, 255 / 256.0f, 255 / 256.0f},
                          {1024, 1 / 256.0f, 1 / 256.0f, 7 / 256.0f, 7 / 256.0f}};
    for (const Case& c : cases) {
        const LightmapSlot& s = atlas.m_slots[size_t(c.slot)];
        EXPECT_FLOAT_EQ(s.uv[0][0], c.u0) << c.slot;
        EXPECT_FLOAT_EQ(s.uv[0][1], c.v0) << c.slot;
        EXPECT_FLOAT_EQ(s.uv[3][0], c.u1) << c.slot;
        EXPECT_FLOAT_EQ(s.uv[3][1], c.v1) << c.slot;
    }
    const LightmapSlot& last = atlas.m_slots[1024];
    EXPECT_EQ(last.texture, atlas.m_textures[1]);
    EXPECT_EQ(last.colour[0], 1);
    EXPECT_EQ(last.colour[2], 3);
    // A sample packs the intensity into the top byte above the three colour bytes, which are zero
    // here because only the intensity of that texel was set.
    EXPECT_EQ(last.sample[1], 9u << 24);
}

TEST_F(GroundTest, CellShadeTakesTheDoubledLightmapColourAndGroundShadeUsesIt) {
    g_worldRenderFlag = 1;
    CGndRes gnd;
    FlatGround(gnd, 2, 2);
    uint8_t* map = gnd.m_lightmaps.data();
    // The cell colour comes from texel (4, 4), doubled: 100 becomes 200, 200 would become 400 and
    // stops at 255, and the third channel, left at 0, stays 0.
    map[64 + (4 * 8 + 4) * 3] = 100;
    map[64 + (4 * 8 + 4) * 3 + 1] = 200;
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    uint8_t rgb[3];
    // The ground is centred on the origin: two cells of 10 span -10 to 10, so (-5, -5) is the
    // middle of cell (0, 0).
    ground.GetColourAt(-5.0f, -5.0f, rgb);
    EXPECT_EQ(rgb[0], 200);
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[2], 0);
    // Well outside the grid, where there is no cell to take a colour from, the answer is full
    // light.
    ground.GetColourAt(100.0f, 0.0f, rgb);
    EXPECT_EQ(rgb[0], 255);
}

TEST_F(GroundTest, WithLightmapsOffCellColoursStayWhite) {
    g_worldRenderFlag = 0;
    CGndRes gnd;
    FlatGround(gnd, 2, 2);
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    // The only lightmap is all zeros and would turn the cells black if it were read, so white
    // afterwards shows that it was left out.
    ground.ComputeCellColours();
    float r = 0, g = 0, b = 0;
    ground.GetCellColour(1, 1, r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(b, 1.0f);
    uint8_t rgb[3];
    ground.GetColourAt(0.0f, 0.0f, rgb);
    EXPECT_EQ(rgb[1], 255);
}

TEST_F(GroundTest, HeightRangesAndSamples) {
    CGndRes gnd;
    FlatGround(gnd, 3, 3, -4.0f);
    // Height grows towards negative y, yet low and high are plain numbers: this corner, the
    // highest point of the ground, becomes the low end of the range.
    gnd.m_cubes[4].height[3] = -9.0f;
    gnd.m_cubes[8].topSurface = -1;
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    // Both start at 1 so that the zeros expected next must have been written by the call.
    float low = 1, high = 1;
    ground.GetHeightRange(CellRect{1, 1, 1, 1}, low, high); // one cell wide: nothing
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 0.0f);
    // The rectangle includes its last row and column, so it takes in cell (2, 2), which has no top
    // and leaves the range as the other cells made it.
    ground.GetHeightRange(CellRect{0, 0, 2, 2}, low, high);
    EXPECT_EQ(low, -9.0f);
    EXPECT_EQ(high, -4.0f);
    // A cell without a top gives the start value of a minimum search, 999999, which any real
    // height replaces; a cell outside the grid, as (5, 0) below, gives 0 instead.
    ground.GetCellHeightRange(2, 2, low, high);
    EXPECT_EQ(low, 999999.0f);
    ground.GetCellHeightRange(5, 0, low, high);
    EXPECT_EQ(high, 0.0f);
    int32_t i = 0, c1 = 0, c2 = 0, c3 = 0;
    ground.GetLightmapSample(4, 4, i, c1, c2, c3); // ground cell (2, 2) has no top
    // Altitude cells are half a ground cell wide, so (4, 4) falls in ground cell (2, 2). Without a
    // top there is no lightmap to sample, and the sample is full light.
    EXPECT_EQ(i, 255);
    EXPECT_EQ(c3, 255);
}

// Records the names the texture cache is asked for and answers the blank texture.
std::vector<std::string> g_asked;
CTexture* RecordName(const char* name, bool) {
    g_asked.push_back(name);
    return nullptr;
}

TEST_F(GroundTest, WaterFramesNamesAndPhase) {
    // The list is global and other tests fill it through the same loader, so the counts below need
    // it empty.
    g_asked.clear();
    g_textureCache.SetLoader(&RecordName);
    C3dGround15 ground;
    ground.Create(1, 1);
    ground.SetWater(0.0f, 10, 3, 50, 362, 1.0f);
    // The wave speed is kept modulo 360: 362 becomes 2.
    EXPECT_EQ(ground.m_waveSpeed, 2);
    // One step takes the phase to 179 + 2 = 181, which wraps by a full turn to -179.
    ground.m_wavePhase = 179;
    // The step takes the counter from 20 to 21, and at 3 steps a picture that is picture 21 / 3 =
    // 7, the 07 at the end of the names below.
    ground.m_waterCounter = 7 * 3 - 1;
    ground.NextWaterFrame();
    EXPECT_EQ(ground.m_wavePhase, -179);
    const std::string folder = CodePageLiteral("워터\\", 949);
    ASSERT_EQ(g_asked.size(), 2u);
    EXPECT_EQ(g_asked[0], folder + "water1007.jpg");
    // The blank answer falls back to the type modulo 8.
    EXPECT_EQ(g_asked[1], folder + "water207.jpg");
    // Speed 3: 96 steps a cycle, the counter back at 0.
    ground.m_waterCounter = 95;
    ground.NextWaterFrame();
    EXPECT_EQ(ground.m_waterCounter, 0);
    // A record without an animation speed steps one frame a world step instead of dividing by 0.
    g_asked.clear();
    ground.SetWater(0.0f, 2, 0, 50, 2, 1.0f);
    ground.m_waterCounter = 4;
    ground.NextWaterFrame();
    EXPECT_EQ(ground.m_waterCounter, 5);
    ASSERT_FALSE(g_asked.empty());
    EXPECT_EQ(g_asked[0], folder + "water205.jpg");
    // The loader is global as well: left in place, it would go on answering for later tests, and
    // the cache would keep what it answered here.
    g_textureCache.SetLoader(nullptr);
    g_textureCache.Clear();
}

TEST_F(GroundTest, FlatWaterAndWaves) {
    C3dGround15 ground;
    // With a wave height of 0 the surface stays at its level, whatever the pitch.
    ground.SetWater(3.0f, 0, 3, 50, 2, 0.0f);
    EXPECT_EQ(ground.WaterHeight(0), 3.0f);
    EXPECT_EQ(ground.WaterHeight(7), 3.0f);
    // Pitch is degrees per step along the water: 2 steps of 30 give 60 degrees. No frame has gone
    // by, so the phase adds nothing.
    ground.SetWater(3.0f, 0, 3, 30, 2, 2.0f);
    EXPECT_FLOAT_EQ(ground.WaterHeight(2), GetSin(60) * 2.0f + 3.0f);
}

TEST_F(GroundTest, WaterAndCellValuesFromFilesCannotOverflow) {
    g_textureCache.SetLoader(&RecordName);
    C3dGround15 ground;
    ground.Create(1, 1);
    // Any pitch waves as its degrees modulo 360 do.
    ground.SetWater(3.0f, 0, INT32_MAX, INT32_MAX, INT32_MIN, 2.0f);
    // INT32_MAX modulo 360 is 127, and 127 x 1000 comes to the same 280 degrees as the full
    // product, which the expected value has to form in 64 bits.
    EXPECT_EQ(ground.m_wavePitch, INT32_MAX % 360);
    EXPECT_FLOAT_EQ(ground.WaterHeight(1000),
                    GetSin(int32_t(int64_t{INT32_MAX} * 1000 % 360)) * 2.0f + 3.0f);
    // With this animation speed a cycle of 32 pictures has more steps than 32 bits can count; the
    // counter must still move on by one.
    ground.m_waterCounter = 4;
    ground.NextWaterFrame();
    EXPECT_EQ(ground.m_waterCounter, 5);
    g_textureCache.SetLoader(nullptr);
    g_textureCache.Clear();

    const float inf = std::numeric_limits<float>::infinity();
    // The cell is the quotient rounded down plus half the width, here 1: -5 / 10 gives -1 + 1 = 0,
    // and 5 / 10 gives 0 + 1 = 1. Quotients too large for that stop at plus or minus 16777216
    // before the 1 is added, and one that is not a number goes to the lower limit.
    const struct {
        float cellSize, x;
        int32_t cell;
    } cases[] = {{10.0f, -5.0f, 0},
                 {10.0f, 5.0f, 1},
                 {0.0f, 5.0f, 16777217},
                 {0.0f, -5.0f, -16777215},
                 {10.0f, inf, 16777217},
                 {10.0f, std::nanf(""), -16777215},
                 {std::nanf(""), 5.0f, -16777215},
                 {1e-30f, 1e30f, 16777217}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cellSize << " " << c.x);
        CGndRes gnd;
        FlatGround(gnd, 2, 2);
        gnd.m_cubeSize = c.cellSize;
        C3dGround15 g;
        g.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
        int32_t cx = 0, cy = 0;
        g.WorldToCell(c.x, c.x, cx, cy);
        EXPECT_EQ(cx, c.cell);
        EXPECT_EQ(cy, c.cell);
    }
}

TEST_F(GroundTest, CornersTakeTheAltitudeHeights) {
    CGndRes gnd;
    FlatGround(gnd, 2, 2, -1.0f);
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    C3dAttr attr;
    attr.SetSize(4, 4);
    // The ground lies at -1 and the other altitude heights differ from -6, so finding -6 at corner
    // 2 proves where the height came from.
    attr.GetCell(3, 0)->height[2] = -6.0f;
    ground.m_attr = &attr;
    float c[12];
    // The corners are four x, y, z triples, so corner 2's height is c[2 x 3 + 1]. Their x and z
    // are those of the whole ground cell (3 / 2 = 1, 0), which starts at x 0, and not of the
    // altitude cell's half, which starts at 5.
    ASSERT_TRUE(ground.GetCellCorners(c, 3, 0));
    EXPECT_EQ(c[0], 0.0f);   // x of the ground cell (1, 0)
    EXPECT_EQ(c[2], -10.0f); // z
    EXPECT_EQ(c[7], -6.0f);  // corner 2's height from the altitude cell
    EXPECT_FALSE(ground.GetCellCorners(c, 4, 0));
    EXPECT_FALSE(ground.GetCellCorners(c, -1, 0));
}

// For tests that read the renderer's lists. Without a graphics context they are skipped, and as
// the skip leaves SetUp at once, TearDown has to allow for a missing renderer.
class GroundDrawTest : public GroundTest {
protected:
    void SetUp() override {
        GroundTest::SetUp();
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        g_renderer->ResetLists();
    }
    void TearDown() override {
        if (g_renderer)
            g_renderer->ResetLists();
        GroundTest::TearDown();
    }
};

TEST_F(GroundDrawTest, DecalCoversTheAltitudeCellsQuarter) {
    CGndRes gnd;
    FlatGround(gnd, 4, 4, 0.0f);
    C3dGround15 ground;
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    Matrix view;
    view.MakeLookAt({0, -100, -100}, {0, 0, 0}, {0, 1, 0});
    const size_t before = g_renderer->m_alphaList.size();
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    // Altitude cell (3, 4) is the high-x, low-z quarter of ground cell (1, 2):
    // x 5..10 of -10..0 and z 0..5 of 0..10.
    ground.DrawCellTexture(view, 3, 4, 0xFFFFFFFFu, &g_blankTexture, uv);
    ASSERT_EQ(g_renderer->m_alphaList.size(), before + 1);
    const RenderPoly* quad = g_renderer->m_alphaList.back().poly;
    // The corners go low x to high x along the low z edge, then the same along the high z edge.
    const Vector3d expected[4] = {{-5, 0, 0}, {0, 0, 0}, {-5, 0, 5}, {0, 0, 5}};
    for (int k = 0; k < 4; ++k) {
        TLVertex p;
        g_renderer->ProjectVertex(expected[k], view, p);
        EXPECT_NEAR(quad->vertices[k].x, p.x, 0.01f) << k;
        EXPECT_NEAR(quad->vertices[k].y, p.y, 0.01f) << k;
        // The decal's depth differs from the ground's by 2 to the power -15, which keeps two faces
        // at the same place apart. The tolerance is far smaller than that, so a decal without the
        // offset fails.
        EXPECT_NEAR(quad->vertices[k].z, p.z - 0.000030517578125f, 1e-6f) << k;
    }
    // No top face under the cell: no highlight.
    gnd.m_cubes[0].topSurface = -1;
    // Built again so that the ground takes in the missing top. Altitude cell (1, 1) lies on ground
    // cell (0, 0), the one just changed.
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    const size_t now = g_renderer->m_alphaList.size();
    ground.DrawCellHighlight(view, 1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(g_renderer->m_alphaList.size(), now);
}

// An n x n flat ground with its water below it, and a view that sees it from above.
void BuildDryGround(C3dGround15& ground, int n) {
    // The file data ends with this function, so later drawing rests on what Build took from it.
    CGndRes gnd;
    FlatGround(gnd, n, n, 0.0f);
    ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    ground.SetWater(100.0f, 0, 3, 50, 2, 0.0f); // below the ground: no water
}

Matrix ViewFromAbove() {
    Matrix view;
    // Negative y is up, so an eye at y -50 looks down on the ground at 0.
    view.MakeLookAt({0, -50, -50}, {0, 0, 0}, {0, 1, 0});
    return view;
}

TEST_F(GroundDrawTest, LightmapsOffQueueOnlyTerrainQuadsAndCellsDrawOncePerFrame) {
    g_worldRenderFlag = 0;
    C3dGround15 ground;
    BuildDryGround(ground, 2);
    const Matrix view = ViewFromAbove();
    // The rectangle includes both ends: 0 to 1 each way is four cells, one quad each.
    ground.DrawCells(view, CellRect{0, 0, 1, 1}, 0);
    EXPECT_EQ(g_renderer->m_groundList.size(), 4u);
    EXPECT_TRUE(g_renderer->m_groundLightmapList.empty());
    EXPECT_TRUE(g_renderer->m_dualTextureList.empty());
    // Nothing begins a new frame between the two calls, so the cells count as drawn and the list
    // does not grow.
    ground.DrawCells(view, CellRect{0, 0, 1, 1}, 0);
    EXPECT_EQ(g_renderer->m_groundList.size(), 4u);
}

// What a lit face queues, by whether lightmaps are on and the device blends two stages at once.
TEST_F(GroundDrawTest, FacesQueueInTheFormTheDeviceAndLightmapsAllow) {
    struct Case {
        int lightmaps;
        uint8_t twoStage;
        size_t terrain, lightmap, dual;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 1}, // one two-texture quad
        {1, 0, 1, 1, 0}, // the lightmap quad, then the base quad
        {0, 1, 1, 0, 0}, // the base quad alone, whatever the device can do
        {0, 0, 1, 0, 0},
    };
    // The fixture puts back only the lightmap flag, so this global is saved here. The checks in
    // the loop are EXPECTs, which do not leave the test, so the line that restores it is reached.
    const uint8_t savedTwoStage = g_hasTwoStageBlend;
    for (const Case& c : cases) {
        g_worldRenderFlag = c.lightmaps;
        g_hasTwoStageBlend = c.twoStage;
        C3dGround15 ground;
        BuildDryGround(ground, 1);
        // The counts below are totals, so each case needs empty lists.
        g_renderer->ResetLists();
        ground.DrawCells(ViewFromAbove(), CellRect{0, 0, 0, 0}, 0);
        SCOPED_TRACE(testing::Message()
                     << "lightmaps " << c.lightmaps << ", two-stage " << int(c.twoStage));
        EXPECT_EQ(g_renderer->m_groundList.size(), c.terrain);
        EXPECT_EQ(g_renderer->m_groundLightmapList.size(), c.lightmap);
        EXPECT_EQ(g_renderer->m_dualTextureList.size(), c.dual);
    }
    g_hasTwoStageBlend = savedTwoStage;
}

} // namespace

// Every texel of the atlas textures as a fresh, cleared picture of the tiles gives them, also
// when an earlier map's packing left other texels in the kept picture: a full texture and one
// with tiles left over.
TEST_F(GroundDrawTest, AtlasTexturesHoldTheTexelsOfAClearedPictureOfTheTiles) {
    CGndRes earlier;
    // 2048 lightmaps fill two textures to the last tile, so both pictures compared below had other
    // texels at every place.
    FlatGround(earlier, 1, 1, 0.0f, 2048);
    std::fill(earlier.m_lightmaps.begin(), earlier.m_lightmaps.end(), uint8_t(0xEE));
    LightmapAtlas earlierAtlas;
    earlierAtlas.Pack(earlier);

    // The second texture gets 37 tiles, one full row of 32 and 5 of the next; everything after
    // them must read as zero.
    constexpr int kCount = 1024 + 37;
    CGndRes gnd;
    FlatGround(gnd, 1, 1, 0.0f, kCount);
    // A lightmap is 64 + 64 x 3 = 256 bytes, and i x 37 repeats after 256, so alone it would make
    // all lightmaps alike. Adding i / 256 shifts each by its number, and a tile put in its
    // neighbour's place shows up.
    for (size_t i = 0; i < gnd.m_lightmaps.size(); ++i)
        gnd.m_lightmaps[i] = uint8_t(i * 37 + i / 256);
    LightmapAtlas atlas;
    atlas.Pack(gnd);
    ASSERT_EQ(atlas.m_textureCount, 2);

    constexpr int kSide = LightmapAtlas::kTexturePixels;
    for (int t = 0; t < 2; ++t) {
        std::vector<uint32_t> picture(size_t(kSide) * kSide, 0u);
        for (int k = 0; k < LightmapAtlas::kTilesPerTexture; ++k) {
            const int i = t * LightmapAtlas::kTilesPerTexture + k;
            if (i >= kCount)
                break;
            GndLightmap map{};
            ASSERT_TRUE(gnd.GetLightmap(i, map));
            for (int ty = 0; ty < 8; ++ty)
                for (int tx = 0; tx < 8; ++tx) {
                    const int j = ty * 8 + tx;
                    const size_t c = 64 + size_t(j) * 3;
                    // Tile k sits at column k % 32 and row k / 32: tile 33 starts at texel (8, 8).
                    // Each texel carries the intensity in its top byte and the three colour bytes
                    // below it.
                    picture[size_t((k / 32) * 8 + ty) * kSide + size_t((k % 32) * 8 + tx)] =
                        uint32_t(map[size_t(j)]) << 24 | uint32_t(map[c]) << 16 |
                        uint32_t(map[c + 1]) << 8 | uint32_t(map[c + 2]);
                }
        }
        // The plain picture is made into a texture too, so both sides are compared as the device
        // stores them.
        std::unique_ptr<CTexture> plain(
            CTexMgr::CreateTextureFromPixels(kSide, kSide, picture.data(), 1, false));
        ASSERT_TRUE(plain && plain->Gpu() && atlas.m_textures[size_t(t)] &&
                    atlas.m_textures[size_t(t)]->Gpu());
        const gpu::Surface& want = plain->Gpu()->Read();
        const gpu::Surface& got = atlas.m_textures[size_t(t)]->Gpu()->Read();
        ASSERT_EQ(got.Width(), want.Width());
        ASSERT_EQ(got.Height(), want.Height());
        // Differences are counted and checked once for each texture, as a wrong tile would
        // otherwise report every texel by itself.
        int differing = 0;
        for (uint32_t y = 0; y < want.Height(); ++y)
            for (uint32_t x = 0; x < want.Width(); ++x)
                differing += got.GetPixel(x, y) != want.GetPixel(x, y);
        EXPECT_EQ(differing, 0) << "texture " << t;
    }
}
