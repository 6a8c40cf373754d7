// The licence agreement screen: the text of the licence beside the program folder, laid out in
// rows as long as the service's agreement asks.

#include <filesystem>
#include <string>

#include "files/file_mgr.h"
#include "login_fixture.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/say_dialog_wnd.h"

namespace {

class LoginAgreement : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        std::filesystem::create_directories(m_folder.File("client"));
        g_fileMgr.SetDiskRoot(m_folder.File("client"));
    }
    void TearDown() override {
        g_fileMgr.Clear();
        LoginRoad::TearDown();
    }
    // The rows of the agreement on screen after the program starts on it.
    std::vector<std::string> AgreementRows(int serviceType, const std::string& licence) {
        EXPECT_TRUE(WriteTextFile(m_folder.File("licence.txt"), licence));
        LoadClientInfo("absent.xml");
        g_serviceType = serviceType;
        m_mode.RequestState(kLoginAgreement);
        Frame();
        auto* say = dynamic_cast<UISayDialogWnd*>(g_windowMgr.GetWindow(kSayDialogWnd));
        if (!say || !say->m_viewer)
            return {};
        return say->m_viewer->m_rows;
    }
    TempFolder m_folder;
};

TEST_F(LoginAgreement, RowsAreAsLongAsTheServiceAsks) {
    // 57 bytes: one row where a row holds 58, two where it holds 53.
    const std::string line = "Every player agrees to play fair and to be kind to others";
    ASSERT_EQ(line.size(), 57u);
    const struct {
        int serviceType;
        std::vector<std::string> rows;
    } cases[] = {
        {1, {"Title", line}},
        {6, {"Title", "Every player agrees to play fair and to be kind to ", "others"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgreementRows(c.serviceType, "Title\r\n" + line + "\r\n"), c.rows)
            << c.serviceType;
    }
}

} // namespace
