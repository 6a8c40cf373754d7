// The replay list of the login screen against a "Replay" folder of the test's own: the header
// lines of the chosen file, a damaged file, playing on a matching or a foreign server kind,
// and leaving the list.

#include "ui/windows/account/select_replay_data_wnd.h"

#include <filesystem>

#include "account_fixture.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "support/replay_file_writer.h"
#include "ui/controls/static_text.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/replay_controls.h"

namespace {

// Drives the replay list window through its messages and reads back its text lines, the requests
// and message boxes recorded in m_mode, and the state of the two replay singletons. SetUp writes
// one whole and one truncated replay file and points the file manager at their folder. Open then
// refreshes the manager's list, copies it into the window and sends message 40, and the tests go
// on from there. The singletons and g_serverType outlive a test, so TearDown puts them back.
class ReplayList : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        m_msgs.Set(1964, "Service Info : %s");
        m_msgs.Set(1965, "Character Name : %s");
        m_msgs.Set(1966, "Map Name : %s");
        m_msgs.Set(1967, "Record Time: %d-%01d-%01d %d: %02d: %02d");
        m_msgs.Set(1968, "Play Time: %02d: %02d: %02d");
        // The server kind and the folder are saved before the first ASSERT below. A fatal failure
        // leaves SetUp early but TearDown still runs, and it must find the real values to restore.
        m_savedServer = g_serverType;
        m_folder = (std::filesystem::current_path() / "Replay").string();
        std::filesystem::create_directories(m_folder);
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        m_savedFolder = files->GetFolder();
        files->SetFolder(m_folder);
        files->SetReplayMgr(CReplayMgr::GetInstance());

        ReplayImage image;
        image.header.serverType = 1;
        std::snprintf(image.header.charName, sizeof image.header.charName, "Hero");
        std::snprintf(image.header.mapName, sizeof image.header.mapName, "prontera.gat");
        // The year fills the low 16 bits, the month the third byte and the day the top byte, which
        // reads back as 2026-12-29.
        image.header.date = 2026u | 12u << 16 | 29u << 24;
        // Hour, minute and second sit in the second, third and fourth bytes, the lowest byte
        // staying 0. This gives 4: 05: 06.
        image.header.time = 4u << 8 | 5u << 16 | 6u << 24;
        // Milliseconds: 3723 seconds are 1 * 3600 + 2 * 60 + 3.
        image.header.totalTime = 3723000; // 1:02:03
        image.records.push_back({0, ReplayPacket(0x0073, 11)});
        ASSERT_TRUE(SaveBytes(m_folder + "/VelmoranReplay_0001.vrf", WriteReplayImage(image)));
        std::vector<uint8_t> cut = WriteReplayImage(image);
        // Cutting the same image to 200 bytes gives a file that is listed like the other but
        // cannot be read as a replay.
        cut.resize(200);
        ASSERT_TRUE(SaveBytes(m_folder + "/VelmoranReplay_0002.vrf", cut));
    }
    void TearDown() override {
        AccountWindowTest::TearDown();
        CReplayMgr::GetInstance()->CloseFile();
        CReplayMgr::GetInstance()->SetState(kReplayIdle);
        CReplayFileMgr::GetInstance()->SetFolder(m_savedFolder);
        // The refresh follows SetFolder so that the list is read from the restored folder and no
        // longer names the test's files.
        CReplayFileMgr::GetInstance()->RefreshFileList();
        g_serverType = m_savedServer;
    }
    UISelectReplayDataWnd* Open() {
        auto* w = Make<UISelectReplayDataWnd>(kSelectReplayDataWnd);
        if (!w)
            return nullptr;
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        files->RefreshFileList();
        for (int i = 0; i < files->GetFileCount(); ++i)
            w->AddRow(files->GetFileName(i));
        // The rows are in before message 40. Once it returns, the first file's header lines are
        // already showing without any selection by the test.
        w->SendMsg(nullptr, 40, 0, 0, 0, 0);
        return w;
    }
    // The lines come in the order of m_infoTexts: service, character, map, record time, play time.
    static std::vector<std::string> Info(const UISelectReplayDataWnd* w) {
        std::vector<std::string> lines;
        for (const UIStaticText* t : w->m_infoTexts)
            lines.push_back(t->GetText());
        return lines;
    }
    std::string m_folder;
    std::string m_savedFolder;
    int m_savedServer = 0;
};

