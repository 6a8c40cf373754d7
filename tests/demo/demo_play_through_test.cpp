// The demo played through as a new user plays it, the client on the offscreen device against the
// demo server: a slime fought to its drop, the drop picked up and the guide talked to while the
// recording panel records ten seconds of game time under a typed name; the Escape menu's QUIT;
// then the client started again with "Replay", the recording chosen from the replay list and
// played back with the control window's buttons, clicked where the window opens. The program's
// clock is held and moved a frame at a time.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/item.h"
#include "app/app_globals.h"
#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "demo_client_fixture.h"
#include "demo_folder.h"
#include "demo_server.h"
#include "gamemode/game_mode.h"
#include "login/login_mode.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "platform/window/message_box.h"
#include "platform/window/native_window.h"
#include "render/world/actor_pick_node.h"
#include "replay/replay_file.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_control_wnd.h"
#include "replay/windows/replay_rec_control_wnd.h"
#include "replay/windows/select_replay_data_wnd.h"
#include "session/game_session.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"
#include "support/fake_clock.h"
#include "support/login_road_driver.h"
#include "support/queued_mouse_hand.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/list_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/quest/npc/choose_wnd.h"
#include "ui/windows/quest/npc/say_dialog_wnd.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kRecordMs = 10000;
constexpr char kRecordingName[] = "slimefight";
// How long one step of the play may take, in frames.
constexpr int kStepFrames = 3000;

// The player's hand.
QueuedMouseHand g_hand;
FakeClock* g_clock = nullptr;
LoginRoadDriver* g_driver = nullptr;
DemoServer* g_server = nullptr;
std::vector<std::string> g_boxes;
// Set by the step that stopped short, for the test to name.
std::string g_stuckAt;

// What was seen of the play, live and played back.
struct Seen {
    uint32_t slimeId = 0;   // the slime fought
    bool slimeGone = false; // and taken off the map
    bool dropOnGround = false;
    int dropsCarried = 0;
    bool guideSpoke = false; // the guide's dialog window
    bool operator==(const Seen&) const = default;
};
Seen g_live, g_played;

// A frame of the modes is kFrameMs of game time, however often it reads the clock; between the
// modes' frames (start-up, the fade-out when a mode ends) the clock moves with every read, for
// the code that waits for time to pass.
void Tick() {
    if (!g_clock)
        return;
    g_clock->StepEveryRead(0);
    g_clock->Advance(kFrameMs);
}
void AfterFrame(const CMode& mode) {
    if (g_clock && mode.m_loopCond == 0)
        g_clock->StepEveryRead(1);
}

int DropsCarried() {
    int n = 0;
    for (int i = 0; i < g_session.GetInventoryCount(); ++i)
        if (g_session.GetInventoryItemAt(i).m_itemIndex == 5)
            n += g_session.GetInventoryItemAt(i).m_count;
    return n;
}

// The login screens, with a box that opens noted and closed, and the player after each frame.
class PlayLoginMode : public CLoginMode {
public:
    void OnUpdate() override {
        Tick();
        g_hand.Step();
        CLoginMode::OnUpdate();
        if (AnswerLoginBox(m_lastBox, g_boxes)) {
            AfterFrame(*this);
            return;
        }
        DriveLoginRoad(g_driver);
        // Back on the replay list after the playback: the user is done.
        if (g_driver && g_driver->Finished() && LoginRoadDriver::Find(kSelectReplayDataWnd) &&
            m_listAgain)
            g_modeMgr.Quit();
        AfterFrame(*this);
    }
    UIMessageBox* m_lastBox = nullptr;
    static inline bool m_listAgain = false;
};

