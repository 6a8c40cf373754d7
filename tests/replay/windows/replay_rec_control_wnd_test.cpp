// The recording panel: its four states and what each sends, the option rules between the
// boxes, and its frame drawn on the offscreen device.

#include "replay/windows/replay_rec_control_wnd.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/mode_messages.h"
#include "render/device/renderer.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_controls.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/account_fixture.h"

namespace {

// Works the recording panel through its button codes and check boxes, and compares its state, the
// positions of its controls and the requests sent with what is expected. Controls that do not
// belong to the current state are parked at negative coordinates, which is how the tests tell
// shown from hidden. The recorder's state and the option values live in two singletons that panel
// and tests share, so the fixture sets them before the panel is made. A second fixture draws the
// panel on a test device and samples pixels, with Near allowing for small colour differences.
bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16}) {
        // Each of the three low bytes may differ by up to 8: 0x99 against 0xA1 passes, 0xA2 fails.
        // The top byte is not compared.
        const int a = int(got >> shift & 0xFF), b = int(want >> shift & 0xFF);
        if (a - b > 8 || b - a > 8)
            return false;
    }
    return true;
}

// Each test starts with the recorder idle, all record options off and no name asked for. Tests
// which need another start set it before calling Open.
class RecPanel : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        CReplayMgr::GetInstance()->SetState(kReplayIdle);
        std::memset(CReplayMgr::GetInstance()->m_recordOptions, 0, kReplayRecordOptions);
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        m_savedNamed = files->m_userDefinedName;
        m_savedRepeat = files->m_repeatedNameCheck;
        // With this at 0 the start button begins at once. At 1 it leads to the name entry instead.
        files->m_userDefinedName = 0;
    }
    // The base is taken down first, and then the shared state is reset for the next test. The file
    // options go back to the values found in SetUp.
    void TearDown() override {
        AccountWindowTest::TearDown();
        CReplayMgr::GetInstance()->SetState(kReplayIdle);
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        files->m_userDefinedName = m_savedNamed;
        files->m_repeatedNameCheck = m_savedRepeat;
    }
    UIReplayRECControlWnd* Open() { return Make<UIReplayRECControlWnd>(kReplayRECControlWnd); }
    // A missing control counts as not shown, and in Away as not hidden either, so a null pointer
    // fails both kinds of check.
    static bool Shown(const UIWindow* w, int x, int y) { return w && w->m_x == x && w->m_y == y; }
    static bool Away(const UIWindow* w) { return w && w->m_x < 0 && w->m_y < 0; }
    std::vector<int> Requests() const {
        std::vector<int> ids;
        for (const SeenRequest& r : m_mode.m_requests)
            ids.push_back(r.message);
        return ids;
    }
    uint8_t m_savedNamed = 1;
    uint8_t m_savedRepeat = 1;
};

// Codes 373 and 374 start and stop, 376 and 377 open and leave the options, and 378 closes the
// panel. Start and stop share the place at (110, 5), and which of them stands there follows the
// state.
TEST_F(RecPanel, StartStopOptionsAndEndMoveThroughTheStates) {
    UIReplayRECControlWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_panelState, kRecPanelIdle);
    EXPECT_TRUE(Shown(w->m_buttons[0], 110, 5));
    EXPECT_TRUE(Away(w->m_buttons[1]));
    EXPECT_TRUE(Shown(w->m_indicators[0], 6, 5));
    EXPECT_TRUE(Shown(w->m_timeText, 32, 12));
    EXPECT_EQ(w->m_buttons[3]->m_disabled, 0);

    w->SendMsg(nullptr, 6, 373, 0, 0, 0);
    // The mode here only notes the request and the recorder stays idle, so without a name the
    // panel changes on the press itself.
    EXPECT_EQ(w->m_panelState, kRecPanelRecording);
    EXPECT_EQ(Requests(), (std::vector<int>{MM_START_REPLAY_RECORDING}));
    EXPECT_TRUE(Shown(w->m_buttons[1], 110, 5));
    EXPECT_TRUE(Away(w->m_buttons[0]));
    // Buttons 3 and 5 are disabled for as long as the recording runs. Button 3 is checked to come
    // back after the stop.
    EXPECT_EQ(w->m_buttons[3]->m_disabled, 1);
    EXPECT_EQ(w->m_buttons[5]->m_disabled, 1);

    w->SendMsg(nullptr, 6, 374, 0, 0, 0);
    EXPECT_EQ(w->m_panelState, kRecPanelIdle);
    EXPECT_EQ(Requests(), (std::vector<int>{MM_START_REPLAY_RECORDING, MM_STOP_REPLAY_RECORDING}));
    EXPECT_EQ(w->m_buttons[3]->m_disabled, 0);

    w->SendMsg(nullptr, 6, 376, 0, 0, 0);
    EXPECT_EQ(w->m_panelState, kRecPanelOptions);
    // The options need room: the panel grows to a height of 200, and goes back to 34 on leaving
    // them.
    EXPECT_EQ(w->m_h, 200);
    EXPECT_TRUE(Shown(w->m_indicators[4], 6, 5));
    EXPECT_TRUE(Shown(w->m_buttons[4], 162, 5));
    EXPECT_TRUE(Shown(w->m_optionBoxes[kRecOptAll], 104, 63));
    EXPECT_TRUE(Shown(w->m_fileBoxes[1], 17, 178));
    EXPECT_TRUE(Away(w->m_optionBoxes[kRecOptGuild])); // only ALL sets it
    EXPECT_TRUE(Away(w->m_buttons[0]));

    w->SendMsg(nullptr, 6, 377, 0, 0, 0);
    EXPECT_EQ(w->m_panelState, kRecPanelIdle);
    EXPECT_EQ(w->m_h, 34);

    w->SendMsg(nullptr, 6, 378, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kReplayRECControlWnd), nullptr);
}

