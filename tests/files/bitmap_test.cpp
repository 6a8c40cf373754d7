// Pictures against files that ImageMagick writes at test time, and damaged pictures built here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "file_fixture.h"
#include "files/bitmap_decode.h"
#include "files/bitmap_res.h"
#include "files/emblem_res.h"
#include "files/file_error.h"
#include "files/jpeg_decode.h"
#include "files/res_mgr.h"
#include "files/tga_decode.h"
#include "support/bitmap_writer.h"
#include "support/temp_folder.h"

namespace {

// Checks the picture decoders and the resources built on them by comparing decoded pixels with
// colours known in advance. The fixture tests write a small source picture, let ImageMagick
// convert it to the format under test, decode the result and compare it with the formula that made
// the source. The other tests build files byte by byte or damage a good one, and expect a refusal.
// Reported errors go through a process-wide handler into one shared list, so a test that counts
// them must clear the list and install the handler first, then put the previous handler back.
std::vector<std::string> g_errors;
// Copies the text into a string, so the list does not depend on how long the caller's buffer
// lives.
void CatchError(const char* text) {
    g_errors.push_back(text);
}

// A file that cannot be opened gives an empty vector, not an error, so callers check the size or
// the converter's exit status.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The source picture: w x h, every pixel a colour of its own.
uint32_t SourcePixel(int x, int y) {
    // Red grows with x, green with y, and blue falls with x, so swapped channels or a mirrored
    // picture show up. Pixel (1, 2) is red 40, green 120, blue 190: 0xFF2878BE. Within 6 x 4 the
    // largest values are 200, 180 and 200, so no channel spills into the next; a larger picture
    // would need other factors.
    return 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 60) << 8 | uint32_t(200 - x * 10);
}

class PictureFiles : public ::testing::Test {
protected:
    // A width of 6 makes a 24-bit BMP row 18 bytes long, padded to 20, so row padding is exercised
    // too.
    static constexpr int kW = 6, kH = 4;
    void SetUp() override {
        ASSERT_FALSE(m_dir.empty());
        // Binary PPM: a text header, then three bytes per pixel in the order red, green, blue, top
        // row first.
        std::ofstream ppm(m_dir / "src.ppm", std::ios::binary);
        ppm << "P6\n" << kW << " " << kH << "\n255\n";
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint32_t p = SourcePixel(x, y);
                ppm.put(char((p >> 16) & 0xFF)).put(char((p >> 8) & 0xFF)).put(char(p & 0xFF));
            }
        // The list outlives a single test, so entries left by an earlier one would spoil the
        // counts.
        g_errors.clear();
        m_previous = SetFileErrorHandler(&CatchError);
    }
    void TearDown() override { SetFileErrorHandler(m_previous); }
    // Runs ImageMagick on the source picture; the bytes of the file it wrote.
    std::vector<uint8_t> Convert(const std::string& options, const std::string& out) {
        // ImageMagick takes a format prefix before the whole path. "BMP3:p24.bmp" is split at the
        // colon, so that the folder goes in between: 'BMP3:<folder>/p24.bmp'. Without a colon the
        // prefix is empty and the extension decides.
        size_t colon = out.find(':');
        std::string prefix = colon == std::string::npos ? "" : out.substr(0, colon + 1);
        std::string file = out.substr(colon == std::string::npos ? 0 : colon + 1);
        // The options stay unquoted so that the shell splits them into separate arguments; the
        // paths are quoted.
        std::string cmd = "convert '" + (m_dir / "src.ppm").string() + "' " + options + " '" +
                          prefix + (m_dir / file).string() + "' 2>/dev/null";
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one. After a failure the test goes on, possibly with an
        // empty vector.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return ReadAll(m_dir / file);
    }
    // The tolerance is per channel, alpha included. A fatal failure here leaves only this helper;
    // the calling test continues.
    void ExpectSource(const Picture& pic, int tolerance = 0) {
        ASSERT_EQ(pic.width, kW);
        ASSERT_EQ(pic.height, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint32_t got = pic.pixels[size_t(y) * kW + size_t(x)], want = SourcePixel(x, y);
                // Shifts 0, 8, 16 and 24 take out blue, green, red and alpha. The bytes are turned
                // into int before subtracting, as an unsigned difference would wrap.
                for (int s = 0; s < 32; s += 8)
                    ASSERT_LE(std::abs(int((got >> s) & 0xFF) - int((want >> s) & 0xFF)), tolerance)
                        << x << "," << y << std::hex << " got " << got << " want " << want;
            }
    }
    TempFolder m_folder;
    const std::filesystem::path m_dir{m_folder.Path()};
    FileErrorHandler m_previous = nullptr;
};

