/*
 * Hand-built byte streams are fed to the worksheet record classes, and the tests check how many
 * bytes Read consumes, what the fields hold and which bytes Write gives back. PutRecord puts a
 * four-byte header, code then data size, before each payload, so offsets into a whole record are
 * its data offsets plus four. A Read result of zero means refusal, while a smaller count than the
 * stream means the rest was left for the next reader. The later tests join records into row blocks
 * and whole sheets.
 */
#include "tables/biff/worksheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "tables/biff/byte_codec.h"

namespace {

using namespace YExcel;
using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Goes through Put16 twice, low half first, so 0x11223344 is stored as 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void PutRecord(std::vector<uint8_t>& out, uint16_t code, const std::vector<uint8_t>& data) {
    Put16(out, code);
    Put16(out, static_cast<uint16_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

// RecordSize sizes the buffer before Write fills it, so the two must agree; the check compares
// Write's returned count with that size.
std::vector<uint8_t> Written(Record& record) {
    std::vector<uint8_t> out(record.RecordSize());
    EXPECT_EQ(record.Write(out.data()), out.size());
    return out;
}

// The data is row 2, first column 2, four pairs of 6 bytes and last column 2, which makes 30. The
// last column therefore sits at data offset 28, behind the pairs, and a reader can find it only
// from the record's size.
TEST(WorksheetRecords, MulRkOverColumnsTwoToFive) {
    CellBlock::MulRK mulRk;
    mulRk.rowIndex = 1;
    mulRk.firstColumn = 2;
    mulRk.lastColumn = 5;
    mulRk.values.assign(4, XfRkPair{0, 6});
    std::vector<uint8_t> out = Written(mulRk);
    EXPECT_EQ(mulRk.DataSize(), 30u);
    EXPECT_EQ(out[4 + 28], 5);
    CellBlock::MulRK back;
    ASSERT_EQ(back.Read(out.data(), out.size()), out.size());
    EXPECT_EQ(back.values.size(), 4u);
    EXPECT_EQ(back.values[3].rk, 6u);
}

TEST(WorksheetRecords, MulRkCountsPastTheDataAreRefused) {
    std::vector<uint8_t> data;
    Put16(data, 0);
    Put16(data, 2);
    Put16(data, 0);
    Put32(data, 6);
    Put16(data, 9); // last column 9: eight pairs claimed, one there
    std::vector<uint8_t> stream;
    PutRecord(stream, 0x00BD, data);
    CellBlock::MulRK mulRk;
    EXPECT_EQ(mulRk.Read(stream.data(), stream.size()), 0u);
    stream.clear();
    data[data.size() - 2] = 1; // last before first
    PutRecord(stream, 0x00BE, std::vector<uint8_t>(data.begin(), data.begin() + 6));
    CellBlock::MulBlank mulBlank;
    EXPECT_EQ(mulBlank.Read(stream.data(), stream.size()), 0u);
    // Columns 0 to 9 claimed, one XF index there.
    stream.clear();
    // Ten columns would need 2 + 2 + 10 * 2 + 2 = 26 data bytes, but the record has 8. With last
    // column 0 the same 8 bytes describe exactly one cell, and that record is accepted.
    PutRecord(stream, 0x00BE, {0, 0, 0, 0, 0, 0, 9, 0});
    EXPECT_EQ(mulBlank.Read(stream.data(), stream.size()), 0u);
    stream.clear();
    PutRecord(stream, 0x00BE, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(mulBlank.Read(stream.data(), stream.size()), stream.size());
    EXPECT_EQ(mulBlank.xfIndices.size(), 1u);
}

TEST(WorksheetRecords, FormulaTakesSharedFormulaAndString) {
    std::vector<uint8_t> stream;
    PutRecord(stream, 0x0006, std::vector<uint8_t>(22, 1));
    PutRecord(stream, 0x00BC, std::vector<uint8_t>(10, 2));
    PutRecord(stream, 0x0207, std::vector<uint8_t>(6, 3));
    PutRecord(stream, 0x0201, std::vector<uint8_t>(6, 0));
    CellBlock block;
    // The closing 0x0201 record takes 4 + 6 = 10 bytes. It is a cell of its own, so the formula's
    // block must stop before it, at 26 + 14 + 10 = 50 bytes.
    size_t three = stream.size() - 10;
    ASSERT_EQ(block.Read(stream.data(), stream.size()), three);
    EXPECT_EQ(block.type, 0x0006);
    EXPECT_EQ(block.formula.type, 0x00BC);
    EXPECT_EQ(block.formula.formula.size(), 4u);
    EXPECT_EQ(block.formula.string.units.size(), 3u);
    std::vector<uint8_t> out(block.RecordSize());
    EXPECT_EQ(out.size(), three);
    EXPECT_EQ(block.Write(out.data()), three);
    EXPECT_EQ(out, std::vector<uint8_t>(stream.begin(), stream.begin() + three));
}

TEST(WorksheetRecords, FormulaAloneWritesAlone) {
    std::vector<uint8_t> stream;
    PutRecord(stream, 0x0006, std::vector<uint8_t>(20, 1));
    PutRecord(stream, 0x000A, {});
    CellBlock::Formula formula;
    ASSERT_EQ(formula.Read(stream.data(), stream.size()), 24u);
    // 0xFFFF marks a formula with no companion record. The 0x000A record behind it is neither
    // consumed nor counted, which leaves 4 + 20 bytes.
    EXPECT_EQ(formula.type, 0xFFFF);
    EXPECT_EQ(formula.RecordSize(), 24u);
}

TEST(WorksheetRecords, IndexReadsPositionsForItsRowSpan) {
    std::vector<uint8_t> data;
    Put32(data, 0);
    Put32(data, 0);
    // Rows 0 to 69 fall into blocks of 32 rows, so the span needs three positions: 32 + 32 + 6.
    Put32(data, 70);
    Put32(data, 0);
    for (uint32_t i = 0; i < 3; ++i)
        Put32(data, 100 + i);
    std::vector<uint8_t> stream;
    PutRecord(stream, 0x020B, data);
    Worksheet::Index index;
    ASSERT_EQ(index.Read(stream.data(), stream.size()), stream.size());
    EXPECT_EQ(index.dbcellPositions, (std::vector<uint32_t>{100, 101, 102}));
    // Rows in the wrong order give no positions, and never more than the record holds.
    LittleEndianWrite(stream.data(), uint32_t{500}, 8);
    ASSERT_EQ(index.Read(stream.data(), stream.size()), stream.size());
    EXPECT_TRUE(index.dbcellPositions.empty());
    LittleEndianWrite(stream.data(), uint32_t{0}, 8);
    // Offset 12 is the end of the row span, after the 4-byte header and two 4-byte fields. A span
    // of 60000 rows would ask for 1875 positions, so the count has to be limited by the 12 bytes
    // that remain.
    LittleEndianWrite(stream.data(), uint32_t{60000}, 12);
    ASSERT_EQ(index.Read(stream.data(), stream.size()), stream.size());
    EXPECT_EQ(index.dbcellPositions.size(), 3u);
}

TEST(Worksheet, NewSheetWritesItsDefaultRecords) {
    Worksheet sheet;
    // For a sheet, DataSize already includes the headers of the records inside it, so it serves as
    // the full buffer size.
    std::vector<uint8_t> out(sheet.DataSize());
    ASSERT_EQ(sheet.Write(out.data()), out.size());
    // BOF 20, INDEX 24, DIMENSIONS 18, WINDOW2 22, EOF 4.
    ASSERT_EQ(out.size(), 88u);
    uint16_t value = 0;
    // The offsets below follow from the record sizes: BOF starts at 0, INDEX at 20, DIMENSIONS at
    // 44, WINDOW2 at 62 and EOF at 84. Offset 6 is the second BOF field, where 16 denotes a
    // worksheet.
    LittleEndianRead(out.data(), value, 6);
    EXPECT_EQ(value, 16);
    LittleEndianRead(out.data(), value, 20);
    EXPECT_EQ(value, 0x020B);
    LittleEndianRead(out.data(), value, 22);
    EXPECT_EQ(value, 20);
    // These are the 14 data bytes of DIMENSIONS, all zero because the sheet has no cells.
    for (size_t i = 48; i < 62; ++i)
        EXPECT_EQ(out[i], 0) << i;
    LittleEndianRead(out.data(), value, 66);
    EXPECT_EQ(value, 0x06B6);
    LittleEndianRead(out.data(), value, 84);
    EXPECT_EQ(value, 0x000A);
}

TEST(Worksheet, RowBlocksReadCellsInStreamOrderAndWriteThemBack) {
    std::vector<uint8_t> stream;
    Worksheet source;
    std::vector<uint8_t> head(source.bof.RecordSize());
    source.bof.Write(head.data());
    stream = head;
    std::vector<uint8_t> row(16, 0);
    PutRecord(stream, 0x0208, row);
    std::vector<uint8_t> mulRk;
    Put16(mulRk, 0);
    Put16(mulRk, 0);
    for (int i = 0; i < 2; ++i) {
        Put16(mulRk, 0);
        Put32(mulRk, 6 + 4 * i);
    }
    Put16(mulRk, 1);
    PutRecord(stream, 0x00BD, mulRk);
    // The cells use different record types but run on by column: the multiple record covers 0 and
    // 1, this one is column 2 and the number is column 3. Reading must keep that order across
    // types, or the bytes written back would differ.
    PutRecord(stream, 0x00FD, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0});
    std::vector<uint8_t> number = {0, 0, 3, 0, 0, 0};
    number.resize(14, 0);
    PutRecord(stream, 0x0203, number);
    size_t blockStart = head.size();
    PutRecord(stream, 0x00D7, {0, 0, 0, 0, 0, 0});
    size_t blockEnd = stream.size();
    PutRecord(stream, 0x000A, {});
    Worksheet sheet;
    // The stream goes from BOF straight to a row, so a sheet must be readable without INDEX,
    // DIMENSIONS or WINDOW2.
    ASSERT_EQ(sheet.Read(stream.data(), stream.size()), stream.size());
    ASSERT_EQ(sheet.cellTable.rowBlocks.size(), 1u);
    auto& block = sheet.cellTable.rowBlocks[0];
    ASSERT_EQ(block.cellBlocks.size(), 3u);
    EXPECT_EQ(block.cellBlocks[0].type, 0x00BD);
    EXPECT_EQ(block.cellBlocks[1].type, 0x00FD);
    EXPECT_EQ(block.cellBlocks[2].type, 0x0203);
    EXPECT_EQ(block.cellBlocks[2].ColIndex(), 3);
    std::vector<uint8_t> out(block.DataSize());
    ASSERT_EQ(block.Write(out.data()), out.size());
    EXPECT_EQ(out, std::vector<uint8_t>(stream.begin() + blockStart, stream.begin() + blockEnd));
}

TEST(Worksheet, BlockWithoutDbCellEndsAtTheSheetsEnd) {
    std::vector<uint8_t> stream;
    PutRecord(stream, 0x0208, std::vector<uint8_t>(16, 0));
    PutRecord(stream, 0x027E, std::vector<uint8_t>(10, 0));
    PutRecord(stream, 0x000A, {});
    // This row lies behind the EOF record. The table must stop at EOF, after 20 + 14 = 34 bytes,
    // and not skip ahead to find more rows.
    PutRecord(stream, 0x0208, std::vector<uint8_t>(16, 0));
    Worksheet::CellTable table;
    EXPECT_EQ(table.Read(stream.data(), stream.size()), 34u);
    ASSERT_EQ(table.rowBlocks.size(), 1u);
    EXPECT_EQ(table.rowBlocks[0].cellBlocks.size(), 1u);
    Worksheet sheet;
    // Without its EOF the sheet is refused.
    EXPECT_EQ(sheet.Read(stream.data(), 34), 0u);
}

} // namespace