// With a name wanted, start sends nothing yet. It shows the edit and gives it the focus, and code
// 375 confirms what was typed. Unlike the start without a name, the confirmation moves on to the
// recording state only if the recorder is in fact recording.
TEST_F(RecPanel, ANamedStartAsksForTheNameFirst) {
    CReplayFileMgr::GetInstance()->m_userDefinedName = 1;
    UIReplayRECControlWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, 6, 373, 0, 0, 0);
    EXPECT_EQ(w->m_panelState, kRecPanelFileName);
    EXPECT_TRUE(m_mode.m_requests.empty());
    EXPECT_TRUE(Shown(w->m_nameEdit, 7, 8));
    EXPECT_TRUE(Shown(w->m_buttons[2], 162, 5));
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), w->m_nameEdit);

    // No name: a box, nothing sent.
    w->SendMsg(nullptr, 6, 375, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 1u);
    EXPECT_EQ(m_mode.m_boxes[0].text, "M1972");
    EXPECT_TRUE(m_mode.m_requests.empty());

    // A name the mode did not start a recording for leaves the panel asking.
    w->m_nameEdit->SetText("first");
    w->SendMsg(nullptr, 6, 375, 0, 0, 0);
    EXPECT_EQ(Requests(), (std::vector<int>{MM_START_REPLAY_RECORDING}));
    EXPECT_EQ(CReplayFileMgr::GetInstance()->GetFilePath(), "first");
    // The edit is emptied even though no recording began, so the name has to be typed again.
    EXPECT_STREQ(w->m_nameEdit->GetText(), "");
    EXPECT_EQ(w->m_panelState, kRecPanelFileName);

    // Once the recording runs the panel shows it.
    CReplayMgr::GetInstance()->SetState(kReplayRecordingState);
    w->m_nameEdit->SetText("second");
    w->SendMsg(nullptr, 6, 375, 0, 0, 0);
    EXPECT_EQ(w->m_panelState, kRecPanelRecording);
    EXPECT_TRUE(Shown(w->m_buttons[1], 110, 5));
}

TEST_F(RecPanel, APanelMadeWhileRecordingStartsInTheRecordingState) {
    CReplayMgr::GetInstance()->SetState(kReplayRecordingState);
    UIReplayRECControlWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_panelState, kRecPanelRecording);
    EXPECT_TRUE(Shown(w->m_buttons[1], 110, 5));
    w->Move(40, 50);
    // Message 87 stores the panel's current position in the replay manager.
    w->SendMsg(nullptr, 87, 0, 0, 0, 0);
    EXPECT_EQ(CReplayMgr::GetInstance()->m_recWindowX, 40);
    EXPECT_EQ(CReplayMgr::GetInstance()->m_recWindowY, 50);
}

