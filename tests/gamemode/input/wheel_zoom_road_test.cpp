// The mouse wheel on the map as a player turns it: notches come through SDL's events to the main
// window, and the camera goes nearer or farther and stays there, which the size of a monster
// drawn beside the player shows a second later; with Shift held the camera tilts and stays.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/mouse_device.h"
#include "platform/code_page_convert.h"
#include "platform/window/native_window.h"
#include "session/game_session.h"
#include "support/play_session_packets.h"
#include "support/windowed_zone_game.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/view.h"
#include "world/world.h"

namespace {

namespace ps = play_session;

constexpr uint32_t kPlayerId = 777, kSlime = 110000001;
constexpr int kSlimeJob = 1002;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr int kFramesToSettle = 90; // the camera eases a tenth of the way each world step

class WheelZoomRoad : public WindowedZoneGameTest {
protected:
    void BeforeWindowedEntry() override {
        m_map.cells = 6;
        WriteMapFixture(m_folder->root, m_map);
        g_session.m_accountId = kPlayerId;
        g_session.BuildJobNameTableEnglish();
        g_session.m_jobNames[kSlimeJob] = "slime";
        PutStandingSquare(std::string(CodePageLiteral("몬스터\\", 949)) + "slime", kRed, 24);
    }
    void AfterWindowedExit() override {
        g_session.BuildJobNameTableEnglish();
        g_session.m_accountId = 0;
    }
    void SetUp() override {
        WindowedZoneGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CPlayer* player = m_mode->m_world->m_player;
        m_mode->CellToWorld(5, 5, player->m_pos.x, player->m_pos.z);
        Serve(ps::Standing(kSlime, ps::kMonsterType, kSlimeJob, 6, 5, "Slime"));
        // The pointer on the ground away from the slime, clear of the windows that the records
        // of earlier tests open on entry.
        bool found = false;
        for (int y = kScreenH - 20; y > 20 && !found; y -= 10)
            for (int x = 20; x < kScreenW - 20 && !found; x += 10)
                if ((std::abs(x - kScreenW / 2) > 80 || std::abs(y - kScreenH / 2) > 80) &&
                    !g_windowMgr.HitTest(x, y)) {
                    PointerTo(x, y);
                    found = true;
                }
        ASSERT_TRUE(found);
        Frames(kFramesToSettle);
    }
    // Notches of the wheel, a frame apart: up positive.
    void Turn(int notches) {
        for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
            WheelNotch(notches > 0);
            Frame();
        }
    }
    void Shift(bool down) {
        PushKey(SDL_SCANCODE_LSHIFT, down);
        Frame();
    }
    // The slime's drawn pixels.
    static int SlimePixels() {
        int n = 0;
        for (uint32_t p : ReadTestPicture())
            n += (p & 0xFFFFFF) == (kRed & 0xFFFFFF);
        return n;
    }
    CView& View() { return *m_mode->m_view; }
};

TEST_F(WheelZoomRoad, TheCameraStaysWhereTheWheelTookIt) {
    const float start = View().m_distance;
    const int startPixels = SlimePixels();
    ASSERT_GT(startPixels, 0);
    Turn(-2); // down: nearer
    Frames(kFramesToSettle);
    EXPECT_NEAR(View().m_distance, start - 2 * 24.3f, 1.0f);
    const int nearPixels = SlimePixels();
    EXPECT_GT(nearPixels, startPixels) << "nearer, the slime is drawn larger";
    Turn(4); // up: farther than at the start
    Frames(kFramesToSettle);
    EXPECT_NEAR(View().m_distance, start + 2 * 24.3f, 1.0f);
    EXPECT_LT(SlimePixels(), startPixels);
}

TEST_F(WheelZoomRoad, WithShiftTheCameraTiltsAndStaysTilted) {
    const float start = View().m_latitude;
    Shift(true);
    Turn(-2); // down: the latitude falls by 5 a notch
    Shift(false);
    Frames(kFramesToSettle);
    EXPECT_NEAR(View().m_latitude, start - 10.0f, 0.5f);
}

} // namespace
