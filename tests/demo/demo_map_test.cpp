// The demo's two maps as the client finds them: every file their worlds name loads through the
// client's loaders; the cliffs and the models close their cells while the player's, the
// monsters' and the wanderer's ways stay open; and the field as a new player first sees it,
// entered and drawn by the game mode and read back from the screen: textured ground of more than
// one kind, the models standing on it and a pond of lit water that moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "demo_account.h"
#include "demo_data_fixture.h"
#include "demo_zone.h"
#include "files/altitude.h"
#include "files/ground.h"
#include "files/layered_image.h"
#include "files/model.h"
#include "files/ui_resource_mgr.h"
#include "files/world.h"
#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "startup/subsystem_seams.h"
#include "support/world_fixture.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "wet_cubes_box.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

const char* const kMaps[] = {kDemoMapName, kDemoSecondMapName};

class DemoMaps : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        RegisterMapFixtureResources();
    }
    template <class Res> Res* Get(const std::string& name) {
        return dynamic_cast<Res*>(GetResMgr().GetRes(name.c_str()));
    }
};

TEST_F(DemoMaps, EveryFileTheWorldsNameLoadsThroughTheClientsLoaders) {
    for (const char* map : kMaps) {
        SCOPED_TRACE(map);
        auto* rsw = Get<C3dWorldRes>(std::string(map) + ".rsw");
        ASSERT_NE(rsw, nullptr);
        auto* gnd = Get<CGndRes>(rsw->m_groundFile);
        auto* gat = Get<C3dAttr>(rsw->m_altitudeFile);
        ASSERT_NE(gnd, nullptr);
        ASSERT_NE(gat, nullptr);
        EXPECT_EQ(gnd->m_width, kDemoMapTiles);
        EXPECT_EQ(gat->m_width, 2 * kDemoMapTiles);
        // Grass in variants, blends of it with a path's dirt and a shore's sand, and rock.
        EXPECT_GE(gnd->m_textureCount, 20);
        for (const std::string& texture : gnd->m_textureNames)
            EXPECT_NE(Get<CBitmapRes>(texture), nullptr) << texture;
        std::set<std::string> models;
        for (const WorldModelRecord& m : rsw->m_models) {
            auto* rsm = Get<C3dModelRes>(m.modelName);
            ASSERT_NE(rsm, nullptr) << m.modelName;
            ASSERT_NE(rsm->FindNode(m.nodeName), nullptr) << m.modelName;
            models.insert(m.modelName);
            for (const auto& node : rsm->m_nodes)
                EXPECT_TRUE(node->mesh && !node->mesh->faces.empty()) << m.modelName;
        }
        EXPECT_GE(rsw->m_models.size(), 20u);
        EXPECT_GE(models.size(), 5u); // trees of two kinds, bushes, rocks and fences at least
    }
    for (const char* water : {"워터\\water000.jpg", "워터\\water031.jpg"})
        EXPECT_NE(Get<CBitmapRes>(CodePageLiteral(water, 949)), nullptr) << water;
}

// The altitude grid as the client's loader reads it: the ring of cliffs and the cells the trees,
// rocks, fences and the cottage stand on are closed; the start, the guide, the portals and where
// they lead are open.
TEST_F(DemoMaps, TheCliffsAndTheModelsCloseTheirCellsAndTheWaysStayOpen) {
    const struct {
        int map, x, y;
    } open[] = {{0, kDemoStartX, kDemoStartY},
                {0, 22, 20},
                {0, 32, 20},
                {0, 29, 20},
                {1, 8, 20},
                {1, 11, 20}};
    auto* field = Get<C3dAttr>(std::string(kDemoMapName) + ".gat");
    auto* meadow = Get<C3dAttr>(std::string(kDemoSecondMapName) + ".gat");
    ASSERT_TRUE(field && meadow);
    const C3dAttr* gats[] = {field, meadow};
    for (const auto& cell : open)
        EXPECT_TRUE(gats[cell.map]->IsWalkable(cell.x, cell.y)) << cell.map << " " << cell.x;
    for (int m = 0; m < 2; ++m) {
        const C3dAttr& gat = *gats[m];
        for (int k = 0; k < gat.m_width; ++k) {
            EXPECT_FALSE(gat.IsWalkable(k, 0)) << "the near edge, " << k;
            EXPECT_FALSE(gat.IsWalkable(gat.m_width - 1, k)) << "the east edge, " << k;
        }
        auto* rsw = Get<C3dWorldRes>(std::string(kMaps[m]) + ".rsw");
        ASSERT_NE(rsw, nullptr);
        for (const WorldModelRecord& model : rsw->m_models) {
            if (model.modelName.find("bush") != std::string::npos)
                continue; // one walks through a bush
            const int x = int(std::floor(model.position.x / 5.0f)) + gat.m_width / 2;
            const int y = int(std::floor(model.position.z / 5.0f)) + gat.m_height / 2;
            EXPECT_FALSE(gat.IsWalkable(x, y)) << model.modelName << " at " << x << ", " << y;
        }
    }
}

