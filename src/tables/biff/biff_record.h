#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One record of a BIFF8 "Workbook" stream: a 16-bit code, a 16-bit length and the data, which
// may run on in CONTINUE records. Reads are given the bytes left in the stream and return the
// bytes they consumed, 0 when the record does not fit in them.
namespace YExcel {

inline constexpr uint16_t kContinueCode = 0x003C;
inline constexpr uint16_t kEofCode = 0x000A;
inline constexpr uint32_t kMaxRecordData = 8224;

class Record {
public:
    Record() = default;
    explicit Record(uint16_t recordCode) : code(recordCode) {}
    virtual ~Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;

    virtual uint32_t Read(const uint8_t* bytes, size_t size);
    // out has room for RecordSize() bytes.
    virtual uint32_t Write(uint8_t* out);
    virtual uint32_t DataSize();
    virtual uint32_t RecordSize();

    uint16_t code = 0;
    std::vector<uint8_t> data;
    uint32_t dataSize = 0;
    uint32_t recordSize = 4;
    // Read: where each CONTINUE record's data began. Write: where each must begin; when empty
    // (or unusable) the writer cuts the data into pieces of 8224 bytes by itself.
    std::vector<uint32_t> continueIndices;

protected:
    // The stream size of a data part of the given length as Write emits it.
    uint32_t SplitRecordSize(uint32_t length) const;
    // After a derived read has decoded its fields: the record is written back as one piece
    // (or cut by the writer), and its size says so. A record read shorter than its fields is
    // held at their full size, so that writing it back never cuts a field short.
    void FinishFixedRead();
    // The size of the fixed fields of a record that has them; 0 for the others.
    uint32_t fixedFieldsSize = 0;
    // Sizes the data part to DataSize() and zero-fills it, ready for the fields.
    void PrepareData();
};

// Beginning of a substream.
class BOF : public Record {
public:
    BOF();
    uint32_t Read(const uint8_t* bytes, size_t size) override;
    uint32_t Write(uint8_t* out) override;

    // Fills the fields with those of a BIFF8 substream of the given type.
    void SetDefaults(uint16_t substreamType);

    uint16_t version = 0;
    uint16_t type = 0;
    uint16_t buildIdentifier = 0;
    uint16_t buildYear = 0;
    uint32_t fileHistoryFlags = 0;
    uint32_t lowestVersion = 0;
};

class YEOF : public Record {
public:
    YEOF() : Record(kEofCode) {}
};

// Peeks the code of the record at bytes; false when fewer than four bytes are left.
bool PeekCode(const uint8_t* bytes, size_t size, uint16_t* code);

// Reads the record at bytes as a plain one and drops it; the bytes consumed, or 0.
uint32_t SkipRecord(const uint8_t* bytes, size_t size);

// Reads a substream up to its EOF record: readOne(code, bytes, size) reads the record at bytes
// and returns what it consumed. The EOF itself is not read but counted (eofSize). 0 when the
// stream ends first or a record does not fit.
template <class ReadOne>
uint32_t ReadUntilEof(const uint8_t* bytes, size_t size, uint32_t eofSize, ReadOne readOne) {
    size_t cursor = 0;
    for (;;) {
        uint16_t code = 0;
        if (!PeekCode(bytes + cursor, size - cursor, &code))
            return 0;
        if (code == kEofCode)
            return static_cast<uint32_t>(cursor + eofSize);
        uint32_t used = readOne(code, bytes + cursor, size - cursor);
        if (used == 0)
            return 0;
        cursor += used;
    }
}

} // namespace YExcel