TEST_F(PictureFiles, TwentyFourBitBmp) {
    auto bytes = Convert("-type TrueColor", "BMP3:p24.bmp");
    Picture pic;
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), false, pic));
    ExpectSource(pic);
}

TEST_F(PictureFiles, EightBitBmp) {
    // Without "-compress None" ImageMagick run-length codes a palette bitmap, as the second half
    // of this test relies on.
    auto bytes = Convert("-type Palette -compress None", "BMP3:p8.bmp");
    ASSERT_EQ(bytes[28], 8); // 24 colours: ImageMagick writes 8 bits per pixel
    Picture pic;
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), false, pic));
    ExpectSource(pic);
    // Run-length coded bitmaps are not read (they would be taken for raw indexes).
    auto rle = Convert("-type Palette", "BMP3:rle.bmp");
    // Byte 30 is the low byte of the header's compression field, and 1 means 8-bit run-length
    // coding. The check makes sure that the refusal below is tried on such a file.
    ASSERT_EQ(rle[30], 1);
    Picture untouched;
    EXPECT_FALSE(DecodeBmp(rle.data(), rle.size(), false, untouched));
}

TEST_F(PictureFiles, TargaBothTypesAndOrigins) {
    // -flip stores the bottom row first under the bottom-left origin; -orient TopLeft stores the
    // top row first and sets the origin bit, which is not looked at: the first stored row is
    // the bottom one either way, so such a picture comes out upside down.
    struct Case {
        const char* options;
        const char* name;
        uint8_t type;
        bool top;
    } cases[] = {
        {"-flip -compress None", "b2.tga", 2, false},
        {"-orient TopLeft -compress None", "t2.tga", 2, true},
        {"-flip -compress RLE", "b10.tga", 10, false},
        {"-orient TopLeft -compress RLE", "t10.tga", 10, true},
    };
    for (const Case& c : cases) {
        auto bytes = Convert(c.options, c.name);
        // 18 bytes is the fixed TGA header, so the reads of bytes 2 and 17 below stay inside the
        // file.
        ASSERT_GT(bytes.size(), 18u);
        // Byte 2 is the image type: 2 is plain true colour, 10 the same with run-length packets.
        ASSERT_EQ(bytes[2], c.type) << c.name;
        ASSERT_EQ((bytes[17] & 0x20) != 0, c.top) << c.name;
        Picture pic;
        ASSERT_TRUE(DecodeTga(bytes.data(), bytes.size(), pic)) << c.name;
        // Undoes the upside-down result before comparing: with four rows, row 0 changes places
        // with row 3 and row 1 with row 2.
        if (c.top) {
            for (int y = 0; y < kH / 2; ++y)
                std::swap_ranges(pic.pixels.begin() + y * kW, pic.pixels.begin() + (y + 1) * kW,
                                 pic.pixels.begin() + (kH - 1 - y) * kW);
        }
        ExpectSource(pic);
    }
}

TEST_F(PictureFiles, JpegBaselineAndProgressive) {
    for (const char* options : {"-quality 100", "-quality 100 -interlace Plane"}) {
        auto bytes = Convert(options, "p.jpg");
        // What the same library gives ImageMagick is the reference.
        std::string cmd =
            "convert '" + (m_dir / "p.jpg").string() + "' '" + (m_dir / "back.ppm").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        auto ppm = ReadAll(m_dir / "back.ppm");
        Picture pic;
        ASSERT_TRUE(DecodeJpg(bytes.data(), bytes.size(), pic)) << options;
        ASSERT_EQ(pic.width, kW);
        ASSERT_EQ(pic.height, kH);
        // The pixels are the last 6 x 4 x 3 = 72 bytes of the PPM, so counting back from the end
        // avoids parsing its text header.
        const uint8_t* rgb = ppm.data() + ppm.size() - size_t(kW) * kH * 3;
        for (size_t i = 0; i < pic.pixels.size(); ++i) {
            // JpegPixel takes blue, green, red while PPM stores red first, hence the indexes
            // running backwards. Going through the same function also applies the magenta rule to
            // the reference.
            uint32_t want = JpegPixel(rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3]);
            ASSERT_EQ(pic.pixels[i], want) << options << " pixel " << i;
        }
        // JPEG is lossy, so the source is matched only roughly. Neighbouring rows differ by 60 in
        // green, which is more than 40, so rows in the wrong place still fail.
        ExpectSource(pic, 40);
    }
}