// The zone played for half an hour: every cell a monster steps to is one the client can walk on,
// and so is every cell on the wanderer's straight walks from corner to corner.
TEST_F(DemoMaps, MonstersAndTheWandererKeepToOpenCells) {
    auto* gat = Get<C3dAttr>(std::string(kDemoMapName) + ".gat");
    ASSERT_NE(gat, nullptr);
    uint32_t now = 1000;
    DemoZone zone(7, "Tester", kDemoStartX, kDemoStartY, now);
    Bytes out;
    const uint8_t loaded[2] = {uint8_t(PACKET_CZ_NOTIFY_MAP_LOADED),
                               uint8_t(PACKET_CZ_NOTIFY_MAP_LOADED >> 8)};
    ASSERT_TRUE(zone.OnPacket(loaded, sizeof loaded, now, out));
    int steps = 0;
    for (int second = 0; second < 1800; ++second) {
        now += 1000;
        out.clear();
        zone.Tick(now, out);
        for (const DemoZone::Monster& m : zone.Monsters())
            EXPECT_TRUE(m.map != 0 || !m.alive || gat->IsWalkable(m.x, m.y))
                << m.id << " at " << m.x << ", " << m.y;
        // The moves: where each ends, and all the way for the wanderer's.
        for (size_t p = 0; p + 4 <= out.size();) {
            const uint16_t id = uint16_t(out[p] | out[p + 1] << 8);
            const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
            ASSERT_GE(entry.kind, 0) << id;
            const size_t length =
                entry.kind == 1 ? size_t(entry.length) : size_t(out[p + 2] | out[p + 3] << 8);
            ASSERT_LE(p + length, out.size());
            if (id == PACKET_ZC_ACTOR_MOVE) {
                uint64_t v = 0;
                for (size_t i = 0; i < 6; ++i)
                    v = v << 8 | out[p + 6 + i];
                const int x0 = int(v >> 38 & 0x3FF), y0 = int(v >> 28 & 0x3FF);
                const int x1 = int(v >> 18 & 0x3FF), y1 = int(v >> 8 & 0x3FF);
                const bool walker = uint32_t(out[p + 2] | out[p + 3] << 8 | out[p + 4] << 16 |
                                             uint32_t(out[p + 5]) << 24) == DemoZone::kWalkerId;
                const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
                for (int k = walker ? 0 : n; k <= n; ++k) {
                    const int x = x0 + (n ? (x1 - x0) * k / n : 0);
                    const int y = y0 + (n ? (y1 - y0) * k / n : 0);
                    EXPECT_TRUE(gat->IsWalkable(x, y)) << "a walk through " << x << ", " << y;
                }
                ++steps;
            }
            p += length;
        }
    }
    EXPECT_GT(steps, 100);
}

// ---- the field's first look

constexpr int kW = 640, kH = 480;

struct Picture {
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * kW + size_t(x)] & 0xFFFFFF; }
};

int Channel(uint32_t c, int shift) {
    return int((c >> shift) & 0xFF);
}

class DemoFieldLook : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        if (!StartDevice(kW, kH))
            GTEST_SKIP() << "no OpenGL context";
        InitTrigTables();
        LoadScripts();
        InstallSubsystemSeams();
        RegisterMapFixtureResources();
        RegisterLayeredImageResources();
        SetModelLoaderStarter([](CWorld*) { return true; });
        m_madeUiResources = CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();
        g_session.SetMapPosition(kDemoStartX, kDemoStartY, 0);
        m_mode = std::make_unique<CGameMode>();
        g_modeMgr.m_curMode = m_mode.get();
        g_modeMgr.m_curModeType = 1;
        m_mode->OnInit((std::string(kDemoMapName) + ".rsw").c_str());
        ASSERT_NE(m_mode->m_world->m_ground, nullptr);
        // The windows the entry opens stand over the ground; this test looks at the world.
        for (int id :
             {kBasicInfoWnd, kButtonsOfBasicWnd, kItemDropCntWnd, kItemWnd, kEquipWnd, kOptionWnd,
              kNewSkillListWnd, kNewQuestWnd, kMinimapZoomWnd, kMessengerTabWnd, kNewChatWnd})
            g_windowMgr.DeleteWindow(id);
        m_mode->m_world->m_player->SetLook(0, 1, 2, 0, 0, 0, 0, 0, 0, 0);
        m_mode->SetupView();
    }
    void TearDown() override {
        m_mode.reset();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        RemoveSubsystemSeams();
        SetModelLoaderStarter(nullptr);
        if (m_madeUiResources)
            CUIResourceMgr::DestroyInstance();
        GetResMgr().UnloadAll();
        g_textureCache.Clear();
        DemoDataTest::TearDown();
    }

    // The mode's frames until the camera has settled, then the screen.
    Picture Frame() {
        for (int i = 0; i < 4; ++i)
            m_mode->OnUpdate();
        return Picture{ReadTestPicture()};
    }
    bool Project(const Vector3d& p, float& x, float& y) const {
        float rhw = 0;
        g_renderer->ProjectPoint(p, m_mode->m_view->m_viewMatrix, x, y, rhw);
        return rhw > 0 && x >= 0 && y >= 0 && x < kW && y < kH;
    }

    std::unique_ptr<CGameMode> m_mode;
    bool m_madeUiResources = false;
};

