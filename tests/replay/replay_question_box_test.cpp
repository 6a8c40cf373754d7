// A recording in which the zone started a navigation guide and the player closed the guide,
// answering its question Yes a few frames later. Played back at x1, at x4 and past a forward seek,
// the question is never asked of the viewer: the clock runs on to the end, the guide ends as it
// did in the recording, and nothing is sent.

#include "replay_end_to_end_fixture.h"

#include "platform/code_page_convert.h"
#include "ui/framework/window_makers.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

constexpr int kCloseButton = 155;
constexpr int kYes = 141, kNo = 142;
constexpr int kGoalX = 6, kGoalY = 6;
// Frames the recording's player takes before answering the question.
constexpr int kFramesToAnswer = 10;

// The zone's guide to a cell of a map, with the window shown.
Bytes NavigateTo(const char* map, int x, int y) {
    return ps::Out(PACKET_ZC_NAVIGATE_TO).Text(5, map).U16(21, uint32_t(x)).U16(23, uint32_t(y));
}

// The boxes built while a playback runs: each is noted, and refused at its first frame so that a
// box the viewer would have to answer shows as a failure, not as a wait without end.
std::vector<std::string> g_askedOfViewer;
UIFrameWnd* (*g_realMessageBox)(const char*, int, int, int, const char*) = nullptr;

class RefusedBox : public UIMessageBox {
public:
    void OnProcess() override { g_windowMgr.m_modalResult = kNo; }
};

UIFrameWnd* NotedMessageBox(const char* text, int kind, int flag, int timeoutMs,
                            const char* title) {
    g_askedOfViewer.push_back(text ? text : "");
    auto* box = new RefusedBox();
    box->Init(text, kind, flag, timeoutMs, title);
    return box;
}

// The mode the recording's box runs its frames through: the game's frames on the held clock,
// then the box's Yes as its button sends it.
class AnsweringPlayer : public CMode {
public:
    AnsweringPlayer(CMode* game, FakeClock& clock) : m_game(game), m_clock(clock) {}
    void OnUpdate() override {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox); box && m_asked.empty())
            m_asked = box->m_shownText;
        if (m_frames++ < kFramesToAnswer) {
            m_clock.Advance(kFrameMs);
            g_modeMgr.m_curMode = m_game;
            m_game->OnUpdate();
            g_modeMgr.m_curMode = this;
            return;
        }
        if (g_windowMgr.m_modalBox)
            g_windowMgr.m_modalBox->SendMsg(nullptr, kWndMsgCommand, kYes, 0, 0, 0);
    }
    CMode* m_game;
    FakeClock& m_clock;
    int m_frames = 0;
    std::string m_asked;
};

class ReplayQuestionBox : public ReplayEndToEnd {
protected:
    void SetUp() override {
        ReplayEndToEnd::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The field, and a town whose warp leads into it: a cell goal is reached through the
        // links into its map.
        ASSERT_NE(g_naviMgr, nullptr);
        NaviMapInfo* field = AddNaviMap("field");
        NaviMapInfo* town = AddNaviMap("town");
        auto warp = std::make_unique<CNavi_Link>();
        warp->m_map = town;
        warp->m_destMap = field;
        warp->m_destX = warp->m_destY = 1;
        town->links.push_back(std::move(warp));
        g_askedOfViewer.clear();
        g_realMessageBox = GetWindowMakers().messageBox;
    }
    void TearDown() override {
        if (g_realMessageBox)
            GetWindowMakers().messageBox = g_realMessageBox;
        if (g_naviMgr)
            g_naviMgr->Clear();
        ReplayEndToEnd::TearDown();
    }

    static NaviMapInfo* AddNaviMap(const char* name) {
        auto map = std::make_unique<NaviMapInfo>();
        map->name = name;
        map->width = map->height = 8;
        g_naviMgr->m_maps.push_back(std::move(map));
        return g_naviMgr->m_maps.back().get();
    }

