// The demo data read back with the client's own readers: the client-information file, the
// message table, every picture, sprite, palette and layer-order file the login screens ask for,
// and the map.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <lua.hpp>

#include "app/client_info.h"
#include "app/display_options.h"
#include "app/login_start_state.h"
#include "app/lua_host.h"
#include "common/client_locale.h"
#include "demo_account.h"
#include "demo_folder.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/effect_anim.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/ui_resource_mgr.h"
#include "gamemode/game_mode.h"
#include "login/connection_entries.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "session/town_info_mgr.h"
#include "startup/client_info_seams.h"
#include "support/settings_folder.h"
#include "support/test_device.h"
#include "support/text_tools.h"
#include "support/world_fixture.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "wet_cubes_box.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(m_folder.Path(), 7001, &error)) << error;
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(m_folder.Path());
        ASSERT_TRUE(g_fileMgr.AddPak(kDemoArchiveName));
        // The client information reads its tables and chooses its language as the program's.
        InstallClientInfoSeams();
    }
    // Sprites and palettes are made for the display: the loaders need the device.
    void StartDevice() {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
    }
    void TearDown() override {
        GetResMgr().UnloadAll();
        g_fileMgr.Clear();
        ClearClientInfo();
        RemoveClientInfoSeams();
        // The client's own start-up in a later test makes its own device.
        StopTestDevice();
    }
    TempFolder m_folder;
};

TEST_F(DemoFolder, TheClientInformationStartsTheRoadAtTheDemoServer) {
    CFile file;
    ASSERT_TRUE(file.Open("clientinfo.xml"));
    const std::string xml(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    EXPECT_EQ(xml, DemoClientInfo(7001));
    EXPECT_TRUE(XmllintAccepts(xml));

    // A service whose texts all come from the data folder's table and whose login takes the
    // launcher's token: the road starts at the account-server choice, which gives the demo
    // server's address. Choosing it keeps the service.
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_serviceType, kServiceFrance);
    EXPECT_EQ(g_serverType, 0);
    EXPECT_EQ(g_passwordEncrypt, 0);
    EXPECT_EQ(ChooseLoginStartState(g_serviceType, g_serverType, false, false), 2);
    std::vector<ConnectionEntry> entries;
    ASSERT_TRUE(LoadConnectionEntries(entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].display, "Demo server");
    ApplyConnection(0);
    EXPECT_EQ(g_serviceType, kServiceFrance);
    EXPECT_EQ(g_accountServerAddr, "127.0.0.1");
    EXPECT_EQ(g_accountServerPort, "7001");
    ASSERT_EQ(g_loadingImages.size(), 1u);
    EXPECT_TRUE(GetResMgr().Exists(g_loadingImages[0].c_str()));
}

TEST_F(DemoFolder, TheMessageTableHoldsTheTextsOfTheRoad) {
    const LanguageEnv saved{LangCodePage(), LangTextMark(), LangCurrent()};
    LoadClientInfo("clientinfo.xml"); // the service type chooses the table
    LoadMsgStringTable();
    // Every text from the demo's own table, none of the program's Korean ones.
    EXPECT_STREQ(GetMsgStr(122), "Please wait.");
    EXPECT_STREQ(GetMsgStr(267), "Wrong password.");
    EXPECT_STREQ(GetMsgStr(6), "No such account.");
    EXPECT_STREQ(GetMsgStr(2096), "");
    // What the item and equipment windows say: the lines of wearing, taking off and dropping,
    // and the labels of their check boxes.
    for (int id : {170, 171, 1362, 1609, 2052})
        EXPECT_STRNE(GetMsgStr(id), "") << id;
    SetLanguageEnv(saved);
    LoadMsgStringTable();
}

TEST_F(DemoFolder, EveryCharacterLayerOfTheMakeWindowIsThere) {
    StartDevice();
    CUIResourceMgr::CreateInstance();
    g_session.BuildSpriteNameTables();
    g_session.ConnectSpritePathBuilder();
    int checked = 0;
    auto expectRes = [&](const std::string& name) {
        ASSERT_FALSE(name.empty());
        EXPECT_NE(GetResMgr().GetRes(name.c_str()), nullptr) << name;
        ++checked;
    };
    for (int sex = 0; sex < 2; ++sex) {
        std::string name;
        g_session.GetBodySprName(name, 0, sex);
        expectRes(name);
        g_session.GetBodyActName(name, 0, sex);
        expectRes(name);
        g_session.GetImfName(name, 0, sex, 0);
        EXPECT_TRUE(GetResMgr().Exists(name.c_str())) << name;
        for (int style = 1; style <= kDemoHairStyles + 1; ++style) {
            int head = style;
            g_session.GetHeadSprName(name, 0, sex, &head);
            EXPECT_EQ(head, style);
            expectRes(name);
            g_session.GetHeadActName(name, 0, sex, &head);
            expectRes(name);
            for (int colour = 1; colour <= kDemoHairColours; ++colour) {
                g_session.GetHeadPalName(name, head, 0, sex, colour);
                expectRes(name);
            }
        }
    }
    EXPECT_EQ(checked, 2 * (2 + 24 * (2 + kDemoHairColours)));
    CUIResourceMgr::DestroyInstance();
}

