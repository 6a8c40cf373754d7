/*
 * Runs CModeMgr against scripted modes and compares the order of events with an expected list. Run
 * asks the test's factory for a mode of a given type, the mode plays one action per frame, and its
 * callbacks append lines to g_log, which the tests read once Run has returned. Actions steer the
 * manager from inside a frame through Switch, Quit, SendMsg or g_isQuitting. The fixture resets
 * the log and the quit flag for each test, because both are globals. A few tests drive a mode
 * directly, without Run, and the last one checks that a mode's windows go away with it.
 */
#include "app/mode_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/mode.h"
#include "platform/clock.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

std::vector<std::string> g_log;
uint32_t g_now = 0;
uint32_t FakeNow() {
    return g_now += 300;
} // every read moves past a whole fade

// A mode that runs a script of actions, one per frame.
class ScriptedMode : public CMode {
public:
    using Action = std::function<void(ScriptedMode&)>;
    ScriptedMode(int type, std::vector<Action> frames)
        : m_type(type), m_frames(std::move(frames)) {}
    int Run() override { return RunLoop(true); }
    void OnInit(const char* world) override {
        g_log.push_back("init" + std::to_string(m_type) + ":" + world);
    }
    void OnExit() override { g_log.push_back("exit" + std::to_string(m_type)); }
    void OnChangeState(int state) override {
        // The frame number shows when the change came: OnUpdate counts up after its action, so a
        // state applied between the first and second actions logs "@1".
        g_log.push_back("state" + std::to_string(state) + "@" + std::to_string(m_frame));
    }
    void OnUpdate() override {
        // A script that runs out clears m_loopCond, so a mode that nobody switches or quits still
        // ends instead of hanging the test.
        if (m_frame < m_frames.size())
            m_frames[m_frame](*this);
        else
            m_loopCond = 0;
        ++m_frame;
    }
    int m_type;
    size_t m_frame = 0;
    // The actions run after the factory has returned, so they may capture the fixture or a test's
    // locals by reference, but not the factory's own type parameter.
    std::vector<Action> m_frames;
};

class ModeMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_isQuitting = 0;
        platform::SetTimeSource(FakeNow);
        // Run leaves this at 0 after a quit, so a manager that is to run again needs it set back
        // to 1 first.
        mgr.m_running = 1;
    }
    void TearDown() override {
        platform::SetTimeSource(nullptr);
        g_isQuitting = 0;
    }
    CModeMgr mgr;
};

TEST_F(ModeMgrTest, SwitchTwiceInOneFrameTheSecondWins) {
    int built = 0;
    mgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        ++built;
        // Both modes built here are of type 0, so only the count tells them apart. Had the first
        // Switch won, the log would show "init1:first.rsw" instead of "init0:second.rsw".
        if (built == 1) {
            return std::make_unique<ScriptedMode>(
                type, std::vector<ScriptedMode::Action>{[&](ScriptedMode&) {
                    mgr.Switch(1, "first.rsw");
                    mgr.Switch(0, "second.rsw");
                }});
        }
        return std::make_unique<ScriptedMode>(
            type, std::vector<ScriptedMode::Action>{[&](ScriptedMode&) { mgr.Quit(); }});
    });
    mgr.Run(0, "login.rsw");
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"init0:login.rsw", "exit0", "init0:second.rsw", "exit0"}));
    // The last mode is already gone when Run returns, not kept until the manager is destroyed.
    EXPECT_EQ(mgr.m_curMode, nullptr);
    EXPECT_EQ(mgr.m_running, 0);
}

TEST_F(ModeMgrTest, SwitchEndsTheModeAtTheEndOfItsFrame) {
    int frames = 0;
    mgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type == 1) {
            return std::make_unique<ScriptedMode>(
                type, std::vector<ScriptedMode::Action>{[&](ScriptedMode&) { mgr.Quit(); }});
        }
        return std::make_unique<ScriptedMode>(
            type, std::vector<ScriptedMode::Action>{[&](ScriptedMode&) {
                                                        // Switch returns to its caller and the rest of the
                                                        // action still runs, so frames reaches 1. The second
                                                        // action would make it 2 if the loop went on for
                                                        // another frame.
                                                        mgr.Switch(1, "prt.rsw");
                                                        ++frames;
                                                    },
                                                    [&](ScriptedMode&) { ++frames; }});
    });
    mgr.Run(0, "login.rsw");
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"init0:login.rsw", "exit0", "init1:prt.rsw", "exit1"}));
}

TEST_F(ModeMgrTest, QuitAndClosingEndTheLoop) {
    // Only the global flag is set here, without a call to Quit. The second action fails the test
    // if another frame starts after it.
    mgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        return std::make_unique<ScriptedMode>(
            type, std::vector<ScriptedMode::Action>{[&](ScriptedMode&) { g_isQuitting = 1; },
                                                    [&](ScriptedMode&) { ADD_FAILURE(); }});
    });
    mgr.Run(0, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{"init0:login.rsw", "exit0"}));
}