// Each case starts from a full set of options, changes one box and compares the whole set after
// it. The places in the arrays are the kRecOpt numbers: Basicinfo is 0, Item 2, Skill 3 and ALL 8.
// So Skill on from nothing gives ones at 0 and 3, and Item off from everything gives zeros at 2
// and 8.
TEST_F(RecPanel, TheOptionRulesKeepTheBoxesConsistent) {
    using O = std::array<uint8_t, kRecOptCount>;
    const O allOn = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    const O allOff = {};
    const struct {
        const char* what;
        O start;
        int box, state;
        O want;
    } cases[] = {
        {"Basicinfo off clears every option", allOn, kRecOptBasicInfo, 0, allOff},
        {"Skill on sets Basicinfo", allOff, kRecOptSkill, 1, {1, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"Item off clears ALL", allOn, kRecOptItem, 0, {1, 1, 0, 1, 1, 1, 1, 1, 0}},
        {"ALL on sets every option, Guild too", allOff, kRecOptAll, 1, allOn},
        {"ALL off leaves the others", allOn, kRecOptAll, 0, {1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"Basicinfo on alone", allOff, kRecOptBasicInfo, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_windowMgr.RemoveAllWindows();
        // The panel takes its boxes from the manager's options, so these must be in place before
        // it is made. A copy made after Open would leave the boxes at the previous case's result.
        std::copy(c.start.begin(), c.start.end(), CReplayMgr::GetInstance()->m_recordOptions);
        UIReplayRECControlWnd* w = Open();
        ASSERT_NE(w, nullptr);
        w->m_optionBoxes[c.box]->SetCheck(c.state);
        // The options are held three times: in the boxes, in the panel's own bytes and in the
        // manager. A rule that changes one box has to reach all three, so each is compared with
        // the same wanted set.
        O boxes{}, bytes{}, recorded{};
        for (int i = 0; i < kRecOptCount; ++i) {
            boxes[i] = uint8_t(w->m_optionBoxes[i]->m_state);
            bytes[i] = w->m_options[i];
            recorded[i] = CReplayMgr::GetInstance()->m_recordOptions[i];
        }
        EXPECT_EQ(boxes, c.want);
        EXPECT_EQ(bytes, c.want);
        EXPECT_EQ(recorded, c.want);
    }
}

// Box 0 sets whether a name is asked for and box 1 the check for repeated names. Both go straight
// to the file manager as the box changes, and the panel keeps its own copy. TearDown undoes the
// change in the shared manager.
TEST_F(RecPanel, TheFileOptionsGoToTheFileList) {
    UIReplayRECControlWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->m_fileBoxes[0]->SetCheck(1);
    w->m_fileBoxes[1]->SetCheck(0);
    EXPECT_EQ(CReplayFileMgr::GetInstance()->m_userDefinedName, 1);
    EXPECT_EQ(CReplayFileMgr::GetInstance()->m_repeatedNameCheck, 0);
    EXPECT_EQ(w->m_fileOptions[0], 1);
    EXPECT_EQ(w->m_fileOptions[1], 0);
}

// Needs a real drawing device, so the test is skipped where none can be started.
class RecPanelPicture : public UIPictureTest {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        // googletest runs TearDown even after a skip in SetUp. The flag keeps it from taking down
        // a base that was never set up.
        m_started = true;
        UIPictureTest::SetUp();
        g_windowMgr.SetSize(640, 480);
        CReplayMgr::GetInstance()->SetState(kReplayIdle);
    }
    void TearDown() override {
        if (!m_started)
            return;
        UIPictureTest::TearDown();
    }
    bool m_started = false;
};

TEST_F(RecPanelPicture, TheFrameIsARoundedBoxInItsColours) {
    UIWindow* w = g_windowMgr.MakeWindow(kReplayRECControlWnd);
    ASSERT_NE(w, nullptr);
    // Moved off the corner so that the sampled points also depend on the panel's position. Each
    // point below is 100 plus its place within the panel.
    w->Move(100, 100);
    // Lists left from earlier drawing are dropped first, and the pixels can be read only once
    // DrawScene has drawn what the windows gave.
    g_renderer->ResetLists();
    g_renderer->BeginFrame();
    g_windowMgr.Render();
    g_renderer->DrawScene();
    // Inside the innermost frame, between the time text and the buttons.
    EXPECT_TRUE(Near(ReadTestPixel(100 + 95, 100 + 20), 0x99B8F5u))
        << std::hex << ReadTestPixel(100 + 95, 100 + 20);
    // The innermost frame line.
    EXPECT_TRUE(Near(ReadTestPixel(100 + 95, 100 + 3), 0x847BADu))
        << std::hex << ReadTestPixel(100 + 95, 100 + 3);
}

} // namespace