TEST_F(PictureFiles, BitmapResourceByNameAndExtension) {
    auto bytes = Convert("-type TrueColor", "BMP3:p24.bmp");
    CBitmapRes res;
    // The capital letters show that the extension is matched without regard to case.
    ASSERT_TRUE(res.LoadFromBuffer("x.BMP", bytes.data(), bytes.size(), false));
    EXPECT_EQ(res.m_alpha, 0);
    EXPECT_EQ(res.GetPixel(1, 2), SourcePixel(1, 2));
    // Coordinates outside the picture give this fixed value, with an alpha byte of 0, instead of
    // reading the pixel array. Column kW is the first one past the right edge.
    EXPECT_EQ(res.GetPixel(-1, 0), 0xFF0000u);
    EXPECT_EQ(res.GetPixel(kW, 0), 0xFF0000u);
    // The bytes are a valid BMP, yet the load fails: the name's extension chooses the decoder, not
    // the contents.
    EXPECT_FALSE(res.LoadFromBuffer("x.png", bytes.data(), bytes.size(), false));
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], "Unsupport fileformat!");
    EXPECT_FALSE(res.LoadFromBuffer("nodot", bytes.data(), bytes.size(), false));
    // A name without an extension is refused silently; the count is still the 1 from the .png
    // attempt.
    EXPECT_EQ(g_errors.size(), 1u);
    auto tga = Convert("-flip -compress None", "p.tga");
    ASSERT_TRUE(res.LoadFromBuffer("p.tga", tga.data(), tga.size(), false));
    // The flag is 1 for a TGA even when its pixels are opaque, as the next check shows; for the
    // BMP above it was 0.
    EXPECT_EQ(res.m_alpha, 1);
    EXPECT_EQ(res.GetPixel(0, 0) >> 24, 0xFFu);
}

// ---- built by hand -------------------------------------------------------------------------

TEST(BmpDecode, RowPaddingAndPaletteSizes) {
    Picture pic;
    auto b24 = MakeBmp(5, 3, 24); // rows of 16 bytes
    ASSERT_EQ(b24.size(), 54u + 16 * 3);
    ASSERT_TRUE(DecodeBmp(b24.data(), b24.size(), false, pic));
    // Index 2 * 5 + 4 is column 4 of row 2, and the expected colour has the row in green and the
    // column in blue.
    EXPECT_EQ(pic.pixels[2 * 5 + 4], 0xFF7F0204u);
    auto b8 = MakeBmp(5, 3, 8, 16, 16); // rows of 8 bytes, 64-byte palette
    ASSERT_EQ(b8.size(), 54u + 64 + 8 * 3);
    ASSERT_TRUE(DecodeBmp(b8.data(), b8.size(), false, pic));
    // The expected colour is 3, 2 and 1 times x + y in red, green and blue: column 2 of row 1
    // gives 3, so 9, 6 and 3.
    EXPECT_EQ(pic.pixels[1 * 5 + 2], 0xFF000000u | 9u << 16 | 6u << 8 | 3u);
    // Count 0 means 256 entries: 1024 bytes of palette.
    auto full = MakeBmp(5, 3, 8, 256, 0);
    ASSERT_TRUE(DecodeBmp(full.data(), full.size(), false, pic));
    EXPECT_EQ(pic.pixels[4], 0xFF000000u | 12u << 16 | 8u << 8 | 4u);
    // ... so a file with 16 entries and the count 0 has no room for them.
    auto shortPalette = MakeBmp(5, 3, 8, 16, 0);
    // The file has 54 + 64 + 24 = 142 bytes, while a palette of 256 entries alone would reach to
    // byte 1078.
    EXPECT_FALSE(DecodeBmp(shortPalette.data(), shortPalette.size(), false, pic));
}

