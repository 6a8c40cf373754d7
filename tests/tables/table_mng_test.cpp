/*
 * Exercises the entry queue table end to end inside a temporary data folder: rows are loaded from
 * a spreadsheet or a binary record file, looked up by id, added to and saved back. The fixture
 * replaces the message box handler with one that records each request, so a test can check the
 * result and also what the user would be told. A test first writes its input file, if it needs
 * one, and then loads through a local CTableMng or through the shared manager made by
 * CreateTableMng. The flag g_loadEntryQueueBex picks which of the two sources CreateTableMng
 * reads.
 */
#include "tables/table_mng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/window/message_box.h"
#include "support/temp_data_folder.h"
#include "tables/biff/byte_codec.h"
#include "tables/xls_book.h"

namespace {

// A recorded request. It owns copies of the texts, so they stay valid after the handler has
// returned.
struct Box {
    std::string text;
    std::string caption;
    UINT type;
};

// Bytes of code page 949 for U+D55C U+AE00.
const char kHangul[] = "\xC7\xD1\xB1\xDB";

class TableMngTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back({r.text, r.caption, r.type});
            return IDOK;
        });
        // The flag is global and one test clears it, so it is set before and after each test to
        // keep the outcome independent of test order.
        g_loadEntryQueueBex = true;
    }
    void TearDown() override {
        // The manager goes while the handler is still in place, so a box shown during its
        // destruction would be recorded and not displayed. The handler must then be removed
        // because it holds a pointer to this fixture.
        DestroyTableMng();
        platform::SetMessageBoxHandler(nullptr);
        g_loadEntryQueueBex = true;
    }
    std::string XlsPath() const { return (m_folder.root / "Data/Table/EntryQueue.xls").string(); }
    void PutBook(XlsBook& book) {
        std::filesystem::create_directories(m_folder.root / "Data/Table");
        // A failed ASSERT here leaves only PutBook; the calling test runs on and then fails at its
        // own load.
        ASSERT_TRUE(book.SaveAs(XlsPath()));
        // The book was written straight to disk, so listings the file manager took earlier may not
        // contain it.
        g_fileMgr.ForgetDiskListings();
    }
    // Fills the columns the tests check and leaves the rest empty. Some values need converting on
    // load: 6.9 ends up as 6, 300 as its low byte 44, and "12 levels" as 12.
    static void Row(XlsSheet& sheet, size_t row, int32_t id, const std::u16string& name) {
        // With id 0 the key cell stays empty, which gives a row that the loader has to leave out.
        if (id)
            sheet.CellAt(row, 0)->SetInt(id);
        sheet.CellAt(row, 1)->SetWideText(name);
        sheet.CellAt(row, 2)->SetText("shown");
        sheet.CellAt(row, 3)->SetInt(5);
        sheet.CellAt(row, 4)->SetDouble(6.9);
        sheet.CellAt(row, 5)->SetInt(300);
        sheet.CellAt(row, 9)->SetInt(3);
        sheet.CellAt(row, 10)->SetText("12 levels");
        sheet.CellAt(row, 11)->SetInt(40);
        sheet.CellAt(row, 16)->SetText("bf.bmp");
    }

    TempDataFolder m_folder;
    std::vector<Box> m_boxes;
};

