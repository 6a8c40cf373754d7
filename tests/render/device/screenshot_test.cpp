#include "render/device/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/bitmap_res.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "support/temp_folder.h"
#include "support/test_device.h"

namespace fs = std::filesystem;

namespace {

class Screenshot : public ::testing::Test {
protected:
    static constexpr int kW = 40, kH = 30;

    void SetUp() override { ASSERT_FALSE(m_folder.empty()); }

    bool Start(gpu::PixelFormat format = gpu::kFormatX8R8G8B8, int w = kW, int h = kH) {
        TestDeviceSetup setup;
        setup.width = uint32_t(w);
        setup.height = uint32_t(h);
        setup.screenFormat = format;
        return StartTestDevice(setup);
    }

    static uint32_t Pattern(int x, int y) {
        return uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | uint32_t(128 + x + y);
    }

    // Writes the frame through the back-buffer lock: 0x00RRGGBB on a 32-bit screen, or the
    // screen format's value.
    static void WriteFrame(uint32_t (*pixel)(int x, int y)) {
        ASSERT_TRUE(g_renderer->LockBackBuffer());
        const int bytes = g_renderer->m_lockedBitsPerPixel / 8;
        const int w = int(g_device.Gpu()->TargetWidth()), h = int(g_device.Gpu()->TargetHeight());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* at = g_renderer->m_lockedPixels +
                              size_t(y) * size_t(g_renderer->m_lockedPitch) +
                              size_t(x) * size_t(bytes);
                const uint32_t v = pixel(x, y);
                std::memcpy(at, &v, size_t(bytes));
            }
        g_renderer->UnlockBackBuffer(true);
    }

    // A binary PPM of what the screenshot should hold, for ImageMagick to compare with.
    std::string WriteExpected(const std::vector<uint32_t>& rgb, int w, int h) {
        const std::string path = (m_folder / "expected.ppm").string();
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << w << " " << h << "\n255\n";
        for (uint32_t v : rgb) {
            const char bytes[3] = {char(v >> 16), char(v >> 8), char(v)};
            out.write(bytes, 3);
        }
        return path;
    }

    static std::string Run(const std::string& command) {
        std::string output;
        if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            ::pclose(pipe);
        }
        return output;
    }

    static std::vector<uint8_t> ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    }

    static void FillOverlay(CBitmapRes& overlay) {
        overlay.m_width = 5;
        overlay.m_height = 4;
        overlay.m_pixels.assign(20, 0xFF102030);
        overlay.m_pixels[0] = 0xFFFF00FF; // the screen shows through here
        overlay.m_pixels[19] = 0x00FEFDFC;
    }

    TempFolder m_temp;
    const fs::path m_folder{m_temp.Path()};
};

TEST_F(Screenshot, BmpOfAKnownFrameHasItsSizeAndPixels) {
    ASSERT_TRUE(Start());
    WriteFrame(Pattern);
    CBitmapRes overlay;
    FillOverlay(overlay);
    const fs::path path = m_folder / "shot.bmp";
    ASSERT_TRUE(SaveScreenshotBmp(*g_renderer, path.string().c_str(), &overlay));
    EXPECT_EQ(fs::file_size(path), 54u + BmpRowBytes(kW) * kH);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

    std::vector<uint32_t> expected;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t v = Pattern(x, y);
            if (x >= kW - 5 && y >= kH - 4) {
                const uint32_t o =
                    overlay.m_pixels[size_t(y - (kH - 4)) * 5 + size_t(x - (kW - 5))];
                if ((o & 0xFFFFFF) != 0xFF00FF)
                    v = o & 0xFFFFFF;
            }
            expected.push_back(v);
        }
    const std::string reference = WriteExpected(expected, kW, kH);
    EXPECT_EQ(Run("identify -format '%m %w %h' " + path.string()), "BMP3 40 30");
    EXPECT_EQ(Run("compare -metric AE " + path.string() + " " + reference + " null:"), "0");
}

