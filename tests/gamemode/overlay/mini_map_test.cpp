// The mini-map's view window, where its marks stand, which are pinned to the edge with an
// arrow, the compass marks' life and blink, and the member marks; drawn for real and read back.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "session/town_info_mgr.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/test_device.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/map/minimap_zoom_wnd.h"
#include "world/world.h"

namespace {

constexpr int kW = 640, kH = 480;

std::vector<std::string> g_loaded;

// Every picture is plain white; the names asked for are kept.
CTexture* WhitePicture(const char* name, bool flag) {
    g_loaded.push_back(name);
    static const std::vector<uint32_t> white(64, 0xFFFFFFFF);
    return CTexMgr::CreateTextureFromPixels(8, 8, white.data(), 0, flag);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 12)
            return false;
    return true;
}

TEST(MiniMapWindow, ZoomKeepsTheWindowInsideThePicture) {
    CGameMode::MiniMapView v;
    // Zoom 2 with the player in the west edge cell of a 100 x 100 map, in the middle row.
    ASSERT_TRUE(CGameMode::MiniMapWindow(0, 50, 100, 100, 2.0f, v));
    EXPECT_FLOAT_EQ(v.left, 0.0f);
    EXPECT_FLOAT_EQ(v.right, 0.5f);
    EXPECT_FLOAT_EQ(v.top, 0.25f);
    EXPECT_FLOAT_EQ(v.bottom, 0.75f);
    // The east edge mirrors it.
    ASSERT_TRUE(CGameMode::MiniMapWindow(99, 50, 100, 100, 2.0f, v));
    EXPECT_FLOAT_EQ(v.right, 1.0f);
    EXPECT_FLOAT_EQ(v.left, 0.5f);
    // Zoom 0.5 shows the whole picture wherever the player stands.
    for (int cx : {0, 37, 99}) {
        ASSERT_TRUE(CGameMode::MiniMapWindow(cx, 10, 100, 100, 0.5f, v));
        EXPECT_FLOAT_EQ(v.left, 0.0f);
        EXPECT_FLOAT_EQ(v.top, 0.0f);
        EXPECT_FLOAT_EQ(v.right, 1.0f);
        EXPECT_FLOAT_EQ(v.bottom, 1.0f);
    }
    // No division by a zero map size or zoom.
    EXPECT_FALSE(CGameMode::MiniMapWindow(0, 0, 0, 100, 1.0f, v));
    EXPECT_FALSE(CGameMode::MiniMapWindow(0, 0, 100, 0, 1.0f, v));
    EXPECT_FALSE(CGameMode::MiniMapWindow(0, 0, 100, 100, 0.0f, v));
}

class MiniMapDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kW;
        setup.height = kH;
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        InitTrigTables();
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF000000u;
        g_textureCache.Clear();
        g_textureCache.SetLoader(WhitePicture);
        g_loaded.clear();
        m_mode = MakeMaplessGameMode();
        m_view.mapW = m_view.mapH = 100;
        m_view.screenW = kW;
    }
    void TearDown() override {
        g_textureCache.SetLoader(nullptr);
        g_textureCache.Clear();
        g_session.m_storeSearchMarkX = g_session.m_storeSearchMarkY = -1;
        if (g_renderer)
            g_renderer->ResetLists();
    }
    template <class F> void Frame(F draw) {
        g_textureCache.Clear();
        g_loaded.clear();
        g_renderer->BeginFrame();
        g_renderer->ClearFrame(true);
        draw();
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    static uint32_t Pixel(int x, int y) { return ReadTestPixel(x, y) & 0xFFFFFF; }

    FakeClock m_clock{100000};
    std::unique_ptr<CGameMode> m_mode;
    CGameMode::MiniMapView m_view;
};

TEST_F(MiniMapDrawTest, WholeMapMarkStandsOnTheSquareAndNegativeCellsAreLeftOut) {
    // Zoom 1 on a square map: cell (50, 50) is the square's centre (560, 80).
    Frame([&] { m_mode->DrawMiniMapMark(m_view, 50, 50, 2, "", 2, 0xFFFF0000u, false); });
    EXPECT_TRUE(Near(Pixel(560, 80), 0xFF0000));
    EXPECT_EQ(Pixel(570, 80), 0u);
    Frame([&] {
        m_mode->DrawMiniMapMark(m_view, -1, 50, 2, "", 2, 0xFFFF0000u, true);
        m_mode->DrawMiniMapMark(m_view, 50, -1, 2, "", 2, 0xFFFF0000u, true);
    });
    EXPECT_EQ(Pixel(560, 80), 0u);
    EXPECT_EQ(Pixel(500, 80), 0u);
}

