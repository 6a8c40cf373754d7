/*
 * Turns a replay's banner, header block, index and record headers into little-endian bytes, and
 * decides whether a file's bytes form a playable recording. The header block is a run of tagged
 * fields, so writer and parser meet in the tag values, and a table tells the parser where each
 * field lands. CheckReplayFile takes the layers in order: file tag, index, unscrambled header
 * block, then the chain of records. Each step relies on bounds the one before it proved. Both its
 * result and the parser's are built in a local copy and handed over on success alone.
 */
#include "replay/replay_file.h"

#include <cstdio>
#include <cstring>

#include "net/cell_packing.h"

namespace {

uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
// Lowest byte first on any host: 0x12345678 is stored as 78 56 34 12.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// A field is a 2-byte tag, a 4-byte payload length and the payload, so a 4-byte value takes 10
// bytes. The start and end marks pass null with length 0, which leaves just the 6-byte head.
void AppendField(std::vector<uint8_t>& out, uint16_t tag, const void* data, uint32_t length) {
    uint8_t head[6];
    Put16(head, tag);
    Put32(head + 2, length);
    out.insert(out.end(), head, head + 6);
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (length)
        out.insert(out.end(), bytes, bytes + length);
}

void AppendU32(std::vector<uint8_t>& out, uint16_t tag, uint32_t value) {
    uint8_t bytes[4];
    Put32(bytes, value);
    AppendField(out, tag, bytes, 4);
}

enum : uint16_t {
    kStartTag = 950,
    kEndTag = 951,
    kTagField = 960,
    kServiceField = 961,
    kServerField = 962,
    kSexField = 963,
    kNameField = 964,
    kMapField = 965,
    kPropertyField = 966,
    kCellXField = 967,
    kCellYField = 968,
    kDirectionField = 969,
    kTotalTimeField = 970,
    kCountField = 971,
    kEndOffsetField = 972,
    kOptionsField = 973,
};

// Where each field of block 2 lands, and its width; names must keep their terminating zero.
struct HeaderField {
    uint16_t tag;
    size_t width;
    bool text;
    void* (*target)(ReplayHeaderInfo&);
};

// The width comes from the struct member itself, so resizing a member moves the parser's limit
// with it. The lambda captures nothing, which lets it convert to the plain function pointer in the
// table.
#define GC_REPLAY_FIELD(tag, member, text)                                                   \
    HeaderField {                                                                            \
        tag, sizeof(ReplayHeaderInfo::member), text,                                         \
            [](ReplayHeaderInfo& h) -> void* { return &h.member; }                           \
    }
const HeaderField kHeaderFields[] = {
    GC_REPLAY_FIELD(kServiceField, serviceType, false),
    GC_REPLAY_FIELD(kServerField, serverType, false),
    GC_REPLAY_FIELD(kSexField, sex, false),
    GC_REPLAY_FIELD(kNameField, charName, true),
    GC_REPLAY_FIELD(kMapField, mapName, true),
    GC_REPLAY_FIELD(kPropertyField, mapPropertyType, false),
    GC_REPLAY_FIELD(kCellXField, cellX, false),
    GC_REPLAY_FIELD(kCellYField, cellY, false),
    GC_REPLAY_FIELD(kDirectionField, direction, false),
    GC_REPLAY_FIELD(kTotalTimeField, totalTime, false),
    GC_REPLAY_FIELD(kCountField, recordCount, false),
    GC_REPLAY_FIELD(kEndOffsetField, endOffset, false),
    GC_REPLAY_FIELD(kOptionsField, options, false),
    GC_REPLAY_FIELD(kTagField, fileTagCopy, false),
};
#undef GC_REPLAY_FIELD

// Null for a tag outside the table; the parser then steps over that field by its length instead of
// failing.
const HeaderField* FieldOf(uint16_t tag) {
    for (const HeaderField& field : kHeaderFields)
        if (field.tag == tag)
            return &field;
    return nullptr;
}

} // namespace

std::vector<uint8_t> BuildReplayBanner(int version) {
    std::vector<uint8_t> banner(kReplayBannerSize, 0);
    char text[kReplayBannerSize] = {};
    // "※" in code page 949.
    std::snprintf(text, sizeof text,
                  "<< Velmoran Replay File Version 0.%02d >>\r\n \xA1\xD8 Do not modify file! ",
                  version);
    // Copied without its terminator into a buffer already zeroed. The line break at 95 and 96 is
    // set separately, so it stays put however long the text is.
    std::memcpy(banner.data(), text, std::strlen(text));
    banner[95] = '\r';
    banner[96] = '\n';
    return banner;
}

