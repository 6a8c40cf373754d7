// A play session recorded and played back whole: the login road against scripted servers, the
// map entered, three actors walking, chat lines, an item dropped and picked up, recorded into a
// temporary "Replay" folder as the recording panel starts and stops it; then the file chosen from
// the login screen's replay list and played with no server on a held clock. The world, the
// windows and every packet the handlers get must come back as they were.

#include "replay_end_to_end_fixture.h"

namespace {

TEST_F(ReplayEndToEnd, ThePlayedSessionShowsWhatWasRecordedAndHandsTheSamePacketsInOrder) {
    ASSERT_NO_FATAL_FAILURE(Record());
    ASSERT_FALSE(m_recorded.empty());
    EXPECT_EQ(m_recordedSight.actors.size(), 3u);
    EXPECT_EQ(m_recordedSight.groundItems.size(), 0u);
    EXPECT_EQ(m_recordedSight.chat,
              (std::vector<std::string>{"Passer : hello there", "Passer : still here"}));
    ASSERT_NO_FATAL_FAILURE(ChooseTheRecording());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(PlayTheSessionBack());
    // The start records first, then every packet as the pump took it from the server.
    ASSERT_GE(g_dispatched.size(), 4u);
    std::vector<int> firstIds;
    for (size_t i = 0; i < 4; ++i)
        firstIds.push_back(g_dispatched[i][0] | g_dispatched[i][1] << 8);
    EXPECT_EQ(firstIds, (std::vector<int>{0x1d6, 0x10f, 0x235, 0x29d}));
    EXPECT_EQ(std::vector<Bytes>(g_dispatched.begin() + 4, g_dispatched.end()), m_recorded);
    EXPECT_EQ(Look().actors, m_recordedSight.actors);
    EXPECT_EQ(Look().groundItems, m_recordedSight.groundItems);
    EXPECT_EQ(Look().inventory, m_recordedSight.inventory);
    EXPECT_EQ(Look().chat, m_recordedSight.chat);
    EXPECT_EQ(Look().windows, m_recordedSight.windows);
    // The end reached stops the clock at the total time and shows play again.
    EXPECT_EQ(CReplayMgr::GetInstance()->GetReplayTime(), m_totalTime);
    ASSERT_NE(ControlWindow(), nullptr);
    EXPECT_EQ(ControlWindow()->m_playing, 0);
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

} // namespace

namespace {

TEST_F(ReplayEndToEnd, SpeedsFourAndAQuarterMoveThePlayPositionByTheirFactor) {
    ASSERT_NO_FATAL_FAILURE(Record());
    ASSERT_NO_FATAL_FAILURE(ChooseTheRecording());
    ASSERT_NO_FATAL_FAILURE(Play());
    CReplayMgr* replay = CReplayMgr::GetInstance();
    Frame();
    struct Case {
        int button;
        int presses;
        float speed;
        int index;
        uint32_t frameMs;
        uint32_t moved;
    };
    const Case cases[] = {
        {kFasterButton, 2, 4.0f, 5, 100, 400}, // 1 -> 2 -> 4
        {kFasterButton, 1, 4.0f, 5, 40, 160},  // 4 stays 4
        {kSlowerButton, 4, 0.25f, 1, 100, 25}, // 4 -> 2 -> 1 -> 0.5 -> 0.25
        {kSlowerButton, 1, 0.25f, 1, 120, 30}, // 0.25 stays 0.25
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.presses; ++i)
            Click(c.button);
        EXPECT_EQ(replay->m_speed, c.speed);
        EXPECT_EQ(replay->GetSpeedIndex(), c.index);
        const uint32_t from = replay->GetReplayTime();
        Frame(c.frameMs);
        EXPECT_EQ(replay->GetReplayTime(), from + c.moved) << c.speed;
        // The frame after takes every record the position has reached, and no other.
        Frame(0);
        EXPECT_EQ(g_dispatched, DueBy(replay->GetReplayTime())) << c.speed;
    }
}

TEST_F(ReplayEndToEnd, AForwardSeekJumpsToItsShareAndTheNextPassDeliversEverythingBefore) {
    ASSERT_NO_FATAL_FAILURE(Record());
    ASSERT_NO_FATAL_FAILURE(ChooseTheRecording());
    ASSERT_NO_FATAL_FAILURE(Play());
    CReplayMgr* replay = CReplayMgr::GetInstance();
    Frames(3);
    ASSERT_GT(m_totalTime, 300000u);
    UIWindow* control = LoginRoadDriver::Find(kReplayControlWnd);
    ASSERT_NE(control, nullptr);
    // Backwards and to the same place the bar does not seek.
    const uint32_t before = replay->GetReplayTime();
    control->SendMsg(nullptr, kReplaySeekMessage, 0, 0, 0, 0);
    EXPECT_FALSE(replay->IsSeekPending());
    EXPECT_EQ(replay->GetReplayTime(), before);
    // 995 per mille is held to 990; the recording has no map change, so reading goes on from
    // where it was.
    const uint32_t offset = replay->GetOffset();
    control->SendMsg(nullptr, kReplaySeekMessage, 995, 0, 0, 0);
    const uint32_t target = m_totalTime / 1000 * 990;
    EXPECT_TRUE(replay->IsSeekPending());
    EXPECT_EQ(replay->GetReplayTime(), target);
    EXPECT_EQ(replay->GetOffset(), offset);
    // The pump applies the seek at the end of its pass; the clock starts again from there.
    Frame(1000);
    EXPECT_FALSE(replay->IsSeekPending());
    EXPECT_EQ(replay->GetReplayTime(), target);
    EXPECT_EQ(g_dispatched, DueBy(target));
    EXPECT_LT(g_dispatched.size(), DueBy(m_totalTime).size());
    Frame(500);
    EXPECT_EQ(replay->GetReplayTime(), target + 500);
}

} // namespace

