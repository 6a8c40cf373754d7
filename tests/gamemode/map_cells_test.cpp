// Cells and world positions of the current map, the stepping over free cells, the mini-map
// triangle, the click marker and the launching of effects towards a target.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/mouse_pointer.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/particles/effect.h"
#include "effects/particles/effect_mgr.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "support/effect_mgr_setup.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/test_device.h"
#include "support/world_npc.h"
#include "world/world.h"

namespace {

// Checks a game mode's cell arithmetic and effect launching against a small map built in memory.
// The base fixture lends its own cell table to the world; the tests change cells in it and then
// ask the mode. A second fixture adds a source and a target, and its tests watch a launch either
// through the effect manager or through a replaced starter function. Manager and starter outlive a
// single test, so they are undone before the mode is destroyed.
constexpr uint32_t kPlayerId = 2000;

// The map is 11 by 9 unless a test calls Map again. Both sizes are odd on purpose of the figures
// below: 11 / 2 is 5 in whole numbers but 5.5 exactly, and the conversions differ in which half
// they use.
class MapCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_mode = MakeMaplessGameMode();
        RunGameMode(*m_mode, kPlayerId);
        // Comes last because it writes through m_world, so the mode has to be set up by then.
        Map(11, 9);
    }
    void TearDown() override {
        // The table belongs to the fixture, so the world gives the pointer back before the mode is
        // destroyed.
        m_mode->m_world->m_attr = nullptr;
        m_mode.reset();
        EndGameMode();
    }
    // A map of open cells, 5 world units each.
    void Map(int w, int h) {
        m_attr.SetSize(w, h);
        m_attr.m_cellSize = 5;
        // Lent, not copied: a later SetType changes the very cells the mode reads.
        m_mode->m_world->m_attr = &m_attr;
    }
    // The cell pointer is used unchecked, so x and y must lie inside the size last given to Map.
    void SetType(int x, int y, int type) { m_attr.GetCell(x, y)->type = type; }
    // Every cell a wall but those listed.
    void OnlyOpen(const std::vector<std::pair<int, int>>& open) {
        for (AttrCell& c : m_attr.m_cells)
            c.type = 1;
        for (auto [x, y] : open)
            SetType(x, y, 0);
    }

    // Declared before m_attr, so by member order alone the cells would be destroyed first.
    // TearDown resets the mode explicitly to turn that order round.
    std::unique_ptr<CGameMode> m_mode;
    C3dAttr m_attr;
};

// A round trip only proves that the point from CellToWorld lies inside its own cell, not where in
// the cell it lies. The first, middle and last rows are tried with every column.
TEST_F(MapCellsTest, CellCentresGoBackToTheirCellsOnOddAndEvenWidths) {
    for (int w : {11, 13, 7, 10}) {
        Map(w, 9);
        for (int cx = 0; cx < w; ++cx)
            for (int cy : {0, 4, 8}) {
                float x = 0, z = 0;
                m_mode->CellToWorld(cx, cy, x, z);
                // Starts at -1, which is no cell of the map, so an output left unwritten fails the
                // comparison.
                int32_t gx = -1, gy = -1;
                m_mode->WorldToCell(x, z, gx, gy);
                EXPECT_EQ(gx, cx) << w;
                EXPECT_EQ(gy, cy) << w;
            }
    }
    // The loop ended on width 10. On 11 by 9 the world origin falls in cell (5, 4), the
    // whole-number halves of the two sizes.
    Map(11, 9);
    int32_t cx = 0, cy = 0;
    m_mode->WorldToCell(0.0f, 0.0f, cx, cy);
    EXPECT_EQ(cx, 5);
    EXPECT_EQ(cy, 4);
    // Floored, not truncated: just left of the origin is the cell to the left.
    m_mode->WorldToCell(-2.5f, 0.0f, cx, cy);
    // -2.5 / 5 is -0.5, and with the half of 5 that gives 4.5, so cell 4. Truncating -0.5 to 0
    // before adding the half would give 5.
    EXPECT_EQ(cx, 4);
}

