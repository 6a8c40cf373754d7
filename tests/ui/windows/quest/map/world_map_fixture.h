/*
 * Sets up a test device, an archive of pictures and tables, the session's map table and a current
 * game mode, so that map windows can be opened and drawn as in the game. The steps depend on one
 * another: the files are mounted before the table is loaded, and the table is loaded before it is
 * scaled. Without an OpenGL context the test is skipped and m_mode stays null, which TearDown and
 * derived fixtures use to tell that nothing was set up. TearDown empties the global session, cache
 * and manager state that tests change.
 */
#pragma once
// A 640 x 529 screen (the world-map layout halves exactly: x / 2, y / 2 + 17), a small position
// table of two overlapping sections, the world map's pictures, and a game mode on "prontera.rsw"
// that notes the chat commands it is sent.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/map/map_service_routes.h"
#include "ui/windows/quest/map/vo_map_wnd.h"

// Stands between the windows and the real mode: chat commands are recorded and stop here, while
// other messages go on to CGameMode.
class ChatCommandNotingMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == MM_CHAT_COMMAND) {
            m_commands.push_back(int(a));
            // The argument is the address of the sender's vector, so its words are copied to
            // outlast the call. Commands add up in m_commands, but m_args holds the words of the
            // latest one.
            m_args = *reinterpret_cast<const std::vector<std::string>*>(b);
            return 0;
        }
        return CGameMode::SendMsg(message, a, b, c, d);
    }
    std::vector<int> m_commands;
    std::vector<std::string> m_args;
};

class WorldMapTest : public UIPictureTest {
protected:
    static constexpr int kW = 640, kH = 529;

    // Screen rectangles (l, t, r, b) as the table lays them out: x * 2, (y - 17) * 2.
    static std::string Row(int section, const char* name, int l, int t, int r, int b) {
        // Undoes the layout in advance: a left edge of 100 is written as 200 and a top of 100 as
        // (100 - 17) * 2 = 166, which the layout turns back into 166 / 2 + 17 = 100. The doubled
        // numbers are even, so no half is lost.
        return std::to_string(section) + "#" + name + "#" + std::to_string(2 * l) + "#" +
               std::to_string(2 * (t - 17)) + "#" + std::to_string(2 * r) + "#" +
               std::to_string(2 * (b - 17)) + "#\n";
    }

    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kW;
        setup.height = kH;
        // Skipping returns before the base SetUp has run, so TearDown must not call the base
        // TearDown in that case either.
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        UIPictureTest::SetUp();
        g_windowMgr.SetSize(kW, kH);
        Picture("titlebarmap.bmp", 8, 8, 0x203040);
        Picture("worldmap.bmp", 8, 8, 0x406080);
        Picture("worldmap_mob.bmp", 8, 8, 0x804020);
        Picture("map\\prontera.bmp", 8, 8, 0x30C030);
        for (const char* name : {"view", "close", "mob"})
            for (const char* state : {"_off", "_on"})
                Picture(std::string("basic_interface\\world_") + name + state + ".bmp", 13, 13,
                        0x808080);
        File("data\\texture\\mapArrow_body.bmp", MakeSolidBmp(8, 8, 0xFFFFFF));
        File("data\\texture\\mapArrow_head.bmp", MakeSolidBmp(8, 8, 0xFFFFFF));
        // Section 0: prontera and geffen overlap, izlude stands apart; section 1's box covers
        // part of section 0's, and payon sits at the bottom-right corner of the screen.
        const std::string table =
            "2@" + Row(0, "prontera.rsw", 100, 100, 160, 150) +
            Row(0, "geffen.rsw", 150, 120, 220, 180) + Row(0, "izlude.rsw", 300, 300, 340, 340) +
            Row(1, "alberta.rsw", 150, 140, 200, 170) + Row(1, "zuzazi.rsw", 400, 60, 480, 100) +
            Row(1, "payon.rsw", 560, 400, 630, 500);
        File("data\\mapPosTable.txt", std::vector<uint8_t>(table.begin(), table.end()));
        Mount();
        // The table is found through the mounted files, so this has to follow Mount. Scaling then
        // turns the doubled numbers into the screen rectangles the tests use.
        ASSERT_TRUE(g_session.LoadMapPosTable());
        g_session.ScaleMapPosTable();
        m_mode = std::make_unique<ChatCommandNotingMode>();
        std::strcpy(m_mode->m_rswName, "prontera.rsw");
        // The manager gets a plain pointer while m_mode keeps the ownership, so the pointer has to
        // be cleared before the mode is freed.
        g_modeMgr.m_curMode = m_mode.get();
        // With an empty party the map marks the player's own name, so the tests expect "Self" on
        // prontera.
        g_session.SetCharName("Self");
    }
    void TearDown() override {
        if (!m_mode)
            return;
        // The windows go first, while the mode they may still refer to is alive; then the
        // manager's pointer is cleared, and the mode is freed last.
        g_windowMgr.RemoveAllWindows();
        g_modeMgr.m_curMode = nullptr;
        m_mode.reset();
        g_session.m_partyList.clear();
        g_session.m_mapPosGroups.clear();
        g_session.m_mapPosAll.clear();
        g_session.m_mapGroupBoxes.clear();
        g_session.m_worldMapGroupCount = -1;
        g_session.SetCharName("");
        g_mapMoveServices.clear();
        g_miniMapPosExceptions.clear();
        g_textureCache.Clear();
        UIPictureTest::TearDown();
    }

    UIVoMapWnd* OpenMap() { return dynamic_cast<UIVoMapWnd*>(g_windowMgr.MakeWindow(kVoMapWnd)); }
    static void AddMember(const char* name, const char* map, int offline) {
        MemberInfo member;
        member.m_value = 1;
        member.m_name = name;
        member.m_mapName = map;
        member.m_offline = offline;
        g_session.m_partyList.push_back(member);
    }
    // The quads queued on the 2D list since the frame began.
    static std::vector<const RenderPoly*> Quads() {
        std::vector<const RenderPoly*> quads;
        // The polygons stay the renderer's. Pointers from an earlier call must not be used after
        // ResetLists, so tests ask again after each pass.
        for (const DepthEntry& e : g_renderer->m_overlayList)
            quads.push_back(e.poly);
        return quads;
    }
    static CTexture* Texture(const char* name, bool flag) {
        return g_textureCache.GetTexture(name, flag);
    }
    // Null until SetUp has got through to its end part; a skipped test leaves it so.
    std::unique_ptr<ChatCommandNotingMode> m_mode;
};
