/*
 * Checks the spreadsheet book from single cells up to whole files. Cells are set through XlsBook
 * and XlsSheet, BuildStream turns them into BIFF records, and the tests look at those records,
 * parse the stream again with ParseStream, or go through a file with SaveAs, Load and Save. Some
 * tests edit the bytes of a valid stream or file to reach input the book would not write itself.
 * Others let Python's xlrd and xlwt act as an independent reader and writer. The record structures
 * under Globals and WorksheetAt reflect the cells only after BuildStream has run.
 */
#include "tables/xls_book.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/python_tool.h"
#include "support/tables_folder.h"
#include "tables/biff/byte_codec.h"
#include "tables/biff/rk_value.h"

#include <unistd.h>

namespace {

using YExcel::LittleEndianRead;
using YExcel::LittleEndianWrite;
using RowBlock = YExcel::Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

// Bit of the WINDOW2 options that marks a sheet as selected; a new book sets it on its first sheet
// only.
constexpr uint16_t kWindowSelected = 0x0200;

// A sheet has either a narrow or a wide name, and the narrow getter returns null for a wide one,
// hence the placeholder.
std::vector<std::string> Names(const XlsBook& book) {
    std::vector<std::string> names;
    for (size_t i = 0; i < book.SheetCount(); ++i)
        names.push_back(book.SheetNameA(i) ? *book.SheetNameA(i) : "(wide)");
    return names;
}

// Offsets of the records with the code, in stream order.
std::vector<size_t> RecordsOf(const std::vector<uint8_t>& stream, uint16_t code) {
    std::vector<size_t> found;
    // Each record is a two-byte code, a two-byte length and then the body, so the next one starts
    // 4 + length further on. The condition keeps the header read inside the stream, and a length
    // running past the end simply stops the loop. The offsets found point at the header; the body
    // starts 4 bytes later.
    for (size_t at = 0; at + 4 <= stream.size();) {
        uint16_t c = 0, length = 0;
        LittleEndianRead(stream, c, at);
        LittleEndianRead(stream, length, at + 2);
        if (c == code)
            found.push_back(at);
        at += 4 + length;
    }
    return found;
}

class XlsBookTest : public TablesFolderTest {
protected:
    // Also called just for its effect on the book: building fills the row blocks, string table and
    // stream positions that tests inspect afterwards. It uses EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    std::vector<uint8_t> Stream(XlsBook& book) {
        std::vector<uint8_t> stream;
        EXPECT_TRUE(book.BuildStream(stream));
        return stream;
    }
};

