/*
 * Checks the workbook's global records, above all how the shared string table is cut into CONTINUE
 * records. Strings are built with Narrow and Wide, sized and written through Written, then read
 * into a second object and compared. Sizing comes first throughout, because the output buffer is
 * allocated from it and the table works out its cut offsets while computing its size. The last
 * tests pass a whole workbook through Read and Write.
 */
#include "tables/biff/workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/biff/byte_codec.h"

namespace {

using namespace YExcel;

// Writes the record into a buffer of exactly RecordSize bytes and checks that Write reports the
// same size, so a mismatch between sizing and writing shows up in each test that uses it.
std::vector<uint8_t> Written(Record& record) {
    std::vector<uint8_t> out(record.RecordSize());
    EXPECT_EQ(record.Write(out.data()), out.size());
    return out;
}

// One byte per character; option 0 says so to the writer.
LongText Narrow(size_t length, char fill) {
    LongText text;
    text.narrowText.assign(length, fill);
    text.options = 0;
    return text;
}

// Two bytes per character, marked by option 1.
LongText Wide(size_t length, char16_t fill) {
    LongText text;
    text.wideText.assign(length, fill);
    text.options = 1;
    return text;
}

uint16_t U16At(const std::vector<uint8_t>& bytes, size_t at) {
    uint16_t value = 0;
    LittleEndianRead(bytes, value, at);
    return value;
}

TEST(WorkbookRecords, NewBoundSheetAndFontBytes) {
    Workbook::BoundSheet sheet;
    std::vector<uint8_t> out = Written(sheet);
    // Six zero bytes, then the name as a short text: length 6, option 0 and six narrow characters,
    // 14 bytes in all.
    const std::vector<uint8_t> sheetData = {0, 0, 0, 0, 0, 0, 6, 0, 'S', 'h', 'e', 'e', 't', '1'};
    EXPECT_EQ(U16At(out, 2), 14);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.end()), sheetData);

    Workbook::Font font;
    out = Written(font);
    // 14 bytes of fixed fields and 12 of the wide name. Offsets in out include the 4-byte header,
    // so the name starts at 18 and its fifth letter lies at 20 + 2 * 4 = 28.
    EXPECT_EQ(U16At(out, 2), 26);
    EXPECT_EQ(U16At(out, 4), 200);
    EXPECT_EQ(U16At(out, 8), 0x7FFF);
    EXPECT_EQ(U16At(out, 10), 400);
    EXPECT_EQ(out[18], 5);
    EXPECT_EQ(out[19], 1);
    EXPECT_EQ(U16At(out, 20), 'A');
    EXPECT_EQ(U16At(out, 28), 'l');
}

TEST(SharedStringTable, StringsThatFitMakeOneRecord) {
    Workbook::SharedStringTable sst;
    for (int i = 0; i < 100; ++i)
        sst.strings.push_back(Narrow(50, 'a'));
    // 8 bytes for the two counts, then 3 header bytes and 50 characters per string: 5308, below
    // the 8224 limit. RecordSize adds the record header.
    EXPECT_EQ(sst.DataSize(), 8u + 100 * 53);
    EXPECT_TRUE(sst.continueIndices.empty());
    EXPECT_EQ(sst.RecordSize(), 8u + 100 * 53 + 4);
}

TEST(SharedStringTable, SplitRules) {
    struct Case {
        const char* what;
        LongText first;
        LongText second;
        // Where the CONTINUE begins, counted in data bytes without record headers. dataSize
        // likewise leaves out those headers but includes the option byte that a split string
        // repeats.
        std::vector<uint32_t> offsets;
        uint32_t dataSize;
    };
    const Case cases[] = {
        // 213 bytes left: the narrow string fills the record, 290 bytes follow an option byte.
        {"narrow split", Narrow(8000, 'a'), Narrow(500, 'b'), {8224}, 8224 + 1 + 290},
        // 8 bytes left: the next string starts a CONTINUE with its own header.
        {"new continue", Narrow(8205, 'a'), Narrow(10, 'b'), {8216}, 8216 + 13},
        // 213 bytes left (odd): 105 whole characters stay in the record.
        {"wide odd room", Narrow(8000, 'a'), Wide(200, u'x'), {8224}, 8224 + 1 + 190},
        // 212 bytes left (even): the first part ends a byte early.
        {"wide even room", Narrow(8001, 'a'), Wide(200, u'x'), {8223}, 8223 + 1 + 192},
    };
    for (const Case& c : cases) {
        Workbook::SharedStringTable sst;
        sst.strings = {c.first, c.second};
        sst.uniqueCount = 2;
        sst.totalCount = 2;
        // Has to come before the offsets are compared, since this call fills continueIndices.
        EXPECT_EQ(sst.DataSize(), c.dataSize) << c.what;
        EXPECT_EQ(sst.continueIndices, c.offsets) << c.what;
        std::vector<uint8_t> out = Written(sst);
        // The first part of a split wide string holds its header and whole characters.
        if (c.second.IsWide()) {
            // What the second string leaves in the first record: a 3-byte header plus 2 bytes per
            // character, so an odd number. For 8001 narrow characters that is 8223 - 8012 = 211,
            // or 104 characters.
            EXPECT_EQ((c.offsets[0] - (8 + 3 + c.first.CharBytes())) % 2, 1u) << c.what;
        }
        Workbook::SharedStringTable back;
        ASSERT_EQ(back.Read(out.data(), out.size()), out.size()) << c.what;
        ASSERT_EQ(back.strings.size(), 2u);
        EXPECT_EQ(back.strings[1].narrowText, c.second.narrowText) << c.what;
        EXPECT_EQ(back.strings[1].wideText, c.second.wideText) << c.what;
        if (std::string(c.what) == "narrow split") {
            // The CONTINUE header sits at the record's end, then the option byte 0.
            EXPECT_EQ(U16At(out, 4 + 8224), kContinueCode);
            EXPECT_EQ(out[4 + 8224 + 4], 0);
        }
    }
}

