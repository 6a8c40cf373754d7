#pragma once
// The replay file's layout: banner, tags, the block index, the header-information block, the
// 10-byte record headers, the scrambler, and the check a file passes before anything plays.
//
// The scrambler only keeps the data from being read at a glance; it is no protection of any
// kind: its key is written in clear in the same file.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr uint32_t kReplayFinishedTag = 0x56454C05;
inline constexpr uint32_t kReplayInterimTag = 0x55444B05;
inline constexpr int kReplayFormatVersion = 5;

inline constexpr size_t kReplayBannerSize = 100;
inline constexpr size_t kReplayTagOffset = 100;
inline constexpr size_t kReplayIndexOffset = 112;
inline constexpr size_t kReplayIndexEntrySize = 10;
inline constexpr int kReplayIndexEntries = 25;
inline constexpr size_t kReplayIndexSize = kReplayIndexEntrySize * kReplayIndexEntries;
inline constexpr size_t kReplayBlocksOffset = kReplayIndexOffset + kReplayIndexSize; // 362
inline constexpr size_t kReplayRecordHeaderSize = 10;
inline constexpr int kReplayHighestKind = 24;
inline constexpr uint16_t kReplayIndexEndKind = 111;
inline constexpr int kReplayRecordsKind = 1;
inline constexpr int kReplayHeaderKind = 2;
inline constexpr size_t kReplayHeaderInfoSize = 254;
// A record holds one packet as the pump's buffer takes it.
inline constexpr size_t kReplayMinRecordLength = 2;
inline constexpr size_t kReplayMaxRecordLength = 20480;
inline constexpr int kReplayRecordOptions = 30;
inline constexpr uint16_t kReplayUiEventId = 2222;

struct ReplayIndexEntry {
    uint16_t kind = 0;
    uint32_t length = 0;
    uint32_t offset = 0;
};

// The values of the 12-byte block at offset 100 and of block 2, in the file's order.
struct ReplayHeaderInfo {
    uint32_t fileTag = 0;
    uint32_t date = 0; // year in bits 0-15, month 16-23, day 24-31
    uint32_t time = 0; // hour in bits 8-15, minute 16-23, second 24-31
    int32_t serviceType = 0;
    int32_t serverType = 0;
    int32_t sex = 0;
    char charName[64] = {};
    char mapName[20] = {};
    int32_t mapPropertyType = 0;
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t direction = 0;
    uint32_t totalTime = 0;
    uint32_t recordCount = 0;
    uint32_t endOffset = 0;
    uint8_t options[kReplayRecordOptions] = {};
    uint32_t fileTagCopy = 0;
};

struct ReplayRecordHeader {
    int32_t frameOffset = 0;
    uint32_t timeOffset = 0;
    uint16_t length = 0;
};

// The 100 banner bytes of a file of the given format version.
std::vector<uint8_t> BuildReplayBanner(int version);
// Block 2 from the header information (the finished or interim tag is the caller's to set).
std::vector<uint8_t> BuildReplayHeaderInfo(const ReplayHeaderInfo& info);
// Reads block 2 into info (fields found replace theirs); the offset after the end field, or -1
// when the block is empty, does not start with its start field, has a field wider than its
// value, a name without its terminating zero, a field past its end, or a stored tag other
// than fileTag. A refused block leaves info as it was.
int ParseReplayHeaderInfo(const uint8_t* data, size_t size, uint32_t fileTag,
                          ReplayHeaderInfo& info);

void EncodeReplayIndex(const ReplayIndexEntry (&index)[kReplayIndexEntries], uint8_t* out);
void EncodeReplayRecordHeader(const ReplayRecordHeader& header, uint8_t* out);
ReplayRecordHeader DecodeReplayRecordHeader(const uint8_t* in);

// Scrambles or unscrambles (the same call) the whole 32-bit words of one record's data or one
// block, keyed by the recording's date and time.
void ScrambleReplayData(uint32_t date, uint32_t time, uint8_t* data, size_t length);

// What a whole file holds once it passed every check.
struct ReplayFileLayout {
    ReplayHeaderInfo header;
    ReplayIndexEntry index[kReplayIndexEntries];
    uint32_t recordsOffset = 0;
};

// Checks a whole file before anything of it is used: the tag at offset 100, every index entry
// inside the file, block 2 with a start cell that some map can have, and the record chain from
// the kind-1 offset (lengths 2 to 20480, inside the file, as many as block 2 says and ending
// where it says). False refuses the file.
bool CheckReplayFile(const uint8_t* data, size_t size, ReplayFileLayout* layout);
