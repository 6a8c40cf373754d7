// A fixture map loaded and drawn through the camera on the offscreen device, read back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/client_info.h"
#include "files/altitude.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "gamemode/game_mode.h"
#include "platform/jpeg/jpeg_encoder.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/light_fade.h"
#include "render/world/model_instance.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

class WorldDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        g_textureCache.Clear();
        m_folder = std::make_unique<TempDataFolder>();
        // The water folder's name reaches the disk in UTF-8 through the hooks' converter, from
        // the Korean code page.
        InstallSubsystemSeams();
        m_savedCodePage = g_codePage;
        g_codePage = 949;
        RegisterMapFixtureResources();
        m_savedFlag = g_worldRenderFlag;
        g_worldRenderFlag = 0;
        for (float& c : g_lightFade.m_result)
            c = 1.0f;
        // A loader that never runs: every model here is near anyway.
        SetModelLoaderStarter([](CWorld*) { return true; });

        MapFixture map;
        map.cells = 20;
        map.models = {{0, 0, 0}, {90, 0, 90}};
        WriteMapFixture(m_folder->root, map);
        std::vector<uint8_t> bgr(8 * 8 * 3, 0);
        for (size_t i = 2; i < bgr.size(); i += 3)
            bgr[i] = 255;
        const std::filesystem::path water = m_folder->root / "data" / "texture" / "워터";
        std::filesystem::create_directories(water);
        ASSERT_TRUE(
            platform::EncodeJpegFileBgr((water / "water000.jpg").string(), 8, 8, bgr.data()));
        g_fileMgr.ForgetDiskListings();

        g_session.SetMapPosition(20, 20, 0);
        m_mode.m_world = std::make_unique<CWorld>();
        m_mode.m_world->m_mode = &m_mode;
        m_mode.m_world->m_showProgress = nullptr;
        std::strcpy(m_mode.m_rswName, "field.rsw");
        ASSERT_TRUE(m_mode.m_world->Load());
        m_view.m_world = m_mode.m_world.get();
        m_view.Init();
        m_view.m_distance = m_view.m_distanceTarget = 60.0f;
        m_view.m_latitude = m_view.m_latitudeTarget = -60.0f;
        m_view.BuildViewMatrix();
    }
    void TearDown() override {
        if (!m_folder)
            return;
        m_mode.m_world.reset();
        RemoveSubsystemSeams();
        g_codePage = m_savedCodePage;
        SetModelLoaderStarter(nullptr);
        g_worldRenderFlag = m_savedFlag;
        // Models let go of their textures before the cache deletes them.
        GetResMgr().UnloadAll();
        g_textureCache.Clear();
        m_folder.reset();
    }
    uint32_t DrawCentre() {
        g_renderer->m_clearColor = 0;
        g_renderer->ClearFrame(true);
        m_view.Render();
        EXPECT_TRUE(g_renderer->DrawScene());
        const uint32_t pixel = ReadTestPixel(32, 32) & 0xFFFFFF;
        g_renderer->Flip(false);
        return pixel;
    }

    std::unique_ptr<TempDataFolder> m_folder;
    CGameMode m_mode;
    CView m_view;
    int m_savedFlag = 1;
    int m_savedCodePage = 0;
};

TEST_F(WorldDrawTest, GroundShowsAndAModelOutOfViewIsNotDrawn) {
    const int frame = g_renderer->m_frameCount;
    const uint32_t pixel = DrawCentre();
    EXPECT_LT(pixel >> 16, 40u);
    EXPECT_GT((pixel >> 8) & 0xFF, 200u);
    EXPECT_LT(pixel & 0xFF, 40u);
    CWorld& world = *m_mode.m_world;
    ASSERT_EQ(world.m_models.size(), 2u);
    EXPECT_EQ(world.m_models[0]->m_frameStamp, frame);
    EXPECT_EQ(world.m_models[1]->m_frameStamp, -1);
    // Only what lies in view was drawn: the bounds are a few cells round the centre.
    EXPECT_GT(g_drawnCellBounds.left, 0);
    EXPECT_LT(g_drawnCellBounds.right, 19);
}

TEST_F(WorldDrawTest, WaterAboveTheGroundTintsIt) {
    // y grows downward: a level of -1 lies above the ground at 0.
    m_mode.m_world->m_ground->SetWater(-1.0f, 0, 3, 50, 2, 0.0f);
    const uint32_t pixel = DrawCentre();
    EXPECT_GT(pixel >> 16, 100u);
    EXPECT_LT((pixel >> 8) & 0xFF, 180u);
}

} // namespace