TEST_F(XlsBookTest, CreateNamesItsSheets) {
    XlsBook book;
    book.Create(3);
    EXPECT_EQ(Names(book), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3"}));
    EXPECT_TRUE(book.WorksheetAt(0)->window2.options & kWindowSelected);
    EXPECT_FALSE(book.WorksheetAt(1)->window2.options & kWindowSelected);
    EXPECT_EQ(book.Globals().fonts.size(), 4u);
    EXPECT_EQ(book.Globals().XFs.size(), 21u);
    EXPECT_EQ(book.Globals().styles.size(), 6u);
    // Create discards the earlier sheets, and a request for none still gives one, so a book always
    // leaves Create with a sheet.
    book.Create(0);
    EXPECT_EQ(Names(book), (std::vector<std::string>{"Sheet1"}));
}

TEST_F(XlsBookTest, SheetListOperations) {
    XlsBook book;
    book.Create(2);
    ASSERT_TRUE(book.RenameSheet(1, std::string("Sheet3")));
    // With two sheets the next number would be 3, but "Sheet3" is taken by the rename, so
    // numbering goes on to 4.
    ASSERT_NE(book.AddNumberedSheet(), nullptr);
    EXPECT_EQ(Names(book), (std::vector<std::string>{"Sheet1", "Sheet3", "Sheet4"}));
    ASSERT_TRUE(book.RemoveSheet(std::string("Sheet4")));

    // These pointers are used across the insertions and removals below: a sheet object has to stay
    // where it is while its index follows its position in the list.
    XlsSheet* first = book.SheetAt(0);
    XlsSheet* second = book.SheetAt(1);
    XlsSheet* data = book.InsertSheet(std::string("Data"), 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(book.SheetAt(0), data);
    EXPECT_EQ(first->Index(), 1u);
    EXPECT_EQ(second->Index(), 2u);
    // A name already in use and a position past the end are both refused with null, leaving the
    // list as it was.
    EXPECT_EQ(book.InsertSheet(std::string("Data")), nullptr);
    EXPECT_EQ(book.InsertSheet(std::string("Far"), 9), nullptr);
    EXPECT_EQ(book.AddNumberedSheet(9), nullptr);

    ASSERT_TRUE(book.RemoveSheet(size_t{0}));
    EXPECT_EQ(first->Index(), 0u);
    EXPECT_EQ(second->Index(), 1u);
    EXPECT_EQ(*first->SheetNameA(), "Sheet1");
    EXPECT_EQ(*second->SheetNameA(), "Sheet3");
    // Two sheets remain, so index 2 is one past the last.
    EXPECT_FALSE(book.RemoveSheet(size_t{2}));
    EXPECT_EQ(book.SheetAt(2), nullptr);
    EXPECT_EQ(book.SheetNameA(5), nullptr);

    XlsSheet* wide = book.InsertSheet(std::u16string(u"Wide"));
    ASSERT_NE(wide, nullptr);
    // Narrow and wide names are looked up separately, so the same letters in the other width do
    // not match.
    EXPECT_EQ(book.FindSheet(std::string("Wide")), nullptr);
    EXPECT_EQ(book.FindSheet(std::u16string(u"Wide")), wide);
    EXPECT_EQ(wide->SheetNameA(), nullptr);
    EXPECT_EQ(*wide->SheetNameW(), u"Wide");
    // Renaming to a name in use fails even when it is the sheet's own current name.
    EXPECT_FALSE(book.RenameSheet(0, std::string("Sheet1")));
    EXPECT_FALSE(book.RenameSheet(std::string("Sheet1"), std::string("Sheet3")));
    EXPECT_TRUE(book.RenameSheet(std::string("Sheet1"), std::string("Main")));
    EXPECT_TRUE(wide->Rename(std::u16string(u"Wider")));
    std::u16string copied;
    EXPECT_TRUE(book.CopySheetName(2, copied));
    EXPECT_EQ(copied, u"Wider");
}

// Integers from 0 to 500000000 stay integers; anything outside is stored as decimal text. AsInt
// reads that text back, so the value survives although the cell type changes.
TEST(XlsCellTest, SetIntKeepsSmallNonNegativeIntegers) {
    XlsCell cell;
    cell.SetInt(500000000);
    EXPECT_EQ(cell.GetType(), XlsCell::kInteger);
    cell.SetInt(500000001);
    EXPECT_EQ(cell.GetType(), XlsCell::kText);
    EXPECT_EQ(cell.AsText(), "500000001");
    cell.SetInt(-5);
    EXPECT_EQ(cell.AsText(), "-5");
    EXPECT_EQ(cell.AsInt(), -5);
    cell.SetDouble(-2.7);
    // Conversion cuts toward zero: -2.7 gives -2, not -3.
    EXPECT_EQ(cell.AsInt(), -2);
    cell.SetText("  42abc");
    // Parsing skips leading blanks and stops at the first character that is not a digit.
    EXPECT_EQ(cell.AsInt(), 42);
    cell.SetText("");
    // An empty text clears the cell; there is no text cell without characters.
    EXPECT_EQ(cell.GetType(), XlsCell::kEmpty);
    cell.SetWideText(u"w");
    double d = 1;
    // This wide text has no numeric value: GetDouble reports failure and AsInt falls back to 0.
    EXPECT_FALSE(cell.GetDouble(d));
    EXPECT_EQ(cell.AsInt(), 0);
}

TEST_F(XlsBookTest, GridGrowsAndRefusesBeyondItsLimits) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    ASSERT_NE(sheet.CellAt(1, 1), nullptr);
    // CellAt creates missing rows and columns, but only within the format's 65536 rows and 256
    // columns. Beyond them it returns null and does not grow the grid, as the counts below
    // confirm.
    EXPECT_EQ(sheet.CellAt(0, 300), nullptr);
    EXPECT_EQ(sheet.CellAt(70000, 0), nullptr);
    ASSERT_NE(sheet.CellAt(10, 3), nullptr);
    EXPECT_EQ(sheet.RowCount(), 11u);
    EXPECT_EQ(sheet.ColumnCount(), 4u);
    // Erasing works for any position inside the grid, even a cell that never got a value. Row 11
    // is just outside the 11 rows, and unlike CellAt, EraseCell does not extend the grid.
    EXPECT_TRUE(sheet.EraseCell(10, 3));
    EXPECT_FALSE(sheet.EraseCell(11, 0));
}

// A number goes into the four-byte RK form when that is exact and into a NUMBER record (0x0203)
// otherwise. Neighbouring RK cells of a row merge into one MULRK (0x00BD); a lone one stays an RK
// (0x027E). One cell block each for rows 0 to 7 makes eight.
TEST_F(XlsBookTest, CellsBecomeTheirRecordForms) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    for (int i = 0; i < 3; ++i)
        sheet.CellAt(0, i)->SetInt(i + 1);
    sheet.CellAt(1, 0)->SetInt(7);
    // 0.01 and 123.45 fit as the hundredfold integers 1 and 12345. 3.14159 is not whole after
    // multiplying by 100. 10000000000 is too large for an RK integer and needs 24 significant
    // bits, while an RK double keeps 19.
    const double doubles[] = {1.5, 0.01, 123.45, 3.14159, 10000000000.0};
    for (int i = 0; i < 5; ++i)
        sheet.CellAt(2 + i, 0)->SetDouble(doubles[i]);
    sheet.CellAt(7, 0)->SetDouble(1.5);
    sheet.CellAt(7, 1)->SetDouble(0.01);
    Stream(book);
    auto& blocks = book.WorksheetAt(0)->cellTable.rowBlocks;
    ASSERT_EQ(blocks.size(), 1u);
    auto& cells = blocks[0].cellBlocks;
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[0].type, 0x00BD);
    ASSERT_EQ(cells[0].mulRK.values.size(), 3u);
    // An RK integer is the value shifted left by two with bit 1 set: 1 gives 4 + 2 = 6, 2 gives
    // 10, 3 gives 14, and the 7 in the next row gives 30.
    EXPECT_EQ(cells[0].mulRK.values[0].rk, 6u);
    EXPECT_EQ(cells[0].mulRK.values[1].rk, 10u);
    EXPECT_EQ(cells[0].mulRK.values[2].rk, 14u);
    EXPECT_EQ(cells[0].mulRK.lastColumn, 2);
    EXPECT_EQ(cells[1].type, 0x027E);
    EXPECT_EQ(cells[1].rk.value, 30u);
    EXPECT_EQ(cells[2].type, 0x027E);
    EXPECT_EQ(cells[2].rk.value, YExcel::RkFromDouble(1.5));
    // Bit 0 says that the stored number is a hundred times the cell's value.
    EXPECT_EQ(cells[3].rk.value & 1, 1u);
    EXPECT_EQ(cells[4].rk.value & 1, 1u);
    EXPECT_EQ(cells[5].type, 0x0203);
    EXPECT_EQ(cells[6].type, 0x0203);
    EXPECT_EQ(cells[6].number.value, 10000000000.0);
    EXPECT_EQ(cells[7].type, 0x00BD);
    // Merged values keep their own flags, so 1.5 and the hundredfold 0.01 can share one record.
    EXPECT_EQ(cells[7].mulRK.values[0].rk & 1, 0u);
    EXPECT_EQ(cells[7].mulRK.values[1].rk & 1, 1u);
    EXPECT_EQ(blocks[0].rows.size(), 8u);
}