namespace {

TEST_F(ReplayEndToEnd, StopPlaysAgainFromTheStartAndEndGoesBackToTheReplayList) {
    ASSERT_NO_FATAL_FAILURE(Record());
    ASSERT_NO_FATAL_FAILURE(ChooseTheRecording());
    ASSERT_NO_FATAL_FAILURE(Play());
    CReplayMgr* replay = CReplayMgr::GetInstance();
    Frames(10);
    ASSERT_GT(g_dispatched.size(), 4u);
    Click(kFasterButton);

    Click(kStopButton);
    EXPECT_EQ(g_loginStartState, kLoginReplayOpen);
    EXPECT_EQ(replay->GetState(), kReplayPlaybackPaused);
    EXPECT_EQ(replay->m_speed, 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return Login() != nullptr; }));
    ASSERT_TRUE(
        FramesUntil([&] { return Game() && LoginRoadDriver::Find(kReplayControlWnd) != nullptr; }));
    // The same replay, from its start.
    EXPECT_EQ(replay->GetState(), kReplayPlaybackPaused);
    EXPECT_EQ(replay->GetReplayTime(), 0u);
    EXPECT_EQ(replay->GetRecordCounter(), 0u);
    g_dispatched.clear();
    Frame();
    ASSERT_NO_FATAL_FAILURE(Play());
    Frames(10);
    EXPECT_EQ(g_dispatched, DueBy(replay->GetReplayTime() - kFrameMs));

    Click(kEndButton);
    EXPECT_EQ(g_loginStartState, kLoginReplayServers);
    EXPECT_EQ(replay->GetState(), kReplayIdle);
    EXPECT_EQ(g_isReplayPlayback, 0);
    ASSERT_TRUE(FramesUntil(
        [&] { return Login() && LoginRoadDriver::Find(kSelectReplayDataWnd) != nullptr; }));
    EXPECT_EQ(CReplayFileMgr::GetInstance()->GetFileCount(), 1);
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

} // namespace

namespace {

// The player is sent to a map of another zone server: the move, the new server's acceptance and
// an actor standing there are recorded; played back, the game mode goes onto the new map with
// that actor and no connection is opened.
TEST_F(ReplayEndToEnd, ARecordedMoveToAnotherZoneServerPlaysBackOnTheNewMap) {
    MapFixture cave;
    cave.name = "cave";
    cave.cells = 16;
    cave.altitudeFile = "cave.gat";
    cave.groundFile = "cave.gnd";
    WriteMapFixture(m_data->root, cave);
    g_fileMgr.ForgetDiskListings();
    constexpr int kCaveX = 9, kCaveY = 7;
    constexpr uint32_t kBat = 110000009;
    ScriptedPeer next;
    ASSERT_TRUE(next.IsListening());

    ASSERT_NO_FATAL_FAILURE(LogInAndEnterTheMap());
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    Frames(3);
    Serve(Packet(0x0092, Cat({Field("cave.gat", 16), Le16(kCaveX), Le16(kCaveY),
                              Bytes{127, 0, 0, 1}, Le16(next.Port())})));
    Frame();
    ASSERT_TRUE(next.AcceptClient());
    // The enter request waits its second before it goes out.
    ASSERT_TRUE(FramesUntil([&] { return next.Available() >= 19; }, 200));
    std::vector<uint8_t> enter;
    ASSERT_TRUE(next.Receive(19, &enter));
    const uint32_t cell = uint32_t(kCaveX) << 14 | uint32_t(kCaveY) << 4;
    Serve(next, Packet(0x02EB, Cat({Le32(888),
                                    Bytes{uint8_t(cell >> 16), uint8_t(cell >> 8), uint8_t(cell)},
                                    Bytes{5, 5, 0, 0}})));
    ASSERT_TRUE(
        FramesUntil([&] { return Game() && std::strcmp(Game()->m_rswName, "cave.rsw") == 0; }, 20));
    Frames(3);
    // The recording goes on on the new map.
    ASSERT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayRecordingState);
    Serve(next, ps::Standing(kBat, ps::kMonsterType, 1011, 11, 7, "Bat"));
    Frames(5);
    const Sight recorded = Look();
    ASSERT_EQ(recorded.actors.count({kBat, 1011, 11, 7}), 1u);
    StopRecording();
    next.CloseClient();
    ConnectionInstance()->CloseConnection();
    ConnectionInstance()->ResetQueues();