TEST_F(ReplayList, TheChosenFileShowsItsHeaderAndADamagedOneSaysSo) {
    UISelectReplayDataWnd* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_list->m_rows,
              (std::vector<std::string>{"VelmoranReplay_0001.vrf", "VelmoranReplay_0002.vrf"}));
    EXPECT_EQ(Info(w), (std::vector<std::string>{"Service Info : Morvet", "Character Name : Hero",
                                                 "Map Name : prontera.gat",
                                                 "Record Time: 2026-12-29 4: 05: 06",
                                                 "Play Time: 01: 02: 03"}));
    // Showing the header must not leave the replay open; only playing does that.
    EXPECT_FALSE(CReplayMgr::GetInstance()->IsFileOpen());

    w->SendMsg(nullptr, 19, 0, 0, 0, 0); // the next row
    EXPECT_EQ(w->m_list->m_selected, 1);
    // The damaged file's error takes the second line and the other four are emptied, so nothing of
    // the first file stays visible. Message 1969 is not set in SetUp and shows as "M1969".
    EXPECT_EQ(Info(w), (std::vector<std::string>{"", "M1969", "", "", ""}));

    // Pressing OK (138) on the damaged row brings up the same text in a box and sends no request.
    w->SendMsg(nullptr, 6, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 1u);
    EXPECT_EQ(m_mode.m_boxes[0].text, "M1969");
    EXPECT_TRUE(m_mode.m_requests.empty());
    EXPECT_FALSE(Queued(w));
}

TEST_F(ReplayList, ServerKindsAreNamedAndDataErrorBeyondThem) {
    const char* const want[] = {"Primary", "Morvet", "Local",     "InstantEvent",
                                "PVP",     "PK",     "Data Error"};
    // Kinds 0 to 5 have names; 6 is the first one past them, and -1 below checks the other end.
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_STREQ(ReplayServerKindWord(kind), want[kind]);
    EXPECT_STREQ(ReplayServerKindWord(-1), "Data Error");
}

TEST_F(ReplayList, PlayingNeedsTheSameServerKindUnlessAnyKindServer) {
    const struct {
        int serverType;
        bool plays;
    } cases[] = {{1, true}, {2, true}, {0, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverType);
        // Each round needs a new window and empty records, or a box from an earlier round would
        // spoil the count of one below.
        g_windowMgr.RemoveAllWindows();
        m_mode.m_requests.clear();
        m_mode.m_boxes.clear();
        m_mode.m_lastBox = nullptr;
        g_serverType = c.serverType;
        UISelectReplayDataWnd* w = Open();
        ASSERT_NE(w, nullptr);
        w->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter plays
        if (c.plays) {
            EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10027, 0, ""}}));
            EXPECT_TRUE(Queued(w));
            EXPECT_TRUE(CReplayMgr::GetInstance()->IsFileOpen());
            // The manager is shared by the rounds. Left open after kind 2, the file would fail the
            // check of kind 0 that nothing is open.
            CReplayMgr::GetInstance()->CloseFile();
        } else {
            EXPECT_TRUE(m_mode.m_requests.empty());
            ASSERT_EQ(m_mode.m_boxes.size(), 1u);
            EXPECT_EQ(m_mode.m_boxes[0].text, "M1970");
            EXPECT_FALSE(CReplayMgr::GetInstance()->IsFileOpen());
            EXPECT_FALSE(Queued(w));
        }
    }
}

TEST_F(ReplayList, LeavingGoesBackAndExitAsksFirst) {
    UISelectReplayDataWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // A state other than idle is set first, so that finding idle afterwards proves that leaving
    // reset it.
    CReplayMgr::GetInstance()->SetState(kReplayPlaybackPaused);
    w->SendMsg(nullptr, 6, 353, 0, 0, 0);
    EXPECT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayIdle);
    EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10025, 0, ""}}));
    EXPECT_TRUE(Queued(w));

    g_windowMgr.RemoveAllWindows();
    w = Open();
    ASSERT_NE(w, nullptr);
    ExpectExitAsksThenQuits(w);
}

TEST_F(ReplayList, AClickOnTheListRefreshesTheInformation) {
    UISelectReplayDataWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // One row height plus 2 pixels lands just inside row 1. The click goes to the list alone, so
    // the changed lines show that the window follows its list.
    w->m_list->OnLBtnDown(5, 2 + w->m_list->m_rowHeight); // the second row
    EXPECT_EQ(w->m_list->m_selected, 1);
    EXPECT_EQ(Info(w)[1], "M1969");
}

} // namespace
