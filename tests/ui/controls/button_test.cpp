// Buttons driven by mouse steps through the window manager; pictures, sprites and tooltips.

#include "ui/controls/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/ui_pictures.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/window_ids.h"

namespace {

// Drives buttons by mouse steps through the window manager or by direct handler calls, then checks
// what the parent or the current mode is told, the button's state number, its drawn pixels and its
// tooltip. The fixture mounts small one-colour pictures, puts one button in a recording parent,
// and makes a recording mode the current one for the length of a test. States run 0 at rest, 1
// under the pointer and 2 pressed, and they also pick the picture. Tests that change global
// options or the script host put them back themselves.
constexpr uint32_t kUp = 0x800000, kAct = 0x008000, kDown = 0x000080, kOff = 0x404040;

std::string Ui(const std::string& file) {
    return UIPathText(("유저인터페이스\\" + file).c_str());
}

// Keeps the two arguments of message 6 in step: the sender's id or a report code in m_clicks, and
// the value that came with it in m_values.
class Parent : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if (message == 6) {
            m_clicks.push_back(int(a));
            m_values.push_back(int(b));
        }
        // The base class still gets the message, so recording does not change how the frame
        // behaves.
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<int> m_clicks;
    std::vector<int> m_values;
};

// Answers 0 to every request and does not forward it to CMode, so a test sees exactly what a
// button asked for.
class RecordingMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        m_requests.push_back({message, int(a), int(b)});
        return 0;
    }
    std::vector<std::vector<int>> m_requests;
};

class Buttons : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        // Pictures are added before Mount; a test that adds another one later calls Mount again.
        Picture("sml_button_up.bmp", 20, 10, kUp);
        Picture("sml_button_act.bmp", 20, 10, kAct);
        Picture("sml_button_down.bmp", 20, 10, kDown);
        Picture("off.bmp", 16, 8, kOff);
        Picture("big.bmp", 30, 12, kAct);
        Picture("small.bmp", 4, 4, kDown);
        Mount();
        g_windowMgr.SetSize(640, 480);
        ResetMouseSteps();
        // m_mode is a member of the fixture, so the global pointer must go back to the old mode
        // before the fixture is destroyed.
        m_savedMode = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        m_parent = new Parent();
        m_parent->Create(200, 100);
        m_parent->Move(100, 100);
        g_windowMgr.AddWindow(m_parent);
        m_button = new UIButton();
        m_button->Create(20, 10);
        m_button->Move(10, 10);
        m_button->m_id = 140;
        m_parent->AddChild(m_button);
    }
    void TearDown() override {
        // The tooltip is held by m_mode, so it is removed while that mode is still the current
        // one.
        m_mode.RemoveTooltip();
        g_modeMgr.m_curMode = m_savedMode;
        ResetMouseSteps();
        UIPictureTest::TearDown();
    }
    // Screen point of the button's (x, y).
    static int X(int x) { return 110 + x; }
    // 110 is the parent's offset of 100 plus the button's 10, so Y(5) is screen row 115.
    static int Y(int y) { return 110 + y; }

    // Time moves only when a test advances it, not with the mouse steps.
    FakeClock m_clock{10000};
    RecordingMode m_mode;
    CMode* m_savedMode = nullptr;
    Parent* m_parent = nullptr;
    UIButton* m_button = nullptr;
};