TEST_F(Screenshot, JpegOfAKnownFrameIsWithinTolerance) {
    ASSERT_TRUE(Start());
    WriteFrame(Pattern);
    const fs::path path = m_folder / "shot.jpg";
    ASSERT_TRUE(SaveScreenshotJpg(*g_renderer, path.string().c_str(), nullptr));
    std::vector<uint32_t> expected;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            expected.push_back(Pattern(x, y));
    const std::string reference = WriteExpected(expected, kW, kH);
    // A baseline picture at the library's default quality.
    EXPECT_EQ(Run("identify -format '%m %w %h %Q %[jpeg:sampling-factor]' " + path.string()),
              "JPEG 40 30 75 2x2,1x1,1x1");
    EXPECT_NE(Run("identify -verbose " + path.string()).find("Interlace: None"), std::string::npos);
    // "absolute (normalised)": the normalised root-mean-square error of the whole picture.
    const std::string rmse =
        Run("compare -metric RMSE " + path.string() + " " + reference + " null:");
    const size_t open = rmse.find('(');
    ASSERT_NE(open, std::string::npos) << rmse;
    EXPECT_LT(std::stod(rmse.substr(open + 1)), 0.03) << rmse;
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(Screenshot, SixteenBitScreenChannelsWidenWithLowBitsClear) {
    ASSERT_TRUE(Start(gpu::kFormatR5G6B5));
    WriteFrame([](int x, int) -> uint32_t { return x < 20 ? 0xF800u : 0x07FFu; });
    CBitmapRes overlay;
    FillOverlay(overlay);
    const fs::path path = m_folder / "shot16.bmp";
    ASSERT_TRUE(SaveScreenshotBmp(*g_renderer, path.string().c_str(), &overlay));
    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 54u + BmpRowBytes(kW) * kH);
    EXPECT_EQ(bytes[28], 24); // bits per pixel
    const size_t rowBytes = BmpRowBytes(kW);
    // The bottom row is stored first.
    auto pixel = [&](int x, int y) {
        const size_t at = 54 + size_t(kH - 1 - y) * rowBytes + size_t(x) * 3;
        return uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 1]) << 8 | bytes[at];
    };
    EXPECT_EQ(pixel(0, 0), 0xF80000u);
    EXPECT_EQ(pixel(30, 0), 0x00FCF8u);
    EXPECT_EQ(pixel(kW - 5, kH - 4), 0x00FCF8u); // magenta overlay pixel: the screen
    EXPECT_EQ(pixel(kW - 4, kH - 4), 0x102030u);
    EXPECT_EQ(pixel(kW - 1, kH - 1), 0xFEFDFCu);
}

TEST_F(Screenshot, FileSizesFollowThePaddedRows) {
    EXPECT_EQ(BmpRowBytes(802), 2408u);
    EXPECT_EQ(BmpRowBytes(640), 1920u);
    ASSERT_TRUE(Start(gpu::kFormatX8R8G8B8, 640, 480));
    const fs::path path = m_folder / "full.bmp";
    ASSERT_TRUE(SaveScreenshotBmp(*g_renderer, path.string().c_str(), nullptr));
    EXPECT_EQ(fs::file_size(path), 921654u);
}

TEST_F(Screenshot, BmpHeaderFields) {
    // 42 pixels a row: 126 bytes padded to 128.
    ASSERT_TRUE(Start(gpu::kFormatX8R8G8B8, 42, 3));
    const fs::path path = m_folder / "header.bmp";
    ASSERT_TRUE(SaveScreenshotBmp(*g_renderer, path.string().c_str(), nullptr));
    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 54u + 128u * 3u);
    auto u16 = [&](size_t at) { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    const struct {
        size_t offset, width;
        uint32_t value;
    } fields[] = {
        {2, 4, 54 + 128 * 3}, // file size
        {6, 2, 0},
        {8, 2, 0},
        {10, 4, 54}, // reserved, pixel data offset
        {14, 4, 40},
        {18, 4, 42},
        {22, 4, 3}, // header size, width, positive height
        {26, 2, 1},
        {28, 2, 24},
        {30, 4, 0}, // planes, bits, no compression
        {34, 4, 0},
        {38, 4, 0},
        {42, 4, 0}, // image size, resolutions
        {46, 4, 0},
        {50, 4, 0}, // colours used, important colours
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.width == 2 ? u16(f.offset) : u32(f.offset), f.value) << f.offset;
    // The two padding bytes of every row are zero.
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(bytes[54 + row * 128 + 126], 0);
        EXPECT_EQ(bytes[54 + row * 128 + 127], 0);
    }
}

TEST_F(Screenshot, FailuresAreReported) {
    ASSERT_TRUE(Start());
    const std::string missing = (m_folder / "no" / "such" / "shot.bmp").string();
    EXPECT_FALSE(SaveScreenshotBmp(*g_renderer, missing.c_str(), nullptr));
    EXPECT_FALSE(
        SaveScreenshotJpg(*g_renderer, (m_folder / "no" / "x.jpg").string().c_str(), nullptr));
    // No device behind the renderer: the back buffer cannot be locked.
    CRenderer unlocked(4, nullptr, 10, 10);
    const fs::path path = m_folder / "none.bmp";
    EXPECT_FALSE(SaveScreenshotBmp(unlocked, path.string().c_str(), nullptr));
    EXPECT_FALSE(SaveScreenshotJpg(unlocked, path.string().c_str(), nullptr));
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