// A cell is split into 16 sub-cells per axis, numbered 0 to 15. For x = -0.01 the position is 5 -
// 0.002 = 4.998 cells: cell 4, and 0.998 * 16 = 15.97 floors to 15.
TEST_F(MapCellsTest, JustLeftOfACellBorderIsSubCellFifteenOfTheLeftCell) {
    int32_t cx = 0, cy = 0, sx = 0, sy = 0;
    m_mode->WorldToSubCell(-0.01f, 0.0f, cx, cy, sx, sy);
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(sx, 15);
    EXPECT_EQ(cy, 4);
    EXPECT_EQ(sy, 0);
    // Half a cell is 0.5 * 16 = 8, and 1.25 units are a quarter of a cell, 0.25 * 16 = 4.
    m_mode->WorldToSubCell(2.5f, 1.25f, cx, cy, sx, sy);
    EXPECT_EQ(cx, 5);
    EXPECT_EQ(sx, 8);
    EXPECT_EQ(sy, 4);
    // The sub-cell point counts from the exact half of the width.
    float x = 0, z = 0;
    // With the exact halves, x is (5 + 8/16 - 5.5) * 5 = 0 and z is (4 + 0/16 - 4.5) * 5 = -2.5.
    // WorldToSubCell counts from the whole-number half, so on an odd size the two are half a cell
    // apart and do not undo each other.
    m_mode->SubCellToWorld(5, 4, 8, 0, x, z);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(z, -2.5f);
    // Far off every map, still off it.
    m_mode->WorldToSubCell(1e30f, 0.0f, cx, cy, sx, sy);
    // Converting a float beyond the int range is undefined in C++, so the result must stay large
    // and positive instead of landing on or below the map.
    EXPECT_GT(cx, 1000);
}

// Outside the map a cell reads as type 1, the same as a wall, so callers need no range check of
// their own. Types 1 and 5 block, while type 2 does not although it is not 0.
TEST_F(MapCellsTest, CellTypesAndBlockedCells) {
    SetType(3, 3, 5);
    SetType(4, 3, 1);
    SetType(5, 3, 2);
    EXPECT_EQ(m_mode->GetCellType(-1, 0), 1);
    EXPECT_EQ(m_mode->GetCellType(11, 0), 1);
    EXPECT_EQ(m_mode->GetCellType(0, 9), 1);
    EXPECT_EQ(m_mode->GetCellType(5, 3), 2);
    EXPECT_EQ(m_mode->GetCellType(0, 0), 0);
    EXPECT_TRUE(m_mode->IsCellBlocked(11, 0));
    EXPECT_TRUE(m_mode->IsCellBlocked(3, 3));
    EXPECT_TRUE(m_mode->IsCellBlocked(4, 3));
    EXPECT_FALSE(m_mode->IsCellBlocked(5, 3));
    // Without a cell table each query answers as if outside the map.
    m_mode->m_world->m_attr = nullptr;
    EXPECT_EQ(m_mode->GetCellType(0, 0), 1);
    EXPECT_TRUE(m_mode->IsCellBlocked(0, 0));
}

// The range is inclusive and applies to each axis alone: (3, -3) is within 3 although its straight
// distance is about 4.24. In the last case the difference is 4,000,000,000, which does not fit a
// 32-bit int and must still count as far away.
TEST_F(MapCellsTest, WithinCellsOnBothAxes) {
    EXPECT_TRUE(CGameMode::IsWithinCells(0, 0, 3, -3, 3));
    EXPECT_FALSE(CGameMode::IsWithinCells(0, 0, 3, -3, 2));
    EXPECT_FALSE(CGameMode::IsWithinCells(0, 0, 0, 4, 3));
    EXPECT_FALSE(CGameMode::IsWithinCells(-2000000000, 0, 2000000000, 0, 5));
}

// The first pair of coordinates is the point aimed at, the second the origin. Three cells are 15
// units, which leads from the middle of cell 2 to the middle of cell 5, however far off the aimed
// point is. A wall there moves the answer on to cell 6.
TEST_F(MapCellsTest, FreeCellTowardAPointIsCellsTimesFiveUnitsFromTheOrigin) {
    float ox = 0, oz = 0;
    m_mode->CellToWorld(2, 4, ox, oz);
    ox += 2.5f;
    oz += 2.5f; // the middle of cell (2, 4)
    int32_t x = 0, y = 0;
    m_mode->FindFreeCellToward(ox + 100.0f, oz, ox, oz, 3, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 4);
    SetType(5, 4, 1);
    m_mode->FindFreeCellToward(ox + 100.0f, oz, ox, oz, 3, x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 4);
    // On the origin there is no direction: its own cell.
    m_mode->FindFreeCellToward(ox, oz, ox, oz, 3, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 4);
}

// The location text takes its numbers from the player's cell and its name from m_rswName without
// the extension. A name of three characters, shorter than ".rsw" itself, has to come through
// whole.
TEST_F(MapCellsTest, ThePlayerCellAndTheLocationText) {
    m_mode->CellToWorld(7, 3, m_mode->m_world->m_player->m_pos.x,
                        m_mode->m_world->m_player->m_pos.z);
    int32_t x = 0, y = 0;
    m_mode->GetPlayerCell(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 3);
    std::snprintf(m_mode->m_rswName, sizeof m_mode->m_rswName, "prontera.rsw");
    EXPECT_EQ(m_mode->GetLocationText(), "Location: prontera ( 7 , 3 )");
    std::snprintf(m_mode->m_rswName, sizeof m_mode->m_rswName, "abc");
    EXPECT_EQ(m_mode->GetLocationText(), "Location: abc ( 7 , 3 )");
}