// The game mode with the player's steps: each acts once and waits for what shows it happened.
class PlayGameMode : public CGameMode {
public:
    void OnUpdate() override {
        Tick();
        g_hand.Step();
        CGameMode::OnUpdate();
        if (m_step != m_lastStep) {
            m_lastStep = m_step;
            m_stepFrames = 0;
            m_acted = false;
        }
        if (++m_stepFrames > kStepFrames) {
            g_stuckAt = StepName();
            g_modeMgr.Quit();
            AfterFrame(*this);
            return;
        }
        if (g_isReplayPlayback)
            PlayBack();
        else
            Play();
        AfterFrame(*this);
    }

protected:
    CGameActor* Find(int job) const {
        if (m_world)
            for (CGameActor* actor : m_world->m_actors)
                if (actor->m_job == job)
                    return actor;
        return nullptr;
    }
    bool Has(uint32_t id) const {
        if (m_world)
            for (CGameActor* actor : m_world->m_actors)
                if (actor->m_gid == id)
                    return true;
        return false;
    }
    // A click on the object where the player sees it: a point near its feet that picks it and
    // that no window covers (the recording panel stands in the middle of the screen, and the
    // monsters wander under it).
    static void ClickOn(const CRenderObject& object, uint32_t id) {
        for (int dy = 2; dy <= 30; dy += 4)
            for (const int dx : {0, -6, 6, -12, 12}) {
                const int x = object.m_screenX + dx, y = object.m_screenY - dy;
                const PickEntry* picked = g_actorPicker.Pick(float(x), float(y));
                if (picked && uint32_t(picked->id) == id && !g_windowMgr.HitTest(x, y)) {
                    g_hand.ClickAt(x, y);
                    return;
                }
            }
    }
    // The one button along the bottom of the say dialog (next, then close).
    static UIWindow* SayButton(UIWindow* say) {
        auto* dialog = dynamic_cast<UISayDialogWnd*>(say);
        return dialog && dialog->m_buttons.size() == 1 ? dialog->m_buttons.front() : nullptr;
    }
    // The button of that id among the window's children, at any depth.
    static UIWindow* Button(UIWindow* window, int id) {
        for (UIWindow* child : window->m_children) {
            if (child->m_id == id && dynamic_cast<UIBitmapButton*>(child))
                return child;
            if (UIWindow* found = Button(child, id))
                return found;
        }
        return nullptr;
    }
    bool Once() {
        const bool first = !m_acted;
        m_acted = true;
        return first;
    }
    static UIReplayRECControlWnd* Panel() {
        return dynamic_cast<UIReplayRECControlWnd*>(g_windowMgr.GetWindow(kReplayRECControlWnd));
    }
    static UIReplayControlWnd* Control() {
        return dynamic_cast<UIReplayControlWnd*>(g_windowMgr.GetWindow(kReplayControlWnd));
    }
    // The frame, whatever window it hits, under the centre of the window.
    static bool OnTop(const UIWindow* window) {
        int x = 0, y = 0;
        window->GetGlobalCoor(x, y);
        return g_windowMgr.HitTest(x + window->m_w / 2, y + window->m_h / 2) == window;
    }
    void Note(Seen& seen) const {
        if (seen.slimeId && !Has(seen.slimeId))
            seen.slimeGone = true;
        if (m_world && !m_world->m_items.empty())
            seen.dropOnGround = true;
        seen.dropsCarried = DropsCarried();
        if (g_windowMgr.GetWindow(kSayDialogWnd))
            seen.guideSpoke = true;
    }

    enum Step {
        kSeeTheSlime,
        kOpenThePanel,
        kNameTheRecording,
        kStartRecording,
        kFight,
        kPickUp,
        kTalk,
        kRecordOn,
        kQuit,
        kWaitForTheControl,
        kPressPlay,
        kWatch,
        kPressEnd,
        kDone,
    };
    const char* StepName() const {
        static const char* const kNames[] = {"see the slime",
                                             "open the panel",
                                             "name the recording",
                                             "start recording",
                                             "fight",
                                             "pick up",
                                             "talk",
                                             "record on",
                                             "quit",
                                             "wait for the control window",
                                             "press play",
                                             "watch",
                                             "press end",
                                             "done"};
        return kNames[m_step];
    }

