// A replay chosen on the login screens that fails its check is refused with a box and never
// starts: the selected list entry and the file named on the command line alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/login_state.h"
#include "login_fixture.h"
#include "platform/code_page_convert.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/replay_file_writer.h"
#include "support/temp_folder.h"

namespace {

class LoginReplayRefusal : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        m_savedFolder = m_files->GetFolder();
        m_files->SetFolder(m_folder.Path());
        // Past the banner but cut inside the index.
        std::ofstream(m_folder.File("bad.vrf"), std::ios::binary) << std::string(130, '\x01');
    }
    void TearDown() override {
        CReplayMgr::GetInstance()->SetState(1);
        CReplayMgr::GetInstance()->CloseFile();
        m_files->SetFolder(m_savedFolder);
        m_files->RefreshFileList();
        LoginRoad::TearDown();
    }
    bool BoxSeen(const std::string& text) const {
        return std::any_of(g_seenBoxes.begin(), g_seenBoxes.end(),
                           [&](const SeenBox& box) { return box.text == text; });
    }
    TempFolder m_folder;
    CReplayFileMgr* m_files = CReplayFileMgr::GetInstance();
    std::string m_savedFolder;
};

TEST_F(LoginReplayRefusal, ADamagedSelectedFileIsRefusedWithABox) {
    ASSERT_TRUE(m_files->RefreshFileList());
    ASSERT_EQ(m_files->GetFileCount(), 1);
    ASSERT_TRUE(m_files->SelectFile(0));
    m_mode.RequestState(kLoginReplayOpen);
    Frame();
    EXPECT_TRUE(BoxSeen(CodePageLiteral("리플레이 파일을 찾지 못하였습니다.", 949)));
    EXPECT_FALSE(CReplayMgr::GetInstance()->IsFileOpen());
    EXPECT_EQ(g_isReplayPlayback, 0);
}

TEST_F(LoginReplayRefusal, ADamagedNamedFileIsRefusedWithABox) {
    m_files->m_userDefinedName = 1;
    ASSERT_TRUE(m_files->SetFilePath("bad.vrf"));
    m_mode.SendMsg(10032, 0, 0, 0, 0);
    EXPECT_TRUE(BoxSeen("No Replay File."));
    EXPECT_FALSE(CReplayMgr::GetInstance()->IsFileOpen());
    EXPECT_EQ(g_isReplayPlayback, 0);
}

TEST_F(LoginReplayRefusal, AWholeFileStartsWithWhereAndWhoTheRecordingWas) {
    ReplayImage image;
    std::snprintf(image.header.charName, sizeof image.header.charName, "%s", "Recorder");
    std::snprintf(image.header.mapName, sizeof image.header.mapName, "%s", "prt_fild08");
    image.header.mapPropertyType = 5;
    image.header.cellX = 123;
    image.header.cellY = 77;
    image.header.direction = 6;
    image.header.sex = 1;
    image.header.serverType = g_serverType;
    ASSERT_TRUE(SaveBytes(m_folder.File("good.vrf"), WriteReplayImage(image)));
    ASSERT_TRUE(m_files->RefreshFileList());
    int good = -1;
    for (int i = 0; i < m_files->GetFileCount(); ++i)
        if (std::string(m_files->GetFileName(i)) == "good.vrf")
            good = i;
    ASSERT_TRUE(m_files->SelectFile(good));
    g_session.SetSex(0);

    m_mode.RequestState(kLoginReplayOpen);
    Frame();
    Frame();

    EXPECT_EQ(std::string(g_session.GetCharName()), "Recorder");
    EXPECT_EQ(std::string(g_session.m_curMap), "prt_fild08");
    EXPECT_EQ(g_session.m_mapInfoIndex, 5);
    EXPECT_EQ(g_session.m_playerCellX, 123);
    EXPECT_EQ(g_session.m_playerCellY, 77);
    EXPECT_EQ(g_session.m_playerDir, 6);
    EXPECT_EQ(g_session.GetSex(), 1);
    EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "prt_fild08.rsw");
    g_modeMgr.m_nextModeType = 0;
    g_session.m_mapInfoIndex = 0;
    g_session.SetMapPosition(0, 0, 0);
}

} // namespace