// The string table is shared by the whole book. Equal texts of the same width use one entry, even
// across sheets, while the wide "same" gets its own: two entries for three uses.
TEST_F(XlsBookTest, TextsShareStringsByWidth) {
    XlsBook book;
    book.Create(2);
    book.SheetAt(0)->CellAt(0, 0)->SetText("same");
    book.SheetAt(0)->CellAt(0, 1)->SetWideText(u"same");
    book.SheetAt(1)->CellAt(3, 2)->SetText("same");
    Stream(book);
    auto& sst = book.Globals().sst;
    EXPECT_EQ(sst.uniqueCount, 2u);
    EXPECT_EQ(sst.totalCount, 3u);
    auto& first = book.WorksheetAt(0)->cellTable.rowBlocks[0].cellBlocks;
    auto& second = book.WorksheetAt(1)->cellTable.rowBlocks[0].cellBlocks;
    EXPECT_EQ(first[0].labelSST.sstIndex, 0u);
    EXPECT_EQ(first[1].labelSST.sstIndex, 1u);
    EXPECT_EQ(second[0].labelSST.sstIndex, 0u);
}

TEST_F(XlsBookTest, RowBlocksCoverEveryRow) {
    XlsBook book;
    book.Create(2);
    // CellAt alone extends the grid to 40 rows but leaves the cell empty, so row 39 counts for the
    // sheet's extent and holds no data.
    book.SheetAt(0)->CellAt(39, 0);
    book.SheetAt(0)->CellAt(35, 4)->SetInt(1);
    Stream(book);
    YExcel::Worksheet& sheet = *book.WorksheetAt(0);
    // A block covers 32 rows, so 40 rows need two. The first has no used row but is still written,
    // with an empty DBCELL, because the index expects one position per block.
    ASSERT_EQ(sheet.cellTable.rowBlocks.size(), 2u);
    EXPECT_TRUE(sheet.cellTable.rowBlocks[0].rows.empty());
    EXPECT_EQ(sheet.cellTable.rowBlocks[0].dbcell.firstRowOffset, 0u);
    EXPECT_TRUE(sheet.cellTable.rowBlocks[0].dbcell.offsets.empty());
    EXPECT_EQ(sheet.index.dbcellPositions.size(), 2u);
    EXPECT_EQ(sheet.index.firstUsedRow, 35u);
    // The end comes from the size of the grid, not from the last filled row, which would give 36.
    EXPECT_EQ(sheet.index.lastUsedRowPlus1, 40u);
    EXPECT_EQ(sheet.dimensions.firstUsedColumn, 4);
    YExcel::Worksheet& empty = *book.WorksheetAt(1);
    // A sheet without cells reports zeros, not leftover search limits.
    EXPECT_EQ(empty.index.firstUsedRow, 0u);
    EXPECT_EQ(empty.dimensions.firstUsedRow, 0u);
    EXPECT_EQ(empty.dimensions.firstUsedColumn, 0);
}

