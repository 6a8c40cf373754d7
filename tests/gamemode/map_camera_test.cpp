// The camera on map entry, under the right button and the wheel, and the cursor snap.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/display_options.h"
#include "app/mode_messages.h"
#include "app/mouse_device.h"
#include "files/file_mgr.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "support/mapless_game_mode.h"
#include "support/temp_data_folder.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/view.h"

namespace {

// The keys a test counts as held. HeldKeys is a plain function without state of its own, so the
// set lives outside the fixture and is emptied in SetUp.
std::set<int> g_held;
bool HeldKeys(int key) {
    return g_held.count(key) != 0;
}

class MapCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_held.clear();
        g_windowMgr.m_isKeyHeld = HeldKeys;
        // TearDown puts these back by index, so the order here and the numbers there must change
        // together.
        m_saved = {g_viewMinDist,        g_viewMaxDistIndoor,  g_viewMaxDistOutdoor,
                   g_indoorViewLatitude, g_indoorViewDistance, g_outdoorViewLatitude,
                   g_outdoorViewDistance};
        // Round limits make the clamped results easy to tell apart: 200 is the nearest view, 400
        // the farthest indoors, 600 the farthest outdoors, and a map starts at 300.
        g_viewMinDist = 200.0f;
        g_viewMaxDistIndoor = 400.0f;
        g_viewMaxDistOutdoor = 600.0f;
        g_indoorViewDistance = g_outdoorViewDistance = 300.0f;
        g_mouse.m_x = g_mouse.m_y = 0;
        g_mouse.m_wheel = 0;
        g_mouse.m_rightState = g_mouse.m_leftState = kButtonIdle;
        g_mouse.m_buttonsSwapped = 0;
        m_folder.Put("data/indoorRswTable.txt", "inside.rsw#\r\n");
        // The numbers come in threes for distance, rotation and latitude, and the third of each is
        // the value at entry: 300, 30 and -40. Both tables must be in the folder before the two
        // loads below read them.
        m_folder.Put("data/ViewPointTable.txt", "fixed.rsw#100#200#300#10#80#30#-30#-60#-40#\r\n");
        g_session.LoadIndoorMapTable();
        g_session.LoadViewPointTable();
        m_mode = MakeMaplessGameMode();
    }
    void TearDown() override {
        g_windowMgr.m_isKeyHeld = nullptr;
        g_viewMinDist = m_saved[0];
        g_viewMaxDistIndoor = m_saved[1];
        g_viewMaxDistOutdoor = m_saved[2];
        g_indoorViewLatitude = m_saved[3];
        g_indoorViewDistance = m_saved[4];
        g_outdoorViewLatitude = m_saved[5];
        g_outdoorViewDistance = m_saved[6];
        g_session.m_indoorMaps.clear();
        g_session.m_viewPoints.clear();
        g_mouse.m_wheel = 0;
        g_mouse.m_rightState = kButtonIdle;
        // Slash commands switch these global flags, so a test that ran one must not leave it on
        // for the next.
        g_chatCommandFlags = ChatCommandFlags();
    }
    // A slash command as the chat line hands it to the mode.
    void Command(int id) {
        // The address of this local list travels in an integer argument, so it is valid only until
        // SendMsg returns.
        std::vector<std::string> noArgs;
        m_mode->SendMsg(MM_CHAT_COMMAND, id, reinterpret_cast<intptr_t>(&noArgs), 0, 0);
    }
    // Sets up the view as on entering the map. It may be called again on the same mode, and the
    // kind of map then follows the new name.
    void Enter(const char* map) {
        std::snprintf(m_mode->m_rswName, sizeof m_mode->m_rswName, "%s", map);
        m_mode->SetupView();
    }
    void Drag(int dx, int dy) {
        // The old position is set to the current one before the move, so the camera sees exactly
        // dx and dy whatever an earlier drag left behind.
        m_mode->m_oldMouseX = g_mouse.m_x;
        m_mode->m_oldMouseY = g_mouse.m_y;
        g_mouse.m_x += dx;
        g_mouse.m_y += dy;
        g_mouse.m_rightState = kButtonHeld;
        m_mode->ProcessCameraInput();
    }
    void Wheel(int notches, int ui = 0) {
        // Each notch is a call of its own with 120 or -120, so limits apply after every step, as
        // with a real wheel.
        for (int i = 0; i < std::abs(notches); ++i) {
            g_mouse.m_wheel = notches > 0 ? 120 : -120;
            m_mode->ZoomCameraByWheel(ui);
        }
        g_mouse.m_wheel = 0;
    }
    CView& View() { return *m_mode->m_view; }

    TempDataFolder m_folder;
    std::vector<float> m_saved;
    // Declared after m_folder and so destroyed before it: the mode is gone before its data folder
    // is.
    std::unique_ptr<CGameMode> m_mode;
};