// The last argument picks the colour: 1 leaves no green, 0 gives full green. The second call moves
// the same marker, so no new object is needed per click.
TEST_F(MapCellsTest, TheClickMarkerIsPlacedWhereAsked) {
    auto* marker = new CMousePointer;
    m_mode->m_world->m_objects.push_back(marker);
    m_mode->m_mousePointer = marker;
    m_mode->ShowMousePointerAt(12.0f, -7.0f, 1);
    EXPECT_EQ(marker->m_isVisible, 1);
    EXPECT_FLOAT_EQ(marker->m_pos.x, 12.0f);
    EXPECT_FLOAT_EQ(marker->m_pos.z, -7.0f);
    EXPECT_EQ(marker->m_color.g, 0);
    m_mode->ShowMousePointerAt(3.0f, 4.0f, 0);
    EXPECT_FLOAT_EQ(marker->m_pos.x, 3.0f);
    EXPECT_FLOAT_EQ(marker->m_pos.z, 4.0f);
    EXPECT_EQ(marker->m_color.g, 255);
}

// A particle effect that does nothing, for types the manager does not know.
class QuietEffect : public CEffect {
public:
    QuietEffect() : CEffect(0, 0) {}
};

// Makes a separate effect on each call, so the two effects of a pair can be told apart.
class QuietAllocator : public CAllocator {
public:
    CEffect* Create() override { return new QuietEffect; }
};

// Source and target differ in every coordinate, so a position taken from the wrong end shows.
class LaunchTest : public MapCellsTest {
protected:
    void SetUp() override {
        MapCellsTest::SetUp();
        m_target = MakeNpc(*m_mode, 77);
        m_target->m_pos = {30.0f, 1.0f, 40.0f};
        m_source = m_mode->m_world->m_player;
        m_source->m_pos = {10.0f, 2.0f, 20.0f};
    }
    void TearDown() override {
        CAbleToMakeEffect::SetStarter(nullptr);
        // Only some of the tests start the manager. It is stopped while the world and its actors
        // still exist.
        if (g_effectMgr)
            StopEffectMgr();
        MapCellsTest::TearDown();
    }
    CNpc* m_target = nullptr;
    CPlayer* m_source = nullptr;
};

// Effects are found by owner id and type. Launching 539 also runs 980, so both types must be
// registered first. A preset of -1 means none and leaves the count at 1.
TEST_F(LaunchTest, TheFirstOfTheParticlePairStartsTheSecond) {
    ASSERT_TRUE(StartEffectMgr());
    for (int type : {539, 980, 541})
        ASSERT_TRUE(g_effectMgr->RegisterType(type, std::make_unique<QuietAllocator>()));
    EXPECT_TRUE(m_mode->LaunchEffectToTarget(539, m_source, m_target, 7));
    EXPECT_EQ(g_effectMgr->RunningCount(), 2u);
    CEffect* first = g_effectMgr->FindEffect(int(kPlayerId), 539);
    CEffect* second = g_effectMgr->FindEffect(int(kPlayerId), 980);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The preset is the first effect's count; the second keeps its own.
    EXPECT_EQ(first->m_count, 7);
    EXPECT_EQ(second->m_count, 1);
    EXPECT_EQ(first->m_targetId, 77);
    // The second effect stands at the source (10, 2), not at the target (30, 1).
    EXPECT_FLOAT_EQ(second->m_pos.x, 10.0f);
    EXPECT_FLOAT_EQ(second->m_pos.y, 2.0f);
    // Any other known id starts one.
    EXPECT_TRUE(m_mode->LaunchEffectToTarget(541, m_source, m_target, -1));
    EXPECT_EQ(g_effectMgr->RunningCount(), 3u);
    EXPECT_EQ(g_effectMgr->FindEffect(int(kPlayerId), 541)->m_count, 1);
    // An owner that is not in the world starts nothing.
    CNpc stranger;
    stranger.m_gid = 999;
    // Type 541 has just started for the player, so the refusal comes from the owner alone.
    EXPECT_FALSE(m_mode->LaunchEffectToTarget(541, &stranger, m_target, -1));
}

// One message an effect received. The aim fills the coordinates and leaves value 0; other messages
// fill only value.
struct AimedMessage {
    int message;
    float x, y, z;
    intptr_t value;
};
std::vector<AimedMessage> g_aimed;
bool g_instancesMade = true;

