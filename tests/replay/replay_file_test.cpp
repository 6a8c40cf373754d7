// The replay file's bytes: what a tiny recording writes, the scrambler, and the check every file
// passes before it plays, over a table of damaged files.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "replay/replay_mgr.h"
#include "support/fake_clock.h"
#include "support/replay_file_writer.h"
#include "support/temp_folder.h"

namespace {

// A path that cannot be opened yields an empty vector rather than an error, so the size or format
// check that follows in the caller is what reports a missing file.
std::vector<uint8_t> LoadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Joins four bytes with the lowest first, so the result does not depend on the machine's byte
// order. There is no bounds check: at + 3 must lie inside the vector, which is why callers assert
// the size beforehand.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// The inverse of U32At, also lowest byte first. It overwrites four existing bytes and does not
// grow the vector.
void Put32At(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Low 16 bits hold one number and the two high bytes one each, so the file holds EA 07 0C 1D. The
// bytes all differ, so a swapped byte order would show. Together with kTime this value is also the
// key passed to the scrambler.
constexpr uint32_t kDate = 2026u | 12u << 16 | 29u << 24;
constexpr uint32_t kTime = 4u << 8 | 5u << 16 | 6u << 24;

// The smallest recording that still has a header, one state block and three records. The packets
// are 4, 22 and 6 bytes long and lie a second apart; TinyHeader's record count of 3 has to follow
// any change made to this list.
ReplayImage TinyImage() {
    ReplayImage image;
    image.header.date = kDate;
    image.header.time = kTime;
    std::strcpy(image.header.charName, "Ayla");
    std::strcpy(image.header.mapName, "prontera");
    image.header.totalTime = 3000;
    std::memset(image.header.options, 1, sizeof image.header.options);
    image.blocks.push_back({3, {0xE8, 0x03, 0, 0, 0, 0, 0xE9, 0x03, 0, 0, 0, 0}});
    image.records.push_back({0, ReplayPacket(0x1d6, 4)});
    image.records.push_back({1000, ReplayPacket(0x91, 22)});
    image.records.push_back({2000, ReplayPacket(0x7f, 6)});
    return image;
}

// Block 2 of the tiny image with its counts as the writer would set them.
ReplayHeaderInfo TinyHeader(size_t fileSize) {
    // Starts from the same header as TinyImage, so a block built from it differs from a good one
    // just where a test bends it. The end offset equals the file size because the records run to
    // the end of the file.
    ReplayHeaderInfo h = TinyImage().header;
    h.fileTag = h.fileTagCopy = kReplayFinishedTag;
    h.recordCount = 3;
    h.endOffset = uint32_t(fileSize);
    return h;
}

TEST(ReplayFileBytes, ATinyRecordingWritesItsBannerIndexAndHeaderBlock) {
    TempFolder folder;
    const std::string path = folder.File("tiny.vrf");
    // The clock is held, so the times in the file are exact: the record is written at 250 ms and
    // the total is taken at 250 + 750 = 1000 ms.
    FakeClock clock(10000);
    CReplayMgr replay;
    replay.ResetHeader();
    ASSERT_TRUE(replay.SetHeaderInfo(kDate, kTime, "Ayla", "prontera", 3, 150, 160, 4, 1, 2, 1));
    ASSERT_TRUE(replay.OpenFile(path, kReplayWriteMode));
    ASSERT_EQ(replay.WriteHeader(11), 1);
    // Marking comes after the header block is out and before the first record, since the position
    // at this moment becomes the offset in index entry 1. Resetting the clock next makes record
    // times count from here.
    replay.MarkRecordStart();
    replay.ResetClock();
    const std::vector<uint8_t> packet = ReplayPacket(0x7f, 6);
    clock.Advance(250);
    ASSERT_TRUE(replay.WriteRecord(packet, '*', 0));
    clock.Advance(750);
    replay.UpdateTotalTime();
    replay.CloseFile();

    const std::vector<uint8_t> file = LoadBytes(path);
    // 362 bytes are banner, tag, date, time and index (112 + 25 entries of 10), 254 are block 2,
    // 10 are the record's header and 6 its packet.
    ASSERT_EQ(file.size(), 362u + 254u + 10u + 6u);
    // The space after \xD8 matters: a hex escape takes in every hex digit that follows it. The
    // comparison leaves out the literal's closing zero with sizeof banner - 1.
    const char banner[] = "<< Velmoran Replay File Version 0.05 >>\r\n \xA1\xD8 Do not modify file! ";
    EXPECT_EQ(std::memcmp(file.data(), banner, sizeof banner - 1), 0);
    // The text is padded with zeros to 100 bytes, except for a line break at 95 and 96.
    for (size_t i = sizeof banner - 1; i < 100; ++i)
        EXPECT_EQ(file[i], i == 95 ? '\r' : i == 96 ? '\n' : 0) << "banner byte " << i;
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 100, file.begin() + 104),
              (std::vector<uint8_t>{0x05, 0x4C, 0x45, 0x56}));
    EXPECT_EQ(U32At(file, 104), kDate);
    EXPECT_EQ(U32At(file, 108), kTime);
    // Index: entry 1 the records at 616, entry 2 block 2 at 362, entry 24 the end marker.
    const auto entry = [&](int k) {
        // An index entry is ten bytes: a two-byte tag, a four-byte length and a four-byte offset.
        // Entry 2, for example, starts at 112 + 20 = 132, with its length at 134 and its offset at
        // 138.
        const size_t at = 112 + size_t(k) * 10;
        return std::vector<uint32_t>{uint32_t(file[at] | file[at + 1] << 8), U32At(file, at + 2),
                                     U32At(file, at + 6)};
    };
    EXPECT_EQ(entry(0), (std::vector<uint32_t>{0, 0, 0}));
    // The records' entry carries length 0 although a record follows. Its offset is where block 2
    // ends: 362 + 254 = 616.
    EXPECT_EQ(entry(1), (std::vector<uint32_t>{1, 0, 616}));
    EXPECT_EQ(entry(2), (std::vector<uint32_t>{2, 254, 362}));
    EXPECT_EQ(entry(24), (std::vector<uint32_t>{111, 0, 0}));