TEST_F(Buttons, OneClickPerPressAndReleaseInside) {
    struct Step {
        // The position is relative to the button, left is the mouse button's phase, and state is
        // what m_state must be after the step.
        int x, y, left, state;
    };
    // The button is 20 wide, so x = 40 is off it but still over the parent. Leaving while held
    // drops the state from 2 to 0; coming back restores 2, and a release there gives 1 and one
    // click.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t clicks;
    } cases[] = {
        {"out and released outside",
         {{5, 5, kButtonPressed, 2}, {40, 5, kButtonHeld, 0}, {40, 5, kButtonReleased, 0}},
         0},
        {"out and back in",
         {{5, 5, kButtonPressed, 2},
          {40, 5, kButtonHeld, 0},
          {6, 5, kButtonHeld, 2},
          {6, 5, kButtonReleased, 1}},
         1},
        {"double click counts as a press",
         {{5, 5, kButtonDoubleClick, 2}, {5, 5, kButtonReleased, 1}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_parent->m_clicks.clear();
        for (const Step& s : c.steps) {
            MouseStep(X(s.x), Y(s.y), s.left);
            EXPECT_EQ(m_button->m_state, s.state);
        }
        EXPECT_EQ(m_parent->m_clicks.size(), c.clicks);
        if (c.clicks) {
            EXPECT_EQ(m_parent->m_clicks[0], 140);
        }
        // Takes the pointer off the button, because a case can end with state 1 and the next one
        // must start at rest.
        MouseStep(0, 0, kButtonIdle);
        m_clock.Advance(1000);
    }
}

TEST_F(Buttons, AReleaseWithoutItsPressAndADisabledButtonDoNothing) {
    // The parent starts at (100, 100), so this press lands outside it and the button never sees
    // one.
    MouseStep(50, 50, kButtonPressed); // pressed elsewhere
    MouseStep(X(5), Y(5), kButtonHeld);
    MouseStep(X(5), Y(5), kButtonReleased);
    EXPECT_TRUE(m_parent->m_clicks.empty());
    m_button->SetDisabled(1);
    // The held pointer may have changed the state above; setting it to 0 makes the next check
    // depend on the disabled press alone.
    m_button->m_state = 0;
    m_clock.Advance(1000);
    MouseStep(X(5), Y(5), kButtonPressed);
    EXPECT_EQ(m_button->m_state, 0);
    MouseStep(X(5), Y(5), kButtonReleased);
    EXPECT_TRUE(m_parent->m_clicks.empty());
    EXPECT_EQ(m_mode.m_tooltip, nullptr);
}

TEST_F(Buttons, DuringPlaybackAWindowWithoutOptionThreeHearsNoClick) {
    m_parent->m_id = 12;
    // The options table is global, so the old value is kept and written back after the clicks.
    const int saved = g_windowMgr.m_wndOptions[12][3];
    g_windowMgr.m_wndOptions[12][3] = 0;
    g_isReplayPlayback = 1;
    m_button->OnLBtnDown(5, 5);
    m_button->OnLBtnUp(5, 5);
    g_isReplayPlayback = 0;
    g_windowMgr.m_wndOptions[12][3] = saved;
    // Only the message is withheld: the button itself still goes through press and release and
    // ends at 1.
    EXPECT_EQ(m_button->m_state, 1);
    EXPECT_TRUE(m_parent->m_clicks.empty());
}

// With no parent to tell, the click goes to the current mode as message 0 with the button's id and
// its user value.
TEST_F(Buttons, AParentlessButtonAsksTheMode) {
    UIButton lone;
    lone.Create(20, 10);
    lone.m_id = 77;
    lone.m_userValue = 5;
    lone.OnLBtnDown(1, 1);
    lone.OnLBtnUp(1, 1);
    ASSERT_EQ(m_mode.m_requests.size(), 1u);
    EXPECT_EQ(m_mode.m_requests[0], (std::vector<int>{0, 77, 5}));
}

TEST_F(Buttons, ThreePicturesFollowTheStateAndTheTooltipShows) {
    m_button->SetToolTip("Press me");
    const uint32_t expected[] = {kUp, kAct, kDown};
    for (int state = 0; state < 3; ++state) {
        m_button->SetState(state);
        m_button->OnDraw();
        // (19, 9) is the last pixel of a 20 by 10 picture, so the match also shows that the
        // picture reaches the far corner.
        EXPECT_EQ(At(*m_button, 19, 9), expected[state]);
    }
    // The first step only brings the pointer onto the button; the tooltip needs a second step at
    // the same place.
    MouseStep(X(5), Y(5), kButtonIdle);
    MouseStep(X(5), Y(5), kButtonIdle); // still: the hover
    ASSERT_NE(m_mode.m_tooltip, nullptr);
    EXPECT_EQ(m_mode.m_tooltip->m_lines, std::vector<std::string>{"Press me"});
}

TEST_F(Buttons, BitmapButtonSizesOnlyGrowAndTheDisabledPictureWins) {
    UIBitmapButton button;
    // The second argument is the picture's slot: 0 to 2 follow the state and 3 is used when
    // disabled.
    button.SetBitmapName(Ui("big.bmp").c_str(), 1);
    EXPECT_EQ(button.m_widest, 30);
    EXPECT_EQ(button.m_tallest, 12);
    // A 4 by 4 picture after a 30 by 12 one leaves the size at 30 by 12, so the order of loading
    // does not matter.
    button.SetBitmapName(Ui("small.bmp").c_str(), 0);
    EXPECT_EQ(button.m_widest, 30);
    button.Create(button.m_widest, button.m_tallest);
    button.OnDraw();
    EXPECT_EQ(At(button, 1, 1), kDown); // the normal picture
    button.SetDisabled(1);
    button.OnDraw();
    EXPECT_EQ(At(button, 1, 1), kDown); // no disabled picture: the state's
    button.SetBitmapName(Ui("off.bmp").c_str(), 3);
    button.OnDraw();
    EXPECT_EQ(At(button, 1, 1), kOff);
}

TEST_F(Buttons, ThirdPictureKeyedPixelsStayTransparent) {
    UIBitmapButton button;
    button.SetBitmapName(Ui("small.bmp").c_str(), 0);
    // The 4 by 4 picture leaves most of this 10 by 10 button uncovered.
    button.Create(10, 10);
    button.OnDraw();
    EXPECT_EQ(Raw(button, 8, 8), kDCTransparent); // outside the picture
}

TEST_F(Buttons, SpriteNamesTakeTheActionFileOfTheSameName) {
    UISpriteButton button;
    const std::string spr = UIPathText("이팩트\\emotion.spr");
    button.SetSprName(spr.c_str());
    EXPECT_EQ(button.m_sprName, spr);
    EXPECT_EQ(button.m_actName, UIPathText("이팩트\\emotion.act"));
    // Replacing the action name leaves the sprite name alone.
    button.SetActName("other.act");
    EXPECT_EQ(button.m_sprName, spr);
    EXPECT_EQ(button.m_actName, "other.act");
}

TEST_F(Buttons, HoveringAButtonOfTheBasicWindowsIsReported) {
    // The basic information window, made by its id with the recording frame for its class.
    auto* basic = MakeStandInWindow<Parent>(kBasicInfoWnd);
    ASSERT_NE(basic, nullptr);
    auto* button = new UIButton();
    button->Create(20, 10);
    button->Move(10, 10);
    button->m_id = 140;
    basic->AddChild(button);
    // Entering sends message 6 with 225 and 1; the move to x = 50, past the width of 20, sends 225
    // and 0.
    button->OnMouseMove(5, 5);
    button->OnMouseMove(50, 5);
    m_button->OnMouseMove(5, 5); // another window's button says nothing
    g_windowMgr.DeleteWindow(kBasicInfoWnd);
    EXPECT_EQ(basic->m_clicks, (std::vector<int>{225, 225}));
    EXPECT_EQ(basic->m_values, (std::vector<int>{1, 0}));
    EXPECT_TRUE(m_parent->m_clicks.empty());
}

TEST_F(Buttons, ColourButtonsTakeTheirCellsFromTheChip) {
    PatternPicture("colorchip.bmp", 32, 32);
    Mount();
    UIColorButton button;
    button.Create(30, 14);
    button.OnDraw();
    // The pattern writes a cell's position into its colour: 0x0216 is row 2, column 0x16 = 22.
    EXPECT_EQ(At(button, 0, 0), 0x7F0216u); // the frame, cell (22, 2)
    EXPECT_EQ(At(button, 1, 1), 0x7F0212u); // the face, cell (18, 2)
    button.SetState(1);
    button.OnDraw();
    EXPECT_EQ(At(button, 1, 1), 0x7F0206u); // the highlight, cell (6, 2)
}

TEST_F(Buttons, MinimiseTooltipComesFromTheScriptOfWindowZeroOnly) {
    m_folder.Put("data/LuaFiles514/Behaviour.lua",
                 "function GetBeHaviorOfWindow(id) return 'window ' .. id end");
    CLuaHost host;
    host.Open();
    ASSERT_TRUE(host.LoadScript("Behaviour", true, false));
    m_parent->m_id = 0;
    // A button with id 156 in a window with id 0 is the pair whose tooltip comes from the script.
    m_button->m_id = 156;
    m_button->SetToolTip("old");
    m_button->OnMouseHover(1, 1);
    ASSERT_NE(m_mode.m_tooltip, nullptr);
    EXPECT_EQ(m_mode.m_tooltip->m_lines, std::vector<std::string>{"old"}); // no host: kept
    g_session.m_luaHost = &host;
    m_button->OnMouseHover(1, 1);
    EXPECT_EQ(m_button->m_toolTip, "window 0");
    // In another window the same button loses its text altogether; it does not keep "window 0".
    m_parent->m_id = 3;
    m_button->OnMouseHover(1, 1);
    EXPECT_TRUE(m_button->m_toolTip.empty());
    // The host is a local object, so the session must drop its pointer before the test returns.
    g_session.m_luaHost = nullptr;
}

} // namespace