// Checks the stored offsets against the real layout. They depend on record sizes, so a change to
// how a record is sized or ordered shows up here.
TEST_F(XlsBookTest, StreamPositions) {
    XlsBook book;
    book.Create(2);
    for (int row = 0; row < 3; ++row) {
        book.SheetAt(1)->CellAt(row, 0)->SetInt(row);
        // Column 1 is left out so that the two numbers of a row cannot merge and stay separate RK
        // records of 14 bytes.
        book.SheetAt(1)->CellAt(row, 2)->SetInt(row);
    }
    std::vector<uint8_t> stream = Stream(book);
    YExcel::Workbook& globals = book.Globals();
    uint32_t globalsSize = globals.DataSize();
    EXPECT_EQ(globals.boundSheets[0].bofPosition, globalsSize);
    YExcel::Worksheet& first = *book.WorksheetAt(0);
    EXPECT_EQ(globals.boundSheets[1].bofPosition, globalsSize + first.DataSize());
    YExcel::Worksheet& second = *book.WorksheetAt(1);
    RowBlock& block = second.cellTable.rowBlocks[0];
    // Distance from the DBCELL back to the first ROW record: three ROW records of 20 bytes and six
    // RK records of 14 give 60 + 84 = 144.
    EXPECT_EQ(block.dbcell.firstRowOffset, 144u);
    // The first offset counts from the end of the first ROW record to the first cell, 60 - 20 =
    // 40. Each later one is the size of the preceding row's cells, 2 * 14 = 28.
    EXPECT_EQ(block.dbcell.offsets, (std::vector<uint16_t>{40, 28, 28}));
    uint32_t expected = globals.boundSheets[1].bofPosition + second.bof.RecordSize() +
                        second.index.RecordSize() + second.dimensions.RecordSize() + 144;
    EXPECT_EQ(second.index.dbcellPositions[0], expected);
    uint16_t code = 0;
    // Reads the codes at the computed places: DBCELL at the index position and BOF at the sheet
    // position.
    LittleEndianRead(stream, code, expected);
    EXPECT_EQ(code, 0x00D7);
    LittleEndianRead(stream, code, globals.boundSheets[1].bofPosition);
    EXPECT_EQ(code, 0x0809);
}

TEST_F(XlsBookTest, SaveNeedsADocument) {
    XlsBook book;
    book.Create(1);
    book.SheetAt(0)->CellAt(0, 0)->SetInt(3);
    // Save writes into the document opened by Load or SaveAs; a book that was only created has
    // none.
    EXPECT_FALSE(book.Save());
    ASSERT_TRUE(book.SaveAs(PathOf("a.xls")));
    book.SheetAt(0)->CellAt(0, 1)->SetText("x");
    EXPECT_TRUE(book.Save());
    XlsBook loaded;
    ASSERT_TRUE(loaded.Load(PathOf("a.xls")));
    EXPECT_EQ(loaded.SheetAt(0)->CellAt(0, 0)->AsInt(), 3);
    EXPECT_EQ(loaded.SheetAt(0)->CellAt(0, 1)->AsText(), "x");
}

