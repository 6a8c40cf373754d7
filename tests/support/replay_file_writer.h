#pragma once
// Whole replay files written byte by byte for the reader's tests: a banner, the 12-byte block,
// the index, state blocks, block 2 and the record chain, each open to being bent.

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_file.h"

struct ReplayImageRecord {
    uint32_t timeOffset = 0;
    std::vector<uint8_t> data; // unscrambled, beginning with the packet id
};

struct ReplayImage {
    ReplayHeaderInfo header;
    // Raw (unscrambled) block 2; empty: built from header.
    std::vector<uint8_t> headerBlock;
    // State blocks by kind (unscrambled).
    std::vector<std::pair<int, std::vector<uint8_t>>> blocks;
    std::vector<ReplayImageRecord> records;
};

// A well-formed file: record count, end offset and tags filled in unless headerBlock is given.
std::vector<uint8_t> WriteReplayImage(ReplayImage image);
// The bytes written to path; false when it cannot be written.
bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A packet of the given id and total length (at least 2), the rest filled with a pattern.
std::vector<uint8_t> ReplayPacket(uint16_t id, size_t length);
