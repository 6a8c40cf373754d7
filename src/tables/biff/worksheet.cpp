/*
 * Parses and rebuilds the worksheet substream of a BIFF8 file. Worksheet::Read dispatches on
 * record codes and hands a ROW to the cell table, which reads row blocks for as long as another
 * ROW follows; a block gathers its rows, its cells and the DBCELL that closes it. A cell block
 * keeps its record code in type, which selects the member that reads, writes and sizes the cell.
 * The record classes decode data at set offsets after Record::Read and fill it after PrepareData.
 * Results of Write serve as the offset of the next record, and the size methods must add up to the
 * same totals.
 */
#include "tables/biff/worksheet.h"

#include <algorithm>
#include <cstring>

#include "tables/biff/byte_codec.h"

namespace YExcel {
namespace {

constexpr uint16_t kBofCode = 0x0809;
constexpr uint16_t kIndexCode = 0x020B;
constexpr uint16_t kDimensionsCode = 0x0200;
constexpr uint16_t kWindow2Code = 0x023E;
constexpr uint16_t kRowCode = 0x0208;
constexpr uint16_t kDbCellCode = 0x00D7;
constexpr uint16_t kFormulaCode = 0x0006;
constexpr uint16_t kMulRkCode = 0x00BD;
constexpr uint16_t kMulBlankCode = 0x00BE;
constexpr uint16_t kLabelSstCode = 0x00FD;
constexpr uint16_t kBlankCode = 0x0201;
constexpr uint16_t kNumberCode = 0x0203;
constexpr uint16_t kBoolErrCode = 0x0205;
constexpr uint16_t kRkCode = 0x027E;
constexpr uint16_t kTableCode = 0x0036;
constexpr uint16_t kShrFmlaCode = 0x00BC;
constexpr uint16_t kArrayCode = 0x0221;
constexpr uint16_t kShrFmla1Code = 0x04BC;
constexpr uint16_t kStringCode = 0x0207;

// Must list the same codes as CellBlock::Held: a code accepted here but unknown there makes the
// whole block's Read return 0.
bool IsCellCode(uint16_t code) {
    switch (code) {
    case kFormulaCode:
    case kMulRkCode:
    case kMulBlankCode:
    case kLabelSstCode:
    case kBlankCode:
    case kNumberCode:
    case kBoolErrCode:
    case kRkCode:
        return true;
    default:
        return false;
    }
}

// Formula::Read has a branch for each of these codes, the last one taking whatever is left. A new
// code therefore needs its own branch there and a case in Formula's Write and RecordSize.
bool IsFormulaFollower(uint16_t code) {
    return code == kTableCode || code == kShrFmlaCode || code == kArrayCode ||
           code == kShrFmla1Code;
}

// The cell range that ARRAY, SHRFMLA and TABLE records begin with.
template <class R> void ReadRange(R& record) {
    // Rows take two bytes and columns one, so the range fills bytes 0 to 5 and the record's own
    // fields start at 6.
    LittleEndianRead(record.data, record.firstRow, 0);
    LittleEndianRead(record.data, record.lastRow, 2);
    LittleEndianRead(record.data, record.firstColumn, 4);
    LittleEndianRead(record.data, record.lastColumn, 5);
}

// The callers run PrepareData first, because a field that does not fit in data would be dropped
// without notice.
template <class R> void WriteRange(R& record) {
    LittleEndianWrite(record.data, record.firstRow, 0);
    LittleEndianWrite(record.data, record.lastRow, 2);
    LittleEndianWrite(record.data, record.firstColumn, 4);
    LittleEndianWrite(record.data, record.lastColumn, 5);
}

} // namespace

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;
using Formula = CellBlock::Formula;

// Starts with a single position of 0, which makes 16 + 4 = 20 data bytes.
Worksheet::Index::Index() : Record(kIndexCode), dbcellPositions(1, 0) {
    DataSize();
    RecordSize();
}

uint32_t Worksheet::Index::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 16)
        return 0;
    LittleEndianRead(data, reserved1, 0);
    LittleEndianRead(data, firstUsedRow, 4);
    LittleEndianRead(data, lastUsedRowPlus1, 8);
    LittleEndianRead(data, reserved2, 12);
    if (dataSize > 16) {
        // Signed 64-bit arithmetic keeps an empty range from wrapping: with both rows at 0 the
        // span is -1 and not a huge positive number.
        int64_t span = static_cast<int64_t>(lastUsedRowPlus1) - firstUsedRow - 1;
        // There is one position for each 32 rows. Rows 0 to 39 give a span of 39 and two
        // positions; rows 0 to 31 give a span of 31 and one.
        int64_t count = span / 32 + 1;
        // Files leave out blocks without rows, so the record may hold fewer positions.
        int64_t there = (dataSize - 16) / 4;
        // The lower bound catches a last row that lies before the first, the upper one a range
        // that asks for more positions than the record holds.
        count = std::clamp<int64_t>(count, 0, there);
        dbcellPositions.assign(static_cast<size_t>(count), 0);
        for (size_t i = 0; i < dbcellPositions.size(); ++i)
            LittleEndianRead(data, dbcellPositions[i], 16 + 4 * i);
    }
    continueIndices.clear();
    return used;
}