    // ---- the live play, recorded
    void Play() {
        if (!g_server)
            return;
        const DemoZoneReport report = g_server->ZoneReport();
        Note(g_live);
        switch (m_step) {
        case kSeeTheSlime:
            if (CGameActor* slime = Find(kDemoSlimeJob); slime && slime->GetSpriteRes()) {
                g_live.slimeId = slime->m_gid;
                m_step = kOpenThePanel;
            }
            break;
        case kOpenThePanel: // the panel where it opens, its Start clicked
            if (Once())
                g_windowMgr.MakeWindow(kReplayRECControlWnd);
            else if (UIReplayRECControlWnd* panel = Panel(); panel && g_hand.Idle()) {
                g_hand.Click(panel->m_buttons[0]);
                m_step = kNameTheRecording;
            }
            break;
        case kNameTheRecording: // the name typed into the field the panel shows for it
            if (g_hand.Idle() && Panel() && Panel()->m_panelState == kRecPanelFileName) {
                LoginRoadDriver::Type(kRecordingName);
                g_hand.Click(Panel()->m_buttons[2]);
                m_step = kStartRecording;
            }
            break;
        case kStartRecording:
            if (CReplayMgr::GetInstance()->IsRecording()) {
                m_recordStart = platform::timeGetTime();
                if (CGameActor* slime = Find(kDemoSlimeJob)) {
                    g_live.slimeId = slime->m_gid;
                    m_step = kFight;
                }
            }
            break;
        case kFight: // clicked until the server has it defeated and its drop lies on the map
            if (report.defeated > 0 && m_world && !m_world->m_items.empty())
                m_step = kPickUp;
            else if (CGameActor* slime = Find(kDemoSlimeJob);
                     slime && report.defeated == 0 && g_hand.Idle() && m_stepFrames % 60 == 1)
                ClickOn(*slime, slime->m_gid);
            break;
        case kPickUp: // the drop clicked until it is carried
            if (DropsCarried() > 0 && report.pickedUp == 1)
                m_step = kTalk;
            else if (m_world && !m_world->m_items.empty() && g_hand.Idle() &&
                     m_stepFrames % 60 == 1)
                ClickOn(*m_world->m_items.front(), m_world->m_items.front()->m_objectId);
            break;
        case kTalk:
            Talk(report);
            break;
        case kRecordOn: // ten seconds of game time since the start, then Stop
            if (platform::timeGetTime() - m_recordStart >= kRecordMs && Once())
                g_hand.Click(Panel() ? Panel()->m_buttons[1] : nullptr);
            if (m_acted && g_hand.Idle() && !CReplayMgr::GetInstance()->IsRecording()) {
                g_recordedSpan = platform::timeGetTime() - m_recordStart;
                m_step = kQuit;
            }
            break;
        case kQuit: // Escape until the menu shows, then its QUIT; the program ends when the
                    // zone lets it
            if (UIWindow* menu = g_windowMgr.GetWindow(kEscOptionWnd); menu && Once())
                menu->SendMsg(nullptr, kWndMsgCommand, kQuitButton, 0, 0, 0);
            else if (!m_acted && m_stepFrames % 10 == 1)
                LoginRoadDriver::Key(VK_ESCAPE);
            break;
        default:
            break;
        }
    }

    // The guide's pages, its menu and the answer, each answered a while after it came.
    void Talk(const DemoZoneReport& report) {
        const uint32_t now = platform::timeGetTime();
        UIWindow* say = g_windowMgr.GetWindow(kSayDialogWnd);
        auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.GetWindow(kChooseWnd));
        if (m_answers == 0 && !say) {
            // The guide clicked until its dialog opens.
            if (CGameActor* guide = Find(kDemoGuideJob);
                guide && g_hand.Idle() && m_stepFrames % 60 == 1)
                ClickOn(*guide, guide->m_gid);
            return;
        }
        if (now - m_answeredAt < 400 || !g_hand.Idle())
            return;
        // The button clicked once the window shows it.
        auto answer = [&](UIWindow* button) {
            if (button) {
                g_hand.Click(button);
                m_answeredAt = now;
                ++m_answers;
            }
        };
        if (m_answers == 0 && say) {
            answer(SayButton(say));
        } else if (m_answers == 1 && menu && menu->m_list->m_selected != 1) {
            // The second row of the menu clicked, then its OK.
            int x = 0, y = 0;
            menu->m_list->GetGlobalCoor(x, y);
            const int row = 1 - menu->m_list->m_firstRow;
            g_hand.ClickAt(x + menu->m_list->m_w / 2,
                           y + row * menu->m_list->m_rowHeight + menu->m_list->m_rowHeight / 2);
        } else if (m_answers == 1 && menu) {
            answer(Button(menu, kOkButton));
        } else if (m_answers == 2 && say && report.talks == 1) {
            answer(SayButton(say));
        } else if (m_answers == 3 && report.closedDialogs == 1) {
            m_step = kRecordOn;
        }
    }

    // ---- the recording played back
    void PlayBack() {
        CReplayMgr* replay = CReplayMgr::GetInstance();
        if (m_step < kWaitForTheControl)
            m_step = kWaitForTheControl;
        Note(g_played);
        UIReplayControlWnd* control = Control();
        switch (m_step) {
        case kWaitForTheControl: // drawn before the player reaches for it
            if (control && ++m_controlFrames == 5) {
                g_chatUnderPlay = g_windowMgr.GetWindow(kNewChatWnd) != nullptr;
                g_playOnTop = OnTop(control->m_buttons[4]);
                m_step = kPressPlay;
            }
            break;
        case kPressPlay:
            if (Once())
                g_hand.Click(control->m_buttons[4]);
            if (g_hand.Idle() && replay->GetState() == kReplayPlayingState) {
                g_playedFrom = replay->GetReplayTime();
                m_step = kWatch;
            }
            break;
        case kWatch: // to the end, where the clock stops at the total time
            if (replay->GetHeader().totalTime > 0 &&
                replay->GetReplayTime() >= replay->GetHeader().totalTime &&
                replay->GetState() != kReplayPlayingState) {
                g_playedTo = replay->GetReplayTime();
                m_step = kPressEnd;
            }
            break;
        case kPressEnd: // End: back to the replay list
            if (Once()) {
                PlayLoginMode::m_listAgain = true;
                g_hand.Click(control ? control->m_buttons[1] : nullptr);
            }
            break;
        default:
            break;
        }
    }