// Names go out at their full array width, so each must hold a zero within its array or
// ParseReplayHeaderInfo refuses the block.
std::vector<uint8_t> BuildReplayHeaderInfo(const ReplayHeaderInfo& info) {
    std::vector<uint8_t> out;
    out.reserve(kReplayHeaderInfoSize);
    AppendField(out, kStartTag, nullptr, 0);
    AppendU32(out, kServiceField, uint32_t(info.serviceType));
    AppendU32(out, kServerField, uint32_t(info.serverType));
    AppendU32(out, kSexField, uint32_t(info.sex));
    AppendField(out, kNameField, info.charName, sizeof info.charName);
    AppendField(out, kMapField, info.mapName, sizeof info.mapName);
    AppendU32(out, kPropertyField, uint32_t(info.mapPropertyType));
    AppendU32(out, kCellXField, uint32_t(info.cellX));
    AppendU32(out, kCellYField, uint32_t(info.cellY));
    AppendU32(out, kDirectionField, uint32_t(info.direction));
    AppendU32(out, kTotalTimeField, info.totalTime);
    AppendU32(out, kCountField, info.recordCount);
    AppendU32(out, kEndOffsetField, info.endOffset);
    AppendField(out, kOptionsField, info.options, sizeof info.options);
    AppendU32(out, kTagField, info.fileTagCopy);
    AppendField(out, kEndTag, nullptr, 0);
    return out;
}

// Returns the number of bytes used, end mark included, or -1 with info left as it was. Data that
// runs out exactly after a field is accepted without an end mark.
int ParseReplayHeaderInfo(const uint8_t* data, size_t size, uint32_t fileTag,
                          ReplayHeaderInfo& info) {
    if (!data || size < 6 || U16(data) != kStartTag)
        return -1;
    // Starting from the caller's values keeps what the block does not carry, such as the date and
    // time CheckReplayFile has already read.
    ReplayHeaderInfo read = info;
    bool tagSeen = false;
    size_t at = 6 + U32(data + 2);
    if (at > size)
        return -1;
    while (at < size) {
        if (size - at < 6)
            return -1;
        const uint16_t tag = U16(data + at);
        const uint32_t length = U32(data + at + 2);
        at += 6;
        if (length > size - at)
            return -1;
        if (tag == kEndTag) {
            at += length;
            break;
        }
        if (const HeaderField* field = FieldOf(tag)) {
            // A longer payload would be copied past the member it lands in.
            if (length > field->width)
                return -1;
            auto* target = static_cast<uint8_t*>(field->target(read));
            if (field->text) {
                // A name shorter than its array needs no zero of its own, since the clearing below
                // supplies it: in a 24-byte array, 10 bytes leave 14 zeros. One that fills the
                // array must contain a zero.
                if (!std::memchr(data + at, 0, length) && length == field->width)
                    return -1;
                std::memset(target, 0, field->width);
            }
            std::memcpy(target, data + at, length);
            tagSeen = tagSeen || tag == kTagField;
        }
        at += length;
    }
    // Without tagSeen, a block lacking the tag field could pass on the copy carried over from
    // info.
    if (!tagSeen || read.fileTagCopy != fileTag)
        return -1;
    info = read;
    return int(at);
}

// The caller's buffer must hold kReplayIndexEntries times kReplayIndexEntrySize bytes. Kind sits
// at 0, length at 2 and offset at 6, where CheckReplayFile reads them back.
void EncodeReplayIndex(const ReplayIndexEntry (&index)[kReplayIndexEntries], uint8_t* out) {
    for (const ReplayIndexEntry& entry : index) {
        Put16(out, entry.kind);
        Put32(out + 2, entry.length);
        Put32(out + 6, entry.offset);
        out += kReplayIndexEntrySize;
    }
}

// The frame offset passes through unsigned and back in the decoder, so a negative one survives: -1
// is stored as four FF bytes.
void EncodeReplayRecordHeader(const ReplayRecordHeader& header, uint8_t* out) {
    Put32(out, uint32_t(header.frameOffset));
    Put32(out + 4, header.timeOffset);
    Put16(out + 8, header.length);
}