TEST(BmpDecode, DamagedFilesAreRefused) {
    std::vector<std::string> errors;
    // This test does not use the fixture, so it installs the handler itself and restores the old
    // one at the end.
    FileErrorHandler previous = SetFileErrorHandler(&CatchError);
    g_errors.clear();
    Picture pic;
    auto good = MakeBmp(7, 5, 24);
    auto truncated = good;
    // A row of 7 pixels is 21 bytes padded to 24, so the byte cut off is only padding of the last
    // row. The decoder still insists on it.
    truncated.resize(good.size() - 1);
    EXPECT_FALSE(DecodeBmp(truncated.data(), truncated.size(), false, pic));
    auto tall = good;
    // Offset 22 holds the height: 5000 rows of 24 bytes need 120000 bytes, far more than the file
    // has.
    Put32(tall, 22, 5000);
    EXPECT_FALSE(DecodeBmp(tall.data(), tall.size(), false, pic));
    auto negative = good;
    // Offset 18 holds the width, a signed number in the file.
    Put32(negative, 18, uint32_t(-7));
    EXPECT_FALSE(DecodeBmp(negative.data(), negative.size(), false, pic));
    auto offset = good;
    // Offset 10 says where the pixels begin; here that is the very end of the file, leaving none.
    Put32(offset, 10, uint32_t(good.size()));
    EXPECT_FALSE(DecodeBmp(offset.data(), offset.size(), false, pic));
    // Declares 300 colours, more than 8-bit indexes can address, with 16 present.
    auto palette = MakeBmp(7, 5, 8, 16, 300);
    EXPECT_FALSE(DecodeBmp(palette.data(), palette.size(), false, pic));
    auto notBm = good;
    notBm[0] = 'X';
    EXPECT_FALSE(DecodeBmp(notBm.data(), notBm.size(), false, pic));
    // 30 bytes end in the middle of the 54 bytes of headers.
    EXPECT_FALSE(DecodeBmp(good.data(), 30, false, pic));
    // Damage is refused without a message; only the unsupported colour depth below reports one.
    EXPECT_TRUE(g_errors.empty());
    auto sixteen = good;
    Put16(sixteen, 28, 16);
    EXPECT_FALSE(DecodeBmp(sixteen.data(), sixteen.size(), false, pic));
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], "Only 16M or 8bit color format supported");
    // The same picture was passed to each call above, so a width of 0 shows that none of them
    // wrote to it.
    EXPECT_EQ(pic.width, 0); // untouched by every refusal
    SetFileErrorHandler(previous);
}

TEST(TgaDecode, DamagedFilesAreRefused) {
    const std::vector<uint8_t> h = MakeTgaHeader(10, 4, 4, 24);
    Picture pic;
    auto rle = h;
    // A run of 128 covers the 16 pixels and is cut at the picture's end.
    rle.insert(rle.end(), {0xFF, 1, 2, 3});
    ASSERT_TRUE(DecodeTga(rle.data(), rle.size(), pic));
    // TGA stores blue, green, red, so the bytes 1, 2, 3 become 0x030201 under an opaque alpha.
    // Index 15 is the last pixel, which shows that the run reached the end.
    EXPECT_EQ(pic.pixels[15], 0xFF030201u);
    auto cut = h;
    // 0x83 repeats one colour 4 times; 0x00 announces one literal pixel, which needs 3 bytes where
    // only 1 follows.
    cut.insert(cut.end(), {0x83, 1, 2, 3, 0x00, 9}); // second packet's pixel is missing bytes
    EXPECT_FALSE(DecodeTga(cut.data(), cut.size(), pic));
    auto raw = h;
    raw[2] = 2;
    // Uncompressed 4 x 4 pixels take 48 bytes after the header; this is one short.
    raw.resize(18 + 16 * 3 - 1);
    EXPECT_FALSE(DecodeTga(raw.data(), raw.size(), pic));
    auto mapped = h;
    // Byte 1 set to 1 announces a colour map, which is refused even though the rest of the header
    // stays the same.
    mapped[1] = 1;
    EXPECT_FALSE(DecodeTga(mapped.data(), mapped.size(), pic));
    auto huge = h;
    // Bytes 12 to 15 are width and height, here 65535 each. The single run that follows covers 128
    // pixels, so the size must not be believed.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    huge.insert(huge.end(), {0xFF, 1, 2, 3});
    EXPECT_FALSE(DecodeTga(huge.data(), huge.size(), pic));
    auto id = h;
    id[0] = 200; // identification field longer than the file
    EXPECT_FALSE(DecodeTga(id.data(), id.size(), pic));
}