    // The guide started by the zone, closed by the player with Yes, and a quiet spell after.
    void RecordTheGuideClosed() {
        ASSERT_NO_FATAL_FAILURE(LogInAndEnterTheMap());
        ASSERT_NO_FATAL_FAILURE(StartRecording());
        Frames(3);
        Serve(NavigateTo("field", kGoalX, kGoalY));
        Frames(5);
        ASSERT_EQ(g_naviMgr->m_guideMode, 2);
        ASSERT_NE(g_windowMgr.GetWindow(kNavigationWnd), nullptr);
        AnsweringPlayer player(m_mode.get(), m_clock);
        g_modeMgr.m_curMode = &player;
        LoginRoadDriver::Press(kNavigationWnd, kCloseButton);
        g_modeMgr.m_curMode = m_mode.get();
        EXPECT_EQ(player.m_asked, CodePageLiteral("안내중 입니다! 종료 하시겠습니까?", 949));
        EXPECT_GT(player.m_frames, kFramesToAnswer);
        Frames(3);
        ASSERT_EQ(g_naviMgr->m_guideMode, 0);
        ASSERT_EQ(g_windowMgr.GetWindow(kNavigationWnd), nullptr);
        Frames(3);
        Frame(kQuietSpell);
        Frames(3);
        StopRecording();
        m_totalTime = CReplayMgr::GetInstance()->GetHeader().totalTime;
        m_zone.CloseClient();
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->ResetQueues();
    }

    // Frames of the given length until the clock reports the end; false when it does not come.
    bool PlayToTheEnd(uint32_t frameMs) {
        CReplayMgr* replay = CReplayMgr::GetInstance();
        for (int i = 0; i < 2000; ++i) {
            Frame(frameMs);
            if (replay->GetState() == kReplayPlaybackPaused)
                return true;
        }
        return false;
    }
};

TEST_F(ReplayQuestionBox, APlaybackAnswersTheRecordedQuestionAsThePlayerDidAndNeverWaits) {
    ASSERT_NO_FATAL_FAILURE(RecordTheGuideClosed());
    ASSERT_GT(m_totalTime, kQuietSpell);
    ASSERT_NO_FATAL_FAILURE(ChooseTheRecording());
    GetWindowMakers().messageBox = NotedMessageBox;
    CReplayMgr* replay = CReplayMgr::GetInstance();
    struct Case {
        const char* name;
        int fasterPresses;
        bool seekPastTheBox;
    };
    const Case cases[] = {{"x1", 0, false}, {"x4", 2, false}, {"seek", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Play());
        for (int i = 0; i < c.fasterPresses; ++i)
            Click(kFasterButton);
        if (c.seekPastTheBox) {
            ControlWindow()->SendMsg(nullptr, kReplaySeekMessage, 990, 0, 0, 0);
            ASSERT_TRUE(replay->IsSeekPending());
        } else {
            // The guide is up before the question comes.
            ASSERT_TRUE(FramesUntil([] { return g_naviMgr->m_guideMode == 2; }, 50));
        }
        ASSERT_TRUE(PlayToTheEnd(500));
        EXPECT_EQ(replay->GetReplayTime(), m_totalTime);
        EXPECT_EQ(ControlWindow()->m_playing, 0);
        EXPECT_TRUE(g_askedOfViewer.empty()) << ::testing::PrintToString(g_askedOfViewer);
        EXPECT_EQ(g_windowMgr.m_modalBox, nullptr);
        // The guide ended as the recording's Yes ended it, and no answer went anywhere.
        EXPECT_EQ(g_naviMgr->m_guideMode, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(kNavigationWnd), nullptr);
        EXPECT_FALSE(ConnectionInstance()->IsConnected());
        EXPECT_EQ(ConnectionInstance()->SendQueue().GetSize(), 0u);
        // Stop: the same replay again from its start, paused.
        Click(kStopButton);
        ASSERT_TRUE(FramesUntil([&] { return Login() != nullptr; }));
        ASSERT_TRUE(FramesUntil([&] { return Game() && ControlWindow() != nullptr; }));
        Frame();
    }
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

} // namespace
