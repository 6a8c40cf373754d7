// The replay file list: numbering of new files, the selection, typed and command-line names
// that would leave the folder, and opening through the manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/file_io.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "support/replay_file_writer.h"
#include "support/temp_folder.h"

namespace {

// Each test gets its own temporary folder, with a file manager pointed at that folder and at one
// replay manager. The file manager is handed the address of the replay manager, so it is declared
// after it and destroyed before it.
struct ReplayFiles : ::testing::Test {
    void SetUp() override {
        files.SetFolder(folder.Path());
        files.SetReplayMgr(&replay);
    }
    // One byte is enough for a file to be listed, but it does not open as a recording. A failed
    // ASSERT here leaves only this helper; the calling test runs on.
    void Touch(const std::string& name) { ASSERT_TRUE(SaveBytes(folder.File(name), {1})); }
    TempFolder folder;
    CReplayMgr replay;
    CReplayFileMgr files;
};

TEST_F(ReplayFiles, ANewFileTakesTheSmallestFreeNumber) {
    // With 1, 2 and 4 taken the gap at 3 is filled; with 2 and 1 there is no gap, so the next
    // number is 3 whatever order the files were made in; an empty folder starts at 1.
    struct Row {
        std::vector<int> numbers;
        const char* want;
    } const rows[] = {{{1, 2, 4}, "VelmoranReplay_0003.vrf"},
                      {{2, 1}, "VelmoranReplay_0003.vrf"},
                      {{}, "VelmoranReplay_0001.vrf"}};
    // With this flag at 0 typed names are not accepted, so the path has to come from the
    // numbering.
    files.m_userDefinedName = 0;
    for (const Row& row : rows) {
        // A folder for each row keeps the numbers of one row from counting in the next.
        TempFolder own;
        files.SetFolder(own.Path());
        for (int n : row.numbers) {
            char name[32];
            std::snprintf(name, sizeof name, "VelmoranReplay_%04d.vrf", n);
            ASSERT_TRUE(SaveBytes(own.File(name), {1}));
        }
        ASSERT_TRUE(SaveBytes(own.File("other.vrf"), {1})); // number 0 blocks nothing
        EXPECT_EQ(files.MakeNewFilePath(), 1);
        EXPECT_EQ(files.GetFilePath(), own.File(row.want));
    }
}

TEST_F(ReplayFiles, NamesCarryTheirNumberOnlyInTheNumberedForm) {
    EXPECT_EQ(CReplayFileMgr::NumberOf("VelmoranReplay_0042.vrf"), 42);
    // The number ends at the first character that is not a digit, so 12ab gives 12.
    EXPECT_EQ(CReplayFileMgr::NumberOf("VelmoranReplay_12ab.vrf"), 12);
    EXPECT_EQ(CReplayFileMgr::NumberOf("Velmoran_0042.vrf"), 0);
}

TEST_F(ReplayFiles, SelectionIsClampedToTheListAndNegativeIsRefused) {
    Touch("a.vrf");
    Touch("b.vrf");
    Touch("c.vrf");
    Touch("D.VRF"); // found by the pattern elsewhere, never listed
    ASSERT_TRUE(files.RefreshFileList());
    EXPECT_EQ(files.GetFileCount(), 3);
    EXPECT_EQ(files.GetSelected(), -1);
    // An index past the end goes to the last entry, here 2 of 0 to 2, while a negative one fails
    // and keeps the earlier selection.
    EXPECT_TRUE(files.SelectFile(1000));
    EXPECT_EQ(files.GetSelected(), 2);
    EXPECT_FALSE(files.SelectFile(-1));
    EXPECT_EQ(files.GetSelected(), 2);
    EXPECT_EQ(files.GetFileName(3), nullptr);
}

TEST_F(ReplayFiles, NamesThatCouldLeaveTheFolderAreRefused) {
    // The last literal is split because a hex escape takes every hex digit after it: unsplit, the
    // b would join the escape and make one character, 0x1b.
    const std::string refused[] = {"../x", "a/b", "C:x", "x\\y", std::string("a\x01" "b"),
                                   std::string(81, 'n'), "..", ""};
    for (const std::string& name : refused) {
        EXPECT_FALSE(CReplayFileMgr::IsSafeName(name)) << name;
        EXPECT_FALSE(files.SetFilePath(name)) << name;
        EXPECT_TRUE(files.GetFilePath().empty()) << name;
    }
    EXPECT_TRUE(files.SetFilePath(std::string(76, 'n'))); // 80 with the extension
    EXPECT_TRUE(CReplayFileMgr::IsSafeName(std::string(80, 'n')));
    // A refused name leaves nothing typed: a recording takes a number inside the folder.
    CReplayFileMgr fresh;
    // The other manager still holds the accepted 76-letter name, so the numbering is checked on
    // one that has never had a name accepted.
    fresh.SetFolder(folder.Path());
    fresh.SetReplayMgr(&replay);
    EXPECT_FALSE(fresh.SetFilePath("../escape"));
    ASSERT_EQ(fresh.OpenReplayFile(kReplayOpenNew), 1);
    replay.CloseFile();
    EXPECT_EQ(fresh.GetFilePath(), folder.File("VelmoranReplay_0001.vrf"));
    EXPECT_FALSE(platform::PathExists(folder.Path() + "/../escape.vrf"));
    // Opening a named file takes only a name inside the folder.
    EXPECT_EQ(fresh.OpenReplayFile(kReplayOpenNamed), 0);
}

TEST_F(ReplayFiles, ATypedNameIsUsedAndARepeatedOneRefused) {
    ASSERT_TRUE(files.SetFilePath("duel"));
    ASSERT_EQ(files.OpenReplayFile(kReplayOpenNew), 1);
    ASSERT_EQ(replay.WriteHeader(11), 1);
    replay.CloseFile();
    EXPECT_TRUE(platform::PathExists(folder.File("duel.vrf")));
    ASSERT_TRUE(files.SetFilePath("duel"));
    // A name already on disk gives -2, apart from the 0 of other failures, and the typed name is
    // dropped with it.
    EXPECT_EQ(files.OpenReplayFile(kReplayOpenNew), -2);
    EXPECT_TRUE(files.GetFilePath().empty());
    files.m_userDefinedName = 0;
    EXPECT_FALSE(files.SetFilePath("other"));
}

TEST_F(ReplayFiles, TheSelectedAndTheNamedFileOpenThroughTheManager) {
    ReplayImage image;
    image.records = {{0, ReplayPacket(0x1d6, 4)}};
    ASSERT_TRUE(SaveBytes(folder.File("good.vrf"), WriteReplayImage(image)));
    Touch("bad.vrf");
    ASSERT_TRUE(files.RefreshFileList());
    EXPECT_EQ(files.OpenReplayFile(kReplayOpenSelected), 0) << "nothing selected";
    for (int i = 0; i < files.GetFileCount(); ++i) {
        files.SelectFile(i);
        // The entry is told by its name, so the test does not depend on the order of the list.
        const bool good = std::string(files.GetFileName(i)) == "good.vrf";
        EXPECT_EQ(files.OpenReplayFile(kReplayOpenSelected), good ? 1 : 0) << files.GetFileName(i);
        replay.CloseFile();
    }
    // A name typed with its extension finds the same file; the extension is not added a second
    // time.
    ASSERT_TRUE(files.SetFilePath("good.vrf"));
    EXPECT_EQ(files.OpenReplayFile(kReplayOpenNamed), 1);
    replay.CloseFile();
    // With neither folder nor replay manager set, opening reports failure.
    CReplayFileMgr unwired;
    EXPECT_EQ(unwired.OpenReplayFile(kReplayOpenNamed), 0);
}

} // namespace
