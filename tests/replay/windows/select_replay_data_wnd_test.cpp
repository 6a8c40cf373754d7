// The replay list of the login screen against a "Replay" folder of the test's own: the header
// lines of the chosen file, a damaged file, playing on a matching or a foreign server kind,
// and leaving the list.

#include "replay/windows/select_replay_data_wnd.h"

#include <filesystem>

#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_controls.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"
#include "support/replay_file_writer.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/window_fixtures.h"
#include "ui/controls/static_text.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/account_fixture.h"

namespace {

// Opens the replay list over a folder with one good recording and one cut short, and checks its
// information lines, its requests, its message boxes and what it draws. SetUp writes both files
// and points the shared file manager at the folder. Open then lists the files, adds them as rows
// and has the window fill its lines for the first, so row 0 is the good file and row 1 the damaged
// one. TearDown puts back the folder, the server kind and the replay manager's idle state, which
// outlive the window.
class ReplayList : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        // Only the five formats of the information lines are given a text. Messages left unset
        // come out as M and their number, which is why the tests look for M1969 and M1970.
        m_msgs.Set(1964, "Service Info : %s");
        m_msgs.Set(1965, "Character Name : %s");
        m_msgs.Set(1966, "Map Name : %s");
        m_msgs.Set(1967, "Record Time: %d-%01d-%01d %d: %02d: %02d");
        m_msgs.Set(1968, "Play Time: %02d: %02d: %02d");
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
        // The year fills the low 16 bits, the month the next 8 and the day the top 8.
        image.header.date = 2026u | 12u << 16 | 29u << 24;
        // Hour, minute and second take the second, third and top byte. The lowest byte is left 0
        // and does not appear in the line, which reads 4: 05: 06.
        image.header.time = 4u << 8 | 5u << 16 | 6u << 24;
        // 3600 + 120 + 3 seconds, in milliseconds.
        image.header.totalTime = 3723000; // 1:02:03
        image.records.push_back({0, ReplayPacket(0x0073, 11)});
        ASSERT_TRUE(SaveBytes(m_folder + "/VelmoranReplay_0001.vrf", WriteReplayImage(image)));
        std::vector<uint8_t> cut = WriteReplayImage(image);
        // The same recording cut to its first 200 bytes, which the window reports as damaged.
        cut.resize(200);
        ASSERT_TRUE(SaveBytes(m_folder + "/VelmoranReplay_0002.vrf", cut));
    }
    void TearDown() override {
        AccountWindowTest::TearDown();
        CReplayMgr::GetInstance()->CloseFile();
        CReplayMgr::GetInstance()->SetState(kReplayIdle);
        // The folder goes back before the refresh, so that the shared list is read from the old
        // folder and not from the test's.
        CReplayFileMgr::GetInstance()->SetFolder(m_savedFolder);
        CReplayFileMgr::GetInstance()->RefreshFileList();
        g_serverType = m_savedServer;
    }
    UISelectReplayDataWnd* Open() {
        auto* w = Make<UISelectReplayDataWnd>(kSelectReplayDataWnd);
        if (!w)
            return nullptr;
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        // The file manager's list must be fresh before the rows are copied from it. Message 40
        // comes last, as the lines it fills are those of the chosen row.
        files->RefreshFileList();
        for (int i = 0; i < files->GetFileCount(); ++i)
            w->AddRow(files->GetFileName(i));
        w->SendMsg(nullptr, 40, 0, 0, 0, 0);
        return w;
    }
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
    // Reading the header for the lines leaves no file open. One is left open only when play is
    // accepted.
    EXPECT_FALSE(CReplayMgr::GetInstance()->IsFileOpen());

    w->SendMsg(nullptr, 19, 0, 0, 0, 0); // the next row
    EXPECT_EQ(w->m_list->m_selected, 1);
    // The error takes the second line and the other four are emptied, so nothing of the good file
    // stays.
    EXPECT_EQ(Info(w), (std::vector<std::string>{"", "M1969", "", "", ""}));

    // Code 138 is the play button. On a damaged file it brings up the same message in a box and
    // the window stays, so another row can be chosen.
    w->SendMsg(nullptr, 6, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 1u);
    EXPECT_EQ(m_mode.m_boxes[0].text, "M1969");
    EXPECT_TRUE(m_mode.m_requests.empty());
    EXPECT_FALSE(Queued(w));
}

// Kinds 0 to 5 have names. The first number past them and a negative one both give the error word
// instead of reading outside the names.
TEST_F(ReplayList, ServerKindsAreNamedAndDataErrorBeyondThem) {
    const char* const want[] = {"Primary", "Morvet", "Local",     "InstantEvent",
                                "PVP",     "PK",     "Data Error"};
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_STREQ(ReplayServerKindWord(kind), want[kind]);
    EXPECT_STREQ(ReplayServerKindWord(-1), "Data Error");
}

