#include "tables/biff/biff_record.h"

#include <algorithm>

#include "tables/biff/byte_codec.h"

namespace YExcel {
namespace {

// Continuation offsets usable for writing: increasing, inside the data, and leaving no piece
// longer than a record can hold.
bool UsableOffsets(const std::vector<uint32_t>& offsets, uint32_t length) {
    if (offsets.empty())
        return false;
    uint32_t start = 0;
    for (uint32_t offset : offsets) {
        if (offset <= start || offset >= length || offset - start > 0xFFFF)
            return false;
        start = offset;
    }
    return length - start <= 0xFFFF;
}

} // namespace

bool PeekCode(const uint8_t* bytes, size_t size, uint16_t* code) {
    if (size < 4)
        return false;
    LittleEndianRead(bytes, *code, 0);
    return true;
}

uint32_t SkipRecord(const uint8_t* bytes, size_t size) {
    Record skipped;
    return skipped.Read(bytes, size);
}

uint32_t Record::Read(const uint8_t* bytes, size_t size) {
    if (size < 4)
        return 0;
    uint16_t length = 0;
    LittleEndianRead(bytes, code, 0);
    LittleEndianRead(bytes, length, 2);
    if (length > size - 4)
        return 0;
    data.assign(bytes + 4, bytes + 4 + length);
    dataSize = length;
    recordSize = length + 4u;
    continueIndices.clear();
    while (size - recordSize >= 4) {
        uint16_t next = 0;
        LittleEndianRead(bytes, next, recordSize);
        if (next != kContinueCode)
            break;
        uint16_t more = 0;
        LittleEndianRead(bytes, more, recordSize + 2);
        if (more > size - recordSize - 4)
            return 0;
        continueIndices.push_back(dataSize);
        const uint8_t* from = bytes + recordSize + 4;
        data.insert(data.end(), from, from + more);
        dataSize += more;
        recordSize += more + 4u;
    }
    return recordSize;
}

uint32_t Record::SplitRecordSize(uint32_t length) const {
    if (UsableOffsets(continueIndices, length))
        return length + 4 * static_cast<uint32_t>(continueIndices.size() + 1);
    uint32_t pieces = std::max<uint32_t>(1, (length + kMaxRecordData - 1) / kMaxRecordData);
    return length + 4 * pieces;
}

void Record::FinishFixedRead() {
    continueIndices.clear();
    dataSize = std::max(dataSize, fixedFieldsSize);
    recordSize = SplitRecordSize(dataSize);
}

void Record::PrepareData() {
    uint32_t length = DataSize();
    data.assign(length, 0);
}

uint32_t Record::Write(uint8_t* out) {
    if (data.size() < dataSize)
        data.resize(dataSize, 0);
    uint32_t written = 0;
    auto piece = [&](uint16_t pieceCode, uint32_t from, uint32_t length) {
        LittleEndianWrite(out, pieceCode, written);
        LittleEndianWrite(out, static_cast<uint16_t>(length), written + 2);
        std::copy(data.begin() + from, data.begin() + from + length, out + written + 4);
        written += length + 4;
    };
    if (UsableOffsets(continueIndices, dataSize)) {
        uint32_t start = 0;
        uint16_t pieceCode = code;
        for (uint32_t offset : continueIndices) {
            piece(pieceCode, start, offset - start);
            pieceCode = kContinueCode;
            start = offset;
        }
        piece(kContinueCode, start, dataSize - start);
        return written;
    }
    uint32_t start = 0;
    uint16_t pieceCode = code;
    do {
        uint32_t length = std::min(kMaxRecordData, dataSize - start);
        piece(pieceCode, start, length);
        pieceCode = kContinueCode;
        start += length;
    } while (start < dataSize);
    return written;
}

uint32_t Record::DataSize() {
    return dataSize;
}

uint32_t Record::RecordSize() {
    // Records with a variable data part size it first; the stream form follows the split.
    recordSize = SplitRecordSize(DataSize());
    return recordSize;
}

BOF::BOF() : Record(0x0809) {
    dataSize = fixedFieldsSize = 16;
    recordSize = 20;
}

void BOF::SetDefaults(uint16_t substreamType) {
    version = 0x0600;
    type = substreamType;
    buildIdentifier = 6560;
    buildYear = 1997;
    fileHistoryFlags = 0xC0C9;
    lowestVersion = 0x0306;
}

uint32_t BOF::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    LittleEndianRead(data, version, 0);
    LittleEndianRead(data, type, 2);
    LittleEndianRead(data, buildIdentifier, 4);
    LittleEndianRead(data, buildYear, 6);
    LittleEndianRead(data, fileHistoryFlags, 8);
    LittleEndianRead(data, lowestVersion, 12);
    FinishFixedRead();
    return used;
}

uint32_t BOF::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, version, 0);
    LittleEndianWrite(data, type, 2);
    LittleEndianWrite(data, buildIdentifier, 4);
    LittleEndianWrite(data, buildYear, 6);
    LittleEndianWrite(data, fileHistoryFlags, 8);
    LittleEndianWrite(data, lowestVersion, 12);
    return Record::Write(out);
}

} // namespace YExcel
