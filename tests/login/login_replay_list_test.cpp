// The replay list as a start with "Replay" on the command line reaches it: the notice of the
// replays, its OK, the list of the "Replay" folder, a recording chosen and played.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/login_state.h"
#include "app/window_messages.h"
#include "login_fixture.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/select_replay_data_wnd.h"
#include "session/game_session.h"
#include "support/login_road_driver.h"
#include "support/replay_file_writer.h"
#include "support/temp_folder.h"
#include "ui/controls/static_text.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kNoticeOk = 138, kListPlay = 138;

class LoginReplayList : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        m_savedFolder = m_files->GetFolder();
        m_files->SetFolder(m_folder.Path());
        ReplayImage image;
        std::snprintf(image.header.charName, sizeof image.header.charName, "%s", "Recorder");
        std::snprintf(image.header.mapName, sizeof image.header.mapName, "%s", "prt_fild08");
        image.header.serverType = g_serverType;
        ASSERT_TRUE(SaveBytes(m_folder.File("good.vrf"), WriteReplayImage(image)));
    }
    void TearDown() override {
        CReplayMgr::GetInstance()->SetState(1);
        CReplayMgr::GetInstance()->CloseFile();
        m_files->SetReplayMgr(CReplayMgr::GetInstance());
        m_files->SetFolder(m_savedFolder);
        m_files->RefreshFileList();
        g_modeMgr.m_nextModeType = 0;
        g_session.m_mapInfoIndex = 0;
        g_session.SetMapPosition(0, 0, 0);
        LoginRoad::TearDown();
    }
    static UISelectReplayDataWnd* List() {
        return dynamic_cast<UISelectReplayDataWnd*>(LoginRoadDriver::Find(kSelectReplayDataWnd));
    }
    TempFolder m_folder;
    CReplayFileMgr* m_files = CReplayFileMgr::GetInstance();
    std::string m_savedFolder;
    // What the file manager holds before the notice is entered, as nothing on a fresh start
    // gives it the program's replay manager (a stand-in here: a held one cannot be taken away).
    CReplayMgr m_notTheProgramsManager;
};

TEST_F(LoginReplayList, TheNoticeOfAStartWithReplayLeadsToAListThatPlaysAGoodRecording) {
    m_msgs.Set(1965, "Name: %s");
    m_files->SetReplayMgr(&m_notTheProgramsManager);
    m_mode.RequestState(kLoginReplayNotice);
    Frame();
    ASSERT_NE(LoginRoadDriver::Find(kNoticeConfirmWnd), nullptr);
    ASSERT_TRUE(LoginRoadDriver::Press(kNoticeConfirmWnd, kNoticeOk));
    Frame();
    ASSERT_EQ(m_mode.m_state, kLoginReplaySelect);
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(m_files->GetFileCount(), 1);
    List()->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
    // The chosen file's header is read and shown, not told as missing.
    ASSERT_NE(List()->m_infoTexts[1], nullptr);
    EXPECT_EQ(List()->m_infoTexts[1]->GetText(), "Name: Recorder");
    ASSERT_TRUE(LoginRoadDriver::Press(kSelectReplayDataWnd, kListPlay));
    Frame();
    Frame();
    EXPECT_TRUE(g_seenBoxes.empty()) << g_seenBoxes.front().text;
    EXPECT_TRUE(CReplayMgr::GetInstance()->IsFileOpen());
    EXPECT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayPlaybackPaused);
    EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "prt_fild08.rsw");
}

} // namespace
