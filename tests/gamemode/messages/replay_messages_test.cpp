// The replay messages on a mode without a map: a recording started in a temporary "Replay" folder
// writes its state blocks in order and its four first records, a name taken or a file that cannot
// be made is told in a box, stopping answers the play time and tells where the file lies; the
// playback's speeds, pause and resume, end and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "gamemode/game_mode.h"
#include "platform/code_page_convert.h"
#include "replay/replay_file.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "support/box_answer_mode.h"
#include "support/chat_line_spy.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/msg_text_overrides.h"
#include "support/temp_folder.h"
#include "text/msg_string.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Both chat lines of a recording, the start notice and the saved notice, are expected in this one
// colour.
constexpr uint32_t kReplayLineColour = 0x62B0FF;

// The replay manager, the file manager and the mode manager are shared by the whole process, so
// SetUp saves the folder, the name flag, the login state, the next mode and world and the current
// mode before a test changes them, and TearDown puts them back. Tests drive the code through Send
// and then read the shared objects directly.
class ReplayMessages : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedFolder = m_files->GetFolder();
        m_savedUserName = m_files->m_userDefinedName;
        m_savedStart = g_loginStartState;
        m_savedNextType = g_modeMgr.m_nextModeType;
        std::memcpy(m_savedNextWorld, g_modeMgr.m_nextWorld, sizeof m_savedNextWorld);
        m_savedMode = g_modeMgr.m_curMode;
        m_files->SetFolder(m_folder.Path());
        // With the flag at 0 the recording gets a generated name, which the tests expect to be
        // VelmoranReplay_0001.vrf in the still empty folder. A test that wants its own name sets
        // the flag to 1.
        m_files->m_userDefinedName = 0;
        m_chat = ChatLineSpy::Install();
        // Pinning the texts lets the tests compare against fixed strings. The text 1991 begins
        // with a space because the file's path is put directly in front of it.
        m_texts.Set(
            {{1989, "동일한 파일이 존재 합니다."}, {1990, "Record Start"}, {1991, " is saved."}});
    }
    void TearDown() override {
        // The file is closed here while m_folder still exists, since members are destroyed after
        // TearDown. The header is reset and the speed returned to 1 because the manager outlives
        // the test.
        m_replay->SetState(1);
        m_replay->CloseFile();
        m_replay->ResetHeader();
        m_replay->m_speed = 1.0f;
        ChatLineSpy::Uninstall();
        m_files->SetFolder(m_savedFolder);
        m_files->m_userDefinedName = m_savedUserName;
        g_loginStartState = m_savedStart;
        g_modeMgr.m_nextModeType = m_savedNextType;
        std::memcpy(g_modeMgr.m_nextWorld, m_savedNextWorld, sizeof m_savedNextWorld);
        g_modeMgr.m_curMode = m_savedMode;
        m_texts.Restore();
    }
    intptr_t Send(int message) { return m_mode->SendMsg(message, 0, 0, 0, 0); }
    // The packet ids of the records written so far.
    std::vector<int> RecordIds() const {
        // The test that calls this does so while the recording still runs, so it sees what has
        // reached the file by then, not what a finished file would hold.
        std::ifstream in(m_replay->GetWritePath(), std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int> ids;
        // The index says where the records begin. From there the walk goes header, data, header,
        // data, each header giving the length of the data behind it.
        size_t at = m_replay->GetIndexEntry(kReplayRecordsKind).offset;
        // A whole header must still fit into the file, so a shorter tail ends the walk without
        // being decoded.
        while (at + kReplayRecordHeaderSize <= file.size()) {
            const ReplayRecordHeader head = DecodeReplayRecordHeader(file.data() + at);
            at += kReplayRecordHeaderSize;
            // A length under 2 could not hold a packet id, and one reaching past the end of the
            // file would read outside the buffer. Either ends the walk and keeps the ids found so
            // far.
            if (head.length < 2 || at + head.length > file.size())
                break;
            // The fake clock does not move between the start and these records, so their offset
            // from the time base is 0.
            EXPECT_EQ(head.timeOffset, 0u);
            Bytes data(file.begin() + long(at), file.begin() + long(at + head.length));
            // The bytes in the file are not the plain packet, so the copy is passed through
            // Scramble before its id is read.
            m_replay->Scramble(data.size(), data.data());
            // The id is stored low byte first: the bytes 0xD6 and 0x01 give 0x1D6.
            ids.push_back(data[0] | data[1] << 8);
            at += head.length;
        }
        return ids;
    }

    // Members are built in the order they are declared, so the clock already stands at 100000 when
    // the mode is made.
    FakeClock m_clock{100000};
    TempFolder m_folder;
    CReplayMgr* m_replay = CReplayMgr::GetInstance();
    CReplayFileMgr* m_files = CReplayFileMgr::GetInstance();
    std::unique_ptr<CGameMode> m_mode = MakeMaplessGameMode();
    ChatLineSpy* m_chat = nullptr;
    MsgTextOverrides m_texts;
    std::string m_savedFolder;
    uint8_t m_savedUserName = 1;
    int m_savedStart = 0, m_savedNextType = 0;
    char m_savedNextWorld[40] = {};
    CMode* m_savedMode = nullptr;
};