// The quit hook runs once, when the run ends by a quit, before the last mode ends; a switch
// between modes does not call it.
TEST_F(ModeMgrTest, TheQuitHookComesBeforeTheLastModeEnds) {
    // The hook writes to the same log as the modes, which makes its place relative to "exit1"
    // visible. It stays installed for the second run below.
    mgr.SetQuitHook([] { g_log.push_back("quit"); });
    mgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type == 1)
            return std::make_unique<ScriptedMode>(
                type, std::vector<ScriptedMode::Action>{[&](ScriptedMode&) { mgr.Quit(); }});
        return std::make_unique<ScriptedMode>(
            type,
            std::vector<ScriptedMode::Action>{[&](ScriptedMode&) { mgr.Switch(1, "prt.rsw"); }});
    });
    mgr.Run(0, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{"init0:login.rsw", "exit0", "init1:prt.rsw", "quit",
                                               "exit1"}));
    // A quit by the window's close is a quit too.
    g_log.clear();
    mgr.m_running = 1;
    mgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        return std::make_unique<ScriptedMode>(
            type, std::vector<ScriptedMode::Action>{[&](ScriptedMode&) { g_isQuitting = 1; }});
    });
    mgr.Run(0, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{"init0:login.rsw", "quit", "exit0"}));
}

TEST_F(ModeMgrTest, MessageTwoQuits) {
    mgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        return std::make_unique<ScriptedMode>(
            type,
            std::vector<ScriptedMode::Action>{[&](ScriptedMode& m) { m.SendMsg(2, 0, 0, 0, 0); },
                                              [&](ScriptedMode&) { ADD_FAILURE(); }});
    });
    // Message 2 acts on the global manager's current mode.
    CModeMgr& global = g_modeMgr;
    // This manager is not the fixture's, so SetUp has not prepared it.
    global.m_running = 1;
    global.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        return std::make_unique<ScriptedMode>(
            type,
            std::vector<ScriptedMode::Action>{[&](ScriptedMode& m) { m.SendMsg(2, 0, 0, 0, 0); },
                                              [&](ScriptedMode&) { ADD_FAILURE(); }});
    });
    global.Run(0, "login.rsw");
    EXPECT_EQ(global.m_running, 0);
    // The global manager outlives this test: drop the test's factory and undo the 0 that the quit
    // left in m_running.
    global.SetModeFactory(nullptr);
    global.m_running = 1;
}

TEST_F(ModeMgrTest, StateChangeTakesEffectBeforeTheNextFrame) {
    mgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        return std::make_unique<ScriptedMode>(
            type,
            std::vector<ScriptedMode::Action>{[&](ScriptedMode& m) {
                                                  m.RequestState(5);
                                                  m.RequestState(7); // replaces the first request
                                              },
                                              [&](ScriptedMode& m) {
                                                  // By the second frame the request has been consumed:
                                                  // m_nextState is back at -1, which means nothing is
                                                  // pending. The log has one state line, as 5 was
                                                  // overwritten before it could be applied.
                                                  EXPECT_EQ(m.m_state, 7);
                                                  EXPECT_EQ(m.m_nextState, -1);
                                                  mgr.Quit();
                                              }});
    });
    mgr.Run(0, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{"init0:login.rsw", "state7@1", "exit0"}));
}

TEST_F(ModeMgrTest, StateChangeWaitsWhileAModalBoxRuns) {
    UIFrameWnd box;
    // The manager holds a plain pointer to a local, so it has to be cleared before box goes out of
    // scope.
    g_windowMgr.m_modalBox = &box;
    ScriptedMode m(0, {});
    m.RequestState(3);
    EXPECT_FALSE(m.ApplyPendingState());
    // A refused change is kept, not dropped, so the same request succeeds once the box is gone.
    EXPECT_EQ(m.m_nextState, 3);
    g_windowMgr.m_modalBox = nullptr;
    // Any value but 0 will do; it makes the reset by the state change visible.
    m.m_stateFrames = 9;
    EXPECT_TRUE(m.ApplyPendingState());
    EXPECT_EQ(m.m_state, 3);
    EXPECT_EQ(m.m_stateFrames, 0);
}

TEST_F(ModeMgrTest, GetModeByType) {
    // Run has not been called, so there is no current mode and both lookups have to give null.
    EXPECT_EQ(mgr.GetGameMode(), nullptr);
    EXPECT_EQ(mgr.GetLoginMode(), nullptr);
}

TEST_F(ModeMgrTest, ScreenshotMessageKeepsThePrefix) {
    ScriptedMode m(0, {});
    const char* prefix = "boss_";
    // The message arguments are integers, so the text travels as a pointer cast to intptr_t.
    m.SendMsg(68, reinterpret_cast<intptr_t>(prefix), 0, 0, 0);
    EXPECT_EQ(m.m_screenshotPending, 1);
    EXPECT_EQ(m.m_screenshotPrefix, "boss_");
}

} // namespace

namespace {

TEST(ModeMgrWindows, AModesWindowsEndWithIt) {
    struct OneFrameMode : CMode {
        explicit OneFrameMode(CModeMgr* mgr) : m_mgr(mgr) {}
        // Overriding Run itself bypasses the frame loop: the mode makes one pass and leaves its
        // window and tooltip for the manager to clear up.
        int Run() override {
            auto* w = new UIFrameWnd();
            w->Create(10, 10);
            g_windowMgr.AddWindow(w);
            ShowTooltip("tip", 1, 1, 0);
            m_mgr->Quit();
            return 1;
        }
        CModeMgr* m_mgr;
    };
    CModeMgr mgr;
    mgr.SetModeFactory(
        [&](int) -> std::unique_ptr<CMode> { return std::make_unique<OneFrameMode>(&mgr); });
    mgr.Run(0, "");
    EXPECT_EQ(g_windowMgr.WindowCount(), 0u);
    // An empty queue as well as a zero count means the windows were really deleted by the time Run
    // returned, not just marked for it.
    EXPECT_TRUE(g_windowMgr.m_deleteQueue.empty());
}

} // namespace
