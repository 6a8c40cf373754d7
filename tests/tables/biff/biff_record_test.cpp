/*
 * Checks the lowest layer of the spreadsheet format: records and their CONTINUE pieces,
 * little-endian numbers, short and long texts, and packed RK numbers. Most tests build a byte
 * stream by hand, read or write it through the codec and compare sizes, offsets and single bytes.
 * A return value of 0 from Read means refused input, otherwise it is the number of bytes consumed.
 * The code page test takes its expected bytes from the system's iconv program, so it needs that
 * program and a writable /tmp.
 */
#include "tables/biff/biff_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tables/biff/biff_text.h"
#include "tables/biff/byte_codec.h"
#include "tables/biff/rk_value.h"

namespace {

using namespace YExcel;

// The 4 bytes before each record's data: code, then data length, both low byte first.
std::vector<uint8_t> Header(uint16_t code, uint16_t length) {
    return {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8),
            static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
}

// Adds one record of equal bytes. The length has to fit 16 bits, since the header keeps only that
// much of it.
void Append(std::vector<uint8_t>& out, uint16_t code, size_t length, uint8_t fill) {
    auto header = Header(code, static_cast<uint16_t>(length));
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), length, fill);
}

TEST(BiffRecord, ContinueRecordsMergeIntoTheData) {
    std::vector<uint8_t> stream;
    Append(stream, 0x00FC, 5, 1);
    Append(stream, kContinueCode, 10, 2);
    Append(stream, kContinueCode, 20, 3);
    Append(stream, 0x000A, 0, 0);
    Record record;
    // Each CONTINUE adds its data and its 4-byte header.
    EXPECT_EQ(record.Read(stream.data(), stream.size()), 5u + 4 + 14 + 24);
    // 5 + 10 + 20 data bytes without headers. The indices are the places in the merged data where
    // a CONTINUE began: 5, and 5 + 10 = 15. The empty 0x000A record ends the merge and is not
    // consumed.
    EXPECT_EQ(record.dataSize, 35u);
    EXPECT_EQ(record.continueIndices, (std::vector<uint32_t>{5, 15}));
    EXPECT_EQ(record.data[4], 1);
    EXPECT_EQ(record.data[5], 2);
    EXPECT_EQ(record.data[15], 3);
}

TEST(BiffRecord, LengthsPastTheStreamAreRefused) {
    std::vector<uint8_t> stream;
    Append(stream, 0x0031, 8, 0);
    Record record;
    // The header promises 8 bytes and 7 are there.
    EXPECT_EQ(record.Read(stream.data(), stream.size() - 1), 0u);
    Append(stream, kContinueCode, 6, 0);
    // The first record is now whole, but its CONTINUE lacks one byte, and that refuses the merged
    // record altogether. The next check passes 3 bytes, fewer than a header.
    EXPECT_EQ(record.Read(stream.data(), stream.size() - 1), 0u);
    EXPECT_EQ(record.Read(stream.data(), 3), 0u);
    EXPECT_EQ(record.Read(stream.data(), stream.size()), stream.size());
}

TEST(BiffRecord, WriterSplitsAt8224Bytes) {
    struct Case {
        uint32_t dataSize;
        std::vector<uint16_t> pieces;
    };
    // An empty record still has one header, and an exact multiple such as 16448 leaves no empty
    // CONTINUE behind.
    const Case cases[] = {{0, {0}}, {8224, {8224}}, {8225, {8224, 1}}, {16448, {8224, 8224}}};
    for (const Case& c : cases) {
        Record record(0x00FC);
        record.data.assign(c.dataSize, 7);
        record.dataSize = c.dataSize;
        std::vector<uint8_t> out(c.dataSize + 4 * c.pieces.size());
        EXPECT_EQ(record.Write(out.data()), out.size()) << c.dataSize;
        // Walks from header to header: for 8225 bytes they lie at 0 and at 4 + 8224 = 8228.
        size_t at = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            uint16_t code = 0, length = 0;
            LittleEndianRead(out.data(), code, at);
            LittleEndianRead(out.data(), length, at + 2);
            EXPECT_EQ(code, i == 0 ? 0x00FC : kContinueCode);
            EXPECT_EQ(length, c.pieces[i]);
            at += 4 + length;
        }
    }
}