// The recording was made with kind 1. A server of kind 1 matches and kind 2 plays it in spite of
// the difference, while 0 and 3 are refused with M1970.
TEST_F(ReplayList, PlayingNeedsTheSameServerKindUnlessAnyKindServer) {
    const struct {
        int serverType;
        bool plays;
    } cases[] = {{1, true}, {2, true}, {0, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverType);
        g_windowMgr.RemoveAllWindows();
        // The fixture's mode gathers requests and boxes over the whole test, so they are emptied
        // for each case. The last box is forgotten too, since the windows have just been removed.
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
            // The file stays open for the playback to come. It is closed here so that a later
            // refused case finds none open.
            EXPECT_TRUE(CReplayMgr::GetInstance()->IsFileOpen());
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
    // A state other than idle, so that the reset made by leaving can be seen.
    CReplayMgr::GetInstance()->SetState(kReplayPlaybackPaused);
    w->SendMsg(nullptr, 6, 353, 0, 0, 0);
    EXPECT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayIdle);
    EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10025, 0, ""}}));
    EXPECT_TRUE(Queued(w));

    // The first window is already queued after leaving, so the exit is tried on a new one.
    g_windowMgr.RemoveAllWindows();
    w = Open();
    ASSERT_NE(w, nullptr);
    ExpectExitAsksThenQuits(w);
}

TEST_F(ReplayList, AClickOnTheListRefreshesTheInformation) {
    UISelectReplayDataWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // The rows begin 2 pixels down, so 2 plus one row height is the first pixel line of the second
    // row.
    w->m_list->OnLBtnDown(5, 2 + w->m_list->m_rowHeight); // the second row
    EXPECT_EQ(w->m_list->m_selected, 1);
    EXPECT_EQ(Info(w)[1], "M1969");
}

// The player clicks the damaged file after the good one: the lines of the good one are gone from
// the window, which shows what it would show had it been opened on the damaged file.
TEST_F(ReplayList, AnotherChoiceLeavesNothingOfTheFirstFilesLines) {
    if (!StartTestDevice(TestDeviceSetup{640, 480}))
        GTEST_SKIP() << "no OpenGL context";
    // The window's picture, which it draws under its lines.
    TempDataFolder data;
    CArchiveWriter pak;
    const std::vector<uint8_t> picture = MakeSolidBmp(280, 311, 0xE8ECF4);
    pak.Add(CodePageLiteral(
                "data\\texture\\유저인터페이스\\replay_interface\\win_replaycelect1.bmp", 949),
            std::string(picture.begin(), picture.end()));
    ASSERT_TRUE(pak.WriteTo((data.root / "ui.dnf").string()));
    ASSERT_TRUE(g_fileMgr.AddPak("ui.dnf"));
    RegisterPictureResources();
    UISelectReplayDataWnd* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->m_dc);
    // The pixels are copied out, because the next drawing goes to the same surface and would
    // change what is being compared.
    const auto surface = [w] {
        w->DrawTree(false);
        return std::vector<uint32_t>(w->m_dc->Pixels(),
                                     w->m_dc->Pixels() + size_t(w->m_w) * size_t(w->m_h));
    };
    const std::vector<uint32_t> first = surface();
    int x = 0, y = 0;
    // The steps below take screen positions, so the list's own place is added. They send the click
    // the way a mouse would, not by calling the list.
    w->m_list->GetGlobalCoor(x, y);
    ResetMouseSteps();
    MouseStep(x + 5, y + 2 + w->m_list->m_rowHeight, kButtonPressed);
    MouseStep(x + 5, y + 2 + w->m_list->m_rowHeight, kButtonReleased);
    ResetMouseSteps();
    ASSERT_EQ(w->m_list->m_selected, 1);
    const std::vector<uint32_t> shown = surface();
    // Makes sure the click changed the picture at all. Two equal drawings would otherwise pass the
    // comparison below without showing anything.
    EXPECT_NE(shown, first);
    // Marks the whole window for drawing, so the next copy is what a window with nothing left from
    // before shows. A pixel which differs from it was missed by the redraw after the click.
    w->InvalidateTree();
    const std::vector<uint32_t> fresh = surface();
    ASSERT_EQ(shown.size(), fresh.size());
    size_t left = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        left += shown[i] != fresh[i];
    EXPECT_EQ(left, 0u) << "pixels of the first file's lines are left";
    // The windows go before the resources are unloaded, as they draw with the pictures kept there.
    g_windowMgr.RemoveAllWindows();
    GetResMgr().UnloadAll();
}

} // namespace