uint32_t Worksheet::Index::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, reserved1, 0);
    LittleEndianWrite(data, firstUsedRow, 4);
    LittleEndianWrite(data, lastUsedRowPlus1, 8);
    LittleEndianWrite(data, reserved2, 12);
    // The positions are stream offsets and go out as stored, so they are stale once a record ahead
    // of their DBCELL changes in size.
    for (size_t i = 0; i < dbcellPositions.size(); ++i)
        LittleEndianWrite(data, dbcellPositions[i], 16 + 4 * i);
    return Record::Write(out);
}

uint32_t Worksheet::Index::DataSize() {
    dataSize = 16 + 4 * static_cast<uint32_t>(dbcellPositions.size());
    return dataSize;
}

Worksheet::Dimensions::Dimensions() : Record(kDimensionsCode) {
    // Two 32-bit rows, two 16-bit columns and a reserved 16-bit field: 8 + 4 + 2 = 14.
    dataSize = fixedFieldsSize = 14;
    recordSize = 18;
}

uint32_t Worksheet::Dimensions::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    LittleEndianRead(data, firstUsedRow, 0);
    // The last row and column are stored one past the end, so a sheet that uses rows 0 to 9 has 10
    // here.
    LittleEndianRead(data, lastUsedRowPlus1, 4);
    LittleEndianRead(data, firstUsedColumn, 8);
    LittleEndianRead(data, lastUsedColumnPlus1, 10);
    LittleEndianRead(data, reserved, 12);
    FinishFixedRead();
    return used;
}

uint32_t Worksheet::Dimensions::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, firstUsedRow, 0);
    LittleEndianWrite(data, lastUsedRowPlus1, 4);
    LittleEndianWrite(data, firstUsedColumn, 8);
    LittleEndianWrite(data, lastUsedColumnPlus1, 10);
    LittleEndianWrite(data, reserved, 12);
    return Record::Write(out);
}

Worksheet::Window2::Window2() : Record(kWindow2Code) {
    // Seven 16-bit fields and a last one of four bytes make 18.
    dataSize = fixedFieldsSize = 18;
    recordSize = 22;
}

uint32_t Worksheet::Window2::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    LittleEndianRead(data, options, 0);
    LittleEndianRead(data, firstVisibleRow, 2);
    LittleEndianRead(data, firstVisibleColumn, 4);
    LittleEndianRead(data, gridLineColourIndex, 6);
    LittleEndianRead(data, reserved1, 8);
    LittleEndianRead(data, pageBreakZoom, 10);
    LittleEndianRead(data, normalZoom, 12);
    LittleEndianRead(data, reserved2, 14);
    FinishFixedRead();
    return used;
}

uint32_t Worksheet::Window2::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, options, 0);
    LittleEndianWrite(data, firstVisibleRow, 2);
    LittleEndianWrite(data, firstVisibleColumn, 4);
    LittleEndianWrite(data, gridLineColourIndex, 6);
    LittleEndianWrite(data, reserved1, 8);
    LittleEndianWrite(data, pageBreakZoom, 10);
    LittleEndianWrite(data, normalZoom, 12);
    LittleEndianWrite(data, reserved2, 14);
    return Record::Write(out);
}