TEST_F(MiniMapDrawTest, PinnedMarksTakeTheEdgeArrowButTheBossKeepsItsPicture) {
    // The east half of the map, north half: cell 10 lies west of what is shown.
    m_view.zoom = 2.0f;
    m_view.left = 0.5f;
    m_view.right = 1.0f;
    m_view.top = 0.0f;
    m_view.bottom = 0.5f;
    Frame([&] { m_mode->DrawMiniMapMark(m_view, 10, 80, 4, "quest_7.bmp", 0, 0, true); });
    ASSERT_EQ(g_loaded.size(), 1u);
    EXPECT_TRUE(EndsWith(g_loaded[0], "quest_arrow1.bmp")) << g_loaded[0];
    // Pinned to the left edge of the square: x from 496 to 504.
    EXPECT_TRUE(Near(Pixel(500, 67), 0xFFFFFF));
    Frame([&] { m_mode->DrawMiniMapMark(m_view, 10, 80, 6, "bossmonster.bmp", 5, 0, true); });
    ASSERT_EQ(g_loaded.size(), 1u);
    EXPECT_EQ(g_loaded[0], "bossmonster.bmp");
    EXPECT_TRUE(Near(Pixel(500, 67), 0xFFFFFF));
    // Below the shown part: edge 4.
    Frame([&] { m_mode->DrawMiniMapMark(m_view, 80, 10, 4, "quest_7.bmp", 0, 0, true); });
    ASSERT_EQ(g_loaded.size(), 1u);
    EXPECT_TRUE(EndsWith(g_loaded[0], "quest_arrow4.bmp")) << g_loaded[0];
    // Not pinned, a mark outside is not drawn at all.
    Frame([&] { m_mode->DrawMiniMapMark(m_view, 10, 80, 4, "quest_7.bmp", 0, 0, false); });
    EXPECT_TRUE(g_loaded.empty());
    EXPECT_EQ(Pixel(500, 67), 0u);
}

TEST_F(MiniMapDrawTest, CompassMarksBlinkAndTypeZeroGoesAfterFifteenSeconds) {
    m_mode->m_compassMarks[1] = {50, 50, 0xFF00FF00u, 0, 100000 - 14000};
    m_mode->m_compassMarks[2] = {20, 50, 0xFF00FF00u, 0, 100000 - 16000};
    m_mode->m_compassMarks[3] = {80, 50, 0xFF0000FFu, 1, 100000 - 16000};
    Frame([&] { m_mode->DrawCompassMarks(m_view); });
    EXPECT_EQ(m_mode->m_compassMarks.count(1), 1u);
    EXPECT_EQ(m_mode->m_compassMarks.count(2), 0u);
    EXPECT_EQ(m_mode->m_compassMarks.count(3), 1u);
    // A cross: the arms reach 4 pixels from the centre.
    EXPECT_TRUE(Near(Pixel(560 + 3, 80), 0x00FF00));
    EXPECT_TRUE(Near(Pixel(560, 80 - 3), 0x00FF00));
    EXPECT_EQ(Pixel(560 + 3, 80 + 3), 0u);
    // Half a second later both are in their dark half.
    m_clock.Advance(600);
    Frame([&] { m_mode->DrawCompassMarks(m_view); });
    EXPECT_EQ(Pixel(560, 80), 0u);
    m_clock.Advance(400);
    Frame([&] { m_mode->DrawCompassMarks(m_view); });
    EXPECT_TRUE(Near(Pixel(560, 80), 0x00FF00));
    m_mode->EraseCompassMark(3);
    EXPECT_EQ(m_mode->m_compassMarks.count(3), 0u);
}

TEST_F(MiniMapDrawTest, PartyMarkWinsOverTheGuildMarkAndTheSearchStoreNeedsACell) {
    m_mode->m_partyMemberMarks[7] = {50, 50, 0xFFFF0000u};
    m_mode->m_guildMemberMarks[7] = {50, 50, 0xFF0000FFu};
    m_mode->m_guildMemberMarks[8] = {25, 50, 0xFF0000FFu};
    g_session.m_storeSearchMarkX = 0;
    g_session.m_storeSearchMarkY = 0;
    Frame([&] { m_mode->DrawMemberMarks(m_view); });
    EXPECT_TRUE(Near(Pixel(560, 80), 0xFF0000));
    // The guild-only member is a triangle around its cell.
    EXPECT_TRUE(Near(Pixel(528, 80), 0x0000FF));
    // Cell (0, 0) is the south-west corner: pinned there, with its edge arrow.
    ASSERT_EQ(g_loaded.size(), 1u);
    EXPECT_TRUE(EndsWith(g_loaded[0], "quest_arrow1.bmp")) << g_loaded[0];
    g_session.m_storeSearchMarkX = -1;
    Frame([&] { m_mode->DrawMemberMarks(m_view); });
    EXPECT_TRUE(g_loaded.empty());
}