TEST(TgaDecode, ThirtyTwoBitsKeepAlpha) {
    std::vector<uint8_t> t = MakeTgaHeader(2, 1, 1, 32);
    t.insert(t.end(), {1, 2, 3, 0x40});
    Picture pic;
    ASSERT_TRUE(DecodeTga(t.data(), t.size(), pic));
    EXPECT_EQ(pic.pixels[0], 0x40030201u);
}

TEST(TgaDecode, TheFirstStoredRowIsTheBottomOneWhateverTheOriginBit) {
    // 0x20 is the top-left origin bit, and 0x28 adds a count of 8 attribute bits in the low half.
    for (uint8_t descriptor : {uint8_t{0x00}, uint8_t{0x20}, uint8_t{0x28}}) {
        std::vector<uint8_t> t = MakeTgaHeader(2, 1, 2, 24);
        t[17] = descriptor;
        t.insert(t.end(), {1, 2, 3, 4, 5, 6});
        Picture pic;
        ASSERT_TRUE(DecodeTga(t.data(), t.size(), pic)) << int(descriptor);
        // The picture is one pixel wide and two high, so index 1 is the bottom row, where the
        // first stored pixel lands.
        EXPECT_EQ(pic.pixels[1], 0xFF030201u) << int(descriptor);
        EXPECT_EQ(pic.pixels[0], 0xFF060504u) << int(descriptor);
    }
}

TEST(JpegDecode, MagentaBecomesTheKey) {
    EXPECT_EQ(JpegPixel(255, 0, 255), kJpegTransparentKey);
    // The match is loose, since compression shifts colours a little: 254, 3, 254 still counts as
    // magenta. The next two lines pin the limits, as red 253 or green 4 is already an ordinary
    // opaque colour.
    EXPECT_EQ(JpegPixel(254, 3, 254), kJpegTransparentKey);
    EXPECT_EQ(JpegPixel(255, 0, 253), 0xFFFD00FFu); // red 253 stays opaque
    EXPECT_EQ(JpegPixel(255, 4, 255), 0xFFFF04FFu);
}

TEST(JpegDecode, UnreadableOrTruncatedDataFails) {
    Picture pic;
    // A start-of-image marker and an application segment whose length is 0, though a segment's
    // length counts its own two bytes.
    const uint8_t junk[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 1, 2, 3};
    EXPECT_FALSE(DecodeJpg(junk, sizeof junk, pic));
    EXPECT_FALSE(DecodeJpg(nullptr, 0, pic));
    TempFolder folder;
    const std::filesystem::path dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    std::string cmd = "convert -size 64x64 gradient:red-blue '" + (dir / "g.jpg").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto bytes = ReadAll(dir / "g.jpg");
    // The whole file must decode first, so that the failure on its first half can only come from
    // the cut.
    ASSERT_TRUE(DecodeJpg(bytes.data(), bytes.size(), pic));
    EXPECT_EQ(pic.width, 64);
    EXPECT_FALSE(DecodeJpg(bytes.data(), bytes.size() / 2, pic));
}