class AimedEffect : public CVelEffect {
public:
    // For the aim, the first argument is the address of three floats in a row. They are copied
    // during the call, so the record does not depend on how long the sender keeps them.
    intptr_t SendMsg(CGameObject*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == kEffectMsgSetTarget) {
            const float* p = reinterpret_cast<const float*>(a);
            g_aimed.push_back({message, p[0], p[1], p[2], 0});
        } else {
            g_aimed.push_back({message, 0, 0, 0, a});
        }
        return 0;
    }
};

TEST_F(LaunchTest, AnEffectInstanceIsAimedAtTheTargetWithItsPreset) {
    // Owns the effects handed out as raw pointers. Growing the vector moves the unique_ptrs but
    // not the effects, so earlier pointers stay valid. Being static, both lists keep their
    // contents when the test is repeated, hence the clearing.
    static std::vector<std::unique_ptr<AimedEffect>> made;
    static std::vector<std::pair<CAbleToMakeEffect*, int>> starts;
    made.clear();
    starts.clear();
    g_aimed.clear();
    g_instancesMade = true;
    // Captures nothing, so it can reach only statics and globals. Both returns are cast because a
    // lambda without a stated return type needs the same type from each.
    CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect* owner, int id, int, int, int, int) {
        starts.push_back({owner, id});
        if (!g_instancesMade)
            return static_cast<CVelEffect*>(nullptr);
        made.push_back(std::make_unique<AimedEffect>());
        return static_cast<CVelEffect*>(made.back().get());
    });
    EXPECT_TRUE(m_mode->LaunchEffectToTarget(308, m_source, m_target, 3));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].first, m_source);
    EXPECT_EQ(starts[0].second, 308);
    // The aim is sent first, then the preset.
    ASSERT_EQ(g_aimed.size(), 2u);
    EXPECT_EQ(g_aimed[0].message, 14);
    EXPECT_FLOAT_EQ(g_aimed[0].x, 30.0f);
    EXPECT_FLOAT_EQ(g_aimed[0].y, 1.0f);
    EXPECT_FLOAT_EQ(g_aimed[0].z, 40.0f);
    EXPECT_EQ(g_aimed[1].message, 44);
    EXPECT_EQ(g_aimed[1].value, 3);
    // Without a preset only the aim.
    g_aimed.clear();
    EXPECT_TRUE(m_mode->LaunchEffectToTarget(308, m_source, m_target, -1));
    EXPECT_EQ(g_aimed.size(), 1u);
    // Nothing made, nothing launched; and nothing without both ends.
    g_instancesMade = false;
    EXPECT_FALSE(m_mode->LaunchEffectToTarget(308, m_source, m_target, -1));
    // The starter notes a call even when it makes nothing, so the list is emptied here; staying
    // empty then proves that it was not asked at all.
    starts.clear();
    EXPECT_FALSE(m_mode->LaunchEffectToTarget(308, nullptr, m_target, -1));
    EXPECT_FALSE(m_mode->LaunchEffectToTarget(308, m_source, nullptr, -1));
    EXPECT_TRUE(starts.empty());
}

// For centre (100, 50) and size 4 the tip is 2 * 4 above, at y = 42, and the base 4 below, at y =
// 54. The half base is sqrt(3) * 4 = 6.93, which makes all sides 13.86 long. The record has four
// vertices, so the fourth repeats the second corner.
TEST_F(MapCellsTest, TheTriangleIsOneScreenRecordOverTheThreeCorners) {
    if (!StartTestDevice())
        GTEST_SKIP() << "no OpenGL context";
    g_renderer->BeginFrame();
    const size_t before = g_renderer->m_overlayList.size();
    m_mode->DrawTriangle(100.0f, 50.0f, 4.0f, 0xFF00FF00u);
    ASSERT_EQ(g_renderer->m_overlayList.size(), before + 1);
    const RenderPoly* poly = g_renderer->m_overlayList.back().poly;
    ASSERT_EQ(poly->vertexCount, 4);
    EXPECT_EQ(poly->texture, &g_blankTexture);
    const float r3 = 1.7320508f * 4.0f;
    const float xs[4] = {100.0f, 100.0f - r3, 100.0f + r3, 100.0f - r3};
    const float ys[4] = {42.0f, 54.0f, 54.0f, 54.0f};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        const TLVertex& v = poly->vertices[k];
        EXPECT_NEAR(v.x, xs[k], 1e-4f) << k;
        EXPECT_FLOAT_EQ(v.y, ys[k]) << k;
        EXPECT_FLOAT_EQ(v.rhw, 0.0999f);
        EXPECT_FLOAT_EQ(v.z, RhwToDepth(0.0999f));
        EXPECT_EQ(v.diffuse, 0xFF00FF00u);
        EXPECT_FLOAT_EQ(v.u, us[k]);
        EXPECT_FLOAT_EQ(v.v, vs[k]);
    }
    // Drops the queued triangle so that it does not reach a later test's frame.
    g_renderer->ResetLists();
}

} // namespace