    // Works on a copy, since scrambling happens in place. Applying the scrambler a second time
    // with the same date and time gives the plain bytes back.
    std::vector<uint8_t> block(file.begin() + 362, file.begin() + 616);
    ScrambleReplayData(kDate, kTime, block.data(), block.size());
    // The fields in their order: tag and length.
    struct Field {
        uint16_t tag;
        uint32_t length;
    } const order[] = {{950, 0}, {961, 4}, {962, 4}, {963, 4},  {964, 64}, {965, 20},
                       {966, 4}, {967, 4}, {968, 4}, {969, 4},  {970, 4},  {971, 4},
                       {972, 4}, {973, 30}, {960, 4}, {951, 0}};
    size_t at = 0;
    for (const Field& f : order) {
        // Guards the next two reads: a wrong length in one field would otherwise carry the
        // position past the block. Each field takes 6 bytes of tag and length plus its data, so
        // the sixteen fields add up to 96 + 158 = 254.
        ASSERT_LE(at + 6, block.size());
        EXPECT_EQ(block[at] | block[at + 1] << 8, f.tag);
        EXPECT_EQ(U32At(block, at + 2), f.length) << "tag " << f.tag;
        at += 6 + f.length;
    }
    EXPECT_EQ(at, 254u);
    // Field 950 has no data and takes 6 bytes, so 961 starts at 6 and its value at 12. The other
    // fixed positions below come from the same sum, so a change in any field's width moves all
    // that follow it.
    EXPECT_EQ(U32At(block, 6 + 6), 1u);  // service type
    EXPECT_EQ(U32At(block, 16 + 6), 2u); // server type
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[42]), "Ayla");
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[112]), "prontera");
    EXPECT_EQ(U32At(block, 138), 3u);                     // map property type
    EXPECT_EQ(U32At(block, 178), 1000u);                  // total time
    EXPECT_EQ(U32At(block, 188), 1u);                     // records
    // 616 + 10 + 6: the offset just past the last record, which here is also the file size.
    EXPECT_EQ(U32At(block, 198), 632u);                   // end offset
    EXPECT_EQ(U32At(block, 244), kReplayFinishedTag);     // 960
    // The record: header, then the scrambled packet.
    EXPECT_EQ(U32At(file, 616 + 4), 250u);
    // The length, at byte 8 of the record, counts the packet without the ten-byte record header.
    EXPECT_EQ(file[624] | file[625] << 8, 6);
    std::vector<uint8_t> data(file.begin() + 626, file.end());
    ScrambleReplayData(kDate, kTime, data.data(), data.size());
    EXPECT_EQ(data, packet);
}

TEST(ReplayFileBytes, TheScramblerRestoresWhatItScrambledAndKeepsTheTailBytes) {
    std::vector<uint8_t> data = ReplayPacket(0x1234, 6);
    const std::vector<uint8_t> original = data;
    ScrambleReplayData(kDate, kTime, data.data(), data.size());
    // Without this check a scrambler that did nothing would pass the round trip below.
    EXPECT_NE(std::vector<uint8_t>(data.begin(), data.begin() + 4),
              std::vector<uint8_t>(original.begin(), original.begin() + 4));
    EXPECT_EQ(data[4], original[4]); // a remainder under four bytes stays
    EXPECT_EQ(data[5], original[5]);
    ScrambleReplayData(kDate, kTime, data.data(), data.size());
    EXPECT_EQ(data, original);
    // Another key scrambles differently.
    std::vector<uint8_t> other = original;
    // Scrambles with the time one higher and undoes it with the right one. The original must not
    // come back, which shows that the time takes part in the key.
    ScrambleReplayData(kDate, kTime + 1, other.data(), other.size());
    ScrambleReplayData(kDate, kTime, other.data(), other.size());
    EXPECT_NE(other, original);
}