// Rows 0 to 2 are headings and data starts at row 3. Of the four data rows only ids 10 and 20
// survive: the second 10 is a duplicate and one row has no id. The load still returns true.
TEST_F(TableMngTest, LoadsRowsFromTheSpreadsheet) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    sheet.CellAt(0, 0)->SetText("id");
    sheet.CellAt(2, 16)->SetText("picture");
    Row(sheet, 3, 10, u"first");
    Row(sheet, 4, 10, u"second");
    Row(sheet, 5, 0, u"no id");
    Row(sheet, 6, 20, u"\xD55C\xAE00");
    PutBook(book);

    CTableMng table;
    ASSERT_TRUE(table.LoadFromXls());
    ASSERT_EQ(table.Entries().size(), 2u);
    const EntryQueueInfo* first = table.Find(10);
    ASSERT_NE(first, nullptr);
    // The first row with an id wins; the later duplicate does not overwrite it.
    EXPECT_STREQ(first->m_name, "first");
    EXPECT_STREQ(first->m_displayName, "shown");
    EXPECT_EQ(first->m_ownSideSize, 5);
    EXPECT_EQ(first->m_otherSideSize, 6);
    EXPECT_EQ(first->m_values[0], 300 & 0xFF);
    EXPECT_EQ(first->m_levelRule, 3);
    EXPECT_EQ(first->m_level1, 12);
    EXPECT_EQ(first->m_level2, 40);
    EXPECT_STREQ(first->m_picture, "bf.bmp");
    // Row() never fills column 15, so this field shows what an empty cell gives.
    EXPECT_STREQ(first->m_goal, "");
    EXPECT_STREQ(table.Find(20)->m_name, kHangul);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, "EntryQueue Map Key is already Exist!!!");
    // The caption counts rows from one: the duplicate sits at index 4 and is reported as row 5.
    EXPECT_EQ(m_boxes[0].caption, "Row [5]");
    EXPECT_EQ(m_boxes[0].type, MB_OK);
    EXPECT_EQ(m_boxes[1].text, "Data\\Table\\EntryQueue.xls Load Fail");
    EXPECT_EQ(m_boxes[1].caption, "Load Failed");
    EXPECT_EQ(m_boxes[1].type, MB_ICONWARNING);
}

TEST_F(TableMngTest, LongTextsAreCutAtACharacterBoundary) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    // 200 characters of two bytes each in code page 949, and 300 single bytes.
    Row(sheet, 3, 1, std::u16string(200, u'\xD55C'));
    sheet.CellAt(3, 15)->SetText(std::string(300, 'g'));
    PutBook(book);
    CTableMng table;
    ASSERT_TRUE(table.LoadFromXls());
    const EntryQueueInfo* record = table.Find(1);
    ASSERT_NE(record, nullptr);
    std::string name;
    // A 260-byte field holds 259 bytes and the terminator. 129 characters take 258 bytes; the
    // 130th would need bytes 259 and 260, so it is dropped whole and not split. The single-byte
    // text below can use all 259.
    for (int i = 0; i < 129; ++i)
        name += std::string(kHangul, 2);
    EXPECT_EQ(std::string(record->m_name), name);
    EXPECT_EQ(std::string(record->m_goal), std::string(259, 'g'));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(TableMngTest, ShortSheetGivesAnEmptyTable) {
    XlsBook book;
    book.Create(1);
    // Row 2 is the last heading row, so the sheet ends before the first data row. That counts as a
    // successful load without entries, not as an error.
    book.SheetAt(0)->CellAt(2, 0)->SetInt(5);
    PutBook(book);
    CTableMng table;
    EXPECT_TRUE(table.LoadFromXls());
    EXPECT_TRUE(table.Entries().empty());
    EXPECT_TRUE(m_boxes.empty());
}

