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

} // namespace