TEST(SharedStringTable, LongStringRunsOverSeveralContinues) {
    Workbook::SharedStringTable sst;
    // 40000 bytes of characters can't fit in fewer than five records. The two bytes of this
    // character differ, so a cut in the middle of one would change the text, and the short string
    // after it shows that reading goes on at the right place.
    sst.strings = {Wide(20000, u'\xAC00'), Narrow(3, 'z')};
    sst.uniqueCount = 2;
    std::vector<uint8_t> out = Written(sst);
    Workbook::SharedStringTable back;
    ASSERT_EQ(back.Read(out.data(), out.size()), out.size());
    EXPECT_EQ(back.strings[0].wideText, sst.strings[0].wideText);
    EXPECT_EQ(back.strings[1].narrowText, "zzz");
}

TEST(SharedStringTable, ContinuationMaySwitchFromWideToNarrow) {
    // The first record holds 8 count bytes, a header for 4 characters and the wide "AB", 15 in
    // all. The CONTINUE has its own option byte 0 and the narrow "CD", which is widened to join
    // the rest.
    std::vector<uint8_t> stream = {0xFC, 0, 15,  0, 1,   0, 0,    0, 1, 0, 0, 0,   4,
                                   0,    1, 'A', 0, 'B', 0, 0x3C, 0, 3, 0, 0, 'C', 'D'};
    Workbook::SharedStringTable sst;
    ASSERT_EQ(sst.Read(stream.data(), stream.size()), stream.size());
    ASSERT_EQ(sst.strings.size(), 1u);
    EXPECT_EQ(sst.strings[0].wideText, u"ABCD");
}

TEST(SharedStringTable, CountsBeyondTheDataAreRefused) {
    // Unique count 5 with room for two headers; then a string longer than its data.
    std::vector<uint8_t> stream = {0xFC, 0, 14, 0, 5, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Workbook::SharedStringTable sst;
    EXPECT_EQ(sst.Read(stream.data(), stream.size()), 0u);
    // 12 data bytes: the counts take 8 and the string header 3, leaving one byte for a string that
    // claims 9 characters.
    stream = {0xFC, 0, 12, 0, 1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 'a'};
    EXPECT_EQ(sst.Read(stream.data(), stream.size()), 0u);
}

TEST(Workbook, ExtSstIsSkippedAndNotWritten) {
    Workbook source;
    source.boundSheets.resize(1);
    source.sst.strings = {Narrow(3, 'q')};
    source.sst.uniqueCount = 1;
    std::vector<uint8_t> stream(source.DataSize());
    ASSERT_EQ(source.Write(stream.data()), stream.size());
    // Put an EXTSST right before the EOF.
    const std::vector<uint8_t> extSst = {0xFF, 0, 10, 0, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The EOF record is a bare 4-byte header, so end() - 4 is the boundary just before it.
    stream.insert(stream.end() - 4, extSst.begin(), extSst.end());
    Workbook read;
    ASSERT_EQ(read.Read(stream.data(), stream.size()), stream.size());
    EXPECT_EQ(read.sst.strings.size(), 1u);
    EXPECT_EQ(read.boundSheets.size(), 1u);
    // The 14 bytes of the skipped record are gone from the size as well as from the output.
    EXPECT_EQ(read.DataSize(), stream.size() - extSst.size());
    std::vector<uint8_t> again(read.DataSize());
    ASSERT_EQ(read.Write(again.data()), again.size());
    // Searches raw bytes, not records, for the inserted record's code and length, so equal bytes
    // in a row in another field would fail this too.
    for (size_t i = 0; i + 2 < again.size(); ++i)
        EXPECT_FALSE(again[i] == 0xFF && again[i + 1] == 0 && again[i + 2] == 10) << i;
}

TEST(Workbook, GlobalsWithoutEofAreRefused) {
    Workbook source;
    std::vector<uint8_t> stream(source.DataSize());
    source.Write(stream.data());
    Workbook read;
    // Leaves off exactly the EOF header; the records before it are whole.
    EXPECT_EQ(read.Read(stream.data(), stream.size() - 4), 0u);
}

} // namespace