TEST_F(ReplayMessages, StartWritesTheStateBlocksInOrderThenTheFourFirstRecords) {
    EXPECT_EQ(Send(MM_START_REPLAY_RECORDING), 0);

    ASSERT_EQ(m_replay->GetState(), kReplayRecordingState);
    ASSERT_FALSE(m_chat->lines.empty());
    EXPECT_EQ(m_chat->lines.back().text, "Record Start");
    EXPECT_EQ(m_chat->lines.back().colour, kReplayLineColour);
    EXPECT_EQ(m_files->GetFilePath(), m_folder.File("VelmoranReplay_0001.vrf"));

    // The blocks lie in the file in the order they were written.
    const std::vector<int> order = {23, 3,  4,  6,  7,  8,  9,  10, 11, 12,
                                    13, 21, 17, 14, 15, 16, 22, 19, 18, 20};
    // Entries whose kind is not in the list, such as unused slots, are left out of the order
    // check.
    std::vector<ReplayIndexEntry> blocks;
    for (int i = 0; i < kReplayIndexEntries; ++i) {
        const ReplayIndexEntry& entry = m_replay->GetIndexEntry(i);
        if (std::find(order.begin(), order.end(), int(entry.kind)) != order.end())
            blocks.push_back(entry);
    }
    // The slots of the index need not follow the file, so sorting by offset gives the order in
    // which the blocks really lie there.
    std::sort(
        blocks.begin(), blocks.end(),
        [](const ReplayIndexEntry& a, const ReplayIndexEntry& b) { return a.offset < b.offset; });
    std::vector<int> written;
    for (const ReplayIndexEntry& entry : blocks) {
        EXPECT_GT(entry.length, 0u);
        written.push_back(entry.kind);
    }
    // The search goes on from the last match and never back. If 4 came before 3 in the file, 3
    // would no longer be found behind it and the assertion would fail. A listed kind that is
    // absent is simply passed over.
    auto at = order.begin();
    for (int kind : written) {
        at = std::find(at, order.end(), kind);
        ASSERT_NE(at, order.end()) << "kind " << kind << " out of order";
    }
    // The loop above lets absent kinds through, so the ones that must exist are asked for by
    // number. FindIndexEntry answers -1 for a kind that has no entry.
    for (int kind : {3, 19, 18, 20})
        EXPECT_NE(m_replay->FindIndexEntry(kind), -1) << kind;
    // The session's kinds 11 and 12 are empty and so not written.
    EXPECT_EQ(m_replay->FindIndexEntry(11), -1);
    EXPECT_EQ(m_replay->FindIndexEntry(12), -1);
    EXPECT_NE(m_replay->FindIndexEntry(kReplayHeaderKind), -1);

    EXPECT_EQ(RecordIds(), (std::vector<int>{0x1d6, 0x10f, 0x235, 0x29d}));
    // The time base is the clock's time at the start, and record offsets count from it: 100000 -
    // 100000 = 0.
    EXPECT_EQ(m_replay->m_timeBase, 100000u);
}