TEST_F(MiniMapDrawTest, NothingIsDrawnWithoutTheMiniMapWindow) {
    m_mode->m_isBossTracking = 1;
    m_mode->m_bossMarkX = m_mode->m_bossMarkY = 1;
    m_mode->m_partyMemberMarks[7] = {1, 1, 0xFFFF0000u};
    Frame([&] { m_mode->DrawMiniMap(); });
    EXPECT_TRUE(g_loaded.empty());
    EXPECT_EQ(ReadTestPicture(), std::vector<uint32_t>(size_t(kW) * kH, 0u));
}

// Window 14 as the mini-map window will be: it notes the messages the marks send it.
class NotingMiniMapWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t) override {
        m_messages.push_back({message, a, b, c});
        return 0;
    }
    struct Message {
        int message;
        intptr_t a, b, c;
    };
    std::vector<Message> m_messages;
};

int g_scaleAtPictureLoad = 0;
CTexture* NotingPicture(const char* name, bool flag) {
    if (std::string(name) == "map_of_field.bmp")
        g_scaleAtPictureLoad = g_textureScale;
    return WhitePicture(name, flag);
}

TEST_F(MiniMapDrawTest, WhileItsWindowIsOpenTheMapItsPlayerAndItsMarksAreDrawn) {
    C3dAttr grid;
    grid.SetSize(100, 100);
    grid.m_cellSize = 5;
    m_mode->m_world->m_attr = &grid;
    float x = 0, z = 0;
    m_mode->CellToWorld(50, 50, x, z);
    m_mode->m_world->m_player->m_pos.Set(x, 0.0f, z);
    std::snprintf(m_mode->m_minimapBmpName, sizeof m_mode->m_minimapBmpName, "map_of_field.bmp");
    m_mode->m_isBossTracking = 1;
    m_mode->m_bossMarkX = m_mode->m_bossMarkY = 5;
    m_mode->m_partyMemberMarks[7] = {75, 50, 0xFFFF0000u};
    // What the test changes goes back however it ends.
    struct Kept {
        float zoom = g_windowMgr.m_minimapZoom;
        uint32_t argb = g_windowMgr.m_minimapArgb;
        int scale = g_textureScale;
        CWorld* world;
        ~Kept() {
            g_windowMgr.DeleteWindow(kMinimapZoomWnd);
            g_windowMgr.m_minimapZoom = zoom;
            g_windowMgr.m_minimapArgb = argb;
            g_textureScale = scale;
            world->m_attr = nullptr;
        }
    } kept{.world = m_mode->m_world.get()};
    g_windowMgr.m_minimapZoom = 1.0f;
    g_windowMgr.m_minimapArgb = 0xFF808080u;
    g_textureScale = 2;
    auto* window = MakeStandInWindow<NotingMiniMapWnd>(kMinimapZoomWnd);
    ASSERT_NE(window, nullptr);

    Frame([&] {
        g_textureCache.SetLoader(NotingPicture);
        m_mode->DrawMiniMap();
    });
    // The picture fills the square in its colour, loaded at full size; the divisor comes back.
    EXPECT_EQ(g_scaleAtPictureLoad, 1);
    EXPECT_EQ(g_textureScale, 2);
    EXPECT_TRUE(Near(Pixel(kW - 140, 20), 0x808080));
    EXPECT_TRUE(Near(Pixel(kW - 20, 140), 0x808080));
    EXPECT_EQ(Pixel(kW - 150, 20), 0u);
    EXPECT_EQ(Pixel(kW - 140, 150), 0u);
    // The player's arrow in the middle, the party member a quarter of the map east of it.
    EXPECT_TRUE(Near(Pixel(kW - 80, 80), 0xFFFFFF));
    EXPECT_TRUE(Near(Pixel(kW - 80 + 32, 80), 0xFF0000));
    ASSERT_GE(g_loaded.size(), 3u);
    EXPECT_EQ(g_loaded[0], "map_of_field.bmp");
    EXPECT_TRUE(EndsWith(g_loaded[1], "map_arrow.bmp")) << g_loaded[1];
    EXPECT_TRUE(EndsWith(g_loaded[2], "bossmonster.bmp")) << g_loaded[2];

    // A town-information point is the window's to draw: 406 without a picture, 408 with one.
    CGameMode::MiniMapView view;
    ASSERT_TRUE(CGameMode::MiniMapWindow(50, 50, 100, 100, 1.0f, view));
    view.screenW = kW;
    Frame([&] {
        m_mode->DrawMiniMapMark(view, 50, 50, 6, "", 6, 3, true);
        m_mode->DrawMiniMapMark(view, 50, 50, 6, "inn.bmp", 6, 4, true);
    });
    ASSERT_EQ(window->m_messages.size(), 2u);
    EXPECT_EQ(window->m_messages[0].message, 406);
    EXPECT_EQ(window->m_messages[0].a, 3);
    EXPECT_EQ(window->m_messages[0].b, kW - 80 - 6);
    EXPECT_EQ(window->m_messages[0].c, 80 - 6);
    EXPECT_EQ(window->m_messages[1].message, 408);
    EXPECT_EQ(window->m_messages[1].a, 4);
}