TEST_F(XlsBookTest, LoadAndSaveKeepTheValues) {
    XlsBook book;
    book.Create(2);
    XlsSheet& sheet = *book.SheetAt(0);
    sheet.CellAt(0, 0)->SetInt(12);
    sheet.CellAt(0, 1)->SetDouble(2.25);
    sheet.CellAt(0, 2)->SetDouble(3.14159);
    sheet.CellAt(1, 0)->SetText("narrow");
    sheet.CellAt(1, 1)->SetWideText(u"\xD55C\xAE00");
    // Ten strings to a row from row 2, so number 2999 lands in row 301, column 9. The amount is
    // needed to push the string table over the 8224 bytes a single record can hold.
    for (int i = 0; i < 3000; ++i)
        sheet.CellAt(2 + i / 10, i % 10)->SetText("text number " + std::to_string(i));
    book.SheetAt(1)->CellAt(5, 5)->SetInt(99);
    ASSERT_TRUE(book.SaveAs(PathOf("b.xls")));
    XlsBook again;
    ASSERT_TRUE(again.Load(PathOf("b.xls")));
    // Saving again without changes also checks writing into a loaded document, not just a new one.
    ASSERT_TRUE(again.Save());
    XlsBook last;
    ASSERT_TRUE(last.Load(PathOf("b.xls")));
    XlsSheet& read = *last.SheetAt(0);
    EXPECT_EQ(read.CellAt(0, 0)->AsInt(), 12);
    EXPECT_EQ(read.CellAt(0, 1)->AsDouble(), 2.25);
    EXPECT_EQ(read.CellAt(0, 2)->AsDouble(), 3.14159);
    EXPECT_EQ(read.CellAt(1, 0)->AsText(), "narrow");
    EXPECT_EQ(read.CellAt(1, 1)->AsWideText(), u"\xD55C\xAE00");
    EXPECT_EQ(read.CellAt(301, 9)->AsText(), "text number 2999");
    EXPECT_EQ(last.SheetAt(1)->CellAt(5, 5)->AsInt(), 99);
    EXPECT_GT(last.Globals().sst.RecordSize(), 8224u); // the table ran over CONTINUE records
}

TEST_F(XlsBookTest, RkIntegerWithHundredthsLoadsAsItsDouble) {
    XlsBook book;
    book.Create(1);
    book.SheetAt(0)->CellAt(0, 0)->SetInt(1);
    std::vector<uint8_t> stream = Stream(book);
    size_t rk = RecordsOf(stream, 0x027E).at(0);
    // The value follows 4 header bytes and the two-byte row, column and format, hence + 10.
    // Setting bit 0 on the integer 314 makes it mean 3.14, which cannot stay an integer cell.
    LittleEndianWrite(stream.data(), YExcel::RkFromInteger(314) | 1u, rk + 10);
    XlsBook loaded;
    ASSERT_TRUE(loaded.ParseStream(stream));
    EXPECT_EQ(loaded.SheetAt(0)->CellAt(0, 0)->GetType(), XlsCell::kDouble);
    EXPECT_DOUBLE_EQ(loaded.SheetAt(0)->CellAt(0, 0)->AsDouble(), 3.14);
}

TEST_F(XlsBookTest, ChartSubstreamEndsTheSheets) {
    XlsBook book;
    book.Create(2);
    book.SheetAt(0)->CellAt(0, 0)->SetInt(1);
    book.SheetAt(1)->CellAt(0, 0)->SetInt(2);
    std::vector<uint8_t> stream = Stream(book);
    size_t second = book.Globals().boundSheets[1].bofPosition;
    // A BOF record of 16 bytes whose type 0x0020 marks a chart, followed by an EOF. It is inserted
    // where the second sheet starts, so loading ends there: the worksheet behind it is not read
    // although the globals still list two sheets.
    std::vector<uint8_t> chart = {0x09, 0x08, 16, 0, 0, 6, 0x20, 0};
    chart.resize(20, 0);
    chart.insert(chart.end(), {0x0A, 0, 0, 0});
    stream.insert(stream.begin() + second, chart.begin(), chart.end());
    XlsBook loaded;
    ASSERT_TRUE(loaded.ParseStream(stream));
    EXPECT_EQ(loaded.SheetCount(), 1u);
    EXPECT_EQ(loaded.SheetAt(0)->CellAt(0, 0)->AsInt(), 1);
}

TEST_F(XlsBookTest, FormulasMakeSaveFail) {
    XlsBook book;
    book.Create(1);
    book.SheetAt(0)->CellAt(0, 0)->SetInt(1);
    std::vector<uint8_t> stream = Stream(book);
    size_t dbcell = RecordsOf(stream, 0x00D7).at(0);
    // An empty FORMULA record, 4 header and 22 body bytes, put in front of the DBCELL so that it
    // lies among the sheet's cells. Loading accepts it, but building a stream from that book
    // fails, and SaveAs with it.
    std::vector<uint8_t> formula = {0x06, 0, 22, 0};
    formula.resize(26, 0);
    stream.insert(stream.begin() + dbcell, formula.begin(), formula.end());
    XlsBook loaded;
    ASSERT_TRUE(loaded.ParseStream(stream));
    std::vector<uint8_t> out;
    EXPECT_FALSE(loaded.BuildStream(out));
    EXPECT_FALSE(loaded.SaveAs(PathOf("f.xls")));
}