TEST_F(DemoFolder, PicturesAndCommonSpritesLoad) {
    StartDevice();
    RegisterPictureResources();
    const std::string ui = CodePageLiteral("유저인터페이스\\", 949);
    for (const char* picture :
         {"login_interface\\win_login.bmp", "login_interface\\btn_connect_a.bmp",
          "login_interface\\win_service.bmp", "login_interface\\win_select2.bmp",
          "login_interface\\win_make2.bmp", "win_msgbox.bmp", "btn_ok_b.bmp",
          "basic_interface\\2ndpassword_bg.bmp", "basic_interface\\0-a.bmp", "T_GameGrade.tga",
          "colorchip.bmp", "basic_interface\\sys_base_off.bmp", "loading00.jpg"})
        EXPECT_NE(GetResMgr().GetRes((ui + picture).c_str()), nullptr) << picture;
    const std::string tile = CodePageLiteral("유저인터페이스\\T2_배경3-4.bmp", 949);
    EXPECT_NE(GetResMgr().GetRes(tile.c_str()), nullptr);
    for (const char* sprite : {"cursors", "shadow"}) {
        EXPECT_NE(GetResMgr().GetRes((std::string(sprite) + ".spr").c_str()), nullptr);
        EXPECT_NE(GetResMgr().GetRes((std::string(sprite) + ".act").c_str()), nullptr);
    }
}

// The level-up light starts as a quad of some size round the player and grows fainter until
// it is gone. The effects never draw an animation's first layer: the light is in the second.
TEST_F(DemoFolder, TheLevelUpLightIsAQuadOverThePlayerThatFades) {
    RegisterEffectAnimResources();
    auto* light = dynamic_cast<CEZeffectRes*>(GetResMgr().GetRes("angel.str"));
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->m_layers[0].keys.empty());
    const StrLayer& layer = light->m_layers[1];
    ASSERT_GE(layer.keys.size(), 2u);
    const StrKey& first = layer.keys.front();
    ASSERT_EQ(first.kind, 0);
    const float* s = first.state;
    EXPECT_NEAR(s[0], 320.0f, 40.0f); // x, the player's column
    EXPECT_NEAR(s[1], 240.0f, 80.0f); // y, about the player's height
    EXPECT_GT(s[4], 0.0f);            // the texture's width and height
    EXPECT_GT(s[5], 0.0f);
    EXPECT_GE(s[11] - s[10], 16.0f); // the corners' width and height
    EXPECT_GE(s[16] - s[15], 16.0f);
    EXPECT_GT(first.color[3], 0.0f);
    EXPECT_EQ(layer.keys.back().color[3], 0.0f);
}

TEST_F(DemoFolder, TheMapOfTheCharactersLoads) {
    RegisterMapFixtureResources();
    const std::string map = std::string(kDemoMapName);
    for (const char* ext : {".rsw", ".gnd", ".gat"})
        EXPECT_NE(GetResMgr().GetRes((map + ext).c_str()), nullptr) << ext;
    EXPECT_NE(GetResMgr().GetRes("demo\\oak.rsm"), nullptr);
    EXPECT_NE(GetResMgr().GetRes("demo\\field_grass0.bmp"), nullptr);
    for (const char* water : {"워터\\water000.jpg", "워터\\water031.jpg"})
        EXPECT_NE(GetResMgr().GetRes(CodePageLiteral(water, 949)), nullptr) << water;
}