RowBlock::Row::Row() : Record(kRowCode) {
    // Six 16-bit fields and four bytes of options make 16.
    dataSize = fixedFieldsSize = 16;
    recordSize = 20;
}

uint32_t RowBlock::Row::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    LittleEndianRead(data, rowIndex, 0);
    LittleEndianRead(data, firstColumn, 2);
    LittleEndianRead(data, lastColumnPlus1, 4);
    LittleEndianRead(data, height, 6);
    LittleEndianRead(data, reserved1, 8);
    LittleEndianRead(data, reserved2, 10);
    LittleEndianRead(data, options, 12);
    FinishFixedRead();
    return used;
}

uint32_t RowBlock::Row::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, rowIndex, 0);
    LittleEndianWrite(data, firstColumn, 2);
    LittleEndianWrite(data, lastColumnPlus1, 4);
    LittleEndianWrite(data, height, 6);
    LittleEndianWrite(data, reserved1, 8);
    LittleEndianWrite(data, reserved2, 10);
    LittleEndianWrite(data, options, 12);
    return Record::Write(out);
}

RowBlock::DBCell::DBCell() : Record(kDbCellCode) {
    dataSize = 4;
    recordSize = 8;
}

uint32_t RowBlock::DBCell::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    // Without this check dataSize - 4 below could wrap and ask for a huge list.
    if (used == 0 || dataSize < 4)
        return 0;
    LittleEndianRead(data, firstRowOffset, 0);
    // The rest of the record is a list of 16-bit offsets: 10 data bytes hold three.
    offsets.assign((dataSize - 4) / 2, 0);
    for (size_t i = 0; i < offsets.size(); ++i)
        LittleEndianRead(data, offsets[i], 4 + 2 * i);
    continueIndices.clear();
    return used;
}

uint32_t RowBlock::DBCell::Write(uint8_t* out) {
    PrepareData();
    // This offset and the list below it are distances between records, written as stored. After
    // rows or cells of the block change, they need new values before Write.
    LittleEndianWrite(data, firstRowOffset, 0);
    for (size_t i = 0; i < offsets.size(); ++i)
        LittleEndianWrite(data, offsets[i], 4 + 2 * i);
    return Record::Write(out);
}

uint32_t RowBlock::DBCell::DataSize() {
    dataSize = 4 + 2 * static_cast<uint32_t>(offsets.size());
    return dataSize;
}

// fixedData counts the six bytes of row, column and XF index plus the value of the derived type.
// An eight-byte value makes 14 data bytes and, with the header, 18 in all.
CellBlock::Cell::Cell(uint16_t recordCode, uint32_t fixedData) : Record(recordCode) {
    dataSize = fixedFieldsSize = fixedData;
    recordSize = fixedData + 4;
}

// Needs data already filled by Record::Read. The derived types read their own values from byte 6
// on.
void CellBlock::Cell::ReadCellFields() {
    LittleEndianRead(data, rowIndex, 0);
    LittleEndianRead(data, colIndex, 2);
    LittleEndianRead(data, xfIndex, 4);
}

void CellBlock::Cell::WriteCellFields() {
    // PrepareData runs here, so a derived Write has to call this method before it stores its own
    // value.
    PrepareData();
    LittleEndianWrite(data, rowIndex, 0);
    LittleEndianWrite(data, colIndex, 2);
    LittleEndianWrite(data, xfIndex, 4);
}

uint32_t CellBlock::Blank::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    ReadCellFields();
    FinishFixedRead();
    return used;
}

uint32_t CellBlock::Blank::Write(uint8_t* out) {
    WriteCellFields();
    return Record::Write(out);
}

uint32_t CellBlock::BoolErr::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    ReadCellFields();
    LittleEndianRead(data, value, 6);
    // This byte tells whether value is an error code or a truth value, so the two have to be read
    // and changed together.
    LittleEndianRead(data, error, 7);
    FinishFixedRead();
    return used;
}

uint32_t CellBlock::BoolErr::Write(uint8_t* out) {
    WriteCellFields();
    LittleEndianWrite(data, value, 6);
    LittleEndianWrite(data, error, 7);
    return Record::Write(out);
}

uint32_t CellBlock::LabelSST::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    ReadCellFields();
    // An index into the workbook's shared strings. It is not compared with the table here, so
    // whoever looks the string up has to check it.
    LittleEndianRead(data, sstIndex, 6);
    FinishFixedRead();
    return used;
}