ReplayRecordHeader DecodeReplayRecordHeader(const uint8_t* in) {
    return ReplayRecordHeader{int32_t(U32(in)), U32(in + 4), U16(in + 8)};
}

// The stream restarts on every call, so a block must be restored from its first byte, though a
// whole-word prefix can be restored alone. One to three bytes left after the last whole word stay
// unchanged: in 10 bytes, the last two.
void ScrambleReplayData(uint32_t date, uint32_t time, uint8_t* data, size_t length) {
    if (!data)
        return;
    // A xorshift stream seeded from the two words; XOR makes a second pass restore the data.
    uint32_t state = date ^ ((time << 16) | (time >> 16)) ^ 0x9E3779B9u;
    // Shifts and XOR keep a zero state at zero, which would leave the data unscrambled.
    if (state == 0)
        state = 0x6D2B79F5u;
    for (size_t at = 0; at + 4 <= length; at += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        Put32(data + at, U32(data + at) ^ state);
    }
}

// True when the file's structure holds from tag to last record; layout may be null when the
// verdict is all that is wanted.
bool CheckReplayFile(const uint8_t* data, size_t size, ReplayFileLayout* layout) {
    // The tag, the two words after it and the index are read with no further size check, so this
    // one has to cover them.
    if (!data || size < kReplayBlocksOffset)
        return false;
    ReplayFileLayout read;
    read.header.fileTag = U32(data + kReplayTagOffset);
    read.header.date = U32(data + kReplayTagOffset + 4);
    read.header.time = U32(data + kReplayTagOffset + 8);
    if (read.header.fileTag != kReplayFinishedTag && read.header.fileTag != kReplayInterimTag)
        return false;
    for (int i = 0; i < kReplayIndexEntries; ++i) {
        const uint8_t* p = data + kReplayIndexOffset + size_t(i) * kReplayIndexEntrySize;
        const ReplayIndexEntry entry{U16(p), U32(p + 2), U32(p + 6)};
        // A kind above the highest ends the index rather than failing the file, and keeps the
        // array access below in range.
        if (entry.kind > kReplayHighestKind)
            break;
        // Summed in 64 bits, since an offset near the 32-bit limit plus a length would wrap to a
        // small number and pass.
        if (uint64_t(entry.offset) + entry.length > size)
            return false;
        if (entry.length && entry.offset < kReplayBlocksOffset)
            return false;
        // Stored by kind, not by position; if a kind appears twice, the later entry wins.
        read.index[entry.kind] = entry;
    }
    const ReplayIndexEntry& info = read.index[kReplayHeaderKind];
    if (info.kind != kReplayHeaderKind || info.length == 0)
        return false;
    // Block 2 is stored scrambled like every block.
    std::vector<uint8_t> block(data + info.offset, data + info.offset + info.length);
    // Works on the copy, as the caller's bytes are const and must stay scrambled.
    ScrambleReplayData(read.header.date, read.header.time, block.data(), block.size());
    if (ParseReplayHeaderInfo(block.data(), block.size(), read.header.fileTag, read.header) < 0)
        return false;
    // The start cell reaches the camera and the drawing: one no map can have refuses the file.
    const auto onAnyMap = [](int32_t cell) { return cell >= 0 && cell < kPackedCellLimit; };
    if (!onAnyMap(read.header.cellX) || !onAnyMap(read.header.cellY))
        return false;
    const ReplayIndexEntry& records = read.index[kReplayRecordsKind];
    if (records.kind != kReplayRecordsKind || records.offset < kReplayBlocksOffset)
        return false;
    // The position never exceeds size: the index check bounds the start, and each advance follows
    // a check of the bytes left. The unsigned subtractions below therefore cannot wrap.
    uint64_t at = records.offset;
    for (uint32_t n = 0; n < read.header.recordCount; ++n) {
        if (size - at < kReplayRecordHeaderSize)
            return false;
        const ReplayRecordHeader head = DecodeReplayRecordHeader(data + at);
        if (head.length < kReplayMinRecordLength || head.length > kReplayMaxRecordLength)
            return false;
        at += kReplayRecordHeaderSize;
        if (size - at < head.length)
            return false;
        at += head.length;
    }
    // The records must end exactly where the header says, so a wrong count or length shows up
    // here; bytes after that point are allowed.
    if (at != read.header.endOffset)
        return false;
    read.recordsOffset = records.offset;
    if (layout)
        *layout = read;
    return true;
}