// Stored values outside the range of the map are pulled to the nearest limit: -70 becomes -55
// indoors, -20 becomes -25 outdoors, and a distance of 900 becomes the outdoor maximum of 600. A
// map that is not in the indoor table counts as outdoor.
TEST_F(MapCameraTest, EntryHoldsTheStoredLatitudeToTheKindOfMap) {
    g_indoorViewLatitude = -70.0f;
    Enter("inside.rsw");
    EXPECT_EQ(m_mode->m_isOutdoor, 0);
    EXPECT_FLOAT_EQ(View().m_latitude, -55.0f);
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, 45.0f);
    g_outdoorViewLatitude = -20.0f;
    g_outdoorViewDistance = 900.0f;
    Enter("field.rsw");
    EXPECT_EQ(m_mode->m_isOutdoor, 1);
    EXPECT_FLOAT_EQ(View().m_latitudeTarget, -25.0f);
    EXPECT_FLOAT_EQ(View().m_distance, 600.0f);
}

TEST_F(MapCameraTest, ViewPointMapStartsAtItsOwnValues) {
    // This stored latitude must lose to the map's own -40.
    g_outdoorViewLatitude = -50.0f;
    Enter("fixed.rsw");
    ASSERT_EQ(m_mode->m_hasViewLimits, 1);
    EXPECT_EQ(m_mode->m_viewLimits[0], 100);
    EXPECT_EQ(m_mode->m_viewLimits[7], -60);
    EXPECT_FLOAT_EQ(View().m_distance, 300.0f);
    EXPECT_FLOAT_EQ(View().m_longitude, 30.0f);
    EXPECT_FLOAT_EQ(View().m_latitude, -40.0f);
    // Its rotation is held to 10..80.
    Drag(100, 0);
    // 30 + 100 would be 130, so the upper limit of 80 applies.
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, 80.0f);
}

TEST_F(MapCameraTest, IndoorRotationStopsTwentyDegreesFromTheBaseAngle) {
    Enter("inside.rsw");
    Drag(100, 0);
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, 65.0f);
    // 65 - 300 is far below the range, so the target stops at 45 - 20 = 25.
    Drag(-300, 0);
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, 25.0f);
    // Outdoors, or with the free-rotation right, the camera turns freely.
    m_mode->m_mayRotateFreely = 1;
    Drag(-300, 0);
    // A pixel turns the camera one degree: from 25, a drag of -300 gives -275. The angle is not
    // wrapped into 0..360.
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, -275.0f);
}

TEST_F(MapCameraTest, ShiftDragIndoorsSitsAtMinusSixtyUnlessCtrlIsHeld) {
    Enter("inside.rsw");
    g_held = {VK_SHIFT};
    Drag(0, -40);
    // Without Ctrl the direction of the drag makes no difference: up and down both end at -60.
    EXPECT_FLOAT_EQ(View().m_latitudeTarget, -60.0f);
    Drag(0, 200);
    EXPECT_FLOAT_EQ(View().m_latitudeTarget, -60.0f);
    g_held = {VK_SHIFT, VK_CONTROL};
    Drag(0, -200);
    // With Ctrl the tilt moves between -55 and -35, and both drags are long enough to reach the
    // limit on their side.
    EXPECT_FLOAT_EQ(View().m_latitudeTarget, -35.0f);
    Drag(0, 400);
    EXPECT_FLOAT_EQ(View().m_latitudeTarget, -55.0f);
}