uint32_t CellBlock::LabelSST::Write(uint8_t* out) {
    WriteCellFields();
    LittleEndianWrite(data, sstIndex, 6);
    return Record::Write(out);
}

uint32_t CellBlock::Number::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    ReadCellFields();
    // LittleEndianRead takes integers only, so the double travels as its 64 bits; memcpy moves
    // them over without converting the number.
    uint64_t bits = 0;
    LittleEndianRead(data, bits, 6);
    std::memcpy(&value, &bits, sizeof value);
    FinishFixedRead();
    return used;
}

uint32_t CellBlock::Number::Write(uint8_t* out) {
    WriteCellFields();
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    LittleEndianWrite(data, bits, 6);
    return Record::Write(out);
}

uint32_t CellBlock::RK::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    ReadCellFields();
    // The RK bits are kept undecoded, so a value that is read and written again does not change.
    // DoubleFromRk and IntegerFromRk turn them into numbers.
    LittleEndianRead(data, value, 6);
    FinishFixedRead();
    return used;
}

uint32_t CellBlock::RK::Write(uint8_t* out) {
    WriteCellFields();
    LittleEndianWrite(data, value, 6);
    return Record::Write(out);
}

CellBlock::MulBlank::MulBlank() : Record(kMulBlankCode) {
    DataSize();
    RecordSize();
}

uint32_t CellBlock::MulBlank::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 6)
        return 0;
    LittleEndianRead(data, rowIndex, 0);
    LittleEndianRead(data, firstColumn, 2);
    // The last column stands behind the list of XF indices, so it is found from the end of the
    // record: in 10 data bytes it lies at 8, after indices at 4 and 6.
    LittleEndianRead(data, lastColumn, dataSize - 2);
    // A reversed range would make the count below wrap.
    if (lastColumn < firstColumn)
        return 0;
    size_t count = size_t{lastColumn} - firstColumn + 1;
    // The column range must fit the record's real length before the list is sized from it. Columns
    // 3 to 5 need 6 + 2 * 3 = 12 bytes.
    if (6 + 2 * count > dataSize)
        return 0;
    xfIndices.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        LittleEndianRead(data, xfIndices[i], 4 + 2 * i);
    continueIndices.clear();
    return used;
}

uint32_t CellBlock::MulBlank::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, rowIndex, 0);
    LittleEndianWrite(data, firstColumn, 2);
    for (size_t i = 0; i < xfIndices.size(); ++i)
        LittleEndianWrite(data, xfIndices[i], 4 + 2 * i);
    // The record's length comes from xfIndices, but lastColumn is stored on its own. Whoever
    // changes the list has to set it to firstColumn + size - 1; otherwise Read rejects the record
    // or finds fewer cells.
    LittleEndianWrite(data, lastColumn, dataSize - 2);
    return Record::Write(out);
}

uint32_t CellBlock::MulBlank::DataSize() {
    dataSize = 6 + 2 * static_cast<uint32_t>(xfIndices.size());
    return dataSize;
}

CellBlock::MulRK::MulRK() : Record(kMulRkCode) {
    DataSize();
    RecordSize();
}

uint32_t CellBlock::MulRK::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 6)
        return 0;
    LittleEndianRead(data, rowIndex, 0);
    LittleEndianRead(data, firstColumn, 2);
    LittleEndianRead(data, lastColumn, dataSize - 2);
    if (lastColumn < firstColumn)
        return 0;
    size_t count = size_t{lastColumn} - firstColumn + 1;
    // Each column takes a two-byte XF index and a four-byte RK value. Three columns need 24 bytes:
    // pairs at 4, 10 and 16, and the last column at 22.
    if (6 + 6 * count > dataSize)
        return 0;
    values.assign(count, XfRkPair{});
    for (size_t i = 0; i < count; ++i) {
        LittleEndianRead(data, values[i].xfIndex, 4 + 6 * i);
        LittleEndianRead(data, values[i].rk, 6 + 6 * i);
    }
    continueIndices.clear();
    return used;
}