TEST_F(ReplayMessages, ATakenNameIsToldInABoxAndAFileThatCannotBeMadeEndsQuietly) {
    struct Case {
        const char* what;
        bool takenName;
        const char* text; // null: no box
    };
    const Case cases[] = {
        {"taken name", true, "동일한 파일이 존재 합니다."},
        {"no folder", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.takenName) {
            // The stream is a temporary, so the file is written and closed at the end of this
            // statement, before the recording tries the name.
            std::ofstream(m_folder.File("same.vrf")) << "x";
            m_files->m_userDefinedName = 1;
            ASSERT_TRUE(m_files->SetFilePath("same"));
        } else {
            m_files->m_userDefinedName = 0;
            // The folder is named but not made, so opening a file in it fails. The check at the
            // end of the test shows that the start does not create the folder either.
            m_files->SetFolder(m_folder.File("absent"));
        }
        BoxAnswerMode box(m_mode.get(), 138);
        // The message goes to m_mode, but a box is raised through the manager's current mode.
        // Putting the answering mode there notes the text and keeps the test from waiting for a
        // user.
        g_modeMgr.m_curMode = &box;
        m_chat->lines.clear();

        Send(MM_START_REPLAY_RECORDING);

        EXPECT_EQ(m_replay->GetState(), kReplayIdle);
        EXPECT_FALSE(m_replay->IsFileOpen());
        EXPECT_TRUE(m_chat->lines.empty());
        // The box mode dies at the end of this pass, so the manager must let go of it before a
        // failed assertion or the continue leaves the block.
        g_modeMgr.m_curMode = m_savedMode;
        if (!c.text) {
            EXPECT_TRUE(box.m_texts.empty());
            continue;
        }
        ASSERT_EQ(box.m_texts.size(), 1u);
        EXPECT_EQ(box.m_texts[0], c.text);
        EXPECT_EQ(box.m_titles[0], CodePageLiteral("메시지", 949));
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("absent")));
}

TEST_F(ReplayMessages, StopAnswersThePackedPlayTimeAndTellsWhereTheFileIs) {
    Send(MM_START_REPLAY_RECORDING);
    ASSERT_EQ(m_replay->GetState(), kReplayRecordingState);
    // This is 1 hour, 2 minutes, 3 seconds and 400 milliseconds, or 3723400 ms in all.
    m_clock.Advance((3600 + 2 * 60 + 3) * 1000 + 400);

    const intptr_t played = Send(MM_STOP_REPLAY_RECORDING);

    // Hours lie in the low 16 bits, minutes from bit 16 and seconds from bit 24: 1 + 131072 +
    // 50331648 = 50462721. The 400 ms left over are dropped.
    EXPECT_EQ(played, intptr_t(1 | 2 << 16 | 3 << 24));
    EXPECT_EQ(m_replay->GetState(), kReplayIdle);
    EXPECT_FALSE(m_replay->IsFileOpen());
    const std::string path = m_folder.File("VelmoranReplay_0001.vrf");
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_FALSE(m_chat->lines.empty());
    EXPECT_EQ(m_chat->lines.back().text, path + " is saved.");
    EXPECT_EQ(m_chat->lines.back().colour, kReplayLineColour);

    // Stopping again announces nothing.
    const size_t lines = m_chat->lines.size();
    EXPECT_EQ(Send(MM_STOP_REPLAY_RECORDING), 0);
    EXPECT_EQ(m_chat->lines.size(), lines);

    // The finished file plays.
    EXPECT_TRUE(m_replay->OpenFile(path, kReplayReadMode));
}

TEST_F(ReplayMessages, AStartWhileRecordingOrPlayingChangesNothing) {
    Send(MM_START_REPLAY_RECORDING);
    ASSERT_EQ(m_replay->GetState(), kReplayRecordingState);
    const std::string path = m_files->GetFilePath();
    // The entry is copied, not referenced, so the comparison below is with its state before the
    // second start.
    const ReplayIndexEntry header = m_replay->GetIndexEntry(kReplayHeaderKind);
    m_chat->lines.clear();

    Send(MM_START_REPLAY_RECORDING);

    EXPECT_TRUE(m_chat->lines.empty());
    EXPECT_EQ(m_files->GetFilePath(), path);
    EXPECT_EQ(m_replay->GetIndexEntry(kReplayHeaderKind).offset, header.offset);
    // A second start that went through would have taken the next number, 0002.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("VelmoranReplay_0002.vrf.part")));
    Send(MM_STOP_REPLAY_RECORDING);
    ASSERT_TRUE(m_replay->OpenFile(path, kReplayReadMode));

    // The file is open for reading and the state is set by hand, which stands for a paused
    // playback without playing any of it.
    m_replay->SetState(kReplayPlaybackPaused);
    m_chat->lines.clear();
    Send(MM_START_REPLAY_RECORDING);
    EXPECT_EQ(m_replay->GetState(), kReplayPlaybackPaused);
    EXPECT_TRUE(m_chat->lines.empty());
}