TEST_F(DemoFieldLook, TheGroundIsTexturedGrassWithAPath) {
    const Picture look = Frame();
    ASSERT_EQ(look.pixels.size(), size_t(kW * kH));
    // The lower part of the screen is ground: many colours, of grass and of the path's dirt.
    std::set<uint32_t> colours;
    int grass = 0, dirt = 0, total = 0;
    for (int y = kH / 2; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
            const uint32_t c = look.At(x, y);
            colours.insert(c);
            const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
            grass += g > r + 10 && g > b + 20;
            dirt += r > g + 10 && g > b;
            ++total;
        }
    EXPECT_GT(colours.size(), 2000u);
    EXPECT_GT(grass, total / 3);
    EXPECT_GT(dirt, total / 50);
}

// Each model in sight changes the pixels where it stands from what the ground alone shows.
TEST_F(DemoFieldLook, TheModelsStandInSight) {
    const Picture look = Frame();
    CWorld& world = *m_mode->m_world;
    ASSERT_FALSE(world.m_models.empty());
    for (C3dModelInstance* model : world.m_models)
        world.m_root.RemoveModel(model, 0);
    const Picture bare = Frame();
    int inSight = 0;
    for (C3dModelInstance* model : world.m_models) {
        float x = 0, y = 0;
        if (!Project(model->m_position, x, y) || x < 30 || x > kW - 30 || y < 40)
            continue;
        ++inSight;
        int changed = 0;
        for (int py = std::max(0, int(y) - 30); py < std::min(kH, int(y) + 4); ++py)
            for (int px = std::max(0, int(x) - 12); px < std::min(kW, int(x) + 12); ++px)
                changed += look.At(px, py) != bare.At(px, py);
        EXPECT_GT(changed, 40) << model->m_name << " at " << x << ", " << y;
    }
    EXPECT_GE(inSight, 5);
}

// The pond: where the ground lies under the water level, the water shows over it, blue, with
// lighter and darker parts, and its frames move; nowhere else does it change the screen.
TEST_F(DemoFieldLook, ThePondShowsLitWaterThatMoves) {
    C3dGround15& ground = *m_mode->m_world->m_ground;
    const Picture wet = Frame();
    const WetCubesBox pond = WetCubesOnScreen(ground, m_mode->m_view->m_viewMatrix);
    ASSERT_GT(pond.cubes, 0) << "no cube lies under the water";
    const float level = ground.m_waterLevel;
    ground.SetWater(1000.0f, ground.m_waterType, ground.m_waterAnimSpeed, ground.m_wavePitch,
                    ground.m_waveSpeed, ground.m_waveHeight);
    const Picture dry = Frame();
    ground.SetWater(level, ground.m_waterType, ground.m_waterAnimSpeed, ground.m_wavePitch,
                    ground.m_waveSpeed, ground.m_waveHeight);
    int water = 0, outside = 0, bluer = 0, darkest = 255 * 3, lightest = 0;
    std::vector<size_t> where;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t w = wet.At(x, y), d = dry.At(x, y);
            if (w == d)
                continue;
            if (!pond.Contains(float(x), float(y), 2)) {
                ++outside;
                continue;
            }
            ++water;
            where.push_back(size_t(y) * kW + size_t(x));
            bluer += Channel(w, 0) - Channel(w, 16) > Channel(d, 0) - Channel(d, 16);
            const int light = Channel(w, 16) + Channel(w, 8) + Channel(w, 0);
            darkest = std::min(darkest, light);
            lightest = std::max(lightest, light);
        }
    EXPECT_EQ(outside, 0) << "water over the dry ground";
    ASSERT_GT(water, 2000) << "the pond is not in sight";
    EXPECT_GT(bluer, water * 9 / 10);
    EXPECT_GT(lightest - darkest, 90) << "one flat colour, no light on the water";
    // A few world steps later the ripples have moved on.
    for (int step = 0; step < 12; ++step)
        ground.NextWaterFrame();
    const Picture later = Frame();
    int moved = 0;
    for (size_t i : where)
        moved += (later.pixels[i] & 0xFFFFFF) != (wet.pixels[i] & 0xFFFFFF);
    EXPECT_GT(moved, water / 4);
}

} // namespace