public:
    static inline bool g_chatUnderPlay = false, g_playOnTop = false;
    static inline uint32_t g_playedFrom = 1, g_playedTo = 0;
    // Game time from the recording seen started to seen stopped.
    static inline uint32_t g_recordedSpan = 0;

private:
    static constexpr int kOkButton = 138;
    static constexpr int kQuitButton = 205;
    static inline Step m_step = kSeeTheSlime;
    Step m_lastStep = kDone;
    int m_stepFrames = 0;
    bool m_acted = false;
    uint32_t m_recordStart = 0, m_answeredAt = 0;
    int m_answers = 0;
    int m_controlFrames = 0;

    friend class DemoPlayThrough;
};

// The pictures of the recording panel and the playback panel, which the test adds to its own
// copy of the demo folder as a second archive.
bool WriteReplayPictures(const std::string& folder) {
    CArchiveWriter pak;
    const std::string ui = "data\\texture\\" +
                           std::string(CodePageLiteral("유저인터페이스\\", 949)) +
                           "replay_interface\\";
    const char* const stems[] = {"btn_start_",       "btn_stop_",       "btn_save_",
                                 "btn_setup_",       "btn_close_",      "replay_start_",
                                 "replay_pause_",    "replay_stop_",    "replay_end_",
                                 "replay_speedadd_", "replay_speedmin_"};
    for (const char* stem : stems)
        for (const char* state : {"a.bmp", "b.bmp"}) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(22, 18, 0x6C4C8C);
            pak.Add(ui + stem + state, std::string(bmp.begin(), bmp.end()));
        }
    const std::vector<uint8_t> base = MakeSolidBmp(197, 138, 0x3C4C6C);
    pak.Add(ui + "replay_base.bmp", std::string(base.begin(), base.end()));
    const std::vector<uint8_t> list = MakeSolidBmp(280, 311, 0x3C4C6C);
    pak.Add(ui + "win_replaycelect1.bmp", std::string(list.begin(), list.end()));
    return pak.WriteTo((fs::path(folder) / "rdata.dnf").string());
}

class DemoPlayThrough : public DemoClientTest {
protected:
    DemoPlayThrough() : DemoClientTest("7a41c09e5b2d83f6") {}
    void SetUp() override {
        DemoClientTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WriteReplayPictures(m_folder.Path()));
        SetFrameSleeper([](uint32_t) {});
        m_clock.StepEveryRead(1);
        g_clock = &m_clock;
        g_server = m_server.get();
        g_boxes.clear();
        g_stuckAt.clear();
        g_live = g_played = {};
        PlayGameMode::m_step = PlayGameMode::kSeeTheSlime;
        PlayLoginMode::m_listAgain = false;
        UseModes<PlayLoginMode, PlayGameMode>();
    }
    void TearDown() override {
        g_driver = nullptr;
        g_server = nullptr;
        g_clock = nullptr;
        g_modeMgr.m_running = 1;
        g_isQuitting = 0;
        CReplayMgr::GetInstance()->CloseFile();
        CReplayMgr::GetInstance()->SetState(kReplayIdle);
        // The playback's connection sent nothing; the next client's sends again.
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->ResetQueues();
        ConnectionInstance()->SetDropOutgoing(false);
        SetFrameSleeper(nullptr);
        DemoClientTest::TearDown();
    }
    int Run(LoginRoadDriver& driver, const std::string& commandLine) {
        g_driver = &driver;
        // As a fresh process has them: the first run's quit has stopped the mode manager.
        g_modeMgr.m_running = 1;
        g_isQuitting = 0;
        std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
        const int status = WinMain(*steps, commandLine);
        g_driver = nullptr;
        return status;
    }
    FakeClock m_clock{5000};
};