TEST(ReplayFileBytes, AWellFormedFileOpensWithItsHeaderAndIndex) {
    TempFolder folder;
    const std::string path = folder.File("ok.vrf");
    ASSERT_TRUE(SaveBytes(path, WriteReplayImage(TinyImage())));
    CReplayMgr replay;
    ASSERT_TRUE(replay.OpenFile(path, kReplayReadMode));
    EXPECT_STREQ(replay.GetHeader().charName, "Ayla");
    EXPECT_EQ(replay.GetHeader().recordCount, 3u);
    EXPECT_EQ(replay.ReadStateBlock(3),
              (std::vector<uint8_t>{0xE8, 0x03, 0, 0, 0, 0, 0xE9, 0x03, 0, 0, 0, 0}));
    // Both ways of asking for nothing give an empty vector: entry 4 is unused in this file, and 25
    // lies past the last index entry, 24.
    EXPECT_TRUE(replay.ReadStateBlock(4).empty());
    EXPECT_TRUE(replay.ReadStateBlock(25).empty());
}

// One damaged file per row: every one is refused whole, with nothing of it kept.
TEST(ReplayFileBytes, DamagedFilesAreRefusedWhole) {
    const std::vector<uint8_t> good = WriteReplayImage(TinyImage());
    ReplayFileLayout layout;
    // The undamaged image has to pass first, or each refusal below could have a cause other than
    // the row's damage. The layout also supplies the offsets the rows cut and patch at.
    ASSERT_TRUE(CheckReplayFile(good.data(), good.size(), &layout));
    const size_t records = layout.recordsOffset;
    const size_t headerAt = layout.index[2].offset;
    // Keeps the first n bytes; n must not exceed the size of the good file.
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    // Bends a copy, so rows do not affect one another.
    auto patched = [&](const std::function<void(std::vector<uint8_t>&)>& bend) {
        std::vector<uint8_t> b = good;
        bend(b);
        return b;
    };
    // Overwrites the two length bytes of the first record, whose real length is 4, and leaves the
    // data as it was.
    auto recordLength = [&](uint16_t length) {
        return patched([&](std::vector<uint8_t>& b) {
            b[records + 8] = uint8_t(length);
            b[records + 9] = uint8_t(length >> 8);
        });
    };
    // Changing h alone has no effect, because the block was built before bend runs. A row that
    // edits a field must rebuild the block from h; a row that damages raw bytes edits the block
    // directly. The image writer then lays out the file around the result.
    auto withHeaderBlock = [&](const std::function<void(ReplayHeaderInfo&, std::vector<uint8_t>&)>&
                                   bend) {
        ReplayImage image = TinyImage();
        ReplayHeaderInfo h = TinyHeader(good.size());
        std::vector<uint8_t> block = BuildReplayHeaderInfo(h);
        bend(h, block);
        image.headerBlock = block;
        return WriteReplayImage(image);
    };
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The index rows patch by position: 112 + 30 is entry 3, with its length at + 2 and its offset
    // at + 6, and 112 + 20 is entry 2. The length 0xFFFFFFF0 also catches a sum kept in 32 bits:
    // 400 + 0xFFFFFFF0 would wrap to 384 and look in range.
    const std::vector<Row> rows = {
        {"empty", {}},
        {"cut in the banner", cut(50)},
        {"cut in the tags", cut(106)},
        {"cut in the index", cut(200)},
        {"cut in block 2", cut(headerAt + 100)},
        {"cut in a record header", cut(records + 5)},
        {"cut in a record body", cut(good.size() - 3)},
        {"record length 0", recordLength(0)},
        {"record length 1", recordLength(1)},
        {"record length 20481", recordLength(20481)},
        {"record length 65535", recordLength(65535)},
        {"an unknown tag at offset 100",
         patched([](std::vector<uint8_t>& b) { Put32At(b, 100, 0x12345678); })},
        {"an index offset past the end",
         patched([&](std::vector<uint8_t>& b) { Put32At(b, 112 + 30 + 6, uint32_t(good.size())); })},
        {"an index length past the end",
         patched([](std::vector<uint8_t>& b) { Put32At(b, 112 + 30 + 2, 0xFFFFFFF0u); })},
        {"no block 2", patched([](std::vector<uint8_t>& b) { std::memset(&b[112 + 20], 0, 10); })},
        {"an all-zero index", patched([](std::vector<uint8_t>& b) { std::memset(&b[112], 0, 250); })},
        {"the interim tag in block 2",
         withHeaderBlock([](ReplayHeaderInfo& h, std::vector<uint8_t>& block) {
             // Just the copy of the tag changes; the first tag still says finished, so the check
             // has to look at both.
             h.fileTagCopy = kReplayInterimTag;
             block = BuildReplayHeaderInfo(h);
         })},
        {"more records counted than held",
         withHeaderBlock([](ReplayHeaderInfo& h, std::vector<uint8_t>& block) {
             h.recordCount = 4;
             block = BuildReplayHeaderInfo(h);
         })},
        {"an end offset short of the last record",
         withHeaderBlock([](ReplayHeaderInfo& h, std::vector<uint8_t>& block) {
             // One byte less puts the end inside the last record's packet.
             h.endOffset -= 1;
             block = BuildReplayHeaderInfo(h);
         })},
        {"field 964 of 100 bytes",
         withHeaderBlock([](ReplayHeaderInfo& h, std::vector<uint8_t>& block) {
             // The name field widened from 64 to 100 bytes; the end offset follows the longer
             // block so that only the width is wrong.
             h.endOffset += 36;
             block = BuildReplayHeaderInfo(h);
             // Field 964 starts at 36, so the low byte of its length is at 38. The 36 extra bytes
             // go in at 106, right after the 64 of the name, so the later fields still line up
             // with the new length.
             block[38] = 100;
             block.insert(block.begin() + 42 + 64, 36, 'x');
         })},
        {"a name without its zero",
         withHeaderBlock([](ReplayHeaderInfo& h, std::vector<uint8_t>& block) {
             // Fills the array to its last byte, so a reader that treats it as a string would run
             // on past the field.
             std::memset(h.charName, 'n', sizeof h.charName);
             block = BuildReplayHeaderInfo(h);
         })},
        {"block 2 not starting with 950",
         withHeaderBlock([](ReplayHeaderInfo&, std::vector<uint8_t>& block) { block[0] = 0; })},
        {"a field running past block 2",
         withHeaderBlock([](ReplayHeaderInfo&, std::vector<uint8_t>& block) {
             // The end field's length takes the block's last four bytes. Setting its low byte to
             // 0x40 claims 64 bytes of data where none are left.
             block[block.size() - 4] = 0x40; // the end field's length
         })},
        {"a start cell of (-1, 2^31 - 1)",
         withHeaderBlock([](ReplayHeaderInfo& h, std::vector<uint8_t>& block) {
             h.cellX = -1;
             h.cellY = 2147483647;
             block = BuildReplayHeaderInfo(h);
         })},
        {"a start cell past the 10 bits of a cell",
         withHeaderBlock([](ReplayHeaderInfo& h, std::vector<uint8_t>& block) {
             // Ten bits hold 0 to 1023, so 1024 is the first value that does not fit.
             h.cellX = 1024;
             block = BuildReplayHeaderInfo(h);
         })},
    };
    TempFolder folder;
    for (const Row& row : rows) {
        // The check accepts a null layout when the caller wants just the verdict. Each row is then
        // tried through a file as well, to show that OpenFile applies the same refusal.
        EXPECT_FALSE(CheckReplayFile(row.bytes.data(), row.bytes.size(), nullptr)) << row.what;
        const std::string path = folder.File("bad.vrf");
        ASSERT_TRUE(SaveBytes(path, row.bytes));
        // A new manager for each row, so the empty name and index length below cannot be left over
        // from, or hidden by, an earlier row.
        CReplayMgr replay;
        EXPECT_FALSE(replay.OpenFile(path, kReplayReadMode)) << row.what;
        EXPECT_FALSE(replay.IsFileOpen()) << row.what;
        EXPECT_EQ(replay.GetHeader().charName[0], 0) << row.what;
        EXPECT_EQ(replay.GetIndexEntry(2).length, 0u) << row.what;
    }
}

} // namespace

namespace {

// The fuzz target's seed stays a file the reader takes, so that fuzzing starts past the check.
TEST(ReplayFileBytes, TheFuzzSeedIsAWellFormedFile) {
    // A missing seed loads as an empty vector, which the check refuses, so the test fails instead
    // of passing over it.
    const std::vector<uint8_t> seed =
        LoadBytes(std::string(GC_TEST_SOURCE_DIR) + "/fuzz/corpus/replay_file_fuzz/tiny_recording");
    ReplayFileLayout layout;
    ASSERT_TRUE(CheckReplayFile(seed.data(), seed.size(), &layout));
    EXPECT_EQ(layout.header.recordCount, 3u);
    EXPECT_STREQ(layout.header.charName, "Ayla");
}

} // namespace