TEST_F(XlsBookTest, HostileStreamsAreRefused) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    sheet.CellAt(0, 0)->SetInt(1);
    sheet.CellAt(0, 1)->SetInt(2);
    sheet.CellAt(1, 0)->SetText("t");
    const std::vector<uint8_t> valid = Stream(book);
    // Offsets come from the untouched stream, so they fit the copy a case receives as long as it
    // looks them up before inserting or removing bytes.
    auto at = [&](uint16_t code) { return RecordsOf(valid, code).at(0); };
    auto put16 = [](std::vector<uint8_t>& s, size_t offset, uint16_t v) {
        LittleEndianWrite(s.data(), v, offset);
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> mutate;
    };
    // Each case breaks one length or count. Offsets inside a record add 4 for the header: the font
    // name length is at body byte 14, the sheet name length at 6 and the unique string count at 4.
    // For the two-value MULRK, byte 16 is the last column, so 40 claims far more values than the
    // record has.
    const Case cases[] = {
        {"empty stream", [](auto& s) { s.clear(); }},
        {"no globals", [](auto& s) { s.assign(8, 0); }},
        {"record past the stream", [&](auto& s) { put16(s, at(0x003D) + 2, 60000); }},
        {"continue past the stream",
         [&](auto& s) {
             // The stream ends with the four-byte EOF of the last sheet. The CONTINUE header goes
             // before it and claims 0x7FFF bytes, far more than are left.
             size_t eof = s.size() - 4;
             s.insert(s.begin() + eof, {0x3C, 0, 0xFF, 0x7F});
         }},
        {"font name past its data", [&](auto& s) { s[at(0x0031) + 4 + 14] = 200; }},
        {"sheet name past its data", [&](auto& s) { s[at(0x0085) + 4 + 6] = 200; }},
        {"string count past the table", [&](auto& s) { put16(s, at(0x00FC) + 4 + 4, 900); }},
        {"MULRK count past its data", [&](auto& s) { put16(s, at(0x00BD) + 4 + 16, 40); }},
        {"DBCELL without its offset", [&](auto& s) { put16(s, at(0x00D7) + 2, 2); }},
        {"sheet without EOF", [&](auto& s) { s.erase(s.end() - 4, s.end()); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> stream = valid;
        c.mutate(stream);
        XlsBook loaded;
        EXPECT_FALSE(loaded.ParseStream(stream)) << c.what;
        // A refused stream must not leave a partly filled book behind.
        EXPECT_EQ(loaded.SheetCount(), 0u) << c.what;
    }
    // Cells outside the declared grid and strings past the table leave cells empty.
    std::vector<uint8_t> stream = valid;
    size_t dimensions = at(0x0200);
    // Body byte 10 of DIMENSIONS is the column after the last used one. Setting it to 1 puts
    // column 1 outside the grid, so the second value of the MULRK is dropped and the first still
    // loads.
    LittleEndianWrite(stream.data(), uint16_t{1}, dimensions + 4 + 10);
    // Body byte 6 of LABELSST is the string index; entry 77 does not exist in a table with one
    // string.
    LittleEndianWrite(stream.data(), uint32_t{77}, at(0x00FD) + 4 + 6);
    XlsBook loaded;
    ASSERT_TRUE(loaded.ParseStream(stream));
    XlsSheet& read = *loaded.SheetAt(0);
    EXPECT_EQ(read.ColumnCount(), 1u);
    EXPECT_EQ(read.CellAt(0, 0)->AsInt(), 1);
    EXPECT_EQ(read.CellAt(1, 0)->GetType(), XlsCell::kEmpty);
}

TEST_F(XlsBookTest, DocumentWithoutWorkbookStreamIsRefused) {
    CompoundDocument doc;
    ASSERT_TRUE(doc.Create(PathOf("none.xls")));
    // The streams exist in the container but get no content. Load has to fail and also close the
    // document it opened.
    doc.MakeFile(std::string("Book"));
    doc.MakeFile(std::string("Workbook"));
    doc.Close();
    XlsBook book;
    EXPECT_FALSE(book.Load(PathOf("none.xls")));
    EXPECT_FALSE(book.IsDocumentOpen());
    EXPECT_FALSE(book.Load(PathOf("missing.xls")));
}

TEST_F(XlsBookTest, ReadOnlyFileLoadsAndSaveReopensIt) {
    XlsBook book;
    book.Create(1);
    book.SheetAt(0)->CellAt(0, 0)->SetInt(5);
    ASSERT_TRUE(book.SaveAs(PathOf("r.xls")));
    // Without write permission the file still has to load for reading; only Save needs to write.
    std::filesystem::permissions(PathOf("r.xls"), std::filesystem::perms::owner_read);
    XlsBook loaded;
    ASSERT_TRUE(loaded.Load(PathOf("r.xls")));
    EXPECT_EQ(loaded.SheetAt(0)->CellAt(0, 0)->AsInt(), 5);
    // Root ignores permission bits, so the refusal can only be expected for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(loaded.Save());
    }
    std::filesystem::permissions(PathOf("r.xls"), std::filesystem::perms::owner_all);
}