TEST_F(DemoPlayThrough, ASlimeFightRecordedForTenSecondsPlaysBackFromTheReplayList) {
    // ---- the play, as the run command starts the client
    LoginRoadDriver live;
    live.ChooseFromList("account server choice", 2);
    live.ChooseFromList("server list", 6);
    live.MakeCharacter("Recorder");
    live.PlayCharacter(1);
    EXPECT_EQ(Run(live, LauncherCommandLine()), 0);
    ASSERT_TRUE(live.Finished()) << "stopped at " << live.Waiting();
    ASSERT_TRUE(g_stuckAt.empty()) << "stopped at " << g_stuckAt;
    const DemoZoneReport report = m_server->ZoneReport();
    EXPECT_EQ(report.defeated, 1);
    EXPECT_EQ(report.pickedUp, 1);
    EXPECT_EQ(report.talks, 1);
    EXPECT_TRUE(report.quit); // the Escape menu's QUIT, answered
    EXPECT_TRUE(g_live.slimeGone);
    EXPECT_TRUE(g_live.dropOnGround);
    EXPECT_EQ(g_live.dropsCarried, 1);
    EXPECT_TRUE(g_live.guideSpoke);
    // The typed name, in the folder, whole, as long in game time as it was recorded: at least ten
    // seconds, more when the fight outlasts them (the server answers in its own time, so a busy
    // machine stretches the play in frames).
    const fs::path file = fs::path(m_folder.Path()) / "Replay" / "slimefight.vrf";
    ASSERT_TRUE(fs::exists(file));
    const std::string text = ReadTextFile(file.string());
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    ReplayFileLayout layout;
    ASSERT_TRUE(CheckReplayFile(bytes.data(), bytes.size(), &layout));
    EXPECT_GE(layout.header.totalTime, kRecordMs);
    EXPECT_NEAR(double(layout.header.totalTime), double(PlayGameMode::g_recordedSpan),
                4.0 * kFrameMs);
    EXPECT_EQ(std::string(layout.header.charName), "Recorder");

    // ---- the client started again with "Replay": the notice, the list, the recording
    LoginRoadDriver replays;
    replays.Screen("replay notice", kNoticeConfirmWnd,
                   [] { LoginRoadDriver::Press(kNoticeConfirmWnd, LoginRoadDriver::kOk); });
    replays.Screen(
        "replay list", kSelectReplayDataWnd,
        [] {
            auto* list =
                dynamic_cast<UISelectReplayDataWnd*>(LoginRoadDriver::Find(kSelectReplayDataWnd));
            list->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
            LoginRoadDriver::Press(kSelectReplayDataWnd, LoginRoadDriver::kOk);
        },
        [] { return CReplayFileMgr::GetInstance()->GetFileCount() == 1; });
    const int entriesBefore = m_server->ZoneEntries();
    g_played.slimeId = g_live.slimeId;
    EXPECT_EQ(Run(replays, "Replay"), 0);
    ASSERT_TRUE(replays.Finished()) << "stopped at " << replays.Waiting();
    ASSERT_TRUE(g_stuckAt.empty()) << "stopped at " << g_stuckAt;
    EXPECT_EQ(m_server->ZoneEntries(), entriesBefore); // played without the server
    // The play button took the click where the window opened, over the chat window.
    EXPECT_TRUE(PlayGameMode::g_chatUnderPlay);
    EXPECT_TRUE(PlayGameMode::g_playOnTop);
    EXPECT_LE(PlayGameMode::g_playedFrom, 2 * kFrameMs);
    EXPECT_EQ(PlayGameMode::g_playedTo, layout.header.totalTime);
    // The fight, the drop and the guide came back as they were.
    EXPECT_TRUE(g_played.slimeGone);
    EXPECT_TRUE(g_played.dropOnGround);
    EXPECT_EQ(g_played.dropsCarried, 1);
    EXPECT_TRUE(g_played.guideSpoke);
    EXPECT_TRUE(g_boxes.empty()) << ::testing::PrintToString(g_boxes);
    EXPECT_TRUE(m_systemBoxes.empty()) << ::testing::PrintToString(m_systemBoxes);
}

} // namespace