uint32_t CellBlock::MulRK::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, rowIndex, 0);
    LittleEndianWrite(data, firstColumn, 2);
    for (size_t i = 0; i < values.size(); ++i) {
        LittleEndianWrite(data, values[i].xfIndex, 4 + 6 * i);
        LittleEndianWrite(data, values[i].rk, 6 + 6 * i);
    }
    // As in MulBlank, lastColumn must already match the number of values.
    LittleEndianWrite(data, lastColumn, dataSize - 2);
    return Record::Write(out);
}

uint32_t CellBlock::MulRK::DataSize() {
    dataSize = 6 + 6 * static_cast<uint32_t>(values.size());
    return dataSize;
}

Formula::Array::Array() : Record(kArrayCode) {
    DataSize();
    RecordSize();
}

uint32_t Formula::Array::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 12)
        return 0;
    ReadRange(*this);
    LittleEndianRead(data, options, 6);
    LittleEndianRead(data, reserved, 8);
    // All that follows the 12 fixed bytes is kept as raw formula bytes and not interpreted. The
    // length check above keeps this range from being reversed.
    formula.assign(data.begin() + 12, data.begin() + dataSize);
    continueIndices.clear();
    return used;
}

uint32_t Formula::Array::Write(uint8_t* out) {
    PrepareData();
    WriteRange(*this);
    LittleEndianWrite(data, options, 6);
    LittleEndianWrite(data, reserved, 8);
    // std::copy checks no bound, so data must already hold 12 + formula.size() bytes.
    std::copy(formula.begin(), formula.end(), data.begin() + 12);
    return Record::Write(out);
}

uint32_t Formula::Array::DataSize() {
    dataSize = 12 + static_cast<uint32_t>(formula.size());
    return dataSize;
}

// The code is a parameter, so that one class can serve more than one record code with this layout.
Formula::ShrFmla::ShrFmla(uint16_t recordCode) : Record(recordCode) {
    DataSize();
    RecordSize();
}

uint32_t Formula::ShrFmla::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 8)
        return 0;
    ReadRange(*this);
    LittleEndianRead(data, reserved, 6);
    // The fixed part is the six-byte range and two reserved bytes, so the formula starts at 8 and
    // not at 12 as in Array.
    formula.assign(data.begin() + 8, data.begin() + dataSize);
    continueIndices.clear();
    return used;
}

uint32_t Formula::ShrFmla::Write(uint8_t* out) {
    PrepareData();
    WriteRange(*this);
    LittleEndianWrite(data, reserved, 6);
    std::copy(formula.begin(), formula.end(), data.begin() + 8);
    return Record::Write(out);
}

uint32_t Formula::ShrFmla::DataSize() {
    dataSize = 8 + static_cast<uint32_t>(formula.size());
    return dataSize;
}

Formula::Table::Table() : Record(kTableCode) {
    // Six bytes of range and five 16-bit fields make 16.
    dataSize = fixedFieldsSize = 16;
    recordSize = 20;
}

uint32_t Formula::Table::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    ReadRange(*this);
    LittleEndianRead(data, options, 6);
    LittleEndianRead(data, input1Row, 8);
    LittleEndianRead(data, input1Column, 10);
    LittleEndianRead(data, input2Row, 12);
    LittleEndianRead(data, input2Column, 14);
    FinishFixedRead();
    return used;
}

uint32_t Formula::Table::Write(uint8_t* out) {
    PrepareData();
    WriteRange(*this);
    LittleEndianWrite(data, options, 6);
    LittleEndianWrite(data, input1Row, 8);
    LittleEndianWrite(data, input1Column, 10);
    LittleEndianWrite(data, input2Row, 12);
    LittleEndianWrite(data, input2Column, 14);
    return Record::Write(out);
}

Formula::String::String() : Record(kStringCode) {
    DataSize();
    RecordSize();
}

uint32_t Formula::String::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0)
        return 0;
    // The whole payload, the text's own header included, is held as 16-bit units and not decoded.
    units.assign(dataSize / 2, 0);
    for (size_t i = 0; i < units.size(); ++i)
        LittleEndianRead(data, units[i], 2 * i);
    continueIndices.clear();
    return used;
}

uint32_t Formula::String::Write(uint8_t* out) {
    PrepareData();
    for (size_t i = 0; i < units.size(); ++i)
        LittleEndianWrite(data, units[i], 2 * i);
    return Record::Write(out);
}

