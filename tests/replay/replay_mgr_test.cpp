// The replay manager: its states and the playback flag, the speed table, the recording filter,
// recording and playing back on a held clock, forward seek, the periodic index rewrite and a
// failed write.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/file_io.h"
#include "replay/replay_mgr.h"
#include "session/session_events.h"
#include "support/fake_clock.h"
#include "support/replay_file_writer.h"
#include "support/temp_folder.h"

namespace {

// States 1 to 3 clear the playback flag and 6 to 8 set it. The other values tried are replaced by
// a neighbouring state and leave the flag alone: 5 becomes 6, while 0, 4 and 9 become 1. SetState
// returns true even when it replaces the value.
TEST(ReplayStates, SetStateTable) {
    struct Row {
        int flagBefore;
        int state;
        int wantState;
        int wantFlag;
    } const rows[] = {
        {0, 6, 6, 1}, {1, 1, 1, 0}, {0, 7, 7, 1}, {1, 2, 2, 0},
        {0, 8, 8, 1}, {1, 3, 3, 0}, {1, 4, 1, 1}, // Idle, the flag kept
        {0, 5, 6, 0},                             // PlaybackPaused, the flag kept
        {1, 0, 1, 1}, {0, 9, 1, 0},
    };
    for (const Row& row : rows) {
        CReplayMgr replay;
        // The flag is a global that outlives the manager, so each row sets it first. Starting from
        // the opposite value shows whether SetState changed it or kept it.
        g_isReplayPlayback = row.flagBefore;
        EXPECT_TRUE(replay.SetState(row.state));
        EXPECT_EQ(replay.GetState(), row.wantState) << "state " << row.state;
        EXPECT_EQ(g_isReplayPlayback, row.wantFlag) << "state " << row.state;
    }
    // Leaves the global clear for the tests that run after this one in the same process.
    g_isReplayPlayback = 0;
}

// The steps double from 0.25 to 4. The lookup table goes further, to 8 and 16, which SpeedUp does
// not reach from 4. Plain equality is fine for the speeds, since powers of two are exact in a
// float.
TEST(ReplaySpeeds, StepsStopAtBothEndsAndTheTableCoversEverySpeed) {
    CReplayMgr replay;
    replay.m_speed = 4.0f;
    replay.SpeedUp();
    EXPECT_EQ(replay.m_speed, 4.0f);
    replay.SlowDown();
    EXPECT_EQ(replay.m_speed, 2.0f);
    replay.m_speed = 0.25f;
    replay.SlowDown();
    EXPECT_EQ(replay.m_speed, 0.25f);
    replay.SpeedUp();
    EXPECT_EQ(replay.m_speed, 0.5f);
    replay.m_speed = 3.0f; // off the steps: left alone
    replay.SpeedUp();
    replay.SlowDown();
    EXPECT_EQ(replay.m_speed, 3.0f);
    struct Row {
        float speed;
        int index;
        float delay;
        float factor;
    } const rows[] = {{0.25f, 1, 4, 1.4f},    {0.5f, 2, 2, 1.2f},  {1, 3, 1, 1},
                      {2, 4, 0.5f, 0.8f},     {4, 5, 0.25f, 0.6f}, {8, 6, 0.125f, 0.4f},
                      {16, 7, 0.0625f, 0.2f}, {3, 0, 1, 1}};
    // For the listed speeds the delay is 1 / speed, so 4 gives 0.25. A speed outside the table,
    // like 3, falls back to index 0 with delay and factor 1, which leaves timing unscaled.
    for (const Row& row : rows) {
        replay.m_speed = row.speed;
        EXPECT_EQ(replay.GetSpeedIndex(), row.index) << row.speed;
        EXPECT_FLOAT_EQ(replay.GetDelayScale(), row.delay) << row.speed;
        EXPECT_FLOAT_EQ(replay.GetSpeedFactor(), row.factor) << row.speed;
    }
}

// The first checks run on a new manager with its default options, where chat such as 0x8d is let
// through; the options are changed further down.
TEST(ReplayFilter, UnknownIdsNeverAndChatOnlyWithTheChatOption) {
    CReplayMgr replay;
    EXPECT_TRUE(replay.IsRecordedPacket(2222));
    EXPECT_FALSE(replay.IsRecordedPacket(0x7FFF));
    EXPECT_TRUE(replay.IsRecordedPacket(0x8d));
    EXPECT_TRUE(replay.IsRecordedPacket(0x7f));
    // Whispers stay out of every recording, in both directions.
    EXPECT_FALSE(replay.IsRecordedPacket(0x97));
    EXPECT_FALSE(replay.IsRecordedPacket(0x98));
    // The seventh option, at index 6, is the one for chat. The other six stay on, so the refusals
    // in the loop come from that option, apart from 0x97, which is refused either way.
    const uint8_t chatOff[7] = {1, 1, 1, 1, 1, 1, 0};
    replay.SetRecordOptions(chatOff, 7);
    for (int chat : {0x8d, 0x8e, 0x97, 0x109, 0x17f, 0x2dc})
        EXPECT_FALSE(replay.IsRecordedPacket(chat)) << chat;
    EXPECT_TRUE(replay.IsRecordedPacket(0x7f));
    // Id 2222, which carries the player's window messages, does not depend on the chat option.
    EXPECT_TRUE(replay.IsRecordedPacket(2222));
}

TEST(ReplayClock, PlayTimeIsPackedAsHoursMinutesSeconds) {
    FakeClock clock(1000);
    CReplayMgr replay;
    replay.ResetClock();
    // 7384 full seconds and 999 ms. The spare milliseconds are dropped, not rounded up, so the
    // seconds stay at 4.
    clock.Advance((2 * 3600 + 3 * 60 + 4) * 1000 + 999);
    replay.UpdateTotalTime();
    // Hours take the low 16 bits, minutes the next byte and seconds the top byte.
    EXPECT_EQ(replay.GetPlayTime(), 2u | 3u << 16 | 4u << 24);
}

// A file of a few records for playback: a map change at 1000 and at 3000, others between.
std::vector<uint8_t> PlaybackImage() {
    ReplayImage image;
    image.header.date = 7;
    image.header.time = 9;
    image.header.totalTime = 10000;
    image.records = {{0, ReplayPacket(0x1d6, 4)},    {500, ReplayPacket(0x7f, 6)},
                     {1000, ReplayPacket(0x91, 22)}, {2000, ReplayPacket(0x7f, 6)},
                     {3000, ReplayPacket(0x92, 28)}, {4000, ReplayPacket(0x7f, 6)}};
    return WriteReplayImage(image);
}

// Opens the same small file for each test and leaves it paused at the first record with time at 0.
// The members are destroyed in reverse order, so the manager goes before the folder that holds its
// file and before the clock it reads.
struct Playback : ::testing::Test {
    void SetUp() override {
        path = folder.File("play.vrf");
        ASSERT_TRUE(SaveBytes(path, PlaybackImage()));
        ASSERT_TRUE(replay.OpenFile(path, kReplayReadMode));
        // Paused before the rewind, so a test starts reading when it sets the playing state
        // itself. The counters and the clock are reset last, which makes position 0 match the fake
        // clock's 5000.
        replay.SetState(kReplayPlaybackPaused);
        replay.RewindToRecords();
        replay.ResetCounters();
        replay.ResetClock();
    }
    void TearDown() override {
        // The playback flag is global and would otherwise leak into the next test.
        replay.SetState(1);
        g_isReplayPlayback = 0;
    }
    // Collects the ids of the records that are due now, in file order. The loop ends on the first
    // false, which can mean that the next record lies in the future, that playback is paused or
    // that it has ended.
    std::vector<int> Drain() {
        std::vector<int> ids;
        uint8_t buffer[kReplayMaxRecordLength];
        int id = 0;
        while (replay.ReadNextRecord(buffer, sizeof buffer, &id))
            ids.push_back(id);
        return ids;
    }
    FakeClock clock{5000};
    TempFolder folder;
    std::string path;
    CReplayMgr replay;
};

// Position grows by elapsed time times speed, added at each AdvanceClock: 100 ms at 4 gives 400,
// another 100 gives 800, then 1000 ms at 0.25 gives 1050. A record is due once the position has
// reached its time, so the one at 500 comes at 800.
TEST_F(Playback, RecordsComeWhenThePositionReachesThemAtEverySpeed) {
    EXPECT_TRUE(Drain().empty()) << "paused: nothing is read";
    replay.SetState(kReplayPlayingState);
    EXPECT_EQ(Drain(), (std::vector<int>{0x1d6}));
    clock.Advance(100);
    replay.m_speed = 4.0f;
    EXPECT_TRUE(replay.AdvanceClock());
    EXPECT_EQ(replay.GetReplayTime(), 400u);
    EXPECT_TRUE(Drain().empty());
    clock.Advance(100);
    EXPECT_TRUE(replay.AdvanceClock());
    EXPECT_EQ(replay.GetReplayTime(), 800u);
    EXPECT_EQ(Drain(), (std::vector<int>{0x7f}));
    replay.m_speed = 0.25f;
    clock.Advance(1000);
    EXPECT_TRUE(replay.AdvanceClock());
    EXPECT_EQ(replay.GetReplayTime(), 1050u);
    EXPECT_EQ(Drain(), (std::vector<int>{0x91}));
    // Paused: the position stands and does not jump on resume.
    replay.SetState(kReplayPlaybackPaused);
    clock.Advance(5000);
    // This call while paused uses up the 5000 ms that passed. After the resume just 10 ms count,
    // which takes the position from 1050 to 1060.
    EXPECT_TRUE(replay.AdvanceClock());
    replay.SetState(kReplayPlayingState);
    replay.m_speed = 1.0f;
    clock.Advance(10);
    EXPECT_TRUE(replay.AdvanceClock());
    EXPECT_EQ(replay.GetReplayTime(), 1060u);
}

TEST_F(Playback, TheEndStopsTheClockAtTheTotalTimeOnce) {
    replay.SetState(kReplayPlayingState);
    clock.Advance(12000);
    // False marks the end. The position is cut from 12000 to the total time and the state goes to
    // paused, so the next call returns true and the end is not reported again.
    EXPECT_FALSE(replay.AdvanceClock());
    EXPECT_EQ(replay.GetReplayTime(), 10000u);
    EXPECT_EQ(replay.GetState(), kReplayPlaybackPaused);
    clock.Advance(100);
    EXPECT_TRUE(replay.AdvanceClock());
    EXPECT_EQ(replay.GetReplayTime(), 10000u);
}

TEST_F(Playback, AForwardSeekRestartsAtTheLastMapChangeBeforeIt) {
    replay.SetState(kReplayPlayingState);
    EXPECT_EQ(Drain(), (std::vector<int>{0x1d6}));
    // Slider 995 is capped at 990 by the control window: 9900 ms.
    const uint32_t target = 10000 / 1000 * 990;
    // Moves the read position to the last map change at or before the target, here the one at
    // 3000, and returns its offset. Zero means none was found.
    const uint32_t offset = replay.SeekToMapChange(target);
    EXPECT_NE(offset, 0u);
    replay.SetSeekPosition(int(target));
    clock.Advance(500);
    EXPECT_TRUE(replay.AdvanceClock());
    // While a seek is pending the 500 ms are not added, so the position holds at the target as the
    // skipped stretch is read.
    EXPECT_EQ(replay.GetReplayTime(), target) << "the clock waits for the seek";
    // Reading resumes at the map change, so the records at 500, 1000 and 2000 are left out, and
    // both later ones are due at once.
    EXPECT_EQ(Drain(), (std::vector<int>{0x92, 0x7f}));
    // Ends the pending seek; until then the clock stands still.
    replay.ApplySeekPosition();
    EXPECT_FALSE(replay.IsSeekPending());
    // A seek before any map change leaves the read position.
    CReplayMgr other;
    ASSERT_TRUE(other.OpenFile(path, kReplayReadMode));
    other.RewindToRecords();
    const uint32_t before = other.GetOffset();
    // The first map change is at 1000, so nothing qualifies before 600 and the offset stays as it
    // was.
    EXPECT_EQ(other.SeekToMapChange(600), 0u);
    EXPECT_EQ(other.GetOffset(), before);
}

TEST_F(Playback, ARecordTooLongForTheBufferEndsThePlayback) {
    replay.SetState(kReplayPlayingState);
    // The first record has 4 bytes. One byte too few must end playback without a partial copy
    // being counted as a record.
    uint8_t small[3];
    int id = 0;
    EXPECT_FALSE(replay.ReadNextRecord(small, sizeof small, &id));
    EXPECT_EQ(replay.GetState(), kReplayPlaybackPaused);
    EXPECT_EQ(replay.GetRecordCounter(), 0u);
}

TEST_F(Playback, AnEarlyEndIsReportedByTheClockOnce) {
    replay.SetState(kReplayPlayingState);
    uint8_t small[3];
    int id = 0;
    EXPECT_FALSE(replay.ReadNextRecord(small, sizeof small, &id));
    clock.Advance(100);
    // An end met while reading is kept until the next AdvanceClock, which returns false once. The
    // position stays at 0 and the 100 ms are not added.
    EXPECT_FALSE(replay.AdvanceClock()) << "the pump's frame tells the control window";
    EXPECT_EQ(replay.GetReplayTime(), 0u);
    clock.Advance(100);
    EXPECT_TRUE(replay.AdvanceClock());
    // A file opened again starts without the old end.
    ASSERT_TRUE(replay.OpenFile(path, kReplayReadMode));
    replay.SetState(kReplayPlayingState);
    // Raises the early end again, and the file is reopened before the clock can report it. The
    // last AdvanceClock would return false if OpenFile did not clear it.
    EXPECT_FALSE(replay.ReadNextRecord(small, sizeof small, &id));
    ASSERT_TRUE(replay.OpenFile(path, kReplayReadMode));
    replay.SetState(kReplayPlaybackPaused);
    EXPECT_TRUE(replay.AdvanceClock());
}

// A window message the recording's player sent: id 2222, kind 900, the window and a button.
std::vector<uint8_t> WindowMessageRecord(int32_t window, int32_t button) {
    std::vector<uint8_t> record(26, 0);
    auto put = [&record](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            record[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    put(0, 2222, 2);
    put(2, 900, 2);
    put(4, 26, 2);
    put(6, uint32_t(window), 4);
    put(10, uint32_t(button), 4);
    return record;
}

// What a box asked now takes from the records after the read position.
TEST(ReplayBoxAnswers, TheFirstThingThePlayerDidAfterTheQuestionAnswersIt) {
    // kEscape is handed in by the caller and comes back when the records hold no answer for the
    // box. A map change met first gives 139 instead, even though a button of the box follows it,
    // so the scan must stop there.
    constexpr int kBox = 137, kEscape = 142;
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> after;
        int answer;
    };
    const Case cases[] = {
        {"a button of the box", {ReplayPacket(0x7f, 6), WindowMessageRecord(kBox, 141)}, 141},
        {"put away, then another window", {WindowMessageRecord(203, 155)}, kEscape},
        {"a map change on the way", {ReplayPacket(0x91, 22), WindowMessageRecord(kBox, 141)}, 139},
        {"nothing more", {ReplayPacket(0x7f, 6)}, kEscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayImage image;
        image.header.totalTime = 1000;
        for (const std::vector<uint8_t>& record : c.after)
            image.records.push_back({100, record});
        TempFolder folder;
        ASSERT_TRUE(SaveBytes(folder.File("box.vrf"), WriteReplayImage(image)));
        CReplayMgr replay;
        ASSERT_TRUE(replay.OpenFile(folder.File("box.vrf"), kReplayReadMode));
        replay.RewindToRecords();
        // Looks ahead in the records without consuming them: no playback state is set, and the
        // record counter stays at 0.
        EXPECT_EQ(replay.RecordedBoxAnswer(kEscape), c.answer);
        EXPECT_EQ(replay.GetRecordCounter(), 0u) << "nothing is taken";
    }
}

TEST(ReplayBoxAnswers, ABoxAskedWhileTheRecordedOneIsUpIsRefusedUntilItsAnswerIsRead) {
    FakeClock clock{5000};
    ReplayImage image;
    image.header.totalTime = 1000;
    // Two answers for the same window, 137, a tenth of a second apart, so the test can tell which
    // of them is used.
    image.records = {{100, WindowMessageRecord(137, 141)}, {200, WindowMessageRecord(137, 138)}};
    TempFolder folder;
    ASSERT_TRUE(SaveBytes(folder.File("box.vrf"), WriteReplayImage(image)));
    CReplayMgr replay;
    ASSERT_TRUE(replay.OpenFile(folder.File("box.vrf"), kReplayReadMode));
    replay.SetState(kReplayPlaybackPaused);
    replay.RewindToRecords();
    replay.ResetCounters();
    replay.ResetClock();
    EXPECT_EQ(replay.RecordedBoxAnswer(142), 141);
    // The record behind the first answer has not been read yet, so that box still counts as open
    // and a second question gets 139.
    EXPECT_EQ(replay.RecordedBoxAnswer(142), 139) << "the recording refused a second box";
    replay.SetState(kReplayPlayingState);
    // At 150 the first record is due and the second, at 200, is not, so one read frees just the
    // first answer.
    clock.Advance(150);
    ASSERT_TRUE(replay.AdvanceClock());
    uint8_t buffer[64];
    int id = 0;
    ASSERT_TRUE(replay.ReadNextRecord(buffer, sizeof buffer, &id));
    EXPECT_EQ(replay.RecordedBoxAnswer(142), 138) << "the next box takes the next answer";
    // Played again from the start, the first box is asked again.
    replay.RewindToRecords();
    // Rewinding also forgets which answer was given, or this would be refused with 139.
    EXPECT_EQ(replay.RecordedBoxAnswer(142), 141);
    replay.SetState(1);
    g_isReplayPlayback = 0;
}

// Takes the index from the file on disk, not from the manager's memory. A file too short to hold
// it gives an empty vector, which fails the comparisons in the test below.
std::vector<uint8_t> IndexBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (file.size() < kReplayBlocksOffset)
        return {};
    return std::vector<uint8_t>(file.begin() + kReplayIndexOffset,
                                file.begin() + kReplayBlocksOffset);
}

TEST(ReplayRecording, TheIndexIsRewrittenEvery1200CallsCountedFromEachRecordingsStart) {
    TempFolder folder;
    FakeClock clock(100);
    // One manager makes both recordings on purpose, so that a call count carried over from the
    // first would show in the second.
    CReplayMgr replay;
    const std::vector<uint8_t> none(kReplayIndexSize, 0);
    for (const char* name : {"first.vrf", "second.vrf"}) {
        const std::string path = folder.File(name);
        replay.ResetHeader();
        ASSERT_TRUE(replay.OpenFile(path, kReplayWriteMode));
        ASSERT_EQ(replay.WriteHeader(11), 1);
        replay.MarkRecordStart();
        for (int i = 0; i < 1199; ++i)
            ASSERT_EQ(replay.WriteHeader(12), 1);
        // After 1199 calls the index on disk is still all zeros; the 1200th call fills it. It is
        // read through GetWritePath, because the recording takes its final name at CloseFile.
        EXPECT_EQ(IndexBytes(replay.GetWritePath()), none) << name;
        ASSERT_EQ(replay.WriteHeader(12), 1);
        const std::vector<uint8_t> index = IndexBytes(replay.GetWritePath());
        ASSERT_EQ(index.size(), kReplayIndexSize);
        // Byte 10 is the first byte of entry 1, since an index entry has ten bytes.
        EXPECT_EQ(index[10], 1) << name << ": the records' entry is written";
        // Stop 700 calls into the next period: the next recording starts its own count.
        for (int i = 0; i < 700; ++i)
            replay.WriteHeader(12);
        replay.CloseFile();
        EXPECT_EQ(replay.GetHeader().fileTagCopy, kReplayFinishedTag);
        EXPECT_TRUE(platform::PathExists(path)) << "the whole file takes its name";
        EXPECT_FALSE(platform::PathExists(path + ".part"));
    }
}

TEST(ReplayRecording, AFailedWriteStopsTheRecordingWithAChatLine) {
    std::vector<std::string> lines;
    SessionEvents& events = GetSessionEvents();
    const auto saved = events.chatLine;
    // The handler refers to the local list, so the saved one must be put back before the test
    // returns.
    events.chatLine = [&](const char* text, uint32_t, int) { lines.push_back(text); };
    // The file being written is a full device: every write fails.
    TempFolder folder;
    const std::string path = folder.File("full.vrf");
    std::error_code ec;
    // /dev/full is a Linux device on which writes fail with no space left. The link takes the name
    // with .part because that is the file OpenFile writes to.
    std::filesystem::create_symlink("/dev/full", path + ".part", ec);
    ASSERT_FALSE(ec);
    CReplayMgr replay;
    ASSERT_TRUE(replay.OpenFile(path, kReplayWriteMode));
    replay.SetState(kReplayRecordingState);
    // The failure shows in the call that writes, and that same call closes the file, drops the
    // state to idle and sends one chat line. The final name must not appear, since the recording
    // was not completed.
    EXPECT_FALSE(replay.WriteRecord(ReplayPacket(0x7f, 6), '*', 0));
    EXPECT_EQ(replay.GetState(), kReplayIdle);
    EXPECT_FALSE(replay.IsFileOpen());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(platform::PathExists(path));
    events.chatLine = saved;
}

TEST(ReplayRecording, RecordsOutsideTheReadersBoundsAreNotWritten) {
    TempFolder folder;
    CReplayMgr replay;
    ASSERT_TRUE(replay.OpenFile(folder.File("r.vrf"), kReplayWriteMode));
    const uint8_t oneByte[1] = {0x7f};
    // One byte cannot hold a two-byte packet id, so it is refused even though 0x7f would be a
    // recorded id.
    EXPECT_FALSE(replay.WriteRecord(sizeof oneByte, oneByte, '*', 0));
    EXPECT_FALSE(replay.WriteRecord(ReplayPacket(0x7f, kReplayMaxRecordLength + 1), '*', 0));
    EXPECT_FALSE(replay.WriteRecord(ReplayPacket(0x7FFF, 6), '*', 0)) << "unknown id";
    EXPECT_TRUE(replay.WriteRecord(ReplayPacket(0x7f, 6), '+', 40));
    // Just the accepted record counts; the three refused ones leave the counter alone.
    EXPECT_EQ(replay.GetRecordCounter(), 1u);
}

TEST(ReplayRecording, AStateBlockIsWrittenScrambledAndReadBack) {
    TempFolder folder;
    const std::string path = folder.File("blocks.vrf");
    CReplayMgr replay;
    // The date and time are set before any block is written, because they are the key for
    // scrambling; the reader takes them back from the file.
    ASSERT_TRUE(replay.SetHeaderInfo(11, 22, "A", "m", 0, 0, 0, 0, 0, 0, 0));
    ASSERT_TRUE(replay.OpenFile(path, kReplayWriteMode));
    const std::vector<uint8_t> block = {0xD0, 0x07, 0, 0, 0, 0, 0xD1, 0x07, 0, 0, 0, 0};
    EXPECT_FALSE(replay.WriteStateBlock(4, std::vector<uint8_t>{}, 14));
    // Index entries end at 24, so block 25 has no place to be listed.
    EXPECT_FALSE(replay.WriteStateBlock(25, block, 14));
    ASSERT_TRUE(replay.WriteStateBlock(4, block, 14));
    ASSERT_EQ(replay.WriteHeader(11), 1);
    replay.MarkRecordStart();
    replay.CloseFile();
    // A second manager reads the file, so the block and the index entries have to come from disk.
    CReplayMgr reader;
    ASSERT_TRUE(reader.OpenFile(path, kReplayReadMode));
    EXPECT_EQ(reader.ReadStateBlock(4), block);
    // Returns the position of the entry that carries the tag, or -1 when no entry does.
    EXPECT_EQ(reader.FindIndexEntry(4), 4);
    EXPECT_EQ(reader.FindIndexEntry(5), -1);
}

} // namespace

namespace {

TEST(ReplayRecording, AnOlderFileOfTheSameNameStaysUntilTheNewOneIsWhole) {
    TempFolder folder;
    const std::string path = folder.File("kept.vrf");
    ASSERT_TRUE(SaveBytes(path, {'o', 'l', 'd'}));
    CReplayMgr replay;
    ASSERT_TRUE(replay.OpenFile(path, kReplayWriteMode));
    ASSERT_EQ(replay.WriteHeader(11), 1);
    // No records are written: a header and a marked start are enough for a file that opens.
    replay.MarkRecordStart();
    std::ifstream before(path, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>()),
        "old");
    replay.CloseFile();
    CReplayMgr reader;
    // Three bytes of old text would not pass the check on opening, so success here shows that
    // CloseFile put the new recording in place of the old file.
    EXPECT_TRUE(reader.OpenFile(path, kReplayReadMode));
}

} // namespace