    ASSERT_NO_FATAL_FAILURE(ChooseTheRecording());
    // The chat spy is a window of this map: the move to the new one takes it away.
    m_chat = nullptr;
    EXPECT_STREQ(Game()->m_rswName, "field.rsw");
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(FramesUntil(
        [&] {
            return Game() && std::strcmp(Game()->m_rswName, "cave.rsw") == 0 &&
                   Look().actors.count({kBat, 1011, 11, 7}) == 1;
        },
        100));
    EXPECT_STREQ(g_session.m_curMap, "cave");
    EXPECT_EQ(Look().actors, recorded.actors);
    EXPECT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayPlayingState);
    EXPECT_FALSE(ConnectionInstance()->IsConnected());
    EXPECT_FALSE(next.AcceptClient(0));
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

} // namespace

namespace {

// An announcement of the recording shows the chat window when it is played; the chat window
// reaches under the playback panel at the bottom right, and the player's click on the panel's seek
// bar must still land on the bar.
TEST_F(ReplayEndToEnd, AnAnnouncementPlayedBackLeavesTheSeekBarUnderThePlayersClick) {
    // The smallest screen the game has, on which the windows take their usual places.
    TestDeviceSetup screen;
    screen.width = 640;
    screen.height = 480;
    ASSERT_TRUE(StartTestDevice(screen));
    struct ScreenSize {
        const int w = g_windowMgr.m_width, h = g_windowMgr.m_height;
        ScreenSize() { g_windowMgr.SetSize(640, 480); }
        ~ScreenSize() { g_windowMgr.SetSize(w, h); }
    } screenSize;
    ASSERT_NO_FATAL_FAILURE(LogInAndEnterTheMap());
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    Frames(3);
    const std::string welcome = "Welcome to the field.";
    Serve(ps::Out(PACKET_ZC_BROADCAST, 4 + welcome.size() + 1).Text(4, welcome));
    Frames(3);
    Frame(kQuietSpell);
    Frames(3);
    StopRecording();
    m_zone.CloseClient();
    ConnectionInstance()->CloseConnection();
    ConnectionInstance()->ResetQueues();

    // The list and the playback as the player starts them, with the chat window the game makes.
    g_loginStartState = kLoginReplayServers;
    g_modeMgr.Switch(0, "login.rsw");
    ASSERT_TRUE(FramesUntil(
        [&] { return Login() && LoginRoadDriver::Find(kSelectReplayDataWnd) != nullptr; }));
    LoginRoadDriver::Find(kSelectReplayDataWnd)->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
    ASSERT_TRUE(LoginRoadDriver::Press(kSelectReplayDataWnd, kListPlay));
    ASSERT_TRUE(FramesUntil([&] { return Game() && ControlWindow() != nullptr; }));
    Frame();
    g_dispatched.clear();
    ASSERT_NO_FATAL_FAILURE(Play());
    CReplayMgr* replay = CReplayMgr::GetInstance();
    // Played until the announcement has shown the chat window.
    ASSERT_TRUE(FramesUntil(
        [&] {
            return std::any_of(g_dispatched.begin(), g_dispatched.end(), [](const Bytes& p) {
                return p.size() >= 2 && (p[0] | p[1] << 8) == PACKET_ZC_BROADCAST;
            });
        },
        50));
    Frame();
    UIWindow* chat = g_windowMgr.GetWindow(kNewChatWnd);
    ASSERT_NE(chat, nullptr);
    UIReplayControlWnd* panel = ControlWindow();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_bar, nullptr);
    // A point of the bar well ahead of the play position, inside the chat window's frame.
    int x = 0, y = 0;
    panel->m_bar->GetGlobalCoor(x, y);
    x += panel->m_bar->m_w / 10;
    y += panel->m_bar->m_h / 2;
    ASSERT_TRUE(x >= chat->m_x && x < chat->m_x + chat->m_w && y >= chat->m_y &&
                y < chat->m_y + chat->m_h)
        << "the chat window does not reach under the panel";
    ResetMouseSteps();
    MouseStep(x, y, kButtonPressed);
    MouseStep(x, y, kButtonReleased);
    ResetMouseSteps();
    EXPECT_TRUE(replay->IsSeekPending());
    EXPECT_GT(replay->GetReplayTime(), replay->GetHeader().totalTime / 20);
}

} // namespace
