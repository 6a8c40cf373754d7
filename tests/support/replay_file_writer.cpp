/*
 * Builds a replay file in memory from front to back: banner, tag block, state blocks, block 2,
 * then the records. A block's offset is the buffer's size at the moment it is appended, so the
 * index is encoded into its place last. The header's date and time, stored unscrambled near the
 * front, drive the scrambling of everything that follows.
 */
#include "support/replay_file_writer.h"

#include <fstream>

namespace {

// Lowest byte first: 0x01020304 is stored as 04 03 02 01. The four bytes must already exist in
// out.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

} // namespace

std::vector<uint8_t> ReplayPacket(uint16_t id, size_t length) {
    std::vector<uint8_t> packet(length < 2 ? 2 : length);
    packet[0] = uint8_t(id);
    packet[1] = uint8_t(id >> 8);
    // The pattern wraps at 256: for id 100, byte 2 is 114 and byte 3 is 121.
    for (size_t i = 2; i < packet.size(); ++i)
        packet[i] = uint8_t(i * 7 + id);
    return packet;
}

std::vector<uint8_t> WriteReplayImage(ReplayImage image) {
    ReplayHeaderInfo& h = image.header;
    if (h.fileTag == 0)
        h.fileTag = kReplayFinishedTag;
    std::vector<uint8_t> out = BuildReplayBanner(kReplayFormatVersion);
    out.resize(kReplayBlocksOffset, 0);
    Put32(out, kReplayTagOffset, h.fileTag);
    Put32(out, kReplayTagOffset + 4, h.date);
    Put32(out, kReplayTagOffset + 8, h.time);
    ReplayIndexEntry index[kReplayIndexEntries];
    index[kReplayIndexEntries - 1].kind = kReplayIndexEndKind;
    // The bytes come by value, so scrambling leaves the image's own blocks alone. The kind is used
    // directly as the index slot, and the slot is filled before the insert, while the buffer's
    // size is still the block's start.
    auto append = [&](int kind, std::vector<uint8_t> bytes) {
        index[kind] = ReplayIndexEntry{uint16_t(kind), uint32_t(bytes.size()), uint32_t(out.size())};
        ScrambleReplayData(h.date, h.time, bytes.data(), bytes.size());
        out.insert(out.end(), bytes.begin(), bytes.end());
    };
    for (const auto& block : image.blocks)
        append(block.first, block.second);
    // Block 2 is sized before the records it counts are laid out.
    const size_t headerAt = out.size();
    const size_t headerSize =
        image.headerBlock.empty() ? kReplayHeaderInfoSize : image.headerBlock.size();
    uint64_t end = headerAt + headerSize;
    for (const ReplayImageRecord& r : image.records)
        end += kReplayRecordHeaderSize + r.data.size();
    if (image.headerBlock.empty()) {
        h.recordCount = uint32_t(image.records.size());
        h.endOffset = uint32_t(end);
        if (h.fileTagCopy == 0)
            h.fileTagCopy = h.fileTag;
        append(kReplayHeaderKind, BuildReplayHeaderInfo(h));
    } else {
        // A block given by the test goes in as it is, so its counts and offsets may disagree with
        // the records.
        append(kReplayHeaderKind, image.headerBlock);
    }
    index[kReplayRecordsKind] = ReplayIndexEntry{kReplayRecordsKind, 0, uint32_t(out.size())};
    for (const ReplayImageRecord& r : image.records) {
        uint8_t head[kReplayRecordHeaderSize];
        EncodeReplayRecordHeader(ReplayRecordHeader{0, r.timeOffset, uint16_t(r.data.size())}, head);
        out.insert(out.end(), head, head + sizeof head);
        std::vector<uint8_t> data = r.data;
        // Only the data is scrambled; the record header stays plain, so the chain can be followed
        // from length to length.
        ScrambleReplayData(h.date, h.time, data.data(), data.size());
        out.insert(out.end(), data.begin(), data.end());
    }
    EncodeReplayIndex(index, out.data() + kReplayIndexOffset);
    return out;
}

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}
