// The frame's services of the mode: emblem requests paced 5 s apart, the illustration sent only
// when it changes, the repeating sounds' schedule and the status raises, one point per status
// and frame, byte-exact on the zone connection.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/npc.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/settings_folder.h"
#include "support/test_device.h"
#include "support/world_npc.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Takes the emblem requests as the message table does: the id leaves the list.
class EmblemMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message != MM_REQ_GUILD_EMBLEM)
            return CGameMode::SendMsg(message, a, b, c, d);
        m_asked.push_back({int(a), platformNow()});
        if (!m_pendingEmblemGuildIds.empty() && m_pendingEmblemGuildIds.front() == int(a))
            m_pendingEmblemGuildIds.pop_front();
        return 0;
    }
    static uint32_t platformNow() { return platform::timeGetTime(); }
    std::vector<std::pair<int, uint32_t>> m_asked;
};

TEST(EmblemQueue, ThreeGuildsAreAskedForFiveSecondsApart) {
    FakeClock clock(100000);
    EmblemMode mode;
    mode.m_lastEmblemRequestTime = 100000;
    mode.m_pendingEmblemGuildIds = {7, 8, 9};
    std::vector<std::pair<int, uint32_t>> want;
    for (uint32_t t = 100000; t <= 120000; t += 250) {
        clock.Set(t);
        mode.ProcessEmblemQueue();
    }
    // The first is due more than 5000 ms after the last request, each next one 5250 ms later
    // on this 250 ms frame.
    const std::vector<std::pair<int, uint32_t>> asked = {{7, 105250}, {8, 110500}, {9, 115750}};
    EXPECT_EQ(mode.m_asked, asked);
    EXPECT_TRUE(mode.m_pendingEmblemGuildIds.empty());
}

TEST(EmblemQueue, ANewRequestWaitsAcrossTheClockWrap) {
    FakeClock clock(0x00000F00u);
    EmblemMode mode;
    mode.m_lastEmblemRequestTime = 0xFFFFF000u; // 7936 ms ago
    mode.m_pendingEmblemGuildIds = {7};
    mode.ProcessEmblemQueue();
    EXPECT_EQ(mode.m_asked.size(), 1u);
    EXPECT_EQ(mode.m_lastEmblemRequestTime, 0x00000F00u);
    // Nothing waits: nothing is asked.
    clock.Set(0x00100000u);
    mode.ProcessEmblemQueue();
    EXPECT_EQ(mode.m_asked.size(), 1u);
}

class IllustrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 800;
        setup.height = 600;
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        g_windowMgr.SetSize(800, 600);
        // The illustration snaps to other windows' edges: none left by earlier tests.
        g_windowMgr.RemoveAllWindows();
    }
    void TearDown() override { g_windowMgr.RemoveAllWindows(); }
    UIWindow* Illust() { return g_windowMgr.GetWindow(kIllustWnd); }

    SettingsFolder m_settings;
    CGameMode m_mode;
};

TEST_F(IllustrationTest, TheSameIllustrationIsSentOnceAndAMoveResendsIt) {
    m_mode.m_illustBmpName = "merchant.bmp";
    m_mode.m_illustPos = 1;
    m_mode.UpdateIllustration();
    UIWindow* wnd = Illust();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_x, 400 - wnd->m_w / 2);
    EXPECT_EQ(wnd->m_y, 600 - wnd->m_h);
    // Unchanged: the window is told nothing, so it stays where it was put.
    wnd->Move(300, 200);
    m_mode.UpdateIllustration();
    EXPECT_EQ(wnd->m_x, 300);
    EXPECT_EQ(wnd->m_y, 200);
    // Another position sends everything again.
    m_mode.m_illustPos = 2;
    m_mode.UpdateIllustration();
    EXPECT_EQ(Illust(), wnd);
    EXPECT_EQ(wnd->m_x, 600 - wnd->m_w / 2);
    EXPECT_EQ(wnd->m_y, 600 - wnd->m_h);
    m_mode.m_illustPos = 4;
    m_mode.UpdateIllustration();
    EXPECT_EQ(wnd->m_x, 400 - wnd->m_w / 2);
    EXPECT_EQ(wnd->m_y, 300 - wnd->m_h / 2);
    // And another name.
    wnd->Move(300, 200);
    m_mode.m_illustBmpName = "guard.bmp";
    m_mode.UpdateIllustration();
    EXPECT_EQ(wnd->m_x, 400 - wnd->m_w / 2);
    // A name longer than the kept text is still the same name the next frame.
    m_mode.m_illustBmpName = std::string(300, 'n') + ".bmp";
    m_mode.UpdateIllustration();
    wnd->Move(300, 200);
    m_mode.UpdateIllustration();
    EXPECT_EQ(wnd->m_x, 300);
    m_mode.m_illustPos = 9;
    m_mode.UpdateIllustration();
    EXPECT_EQ(wnd->m_x, 160 - wnd->m_w / 2);
    EXPECT_EQ(wnd->m_y, 0);
}