// A book saved by another writer that left old sector numbers in the header's FAT slots past
// their count: when the table grows, its save still keeps every cell.
TEST_F(XlsBookTest, BookWithStaleFatSlotsKeepsItsTableWhenItGrows) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    for (int i = 0; i < 1000; ++i)
        sheet.CellAt(i, 0)->SetInt(i);
    ASSERT_TRUE(book.SaveAs(PathOf("stale.xls")));
    std::vector<uint8_t> file = FileBytes(PathOf("stale.xls"));
    uint32_t fatSectors = 0;
    // Byte 44 of the compound file header holds the number of FAT sectors, and the list of their
    // sector numbers starts at byte 76. With one FAT sector only the first slot counts, so writing
    // 40 into the second one leaves a valid file.
    LittleEndianRead(file, fatSectors, 44);
    ASSERT_EQ(fatSectors, 1u);
    // Sector 40 ends at 512 * 42 = 21504 because the header takes the first 512 bytes. The file
    // must be longer, so that the stale number names a sector in use.
    ASSERT_GT(file.size(), 512u * 42); // the Workbook reaches past the sector a stale slot names
    LittleEndianWrite(file.data(), int32_t{40}, 76 + 4);
    PutBytes(PathOf("stale.xls"), file);

    XlsBook grown;
    ASSERT_TRUE(grown.Load(PathOf("stale.xls")));
    // One FAT sector maps 128 sectors, or 64 KB. Four more numbers in each of 1000 rows outgrow
    // that, so the second slot comes into use and its old 40 has to be replaced. Taken as a real
    // FAT sector, it would put the table over cell data.
    for (int i = 0; i < 1000; ++i) {
        for (int column = 1; column <= 4; ++column)
            grown.SheetAt(0)->CellAt(i, column)->SetDouble(i + column * 0.25);
    }
    ASSERT_TRUE(grown.Save());
    file = FileBytes(PathOf("stale.xls"));
    LittleEndianRead(file, fatSectors, 44);
    EXPECT_EQ(fatSectors, 2u);
    XlsBook last;
    ASSERT_TRUE(last.Load(PathOf("stale.xls")));
    for (int i : {0, 500, 999}) {
        EXPECT_EQ(last.SheetAt(0)->CellAt(i, 0)->AsInt(), i);
        EXPECT_EQ(last.SheetAt(0)->CellAt(i, 4)->AsDouble(), i + 1.0);
    }
}

TEST_F(XlsBookTest, ExportTextQuotesTexts) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    sheet.CellAt(0, 0)->SetText("a\"b");
    sheet.CellAt(0, 1)->SetDouble(1.0 / 3);
    sheet.CellAt(1, 2)->SetInt(7);
    std::ostringstream out;
    sheet.ExportText(out, ',', '"');
    // Texts are quoted and an inner quote is doubled; numbers are bare, with 15 significant
    // digits. An empty cell leaves only its separator, and no separator follows the last column.
    EXPECT_EQ(out.str(), "\"a\"\"b\",0.333333333333333,\n,,7\n");
}

TEST_F(XlsBookTest, XlrdReadsWhatTheBookWrites) {
    XlsBook book;
    book.Create(2);
    ASSERT_TRUE(book.RenameSheet(1, std::u16string(u"\xD45C")));
    XlsSheet& sheet = *book.SheetAt(0);
    sheet.CellAt(0, 0)->SetInt(42);
    sheet.CellAt(0, 1)->SetDouble(0.5);
    sheet.CellAt(0, 2)->SetDouble(123.45);
    sheet.CellAt(0, 3)->SetDouble(3.14159);
    sheet.CellAt(0, 4)->SetInt(7);
    sheet.CellAt(1, 0)->SetText("plain");
    sheet.CellAt(1, 1)->SetWideText(u"\xD55C\xAE00");
    // Four strings to a row from row 2: 1200 of them end in row 301, column 3, which gives the 302
    // rows xlrd reports.
    for (int i = 0; i < 1200; ++i)
        sheet.CellAt(2 + i / 4, i % 4)->SetText("long shared string " + std::to_string(i));
    book.SheetAt(1)->CellAt(0, 0)->SetInt(1);
    ASSERT_TRUE(book.SaveAs(PathOf("x.xls")));
    // The script prints sheet names in escaped form and each cell as a pair of type and value. In
    // xlrd type 0 is empty, 1 is text and 2 is a number, and numbers come back as floats.
    const char* script = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
print([s.name.encode('unicode_escape').decode() for s in book.sheets()])
s = book.sheet_by_index(0)
print(s.nrows, s.ncols)
for r in range(2):
    print([(s.cell_type(r, c), s.cell_value(r, c)) for c in range(5)])
print(s.cell_value(301, 3))
print(book.sheet_by_index(1).cell_value(0, 0))
)";
    std::string output;
    ASSERT_TRUE(RunPython(script, {PathOf("x.xls")}, &output));
    EXPECT_EQ(output, "['Sheet1', '\\\\ud45c']\n"
                      "302 5\n"
                      "[(2, 42.0), (2, 0.5), (2, 123.45), (2, 3.14159), (2, 7.0)]\n"
                      "[(1, 'plain'), (1, '\xED\x95\x9C\xEA\xB8\x80'), (0, ''), (0, ''), (0, '')]\n"
                      "long shared string 1199\n"
                      "1.0\n");
}