// Formula takes a size of 0 to mean that the cell has no STRING record.
uint32_t Formula::String::DataSize() {
    dataSize = 2 * static_cast<uint32_t>(units.size());
    return dataSize;
}

Formula::Formula() : Record(kFormulaCode) {
    DataSize();
    RecordSize();
}

// Reads the FORMULA record together with the records that belong to it: first an optional TABLE,
// SHRFMLA or ARRAY, then an optional STRING. The result covers them all, so RowBlock's cursor
// moves past the whole group. If they were left unread, RowBlock would step over them as records
// it does not keep, and they would be missing on Write.
uint32_t Formula::Read(const uint8_t* bytes, size_t size) {
    uint32_t used = Record::Read(bytes, size);
    if (used == 0 || dataSize < 18)
        return 0;
    LittleEndianRead(data, rowIndex, 0);
    LittleEndianRead(data, colIndex, 2);
    LittleEndianRead(data, xfIndex, 4);
    // The eight bytes of the cached result are copied raw, so whatever form it has is kept.
    std::copy(data.begin() + 6, data.begin() + 14, result);
    LittleEndianRead(data, options, 14);
    LittleEndianRead(data, reserved, 16);
    formula.assign(data.begin() + 18, data.begin() + dataSize);
    continueIndices.clear();
    uint32_t total = used;
    uint16_t next = 0;
    // This value matches none of the follower codes, so Write and RecordSize add no follower
    // unless one is read below.
    type = 0xFFFF;
    if (PeekCode(bytes + total, size - total, &next) && IsFormulaFollower(next)) {
        // One of the four members is filled, and type, set once the read has succeeded, tells the
        // later calls which.
        Record* follower = next == kTableCode     ? static_cast<Record*>(&table)
                           : next == kShrFmlaCode ? static_cast<Record*>(&shrfmla)
                           : next == kArrayCode   ? static_cast<Record*>(&array)
                                                  : static_cast<Record*>(&shrfmla1);
        uint32_t more = follower->Read(bytes + total, size - total);
        // A follower that cannot be read fails the whole cell, because the start of the next
        // record is then unknown.
        if (more == 0)
            return 0;
        type = next;
        total += more;
    }
    // Looks again from the new position: the STRING stands behind the follower if there is one,
    // otherwise directly behind the FORMULA.
    if (PeekCode(bytes + total, size - total, &next) && next == kStringCode) {
        uint32_t more = string.Read(bytes + total, size - total);
        if (more == 0)
            return 0;
        total += more;
    }
    return total;
}

uint32_t Formula::Write(uint8_t* out) {
    PrepareData();
    LittleEndianWrite(data, rowIndex, 0);
    LittleEndianWrite(data, colIndex, 2);
    LittleEndianWrite(data, xfIndex, 4);
    std::copy(result, result + 8, data.begin() + 6);
    LittleEndianWrite(data, options, 14);
    LittleEndianWrite(data, reserved, 16);
    std::copy(formula.begin(), formula.end(), data.begin() + 18);
    // The length returned covers the FORMULA record alone and is the offset at which a follower
    // goes.
    uint32_t written = Record::Write(out);
    switch (type) {
    case kTableCode:
        written += table.Write(out + written);
        break;
    case kShrFmlaCode:
        written += shrfmla.Write(out + written);
        break;
    case kArrayCode:
        written += array.Write(out + written);
        break;
    case kShrFmla1Code:
        written += shrfmla1.Write(out + written);
        break;
    default:
        break;
    }
    // The STRING goes last, where Read looks for it. An empty string member means that no record
    // is written, not an empty one.
    if (string.DataSize() != 0)
        written += string.Write(out + written);
    return written;
}

uint32_t Formula::DataSize() {
    dataSize = 18 + static_cast<uint32_t>(formula.size());
    return dataSize;
}

// The size of the FORMULA record without those that follow it; recordSize holds the sum of them
// all. It is worked out from formula itself, so it does not depend on an earlier DataSize call.
uint32_t Formula::OwnSize() const {
    return SplitRecordSize(18 + static_cast<uint32_t>(formula.size()));
}