TEST_F(MapCameraTest, CtrlDragZoomStaysWithinTheOutdoorMaximumWithoutTheRight) {
    Enter("field.rsw");
    g_held = {VK_CONTROL};
    Drag(0, -2000);
    EXPECT_FLOAT_EQ(View().m_distanceTarget, 600.0f);
    m_mode->m_mayZoomFreely = 1;
    Drag(0, -200);
    // Half a unit of distance a pixel: 200 pixels up add 100 to the 600 reached above, now past
    // the outdoor maximum.
    EXPECT_FLOAT_EQ(View().m_distanceTarget, 700.0f);
}

TEST_F(MapCameraTest, DoubleClickOutdoorsTurnsBackToNorth) {
    Enter("field.rsw");
    View().m_longitudeTarget = 120.0f;
    g_mouse.m_rightState = kButtonDoubleClick;
    g_held = {VK_SHIFT};
    m_mode->ProcessCameraInput();
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, 120.0f);
    // With Shift the double click resets the tilt to -50 and keeps the rotation; without Shift,
    // below, it is the rotation that returns to 0.
    EXPECT_FLOAT_EQ(View().m_latitudeTarget, -50.0f);
    g_held = {};
    // The button state is still the double click set above, since nothing between the calls clears
    // it.
    m_mode->ProcessCameraInput();
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, 0.0f);
    // The press notes where the button went down.
    g_mouse.m_x = 33;
    g_mouse.m_y = 44;
    g_mouse.m_rightState = kButtonPressed;
    m_mode->ProcessCameraInput();
    EXPECT_EQ(m_mode->m_rBtnDownX, 33);
    EXPECT_EQ(m_mode->m_rBtnDownY, 44);
}

// With "/quickspell" on, the secondary double click keeps the outdoor camera turned.
TEST_F(MapCameraTest, QuickSpellKeepsTheTurnOfADoubleClick) {
    Enter("field.rsw");
    Command(119);
    ASSERT_EQ(g_chatCommandFlags.quickSpell, 1);
    View().m_longitudeTarget = 120.0f;
    g_mouse.m_rightState = kButtonDoubleClick;
    m_mode->ProcessCameraInput();
    EXPECT_FLOAT_EQ(View().m_longitudeTarget, 120.0f);
}

// Ten notches overshoot every range, so the wanted values are the limits themselves: outdoors -65
// to -50, or up to -25 with Ctrl; indoors -55 to -35 with Ctrl and a fixed -60 without; on the
// view point map its own -60 to -30. The single notch indoors shows that -60 is set outright and
// not reached in steps.
TEST_F(MapCameraTest, ShiftWheelTiltLimits) {
    struct Case {
        const char* map;
        bool ctrl;
        int notches;
        float start, want;
    };
    const Case cases[] = {
        {"field.rsw", false, 10, -60.0f, -50.0f},  {"field.rsw", true, 10, -60.0f, -25.0f},
        {"field.rsw", false, -10, -50.0f, -65.0f}, {"inside.rsw", false, 10, -55.0f, -60.0f},
        {"inside.rsw", true, 10, -55.0f, -35.0f},  {"inside.rsw", true, -10, -40.0f, -55.0f},
        {"inside.rsw", false, -1, -40.0f, -60.0f}, {"fixed.rsw", false, 10, -50.0f, -30.0f},
        {"fixed.rsw", false, -10, -50.0f, -60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.ctrl ? " ctrl " : " ") + std::to_string(c.notches));
        Enter(c.map);
        // Must follow Enter, which sets the latitude of the map and would overwrite the start
        // value.
        View().m_latitudeTarget = c.start;
        g_held = {VK_SHIFT};
        if (c.ctrl)
            g_held.insert(VK_CONTROL);
        Wheel(c.notches);
        EXPECT_FLOAT_EQ(View().m_latitudeTarget, c.want);
    }
}