TEST_F(IllustrationTest, NoPositionClosesItAndNoNameMakesNone) {
    m_mode.m_illustPos = 0;
    m_mode.UpdateIllustration();
    EXPECT_EQ(Illust(), nullptr);
    m_mode.m_illustBmpName = "merchant.bmp";
    m_mode.UpdateIllustration();
    ASSERT_NE(Illust(), nullptr);
    EXPECT_EQ(Illust()->m_x, 200 - Illust()->m_w / 2);
    m_mode.m_illustPos = -1;
    m_mode.UpdateIllustration();
    EXPECT_EQ(Illust(), nullptr);
    // Once closed, the same picture is shown again when asked for.
    m_mode.m_illustPos = 0;
    m_mode.UpdateIllustration();
    EXPECT_NE(Illust(), nullptr);
}

TEST(LoopSounds, EachRecordIsDueAgainAfterItsPeriod) {
    FakeClock clock(10000);
    auto mode = MakeMaplessGameMode();
    RunGameMode(*mode, 4000);
    MakeNpc(*mode, 61);
    mode->m_loopSounds = {
        {"a.wav", 0, 700, 9000},        // due
        {"b.wav", 61, 300, 10000},      // due, its actor is there
        {"c.wav", 62, 400, 9500},       // due, no such actor: silent but rescheduled
        {"d.wav", 0, 500, 10001},       // not yet
        {"e.wav", 0, 100, 0xFFFFFF00u}, // due across the wrap
    };
    mode->ProcessLoopSounds();
    const uint32_t next[] = {10700, 10300, 10400, 10001, 10100};
    for (size_t i = 0; i < std::size(next); ++i)
        EXPECT_EQ(mode->m_loopSounds[i].nextTime, next[i]) << i;
    mode.reset();
    EndGameMode();
}

class StatRaiseTest : public ZoneMapModeTest {
protected:
    // What the entry sent is not this test's business.
    void Drain() { AllSent(); }
};

class EmblemRequestTest : public ZoneMapModeTest {};

TEST_F(EmblemRequestTest, ThreeQueuedGuildsGoOutFiveSecondsApart) {
    AllSent();
    m_mode->m_lastEmblemRequestTime = 1000000;
    for (int id : {0x0A0B0C01, 7, 300})
        m_mode->SendMsg(MM_QUEUE_EMBLEM_REQUEST, id, 0, 0, 0);
    auto request = [](uint32_t id) {
        return std::vector<uint8_t>{
            0x51, 0x01, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
    };
    m_clock.Set(1005000);
    m_mode->ProcessEmblemQueue();
    EXPECT_TRUE(AllSent().empty()); // 5000 ms is not yet more than 5000
    const uint32_t ids[] = {0x0A0B0C01, 7, 300};
    for (int i = 0; i < 3; ++i) {
        m_clock.Set(1000000 + 5001 * uint32_t(i + 1));
        m_mode->ProcessEmblemQueue();
        EXPECT_EQ(Sent(6), request(ids[i])) << i;
        m_mode->ProcessEmblemQueue(); // the same moment: nothing more
    }
    EXPECT_TRUE(m_mode->m_pendingEmblemGuildIds.empty());
    m_clock.Advance(60000);
    m_mode->ProcessEmblemQueue();
    EXPECT_TRUE(AllSent().empty());
}

const std::vector<uint8_t> kRaiseStr = {0xBB, 0x00, 13, 0x00, 0x01};
const std::vector<uint8_t> kRaiseDex = {0xBB, 0x00, 17, 0x00, 0x01};

TEST_F(StatRaiseTest, ThreeQueuedPointsGoOutOnePerFrame) {
    Drain();
    int command = 0;
    std::vector<std::string> args;
    g_session.ParseChatPrefixCommand("/str+ 3", command, args);
    ASSERT_EQ(m_mode->m_statRaiseQueue[0], 3);
    for (int frame = 0; frame < 3; ++frame) {
        m_mode->ProcessStatRaiseQueue();
        EXPECT_EQ(Sent(5), kRaiseStr) << frame;
        EXPECT_EQ(m_mode->m_statRaiseQueue[0], 2 - frame);
    }
    m_mode->ProcessStatRaiseQueue();
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(StatRaiseTest, EveryQueuedStatusRisesInTheSameFrameInQueueOrder) {
    Drain();
    m_mode->m_statRaiseQueue[5] = 2; // DEX
    m_mode->m_statRaiseQueue[0] = 1; // STR
    m_mode->ProcessStatRaiseQueue();
    std::vector<uint8_t> want = kRaiseStr;
    want.insert(want.end(), kRaiseDex.begin(), kRaiseDex.end());
    EXPECT_EQ(Sent(10), want);
    m_mode->ProcessStatRaiseQueue();
    EXPECT_EQ(Sent(5), kRaiseDex);
    const uint8_t ids[6] = {13, 14, 18, 16, 15, 17};
    for (int i = 0; i < 6; ++i) {
        m_mode->m_statRaiseQueue[i] = 1;
        m_mode->ProcessStatRaiseQueue();
        EXPECT_EQ(Sent(5), (std::vector<uint8_t>{0xBB, 0x00, ids[i], 0x00, 0x01})) << i;
    }
}

TEST_F(StatRaiseTest, NothingIsSentWhileThePlayerIsDead) {
    Drain();
    m_mode->m_statRaiseQueue[0] = 3;
    m_mode->m_isPlayerDead = 1;
    m_mode->ProcessStatRaiseQueue();
    m_mode->ProcessStatRaiseQueue();
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(m_mode->m_statRaiseQueue[0], 3);
    m_mode->m_isPlayerDead = 0;
    m_mode->ProcessStatRaiseQueue();
    EXPECT_EQ(Sent(5), kRaiseStr);
}

} // namespace
