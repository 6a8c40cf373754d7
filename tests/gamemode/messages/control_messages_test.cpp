// The control family's messages that the map needs now: the pointer mark, the camera shake and
// values, and the player gauge.
#include <gtest/gtest.h>

#include <memory>

#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "ui/controls/gage.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/view.h"

namespace {

// Sends control messages to a game mode that has no map loaded and reads the effect from the
// objects behind it: the pointer mark, the view and the player gauge. SetUp makes the mode and
// then its pointer, which the mark test needs. The clock stands at 5000 and is not moved, so a
// start time can be compared exactly. The gauge is a window of the global window manager, so
// TearDown removes it while the mode still exists.
class ControlMessages : public ::testing::Test {
protected:
    void SetUp() override {
        m_mode = MakeMaplessGameMode();
        m_mode->CreateMousePointer();
        ASSERT_NE(m_mode->m_mousePointer, nullptr);
    }
    void TearDown() override { g_windowMgr.RemoveAllWindows(); }

    FakeClock m_clock{5000};
    std::unique_ptr<CGameMode> m_mode;
};

TEST_F(ControlMessages, ThePointerMarkLiesAtThePointAndHidesWhenAsked) {
    CMousePointer& mark = *m_mode->m_mousePointer;
    mark.m_isVisible = 0;
    // The two numbers are signed and go to x and z, the ground plane.
    m_mode->SendMsg(MM_SHOW_POINTER_MARK, 30, -40, 1, 0);
    EXPECT_EQ(mark.m_isVisible, 1);
    EXPECT_FLOAT_EQ(mark.m_pos.x, 30.0f);
    EXPECT_FLOAT_EQ(mark.m_pos.z, -40.0f);
    EXPECT_EQ(mark.m_color.g, 0); // red
    // A count other than zero only starts a countdown, so the mark is still visible after this
    // message. Zero hides it at once.
    m_mode->SendMsg(MM_HIDE_POINTER_MARK, 12, 0, 0, 0);
    EXPECT_EQ(mark.m_hideCountdown, 12);
    EXPECT_EQ(mark.m_isVisible, 1);
    m_mode->SendMsg(MM_HIDE_POINTER_MARK, 0, 0, 0, 0);
    EXPECT_EQ(mark.m_isVisible, 0);
    // Without a mark both are nothing.
    m_mode->m_mousePointer = nullptr;
    // There is nothing to compare here: the two messages only have to return with no mark in
    // place.
    m_mode->SendMsg(MM_SHOW_POINTER_MARK, 1, 2, 0, 0);
    m_mode->SendMsg(MM_HIDE_POINTER_MARK, 0, 0, 0, 0);
}

TEST_F(ControlMessages, TheShakeLengthFollowsTheAskedValue) {
    const struct {
        intptr_t asked;
        uint32_t duration;
    } cases[] = {{100, 650}, {1000, 1000}, {1, 200}, {0, 650}, {649, 650}, {650, 650}, {-5, 650}};
    // Lengths below 650 are raised to 650, zero and negative ones too, and longer ones are kept.
    // The value 1 is the exception and gives a short shake of 200.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // The length is set to 0 before each row so that a value left by the previous row cannot
        // pass for a new one.
        m_mode->m_view->m_shakeDuration = 0;
        m_mode->SendMsg(MM_SHAKE_VIEW, c.asked, 0, 0, 0);
        EXPECT_EQ(m_mode->m_view->m_shakeDuration, c.duration);
        EXPECT_EQ(m_mode->m_view->m_shakeRunning, 1);
        EXPECT_EQ(m_mode->m_view->m_shakeStart, 5000u);
        EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[0], 1.0f);
        EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[1], 0.24f);
        EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[2], 0.2f);
    }
}

TEST_F(ControlMessages, TheViewValuesAreReadThroughTheirPointers) {
    float focus = 2.5f, distance = 0.75f, latitude = -1.0f;
    // The floats travel as addresses, so they must live until the call returns. They land in the
    // same three amplitudes that a shake sets.
    m_mode->SendMsg(MM_SET_VIEW, reinterpret_cast<intptr_t>(&focus),
                    reinterpret_cast<intptr_t>(&distance), reinterpret_cast<intptr_t>(&latitude),
                    0);
    EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[0], 2.5f);
    EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[1], 0.75f);
    EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[2], -1.0f);
    // A missing value changes nothing.
    float other = 9.0f;
    // The first address is good, yet its 9.0 is not taken, because the second one is null: the
    // three are checked before the first is written.
    m_mode->SendMsg(MM_SET_VIEW, reinterpret_cast<intptr_t>(&other), 0,
                    reinterpret_cast<intptr_t>(&other), 0);
    EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[0], 2.5f);
}

TEST_F(ControlMessages, ThePlayerGaugeComesUnderThePlayerAndGoesAgain) {
    CPlayer* player = m_mode->m_world->m_player;
    ASSERT_NE(player, nullptr);
    // The screen position is set by hand, as the gauge is placed from it.
    player->m_screenX = 200;
    player->m_screenY = 150;
    player->m_zoom = 1.0f;
    m_mode->SendMsg(MM_TOGGLE_PLAYER_GAGE, 0, 0, 0, 0);
    UIPlayerGage* gauge = m_mode->m_playerGage;
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(g_windowMgr.HasWindow(gauge));
    EXPECT_EQ(gauge->m_w, 60);
    EXPECT_EQ(gauge->m_h, 9);
    // The gauge is centred under the player: 200 less half its width of 60 is 170. Its distance
    // below is scaled with the screen height, so the check scales the 12 in the same way.
    EXPECT_EQ(gauge->m_x, 170);
    EXPECT_EQ(gauge->m_y, 150 + ScaleScreenY(12));
    // The same message takes the gauge away again, and the mode's pointer must become null with
    // it.
    m_mode->SendMsg(MM_TOGGLE_PLAYER_GAGE, 0, 0, 0, 0);
    EXPECT_EQ(m_mode->m_playerGage, nullptr);
    // Without a player there is nothing to hang it under.
    m_mode->m_world->m_player = nullptr;
    m_mode->SendMsg(MM_TOGGLE_PLAYER_GAGE, 0, 0, 0, 0);
    EXPECT_EQ(m_mode->m_playerGage, nullptr);
    // The world gets its player back before the mode is torn down.
    m_mode->m_world->m_player = player;
}

} // namespace
