// The actor made for a non-player job, and the marks over actors kept in the actors' own slots:
// never twice, never over an administrator's actor, never over a hidden one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/granny_actor.h"
#include "actors/npc.h"
#include "app/client_info.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "ui/controls/actor_mark_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Neither account is the test actor's own id, 42. SetUp puts 701 alone on the administrator list,
// so 700 stands for an ordinary player.
constexpr uint32_t kOwnAccount = 700;
constexpr uint32_t kAdminAccount = 701;

class ActorAttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedAdmins = g_adminAccounts;
        g_adminAccounts = {int(kAdminAccount)};
        g_session.m_accountId = kOwnAccount;
        m_actor.m_gid = 42;
    }
    void TearDown() override {
        // The actor is a fixture member and outlives TearDown. Its slots are emptied before the
        // windows are removed, so it isn't left pointing at windows that are gone.
        m_actor.m_emblemWnd = m_actor.m_wordWnd = nullptr;
        g_windowMgr.RemoveAllWindows();
        g_adminAccounts = m_savedAdmins;
        g_session.m_accountId = 0;
    }
    std::vector<int> m_savedAdmins;
    CGameMode m_mode;
    CGameActor m_actor;
};

TEST_F(ActorAttachmentsTest, AnEmblemIsToldItsActorAndKeptInTheActorsSlot) {
    // Zero as the second argument means there is no emblem to show: nothing is returned and the
    // slot stays empty.
    EXPECT_EQ(m_mode.AttachEmblemWnd(&m_actor, 0, 3), nullptr);
    EXPECT_EQ(m_actor.m_emblemWnd, nullptr);
    UIWindow* emblem = m_mode.AttachEmblemWnd(&m_actor, 12, 3);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(m_actor.m_emblemWnd, emblem);
    EXPECT_EQ(static_cast<UIEmblemWnd*>(emblem)->m_actorId, 42);
    EXPECT_TRUE(g_windowMgr.HasWindow(emblem));
    // Not twice.
    const size_t windows = g_windowMgr.WindowCount();
    // Other arguments don't replace the mark. The window already in the slot comes back and the
    // window count stays the same.
    EXPECT_EQ(m_mode.AttachEmblemWnd(&m_actor, 13, 4), emblem);
    EXPECT_EQ(g_windowMgr.WindowCount(), windows);
    UIWindow* word = m_mode.AttachWordDisplayWnd(&m_actor);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(m_actor.m_wordWnd, word);
    EXPECT_EQ(static_cast<UIWordDisplayWnd*>(word)->m_actorId, 42);
    EXPECT_EQ(m_mode.AttachWordDisplayWnd(&m_actor), word);
    EXPECT_EQ(m_mode.AttachWordDisplayWnd(nullptr), nullptr);
}

TEST_F(ActorAttachmentsTest, AHiddenActorGetsNoMarkWhateverTheAdministratorList) {
    for (int bit : {1, 2, 6}) {
        // The player's own account is tried both off and on the administrator list, so being an
        // administrator doesn't bring back the mark of a hidden actor.
        for (uint32_t own : {kOwnAccount, kAdminAccount}) {
            g_session.m_accountId = own;
            m_actor.m_effectState = 1u << bit;
            EXPECT_EQ(m_mode.AttachEmblemWnd(&m_actor, 12, 3), nullptr) << bit << " " << own;
            EXPECT_EQ(m_mode.AttachWordDisplayWnd(&m_actor), nullptr) << bit << " " << own;
        }
    }
    // Checking the count as well as the results shows that no window was made and then left
    // behind.
    EXPECT_EQ(g_windowMgr.WindowCount(), 0u);
    // Other states hide nothing.
    m_actor.m_effectState = (1u << 0) | (1u << 3) | (1u << 4);
    // Bits 0, 3 and 4 are set together, a state of 25, and the mark is still made.
    EXPECT_NE(m_mode.AttachEmblemWnd(&m_actor, 12, 3), nullptr);
}

TEST_F(ActorAttachmentsTest, AnAdministratorsActorShowsNoMark) {
    // It is the actor's id that is looked up in the list here; the player's own account remains
    // the ordinary 700.
    m_actor.m_gid = kAdminAccount;
    EXPECT_EQ(m_mode.AttachEmblemWnd(&m_actor, 12, 3), nullptr);
    EXPECT_EQ(m_mode.AttachWordDisplayWnd(&m_actor), nullptr);
    EXPECT_EQ(m_actor.m_emblemWnd, nullptr);
}

TEST(NpcActors, AModelJobMakesAThreeDimensionalActor) {
    // The job names are shared by the whole program, so they are copied here and put back at the
    // end. The checks are all EXPECT, which lets a failing one still reach that last line.
    const std::vector<std::string> saved = g_session.m_jobNames;
    if (g_session.m_jobNames.size() <= 1181)
        g_session.m_jobNames.resize(CGameSession::kJobNameCount);
    g_session.m_jobNames[1181] = "guildflag90_1.gr2";
    g_session.m_jobNames[1002] = "poring";
    // The bare letters "gr2" without a dot must not count as a model file, so this job gives an
    // ordinary CNpc.
    g_session.m_jobNames[1003] = "gr2";
    CGameMode mode;
    // The caller owns the actor that CreateNpcActor returns, hence the unique_ptr.
    std::unique_ptr<CGameActor> model(mode.CreateNpcActor(1181));
    std::unique_ptr<CGameActor> poring(mode.CreateNpcActor(1002));
    std::unique_ptr<CGameActor> plain(mode.CreateNpcActor(1003));
    EXPECT_NE(dynamic_cast<C3dGrannyGameActor*>(model.get()), nullptr);
    EXPECT_NE(dynamic_cast<CNpc*>(poring.get()), nullptr);
    EXPECT_EQ(dynamic_cast<C3dGrannyGameActor*>(poring.get()), nullptr);
    EXPECT_NE(dynamic_cast<CNpc*>(plain.get()), nullptr);
    g_session.m_jobNames = saved;
}

} // namespace