// The offset of the first marker ff, code in a JPEG, or npos.
size_t FindJpegMarker(const std::vector<uint8_t>& bytes, uint8_t code) {
    // Starts after the two bytes of the start-of-image marker. The bound i + 1 < size also covers
    // an empty vector, which gives npos.
    for (size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    return std::string::npos;
}

// Peak memory growth of one call, in bytes: run in a child so that the parent's own peak does
// not hide it. The child's allocator fills what it hands out, so that memory taken and never
// touched counts too (AddressSanitizer's allocator fills only the first bytes).
long PeakGrowthOf(const std::function<void()>& call) {
    // The array hides the function of the same name, hence the explicit ::pipe below.
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::mallopt(M_PERTURB, 0x5A);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        call();
        ::getrusage(RUSAGE_SELF, &after);
        // Linux gives ru_maxrss in kilobytes, hence the factor 1024. It is a high-water mark, so
        // memory freed again during the call still counts.
        long growth = (after.ru_maxrss - before.ru_maxrss) * 1024;
        ssize_t written = ::write(pipe[1], &growth, sizeof growth);
        ::_exit(written == sizeof growth ? 0 : 1);
    }
    ::close(pipe[1]);
    long growth = -1;
    // The parent has closed its own writing end, so a child that exits before writing gives end of
    // file here instead of blocking. That case, too, is returned as -1.
    if (::read(pipe[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(pipe[0]);
    // The status is not looked at; waiting only reaps the child, and the result travels through
    // the pipe.
    int status = 0;
    ::waitpid(child, &status, 0);
    return growth;
}

// A JPEG that ImageMagick writes, its frame header changed to declare 8192 x 8192, cut in the
// two ways a short file ends: a few bytes of data and then the end marker, or no end marker.
std::vector<std::vector<uint8_t>> CutLargeJpegs(const char* interlace, uint8_t frameMarker) {
    TempFolder folder;
    if (folder.Path().empty())
        return {};
    const std::string file = folder.File("g.jpg");
    std::string cmd = std::string("convert -size 64x64 gradient:red-blue -interlace ") + interlace +
                      " '" + file + "'";
    const int status = std::system(cmd.c_str());
    std::vector<uint8_t> bytes = ReadAll(file);
    const size_t frame = FindJpegMarker(bytes, frameMarker);
    const size_t scan = FindJpegMarker(bytes, 0xDA);
    // The order matters: the last two bytes are read only once both markers have been found, so an
    // empty file never gets that far. The caller notices a failure by the empty list.
    if (status != 0 || frame == std::string::npos || scan == std::string::npos ||
        bytes[bytes.size() - 2] != 0xFF || bytes[bytes.size() - 1] != 0xD9)
        return {};
    // After the marker come two length bytes and one of precision, so the height is at + 5 and the
    // width at + 7, high byte first: 0x2000 is 8192.
    for (size_t at : {frame + 5, frame + 7}) {
        bytes[at] = 0x20;
        bytes[at + 1] = 0x00;
    }
    // The scan header's length counts its own two bytes but not the marker. A length of 12 puts
    // the first byte of picture data at scan + 14.
    const size_t data = scan + 2 + (size_t(bytes[scan + 2]) << 8 | bytes[scan + 3]);
    std::vector<uint8_t> earlyEnd(bytes.begin(), bytes.begin() + long(data) + 16);
    earlyEnd.insert(earlyEnd.end(), {0xFF, 0xD9});
    std::vector<uint8_t> noEnd(bytes.begin(), bytes.end() - 2);
    return {earlyEnd, noEnd};
}

TEST(JpegDecode, AHeaderThatPromisesMoreThanTheDataHoldsIsRefusedCheaply) {
    const struct {
        const char* interlace;
        uint8_t frameMarker;
    } kinds[] = {{"none", 0xC0}, {"plane", 0xC2}};
    const char* cuts[] = {"a few bytes of data, then the end marker",
                          "the data cut before the end marker"};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.interlace);
        const std::vector<std::vector<uint8_t>> files =
            CutLargeJpegs(kind.interlace, kind.frameMarker);
        ASSERT_EQ(files.size(), 2u);
        for (size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(cuts[i]);
            const long growth = PeakGrowthOf([&] {
                Picture pic;
                // Runs in the child. Leaving at once on success means nothing is written to the
                // pipe, so the parent sees -1 and the check below fails.
                if (DecodeJpg(files[i].data(), files[i].size(), pic))
                    ::_exit(3);
            });
            ASSERT_GE(growth, 0) << "the picture was accepted";
            // The whole picture would take 8192 x 8192 x 3 bytes.
            EXPECT_LT(growth, 16l << 20);
        }
    }
}

// ---- emblems --------------------------------------------------------------------------------

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
    // compressBound gives the worst-case size. compress then puts the real length into the same
    // variable, and the buffer is cut down to it.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), uLong(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

TEST(Emblem, DecodesOrBecomesAWhiteSquare) {
    CEmblemRes emblem;
    auto good = MakeBmp(24, 24, 24);
    // Both temporaries live until the call has returned, and the same input packs to the same
    // length, so pointer and size belong together.
    ASSERT_TRUE(emblem.LoadFromData(Deflate(good).data(), Deflate(good).size()));
    EXPECT_EQ(emblem.m_bitmap.m_width, 24);
    EXPECT_EQ(emblem.m_bitmap.GetPixel(3, 2), 0xFF7F0203u);

    // 54 + 32 x 32 x 3 = 3126 bytes fit well into the 8192-byte buffer, so it is the dimensions
    // that bring the white square. The load still counts as a success.
    auto big = MakeBmp(32, 32, 24); // not an emblem size: white instead
    auto packed = Deflate(big);
    ASSERT_TRUE(emblem.LoadFromData(packed.data(), packed.size()));
    EXPECT_EQ(emblem.m_bitmap.m_width, 24);
    EXPECT_EQ(emblem.m_bitmap.m_height, 24);
    EXPECT_EQ(emblem.m_bitmap.GetPixel(5, 5), 0xFFFFFFFFu);

    std::vector<uint8_t> exact(8192, 0);
    auto full = Deflate(exact); // fills the buffer exactly: white
    ASSERT_TRUE(emblem.LoadFromData(full.data(), full.size()));
    EXPECT_EQ(emblem.m_bitmap.GetPixel(0, 0), 0xFFFFFFFFu);
}

TEST(Emblem, StreamsThatDoNotInflateOrOverflowAreRefused) {
    CEmblemRes emblem;
    // 9000 bytes do not fit into the 8192-byte buffer; unlike the exact fit in the test above,
    // this is a failure and not a white square.
    std::vector<uint8_t> tooBig(9000, 7);
    auto over = Deflate(tooBig);
    EXPECT_FALSE(emblem.LoadFromData(over.data(), over.size()));
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(emblem.LoadFromData(junk, sizeof junk));
    auto good = Deflate(MakeBmp(24, 24, 24));
    // A zlib stream ends with a 4-byte checksum, so these 3 bytes cut into that and not into the
    // picture. An incomplete stream is refused all the same.
    EXPECT_FALSE(emblem.LoadFromData(good.data(), good.size() - 3));
    std::vector<uint8_t> largeFile(8193, 0);
    EXPECT_FALSE(emblem.LoadFromData(largeFile.data(), largeFile.size()));
}

TEST(BitmapRes, TintedCopyAndCreate) {
    CBitmapRes res;
    res.Create(2, 1);
    EXPECT_EQ(res.GetPixel(1, 0), 0xFFFFFFFFu);
    // Magenta must come through tinting unchanged, its alpha of 0x80 included.
    res.m_pixels[0] = 0x80FF00FF;
    res.m_pixels[1] = 0xFF0A141E; // average 20, raised to 100
    res.MakeTinted(1);
    EXPECT_EQ(res.m_tinted[0], 0x80FF00FFu);
    // The grey level 100 is 0x64; tint 1 doubles red to 200, which is 0xC8, and leaves green and
    // blue at 100.
    EXPECT_EQ(res.m_tinted[1], 0xFFC86464u);
    res.MakeTinted(2); // a copy exists: unchanged
    EXPECT_EQ(res.m_tinted[1], 0xFFC86464u);
    // The old copy has to be dropped first, or the next call would keep it as the call with 2 did.
    // Tint 7 then leaves the plain grey of 100 in the three channels.
    res.FreeTinted();
    res.MakeTinted(7);
    EXPECT_EQ(res.m_tinted[1], 0xFF646464u);
    res.Reset();
    EXPECT_EQ(res.m_width, 0);
    EXPECT_TRUE(res.m_pixels.empty());
}

class PictureResources : public FileFolderTest {};

TEST_F(PictureResources, LoadThroughTheResourceManager) {
    // Comes before the first GetRes, so that the manager knows the picture types when it is asked
    // for one.
    RegisterPictureResources();
    auto bmp = MakeBmp(3, 2, 24);
    Put("data/texture/pic.bmp", std::string(bmp.begin(), bmp.end()));
    auto emblem = Deflate(MakeBmp(24, 24, 24));
    Put("_tmpEmblem/g1.ebm", std::string(emblem.begin(), emblem.end()));
    // The file lies in data/texture but is asked for by its bare name, as the emblem in _tmpEmblem
    // is below. The cast gives null if nothing was loaded or the resource has another type.
    auto* res = dynamic_cast<CBitmapRes*>(GetResMgr().GetRes("pic.bmp"));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_width, 3);
    EXPECT_EQ(res->GetPixel(2, 1), 0xFF7F0102u);
    EXPECT_EQ(GetResMgr().GetRes("missing.bmp"), nullptr);
    auto* e = dynamic_cast<CEmblemRes*>(GetResMgr().GetRes("g1.ebm"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_bitmap.m_width, 24);
    // Comes after the last use of res and e, which are pointers handed out by the manager.
    GetResMgr().UnloadAll();
}

} // namespace