TEST(BiffRecord, WriterCutsAtGivenOffsets) {
    Record record(0x00FC);
    record.data.assign(30, 1);
    record.dataSize = 30;
    // Offsets count data bytes only, so the pieces are 10, 15 and 5 long. With three headers that
    // makes 30 + 12 = 42 bytes, and the CONTINUE headers start at 4 + 10 = 14 and 14 + 4 + 15 =
    // 33.
    record.continueIndices = {10, 25};
    std::vector<uint8_t> out(42);
    EXPECT_EQ(record.Write(out.data()), 42u);
    EXPECT_EQ(out[2], 10);
    EXPECT_EQ(out[14], 0x3C);
    EXPECT_EQ(out[16], 15);
    EXPECT_EQ(out[33], 0x3C);
    EXPECT_EQ(out[35], 5);
}

TEST(BiffRecord, ByteCodecRepeatsTheSignPastTheValue) {
    uint8_t bytes[8] = {};
    // A 2-byte value written over 4 bytes: FE FF, then FF FF from the sign, so it reads back as a
    // 32-bit -2.
    LittleEndianWrite(bytes, int16_t{-2}, 0, 4);
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[3], 0xFF);
    uint32_t value = 0;
    LittleEndianRead(bytes, value, 0);
    EXPECT_EQ(value, 0xFFFFFFFEu);
    std::vector<uint8_t> shortVector = {1, 2};
    // Only two bytes are there for a 4-byte value. The missing ones count as zero and also clear
    // what value held before.
    LittleEndianRead(shortVector, value, 0);
    EXPECT_EQ(value, 0x0201u);
}

TEST(BiffText, ShortTextWideArialIsTwelveBytes) {
    ShortText text;
    text = std::u16string(u"Arial");
    uint8_t out[16] = {};
    // One length byte, one option byte and 5 characters of 2 bytes each.
    EXPECT_EQ(text.Size(), 12u);
    EXPECT_EQ(text.Write(out), 12u);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], 'A');
    EXPECT_EQ(out[3], 0);
    ShortText back;
    EXPECT_EQ(back.Read(out, 12), 12u);
    EXPECT_EQ(back.wideText, u"Arial");
    EXPECT_EQ(back.Read(out, 11), 0u);
}

TEST(BiffText, EmptyLongTextIsThreeBytes) {
    const uint8_t empty[3] = {0, 0, 0};
    LongText text;
    EXPECT_EQ(text.Read(empty, 3), 3u);
    // Filled with 9 so that the zeros checked below must come from Write.
    uint8_t out[3] = {9, 9, 9};
    text.options = 0;
    EXPECT_EQ(text.Write(out), 3u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 0);
}

TEST(BiffText, LongTextSkipsRunsAndPhoneticBlock) {
    // Count 2, rich text and phonetic flags, 1 run, 3 phonetic bytes.
    const uint8_t bytes[] = {2, 0, 0x0C, 1, 0, 3, 0, 0, 0, 'h', 'i', 0, 0, 0, 0, 9, 9, 9};
    LongText text;
    // 9 bytes of header fields, 2 characters, 4 bytes for the one run and 3 phonetic bytes make
    // 18. The block after the characters is skipped but still has to be present, so one byte less
    // is refused.
    EXPECT_EQ(text.Read(bytes, sizeof bytes), sizeof bytes);
    EXPECT_EQ(text.narrowText, "hi");
    EXPECT_EQ(text.Read(bytes, sizeof bytes - 1), 0u);
}