// Must pick and add the same parts as Write, or the records after this cell end up at other
// offsets than those worked out from the sizes.
uint32_t Formula::RecordSize() {
    DataSize();
    uint32_t size = OwnSize();
    switch (type) {
    case kTableCode:
        size += table.RecordSize();
        break;
    case kShrFmlaCode:
        size += shrfmla.RecordSize();
        break;
    case kArrayCode:
        size += array.RecordSize();
        break;
    case kShrFmla1Code:
        size += shrfmla1.RecordSize();
        break;
    default:
        break;
    }
    if (string.DataSize() != 0)
        size += string.RecordSize();
    recordSize = size;
    return recordSize;
}

// The pointer leads to a member of this block, so it belongs to the block and goes stale when the
// list holding the block grows and moves it. A type that is not a cell code gives nullptr, which
// the callers turn into 0.
Record* CellBlock::Held() {
    switch (type) {
    case kBlankCode:
        return &blank;
    case kBoolErrCode:
        return &boolErr;
    case kLabelSstCode:
        return &labelSST;
    case kMulBlankCode:
        return &mulBlank;
    case kMulRkCode:
        return &mulRK;
    case kNumberCode:
        return &number;
    case kRkCode:
        return &rk;
    case kFormulaCode:
        return &formula;
    default:
        return nullptr;
    }
}

uint32_t CellBlock::Read(const uint8_t* bytes, size_t size) {
    // PeekCode has to set type first, because Held chooses the member by it.
    if (!PeekCode(bytes, size, &type))
        return 0;
    Record* held = Held();
    return held ? held->Read(bytes, size) : 0;
}

uint32_t CellBlock::Write(uint8_t* out) {
    Record* held = Held();
    return held ? held->Write(out) : 0;
}

uint32_t CellBlock::DataSize() {
    Record* held = Held();
    return held ? held->DataSize() : 0;
}

// Gives 0 just where Write puts out nothing, so the totals still agree for a block without a cell.
uint32_t CellBlock::RecordSize() {
    Record* held = Held();
    return held ? held->RecordSize() : 0;
}

// The 0 for an unknown type looks the same as row 0, so type has to be checked where the
// difference matters.
uint16_t CellBlock::RowIndex() const {
    switch (type) {
    case kBlankCode:
        return blank.rowIndex;
    case kBoolErrCode:
        return boolErr.rowIndex;
    case kLabelSstCode:
        return labelSST.rowIndex;
    case kMulBlankCode:
        return mulBlank.rowIndex;
    case kMulRkCode:
        return mulRK.rowIndex;
    case kNumberCode:
        return number.rowIndex;
    case kRkCode:
        return rk.rowIndex;
    case kFormulaCode:
        return formula.rowIndex;
    default:
        return 0;
    }
}

uint16_t CellBlock::ColIndex() const {
    switch (type) {
    case kBlankCode:
        return blank.colIndex;
    case kBoolErrCode:
        return boolErr.colIndex;
    case kLabelSstCode:
        return labelSST.colIndex;
    // This record spans several columns and reports its first; entry i of its list lies i columns
    // further right. MulRK does the same.
    case kMulBlankCode:
        return mulBlank.firstColumn;
    case kMulRkCode:
        return mulRK.firstColumn;
    case kNumberCode:
        return number.colIndex;
    case kRkCode:
        return rk.colIndex;
    case kFormulaCode:
        return formula.colIndex;
    default:
        return 0;
    }
}

// Gathers records up to and including the DBCELL and returns the bytes used. An EOF or BOF ends
// the block but is not counted, so the caller still finds it.
uint32_t RowBlock::Read(const uint8_t* bytes, size_t size) {
    size_t cursor = 0;
    uint16_t code = 0;
    // A block without a DBCELL ends where its sheet ends.
    while (PeekCode(bytes + cursor, size - cursor, &code) && code != kEofCode && code != kBofCode) {
        const uint8_t* at = bytes + cursor;
        size_t left = size - cursor;
        uint32_t used = 0;
        if (code == kDbCellCode) {
            used = dbcell.Read(at, left);
            if (used == 0)
                return 0;
            return static_cast<uint32_t>(cursor + used);
        }
        if (code == kRowCode) {
            // Rows and cells go to two separate lists in file order; a cell is tied to its row by
            // its row index alone.
            rows.emplace_back();
            used = rows.back().Read(at, left);
        } else if (IsCellCode(code)) {
            cellBlocks.emplace_back();
            used = cellBlocks.back().Read(at, left);
        } else {
            // Other records inside the block are stepped over and do not come back on Write.
            used = SkipRecord(at, left);
        }
        // A length of 0 would leave the cursor where it is and repeat the same record forever, so
        // it ends the read as a failure.
        if (used == 0)
            return 0;
        cursor += used;
    }
    return static_cast<uint32_t>(cursor);
}