TEST_F(ReplayMessages, SpeedsStepWithinTheirEndsAndReachTheActors) {
    struct Case {
        float from;
        int message;
        float to;
    };
    // A step doubles or halves the speed, and the ends are 0.25 and 4. At an end the step outwards
    // leaves the speed as it is, while the step inwards still works.
    const Case cases[] = {
        {4.0f, MM_REPLAY_SPEED_UP, 4.0f},  {0.25f, MM_REPLAY_SLOW_DOWN, 0.25f},
        {1.0f, MM_REPLAY_SPEED_UP, 2.0f},  {1.0f, MM_REPLAY_SLOW_DOWN, 0.5f},
        {0.25f, MM_REPLAY_SPEED_UP, 0.5f}, {4.0f, MM_REPLAY_SLOW_DOWN, 2.0f},
    };
    m_replay->SetState(kReplayPlayingState);
    CPlayer* player = m_mode->m_world->m_player;
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.message);
        // The speed is set afresh for each case, so no case depends on the result of the one
        // before.
        m_replay->m_speed = c.from;
        Send(c.message);
        EXPECT_EQ(m_replay->m_speed, c.to);
        // The actor's own delay times the factor, and the factor again while playing.
        const float factor = m_replay->GetSpeedFactor();
        // The factor therefore enters squared: a factor of 0.5 would leave a quarter of the
        // default delay.
        EXPECT_FLOAT_EQ(player->m_motionSpeed, CActRes::kDefaultDelay * factor * factor);
    }
}

TEST_F(ReplayMessages, APauseIsLeftOutOfTheReplayClock) {
    m_replay->SetState(kReplayPlayingState);
    m_replay->m_timeBase = 100;
    m_clock.Set(5000);
    Send(MM_PAUSE_REPLAY);
    EXPECT_EQ(m_replay->GetState(), kReplayPlaybackPaused);
    EXPECT_EQ(m_mode->m_replayPauseTime, 5000u);

    // A pause while paused notes nothing new.
    m_clock.Set(7000);
    Send(MM_PAUSE_REPLAY);
    // Had the second pause replaced the note with 7000, the resume below would shift the base by
    // 2000 instead of 4000.
    EXPECT_EQ(m_mode->m_replayPauseTime, 5000u);

    m_clock.Set(9000);
    Send(MM_RESUME_REPLAY);
    EXPECT_EQ(m_replay->GetState(), kReplayPlayingState);
    // The base moves by the length of the pause: 100 + (9000 - 5000) = 4100. Replay time thus goes
    // on where it stopped, as 5000 - 100 and 9000 - 4100 are both 4900.
    EXPECT_EQ(m_replay->m_timeBase, 4100u);

    // Without a noted pause the clock starts from now.
    m_replay->SetState(kReplayPlaybackPaused);
    m_clock.Set(12000);
    Send(MM_RESUME_REPLAY);
    // The first resume must have used up its note. With 5000 still noted the base would become
    // 4100 + (12000 - 5000) = 11100.
    EXPECT_EQ(m_replay->m_timeBase, 12000u);
    EXPECT_EQ(m_replay->GetState(), kReplayPlayingState);
}

TEST_F(ReplayMessages, EndAndStopGoBackToTheLoginScreens) {
    struct Case {
        int message, loginState, replayState, playback;
    };
    // An ended replay stays paused with the playback flag set, while a stopped one becomes idle
    // with the flag cleared. The login start state differs as well.
    const Case cases[] = {
        {MM_END_REPLAY, 25, kReplayPlaybackPaused, 1},
        {MM_STOP_REPLAY, 26, kReplayIdle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_replay->SetState(kReplayPlayingState);
        // The next mode and world are first set to other values, so the results below can only
        // come from the message.
        g_modeMgr.m_nextModeType = 1;
        g_modeMgr.m_nextWorld[0] = '\0';
        Send(c.message);
        EXPECT_EQ(g_loginStartState, c.loginState);
        EXPECT_EQ(m_replay->GetState(), c.replayState);
        EXPECT_EQ(g_isReplayPlayback, c.playback);
        EXPECT_EQ(g_modeMgr.m_nextModeType, 0);
        EXPECT_STREQ(g_modeMgr.m_nextWorld, "login.rsw");
    }
}

} // namespace