// Converts bytes with the iconv program, as a reference independent of the code under test. If the
// program can't be run the result is empty, which the caller's size check catches.
std::string Iconv(const std::string& bytes, const char* from, const char* to) {
    char path[] = "/tmp/gc_iconv_XXXXXX";
    int fd = ::mkstemp(path);
    EXPECT_GE(fd, 0);
    ::close(fd);
    // The temporary stream closes here, so the file is complete before iconv opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    std::string command = std::string("iconv -f ") + from + " -t " + to + " " + path;
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[256];
    size_t got;
    while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    if (pipe)
        ::pclose(pipe);
    std::remove(path);
    return out;
}

TEST(BiffText, WidePieceIntoNarrowTextGrowsForDoubleByteCharacters) {
    // U+D55C U+AE00 U+0041 U+AE6D: two-byte characters of code page 949, one of them from
    // its extension, and a single byte.
    const uint8_t units[] = {0x5C, 0xD5, 0x00, 0xAE, 0x41, 0x00, 0x6D, 0xAE};
    const std::string utf16(reinterpret_cast<const char*>(units), sizeof units);
    const std::string expected = Iconv(utf16, "UTF-16LE", "CP949");
    // 2 + 2 + 1 + 2 bytes. Stops the test here when iconv gave nothing usable.
    ASSERT_EQ(expected.size(), 7u);
    LongText text;
    text.options = 0;
    // The count is in characters of the piece, the result in bytes read from it: 4 wide characters
    // are 8 bytes, and the narrow text grows to 7.
    EXPECT_EQ(text.ReadPiece(1, units, 4), 8u);
    EXPECT_EQ(text.narrowText, expected);
    // And back: a narrow piece into a wide text.
    LongText wide;
    wide.options = 1;
    EXPECT_EQ(wide.ReadPiece(0, reinterpret_cast<const uint8_t*>(expected.data()), 7), 7u);
    // Compared by converting back. The characters are taken as raw memory, so this expects a
    // little-endian host.
    EXPECT_EQ(Iconv(std::string(reinterpret_cast<const char*>(wide.wideText.data()),
                                2 * wide.wideText.size()),
                    "UTF-16LE", "CP949"),
              expected);
    EXPECT_EQ(wide.wideText.size(), 4u);
}

TEST(RkValue, FormsAndFlags) {
    EXPECT_DOUBLE_EQ(DoubleFromRk(RkFromDouble(1.0)), 1.0);
    EXPECT_DOUBLE_EQ(DoubleFromRk(RkFromDouble(1.0) | 1), 0.01);
    // Bit 1 marks an integer, kept in the bits above: 100 * 4 + 2 = 0x192. Bit 0 divides by 100,
    // so 0x193 is 1.
    EXPECT_EQ(RkFromInteger(100), 0x192u);
    EXPECT_EQ(IntegerFromRk(0x193), 1);
    EXPECT_EQ(IntegerFromRk(RkFromInteger(-7)), -7);
    EXPECT_TRUE(RkIsInteger(0x192));
    EXPECT_TRUE(RkIsDouble(RkFromDouble(2.5)));
}

} // namespace

// A record shorter than its fields reads the missing bytes as zero and writes every field back.
TEST(BiffRecord, ShortFixedRecordWritesItsWholeFields) {
    // Code 0x0809 with 3 data bytes: version takes two, and type gets only its low byte, 5.
    // Written back, the record is a 4-byte header plus 16 bytes of fields.
    const std::vector<uint8_t> stream = {0x09, 0x08, 0x03, 0x00, 0x00, 0x00, 0x05};
    BOF bof;
    ASSERT_EQ(bof.Read(stream.data(), stream.size()), 7u);
    EXPECT_EQ(bof.version, 0u);
    EXPECT_EQ(bof.type, 5u);
    ASSERT_EQ(bof.RecordSize(), 20u);
    std::vector<uint8_t> out(bof.RecordSize());
    ASSERT_EQ(bof.Write(out.data()), 20u);
    BOF again;
    ASSERT_EQ(again.Read(out.data(), out.size()), 20u);
    EXPECT_EQ(again.type, 5u);
    EXPECT_EQ(out[2], 16u); // the length field covers the whole fields
}