TEST_F(XlsBookTest, BookReadsWhatXlwtWrites) {
    // xlwt chooses its own record forms and string layout, so this covers input the book's own
    // writer may not produce. Five strings to a row from row 2 put number 1999 in row 401, column
    // 4.
    const char* script = R"(
import sys, xlwt
book = xlwt.Workbook()
s = book.add_sheet('Data')
s.write(0, 0, 1)
s.write(0, 1, 2.5)
s.write(0, 2, 'abc')
s.write(0, 3, 123456789)
s.write(0, 4, 3.14159)
s.write(1, 0, '\ud55c\uae00')
s.write(1, 1, 0.01)
for i in range(2000):
    s.write(2 + i // 5, i % 5, 'string %d' % i)
t = book.add_sheet('Second')
t.write(3, 2, 77)
book.save(sys.argv[1])
)";
    std::string output;
    ASSERT_TRUE(RunPython(script, {PathOf("w.xls")}, &output));
    XlsBook book;
    ASSERT_TRUE(book.Load(PathOf("w.xls")));
    ASSERT_EQ(book.SheetCount(), 2u);
    EXPECT_EQ(*book.SheetNameA(0), "Data");
    XlsSheet& sheet = *book.SheetAt(0);
    EXPECT_EQ(sheet.CellAt(0, 0)->AsInt(), 1);
    EXPECT_EQ(sheet.CellAt(0, 1)->AsDouble(), 2.5);
    EXPECT_EQ(sheet.CellAt(0, 2)->AsText(), "abc");
    // Below the limit of 500000000, so it is read as an integer without loss.
    EXPECT_EQ(sheet.CellAt(0, 3)->AsInt(), 123456789);
    EXPECT_EQ(sheet.CellAt(0, 4)->AsDouble(), 3.14159);
    EXPECT_EQ(sheet.CellAt(1, 0)->AsWideText(), u"\xD55C\xAE00");
    EXPECT_DOUBLE_EQ(sheet.CellAt(1, 1)->AsDouble(), 0.01);
    EXPECT_EQ(sheet.CellAt(401, 4)->AsText(), "string 1999");
    EXPECT_EQ(book.SheetAt(1)->CellAt(3, 2)->AsInt(), 77);

    // Saving into the other writer's document keeps it readable by an independent reader.
    sheet.CellAt(0, 0)->SetText("changed");
    ASSERT_TRUE(book.Save());
    const char* check = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
s = book.sheet_by_index(0)
print(book.sheet_names(), s.cell_value(0, 0), s.cell_value(0, 3), s.cell_value(401, 4))
)";
    // Besides the changed cell, the script reads a large number and the last string, which shows
    // that the rest of the book was rewritten intact.
    ASSERT_TRUE(RunPython(check, {PathOf("w.xls")}, &output));
    EXPECT_EQ(output, "['Data', 'Second'] changed 123456789.0 string 1999\n");
}

} // namespace

// A globals BOF cut to three bytes still parses; the book it gives must survive its own save.
TEST_F(XlsBookTest, BookWithAShortBeginRecordSurvivesItsOwnSave) {
    // The BOF body stops after the low byte of its type field, and a bare EOF of four bytes
    // follows, so the globals list no sheets. The book has to write a stream that it can parse
    // itself, with the same number of sheets.
    const std::vector<uint8_t> input = {0x09, 0x08, 0x03, 0x00, 0x00, 0x00,
                                        0x05, 0x0a, 0x00, 0x00, 0x00};
    XlsBook book;
    ASSERT_TRUE(book.ParseStream(input));
    std::vector<uint8_t> written = Stream(book);
    XlsBook again;
    ASSERT_TRUE(again.ParseStream(written));
    EXPECT_EQ(again.SheetCount(), book.SheetCount());
}