// Water over a map is drawn for the cells in view only, so a sheet hanging over the fields
// would end in a saw-tooth line where the cells nearest the camera leave the view. The water
// changes the screen only over the cubes whose ground lies under it.
TEST_F(DemoFolder, NoWaterHangsOverTheFields) {
    TestDeviceSetup setup;
    setup.width = 640;
    setup.height = 480;
    if (!StartTestDevice(setup))
        GTEST_SKIP() << "no OpenGL context";
    InitTrigTables();
    RegisterMapFixtureResources();
    const int savedCodePage = g_codePage;
    g_codePage = 949; // the water folder's name
    for (float& c : g_lightFade.m_result)
        c = 1.0f;
    SetModelLoaderStarter([](CWorld*) { return true; });
    g_session.SetMapPosition(kDemoStartX, kDemoStartY, 0);
    for (const char* map : {kDemoMapName, kDemoSecondMapName}) {
        CGameMode mode;
        mode.m_world = std::make_unique<CWorld>();
        mode.m_world->m_mode = &mode;
        mode.m_world->m_showProgress = nullptr;
        std::snprintf(mode.m_rswName, sizeof mode.m_rswName, "%s.rsw", map);
        ASSERT_TRUE(mode.m_world->Load()) << map;
        C3dGround15& ground = *mode.m_world->m_ground;
        ground.NextWaterFrame();
        CView view;
        view.m_world = mode.m_world.get();
        view.Init();
        // Zoomed out as far as a player can, turned half-way between two map edges.
        view.m_distance = view.m_distanceTarget = g_viewMaxDistOutdoor;
        view.m_longitude = view.m_longitudeTarget = 45.0f;
        view.BuildViewMatrix();
        auto draw = [&] {
            g_renderer->m_clearColor = 0xFF000000u;
            g_renderer->BeginFrame();
            view.Render();
            EXPECT_TRUE(g_renderer->DrawScene());
            std::vector<uint32_t> picture = ReadTestPicture();
            g_renderer->Flip(false);
            return picture;
        };
        // The pond's cubes, a few of the map's.
        const WetCubesBox pond = WetCubesOnScreen(ground, view.m_viewMatrix);
        EXPECT_GT(pond.cubes, 0) << map;
        EXPECT_LT(pond.cubes, ground.m_width * ground.m_height / 10) << map;
        const std::vector<uint32_t> wet = draw();
        const float level = ground.m_waterLevel;
        ground.SetWater(1000.0f, ground.m_waterType, ground.m_waterAnimSpeed, ground.m_wavePitch,
                        ground.m_waveSpeed, ground.m_waveHeight);
        const std::vector<uint32_t> dry = draw();
        ASSERT_EQ(wet.size(), dry.size());
        int inPond = 0, elsewhere = 0;
        for (size_t i = 0; i < wet.size(); ++i) {
            if ((wet[i] & 0xFFFFFF) == (dry[i] & 0xFFFFFF))
                continue;
            (pond.Contains(float(i % 640), float(i / 640), 2) ? inPond : elsewhere)++;
        }
        EXPECT_EQ(elsewhere, 0) << map << ": water over dry ground";
        EXPECT_GT(inPond, 100) << map << ": the pond's water is not drawn; level " << level;
        mode.m_world.reset();
    }
    SetModelLoaderStarter(nullptr);
    g_codePage = savedCodePage;
    GetResMgr().UnloadAll();
    g_textureCache.Clear();
}

TEST_F(DemoFolder, TheUserKeyFileKeepsEveryTextAsText) {
    CLuaHost host;
    host.Open();
    ASSERT_TRUE(host.LoadScript("Lua Files\\HotKey", true, false));
    const char* nasty = "a\"b]]\ninjected = true --";
    EXPECT_TRUE(LuaCall(&host, "ChangeUserHotKey", "ddsdd", 1, 3, nasty, 65, 0));
    EXPECT_TRUE(LuaCall(&host, "SaveUserHotKeys", "s", "SaveData\\UserKeys_s.lua"));
    // Read back as start-up reads it: the user environment over a fresh key list.
    ASSERT_TRUE(host.LoadScript("Lua Files\\HotKey", true, false));
    ASSERT_TRUE(host.LoadScript("SaveData\\UserKeys_s", false, true));
    int key = 0, modifier = 0;
    const char* keyText = nullptr;
    const char* action = nullptr;
    ASSERT_TRUE(
        LuaCall(&host, "GetUserHotKeyInfo", "dd>ddss", 1, 3, &key, &modifier, &keyText, &action));
    EXPECT_EQ(key, 65);
    EXPECT_STREQ(action, nasty);
    lua_State* L = host.GetState();
    lua_getglobal(L, "injected");
    EXPECT_TRUE(lua_isnil(L, -1)); // the text never ran
    lua_pop(L, 1);
}

TEST_F(DemoFolder, TheTownFileRunsFromTheFolder) {
    ASSERT_TRUE(CTownInfoMgr::CreateInstance());
    EXPECT_TRUE(CTownInfoMgr::GetInstance()->Load());
    CTownInfoMgr::DeleteInstance();
}

} // namespace