// The real strip: the map's town points place its icons, and only while its switch is on.
TEST_F(MiniMapDrawTest, TownPointsPlaceTheStripsIconsWhileItsSwitchIsOn) {
    C3dAttr grid;
    grid.SetSize(100, 100);
    grid.m_cellSize = 5;
    m_mode->m_world->m_attr = &grid;
    float x = 0, z = 0;
    m_mode->CellToWorld(50, 50, x, z);
    m_mode->m_world->m_player->m_pos.Set(x, 0.0f, z);
    std::snprintf(m_mode->m_rswName, sizeof m_mode->m_rswName, "field.rsw");
    const bool ownManager = CTownInfoMgr::CreateInstance();
    ASSERT_NE(g_townInfoMgr, nullptr);
    g_townInfoMgr->Add("field", "Inn", 75, 50, 5);
    struct Kept {
        float zoom = g_windowMgr.m_minimapZoom;
        CMode* mode = g_modeMgr.m_curMode;
        bool ownManager;
        CWorld* world;
        ~Kept() {
            g_windowMgr.DeleteWindow(kMinimapZoomWnd);
            g_windowMgr.m_minimapZoom = zoom;
            g_windowMgr.m_showTownInfo = 0;
            g_modeMgr.m_curMode = mode;
            if (ownManager)
                CTownInfoMgr::DeleteInstance();
            world->m_attr = nullptr;
        }
    } kept{.ownManager = ownManager, .world = m_mode->m_world.get()};
    g_windowMgr.m_minimapZoom = 1.0f;
    g_modeMgr.m_curMode = m_mode.get();
    auto* strip = dynamic_cast<UIMinimapZoomWnd*>(g_windowMgr.MakeWindow(kMinimapZoomWnd));
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->m_icons.count(0), 1u);
    UIBitmapButton* icon = strip->m_icons.at(0);
    Frame([&] { m_mode->DrawMiniMap(); });
    EXPECT_EQ(icon->m_show, 0);
    strip->SendMsg(nullptr, kWndMsgCommand, 405, 0, 0, 0);
    Frame([&] { m_mode->DrawMiniMap(); });
    // Cell (75, 50) is a quarter of the square east of its centre; the mark is 12 pixels wide.
    EXPECT_EQ(icon->m_show, 1);
    EXPECT_EQ(icon->m_x, kW - 80 + 32 - 6 - strip->m_x);
    EXPECT_EQ(icon->m_y, 80 - 6 - strip->m_y);
}

TEST(GameModeLists, PickupRequestsMarkedActorsAndNameNotices) {
    CGameMode mode;
    mode.AddPickupRequest(5);
    EXPECT_TRUE(mode.IsPickupRequested(5));
    mode.ForgetPickupRequest(5);
    EXPECT_FALSE(mode.IsPickupRequested(5));
    mode.m_markedActorIds = {3, 9};
    EXPECT_TRUE(mode.IsMarkedActor(9));
    EXPECT_FALSE(mode.IsMarkedActor(4));
    mode.m_pendingNameNotices[11] = 2;
    mode.ResolvePendingNameNotice(12, "Other");
    EXPECT_EQ(mode.m_pendingNameNotices.count(11), 1u);
    mode.ResolvePendingNameNotice(11, "Friend");
    EXPECT_EQ(mode.m_pendingNameNotices.count(11), 0u);
}

} // namespace