TEST_F(MapCameraTest, WheelZoomStepsAndTheWindowsWheel) {
    Enter("field.rsw");
    View().m_distanceTarget = 300.0f;
    // Up draws the camera back, down brings it closer.
    Wheel(1);
    // A notch is worth 24.3: 300 + 24.3 = 324.3, and two notches back give 275.7.
    EXPECT_NEAR(View().m_distanceTarget, 324.3f, 1e-3);
    Wheel(-2);
    EXPECT_NEAR(View().m_distanceTarget, 275.7f, 1e-3);
    Wheel(-10);
    // Ten notches would lead to 275.7 - 243 = 32.7, so the nearest distance of 200 holds.
    EXPECT_FLOAT_EQ(View().m_distanceTarget, 200.0f);
    Wheel(30);
    EXPECT_FLOAT_EQ(View().m_distanceTarget, 600.0f);
    // Over a window the wheel is the window's, unless Ctrl is held.
    Wheel(-1, 1);
    EXPECT_FLOAT_EQ(View().m_distanceTarget, 600.0f);
    g_held = {VK_CONTROL};
    Wheel(-1, 1);
    EXPECT_NEAR(View().m_distanceTarget, 575.7f, 1e-3);
    // Paging the shortcut bar, switched on by "/quickspell2", leaves the camera still.
    Command(120);
    ASSERT_EQ(g_chatCommandFlags.quickSpell2, 1);
    // Ctrl is still held from the step before, and even so the paging takes the wheel from the
    // camera.
    Wheel(1);
    EXPECT_NEAR(View().m_distanceTarget, 575.7f, 1e-3);
    EXPECT_EQ(m_mode->m_isWheelUsed, 1);
    // A pending targeted use keeps the wheel off the camera.
    Command(120);
    ASSERT_EQ(g_chatCommandFlags.quickSpell2, 0);
    m_mode->m_skillUseState = 2;
    Wheel(1);
    EXPECT_NEAR(View().m_distanceTarget, 575.7f, 1e-3);
}

TEST_F(MapCameraTest, SkillSnapAndPlainSnapAreChosenByThePendingUse) {
    g_mouse.m_x = 100;
    g_mouse.m_y = 100;
    // The middle of this box is (120, 90). From the pointer at (100, 100) a snap therefore moves
    // the cursor by 20 and -10.
    CGameMode::SnapPick monster;
    monster.left = 110;
    monster.right = 130;
    monster.top = 80;
    monster.bottom = 100;
    monster.job = 1002;
    struct Case {
        int skillSnap, plainSnap, state;
        bool snaps;
    };
    // The pending use decides which of the two settings counts: state 2 asks the skill setting,
    // state 0 the plain one. Each setting is tried in both states.
    const Case cases[] = {
        {1, 0, 2, true},  // "/skillsnap" with an actor-target skill pending
        {0, 1, 2, false}, // only "/snap": not during such a skill
        {0, 1, 0, true},  // "/snap" without a pending use
        {1, 0, 0, false},
    };
    for (const Case& c : cases) {
        g_session.m_monsterSnapOn_Skill = c.skillSnap;
        g_session.m_monsterSnapOn_NoSkill = c.plainSnap;
        m_mode->m_skillUseState = c.state;
        m_mode->SnapCursorToTarget(&monster, 0);
        // The second case follows one that snapped, so its 0 shows that a call without a snap
        // clears the earlier offset.
        EXPECT_FLOAT_EQ(m_mode->m_cursorOffsetX, c.snaps ? 20.0f : 0.0f) << c.state;
        EXPECT_FLOAT_EQ(m_mode->m_cursorOffsetY, c.snaps ? -10.0f : 0.0f) << c.state;
    }
    m_mode->SnapCursorToTarget(&monster, 1);
    EXPECT_FLOAT_EQ(m_mode->m_cursorOffsetX, 0.0f);
    // These settings live in the global session, so the changed values are replaced for the tests
    // that follow.
    g_session.m_monsterSnapOn_Skill = 1;
    g_session.m_monsterSnapOn_NoSkill = 0;
}

} // namespace