// Rows narrower than the record: the missing columns read as empty fields.
TEST_F(TableMngTest, NarrowSheetGivesEmptyFields) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    sheet.CellAt(0, 0)->SetText("id");
    sheet.CellAt(0, 1)->SetText("name");
    sheet.CellAt(3, 0)->SetInt(7);
    sheet.CellAt(3, 1)->SetText("seven");
    sheet.CellAt(4, 0)->SetInt(8);
    sheet.CellAt(4, 1)->SetWideText(u"eight");
    PutBook(book);

    XlsBook saved;
    ASSERT_TRUE(saved.Load(XlsPath()));
    // Makes sure the file really has two columns; otherwise the test would not reach the missing
    // ones.
    ASSERT_EQ(saved.SheetAt(0)->ColumnCount(), 2u);
    CTableMng table;
    ASSERT_TRUE(table.LoadFromXls());
    ASSERT_EQ(table.Entries().size(), 2u);
    for (const auto& [id, name] : {std::pair{7, "seven"}, std::pair{8, "eight"}}) {
        const EntryQueueInfo* record = table.Find(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_STREQ(record->m_name, name);
        EXPECT_STREQ(record->m_displayName, "");
        EXPECT_EQ(record->m_ownSideSize, 0);
        EXPECT_EQ(record->m_level2, 0);
        EXPECT_STREQ(record->m_picture, "");
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(TableMngTest, MissingSpreadsheetShowsItsBox) {
    CTableMng table;
    EXPECT_FALSE(table.LoadFromXls());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Load Failed");
    // Saving needs the existing spreadsheet too, so without one it fails and creates nothing to
    // load later.
    EXPECT_FALSE(table.SaveToXls());
}

TEST_F(TableMngTest, SaveWritesTextsBackWide) {
    XlsBook book;
    book.Create(1);
    XlsSheet& sheet = *book.SheetAt(0);
    sheet.CellAt(0, 0)->SetText("heading");
    sheet.CellAt(1, 1)->SetWideText(u"wide heading");
    sheet.CellAt(2, 2)->SetDouble(0.5);
    Row(sheet, 3, 7, u"\xD55C\xAE00");
    PutBook(book);
    CTableMng table;
    ASSERT_TRUE(table.LoadFromXls());
    auto added = std::make_unique<EntryQueueInfo>();
    std::strcpy(added->m_name, "added");
    added->m_level2 = 9;
    ASSERT_TRUE(table.Add(3, added));
    auto duplicate = std::make_unique<EntryQueueInfo>();
    // Add takes the pointer by reference. When the id is taken it refuses and leaves ownership
    // with the caller, which the next check proves.
    EXPECT_FALSE(table.Add(3, duplicate));
    EXPECT_NE(duplicate, nullptr);
    ASSERT_TRUE(table.SaveToXls());
    // The save writes to a ".new" file beside the spreadsheet; after success it must be gone.
    EXPECT_FALSE(std::filesystem::exists(XlsPath() + ".new"));

    XlsBook saved;
    ASSERT_TRUE(saved.Load(XlsPath()));
    XlsSheet& read = *saved.SheetAt(0);
    EXPECT_EQ(read.CellAt(0, 0)->AsText(), "heading");
    EXPECT_EQ(read.CellAt(1, 1)->AsWideText(), u"wide heading");
    EXPECT_EQ(read.CellAt(2, 2)->AsDouble(), 0.5);
    // Entries are written in id order from row 3, so the added id 3 comes first and id 7, loaded
    // from row 3, moves to row 4. The three heading rows keep their content and cell kinds.
    EXPECT_EQ(read.CellAt(3, 0)->AsInt(), 3);
    EXPECT_EQ(read.CellAt(3, 1)->AsWideText(), u"added");
    EXPECT_EQ(read.CellAt(3, 11)->AsInt(), 9);
    EXPECT_EQ(read.CellAt(4, 0)->AsInt(), 7);
    EXPECT_EQ(read.CellAt(4, 1)->GetType(), XlsCell::kWideText);
    EXPECT_EQ(read.CellAt(4, 1)->AsWideText(), u"\xD55C\xAE00");
    // This cell was narrow text in the input and comes back wide, like every text the table
    // writes.
    EXPECT_EQ(read.CellAt(4, 2)->AsWideText(), u"shown");
}

TEST_F(TableMngTest, FailedSaveKeepsTheOldSpreadsheet) {
    XlsBook book;
    book.Create(1);
    Row(*book.SheetAt(0), 3, 7, u"kept");
    PutBook(book);
    CTableMng table;
    ASSERT_TRUE(table.LoadFromXls());
    auto added = std::make_unique<EntryQueueInfo>();
    ASSERT_TRUE(table.Add(8, added));
    const std::filesystem::path xls = XlsPath();
    const auto before = std::filesystem::file_size(xls);
    // A folder where the new spreadsheet would be written makes the save fail.
    std::filesystem::create_directory(XlsPath() + ".new");
    EXPECT_FALSE(table.SaveToXls());
    EXPECT_EQ(std::filesystem::file_size(xls), before);
    XlsBook old;
    ASSERT_TRUE(old.Load(XlsPath()));
    EXPECT_EQ(old.SheetAt(0)->CellAt(3, 1)->AsWideText(), u"kept");
    // The row for the added entry must be absent as well, so no part of the failed save reached
    // the old file.
    EXPECT_EQ(old.SheetAt(0)->CellAt(4, 0)->GetType(), XlsCell::kEmpty);
}

// Builds a record of the binary file by byte offset: id at 0, name at 4, another 260-byte text up
// to 524, then the packed numbers, of which the one at 537 is unaligned. The picture follows four
// more 260-byte texts after offset 545. A name of 260 bytes or more fills its field and leaves no
// terminator.
std::vector<uint8_t> BexRecord(int32_t id, const std::string& name) {
    std::vector<uint8_t> record(CTableMng::kBexRecordBytes, 0);
    YExcel::LittleEndianWrite(record.data(), id, 0);
    std::memcpy(record.data() + 4, name.data(), std::min<size_t>(name.size(), 260));
    YExcel::LittleEndianWrite(record.data(), int32_t{11}, 524);
    record[536] = 2;
    YExcel::LittleEndianWrite(record.data(), int32_t{30}, 537);
    std::memcpy(record.data() + 545 + 4 * 260, "pic", 3);
    return record;
}

TEST_F(TableMngTest, ReadsTheRecordFile) {
    // 130 two-byte characters fill the 260-byte field without a terminating zero.
    std::string longName;
    for (int i = 0; i < 130; ++i)
        longName += std::string(kHangul, 2);
    std::vector<uint8_t> bytes = {4, 0, 0, 0}; // four records claimed, two and a half there
    for (const auto& record : {BexRecord(1, "one"), BexRecord(1, "again"), BexRecord(2, longName)})
        bytes.insert(bytes.end(), record.begin(), record.end());
    // Cuts the last record after its numbers but before its picture. The part that is there must
    // be kept and the rest read as empty.
    bytes.resize(bytes.size() - 1000);
    m_folder.Put("Data/Table/EntryQueue.bex", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(CreateTableMng());
    ASSERT_EQ(GetTableMng()->Entries().size(), 2u);
    // A duplicate id keeps the first record here too, but without a message box.
    EXPECT_STREQ(FindEntryQueueInfo(1)->m_name, "one");
    EXPECT_EQ(FindEntryQueueInfo(1)->m_ownSideSize, 11);
    EXPECT_EQ(FindEntryQueueInfo(1)->m_levelRule, 2);
    EXPECT_EQ(FindEntryQueueInfo(1)->m_level1, 30);
    EXPECT_STREQ(FindEntryQueueInfo(1)->m_picture, "pic");
    const EntryQueueInfo* cut = FindEntryQueueInfo(2);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(std::strlen(cut->m_name), 258u);
    EXPECT_EQ(cut->m_level1, 30);
    EXPECT_STREQ(cut->m_picture, "");
    EXPECT_TRUE(m_boxes.empty());
    auto record = std::make_unique<EntryQueueInfo>();
    EXPECT_TRUE(AddEntryQueueInfo(5, record));
    EXPECT_TRUE(ReloadTableMng());
    // Reloading reads the file again, so an entry added only in memory is lost.
    EXPECT_EQ(FindEntryQueueInfo(5), nullptr);
    DestroyTableMng();
    // With no manager the free functions must report null or false and not crash.
    EXPECT_EQ(GetTableMng(), nullptr);
    EXPECT_FALSE(ReloadTableMng());
    EXPECT_EQ(FindEntryQueueInfo(1), nullptr);
}

TEST_F(TableMngTest, CreateReportsAFailedLoad) {
    XlsBook book;
    book.Create(1);
    Row(*book.SheetAt(0), 3, 4, u"x");
    PutBook(book);
    // The box tells of the missing file; the manager is made all the same.
    EXPECT_TRUE(CreateTableMng());
    EXPECT_NE(GetTableMng(), nullptr);
    EXPECT_TRUE(GetTableMng()->Entries().empty());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Data\\Table\\EntryQueue.bex");
    EXPECT_EQ(m_boxes[0].caption, "Load Failed");
    g_loadEntryQueueBex = false;
    // A second call while a manager exists must take its rows from the newly chosen source.
    EXPECT_TRUE(CreateTableMng());
    EXPECT_NE(FindEntryQueueInfo(4), nullptr);
    EXPECT_TRUE(SaveTableMng());
}

} // namespace