// All rows go out first, then all cells, then the DBCELL, whatever their order was on reading. The
// DBCELL is written even if none was read, and DataSize counts it likewise.
uint32_t RowBlock::Write(uint8_t* out) {
    uint32_t written = 0;
    for (Row& row : rows)
        written += row.Write(out + written);
    for (CellBlock& cell : cellBlocks)
        written += cell.Write(out + written);
    written += dbcell.Write(out + written);
    return written;
}

uint32_t RowBlock::DataSize() {
    uint32_t size = 0;
    for (Row& row : rows)
        size += row.RecordSize();
    for (CellBlock& cell : cellBlocks)
        size += cell.RecordSize();
    return size + dbcell.RecordSize();
}

uint32_t RowBlock::RecordSize() {
    return DataSize();
}

// Expects bytes to point at a ROW. A block ends after its DBCELL, so a ROW right behind it opens
// another: 70 rows in blocks of 32 take three rounds.
uint32_t Worksheet::CellTable::Read(const uint8_t* bytes, size_t size) {
    size_t cursor = 0;
    uint16_t code = 0;
    while (PeekCode(bytes + cursor, size - cursor, &code) && code == kRowCode) {
        // Blocks are appended, so when Worksheet::Read comes upon a ROW again later, the new
        // blocks join those already held.
        rowBlocks.emplace_back();
        uint32_t used = rowBlocks.back().Read(bytes + cursor, size - cursor);
        if (used == 0)
            return 0;
        cursor += used;
    }
    return static_cast<uint32_t>(cursor);
}

uint32_t Worksheet::CellTable::Write(uint8_t* out) {
    uint32_t written = 0;
    for (RowBlock& block : rowBlocks)
        written += block.Write(out + written);
    return written;
}

uint32_t Worksheet::CellTable::DataSize() {
    uint32_t size = 0;
    for (RowBlock& block : rowBlocks)
        size += block.DataSize();
    return size;
}

// The table has no record header of its own, so nothing is added to the sum of its blocks.
uint32_t Worksheet::CellTable::RecordSize() {
    return DataSize();
}

Worksheet::Worksheet() {
    bof.SetDefaults(16);
}

uint32_t Worksheet::Read(const uint8_t* bytes, size_t size) {
    return ReadUntilEof(bytes, size, eof.RecordSize(),
                        [&](uint16_t code, const uint8_t* at, size_t left) -> uint32_t {
                            switch (code) {
                            case kBofCode:
                                return bof.Read(at, left);
                            case kIndexCode:
                                return index.Read(at, left);
                            case kDimensionsCode:
                                return dimensions.Read(at, left);
                            case kRowCode:
                                // One call takes in all adjoining row blocks with their cells.
                                // That is why the switch has no case for cells; a cell record
                                // without a ROW ahead of it goes to the default branch.
                                return cellTable.Read(at, left);
                            case kWindow2Code:
                                return window2.Read(at, left);
                            default:
                                return SkipRecord(at, left);
                            }
                        });
}

// out must have room for DataSize() bytes. The index goes out before the cells its positions refer
// to, so those positions have to be worked out from the size methods beforehand.
uint32_t Worksheet::Write(uint8_t* out) {
    uint32_t written = bof.Write(out);
    written += index.Write(out + written);
    written += dimensions.Write(out + written);
    written += cellTable.Write(out + written);
    written += window2.Write(out + written);
    written += eof.Write(out + written);
    return written;
}

// Counts the same six parts as Write. A part added to one and not to the other would make the
// reserved space and the offsets worked out from it wrong.
uint32_t Worksheet::DataSize() {
    return bof.RecordSize() + index.RecordSize() + dimensions.RecordSize() + cellTable.DataSize() +
           window2.RecordSize() + eof.RecordSize();
}

uint32_t Worksheet::RecordSize() {
    return DataSize();
}

} // namespace YExcel
