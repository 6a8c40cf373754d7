/*
 * Copies the locked back buffer into a BMP or JPEG file. Both savers lock the buffer, read it
 * through FrameReader, which yields blue, green and red bytes for either pixel layout, and unlock
 * it when the last pixel is read. The BMP is written row by row to a temporary file that is then
 * committed, while the JPEG is encoded from a full copy of the frame. FrameReader borrows the
 * locked pixels and the overlay, so it may read only between lock and unlock.
 */
#include "render/device/screenshot.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "files/bitmap_res.h"
#include "platform/files/temporary_file.h"
#include "platform/jpeg/jpeg_encoder.h"
#include "render/device/device.h"
#include "render/device/renderer.h"

namespace {

constexpr uint32_t kHeaderBytes = 54;

// The locked back buffer, read pixel by pixel as blue, green and red bytes with the overlay
// stamped in.
class FrameReader {
public:
    FrameReader(const CRenderer& renderer, const CBitmapRes* overlay)
        : m_pixels(renderer.m_lockedPixels), m_pitch(size_t(renderer.m_lockedPitch)),
          m_sixteen(renderer.m_lockedBitsPerPixel == 16),
          m_width(int(renderer.m_device->TargetWidth())),
          m_height(int(renderer.m_device->TargetHeight())), m_overlay(overlay) {
        // An overlay with fewer pixels than its sides promise is ignored, which keeps the index in
        // Pixel within the array.
        if (overlay && overlay->m_width > 0 && overlay->m_height > 0 &&
            overlay->m_pixels.size() >= size_t(overlay->m_width) * size_t(overlay->m_height)) {
            // An overlay wider than the frame gives a negative left: 100 - 120 = -20, so x = 0
            // reads overlay column 20 and the left part is cut off.
            m_overlayLeft = m_width - overlay->m_width;
            m_overlayTop = m_height - overlay->m_height;
        } else {
            m_overlay = nullptr;
        }
        m_magenta16 = g_device.ColorToPixel(255, 0, 255);
    }

    void Pixel(int x, int y, uint8_t* bgr) const {
        if (m_overlay && x >= m_overlayLeft && y >= m_overlayTop) {
            const uint32_t v =
                m_overlay->m_pixels[size_t(y - m_overlayTop) * size_t(m_overlay->m_width) +
                                    size_t(x - m_overlayLeft)];
            const uint32_t r = v >> 16 & 0xFF, g = v >> 8 & 0xFF, b = v & 0xFF;
            // In 16-bit mode the test follows the conversion, so a colour that rounds to the same
            // pixel as magenta is transparent too. Otherwise the match is exact, with the top byte
            // ignored.
            const bool key = m_sixteen ? g_device.ColorToPixel(r, g, b) == m_magenta16
                                       : (v & 0xFFFFFF) == 0xFF00FF;
            if (!key) {
                bgr[0] = uint8_t(b);
                bgr[1] = uint8_t(g);
                bgr[2] = uint8_t(r);
                return;
            }
        }
        const uint8_t* row = m_pixels + size_t(y) * m_pitch;
        if (m_sixteen) {
            uint16_t p = 0;
            std::memcpy(&p, row + size_t(x) * 2, 2);
            bgr[0] = uint8_t(g_device.PixelToBlue(p));
            bgr[1] = uint8_t(g_device.PixelToGreen(p));
            bgr[2] = uint8_t(g_device.PixelToRed(p));
        } else {
            // The three low bytes already lie in blue, green, red order; the fourth is dropped.
            std::memcpy(bgr, row + size_t(x) * 4, 3);
        }
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    const uint8_t* m_pixels;
    size_t m_pitch;
    bool m_sixteen;
    int m_width;
    int m_height;
    const CBitmapRes* m_overlay;
    int m_overlayLeft = 0;
    int m_overlayTop = 0;
    uint32_t m_magenta16 = 0;
};

// Stores the low byte first, as BMP requires, whatever the machine's byte order: 0x1234 becomes 34
// 12.
void Put16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* at, uint32_t v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

// The device is tested first because FrameReader takes the frame size from it.
bool Locked(CRenderer& renderer) {
    return renderer.m_device && renderer.LockBackBuffer() && renderer.m_lockedPixels;
}

} // namespace

uint32_t BmpRowBytes(uint32_t width) {
    // Adding 3 and clearing the two low bits rounds up: width 5 needs 15 bytes and gets 16, width
    // 4 stays at 12.
    return (width * 3 + 3) & ~3u;
}

bool SaveScreenshotBmp(CRenderer& renderer, const char* fileName, const CBitmapRes* overlay) {
    if (!fileName || !Locked(renderer))
        return false;
    // Rows go to a neighbouring .tmp file, so the requested name is not touched while they are
    // written.
    const std::string path = fileName, temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        renderer.UnlockBackBuffer(false);
        return false;
    }
    const FrameReader frame(renderer, overlay);
    const uint32_t w = uint32_t(frame.Width()), h = uint32_t(frame.Height());
    const uint32_t rowBytes = BmpRowBytes(w), imageBytes = rowBytes * h;
    // Fields not set below stay zero, which for the compression field means plain pixels. A 5 x 2
    // picture has 16 * 2 = 32 image bytes and a file size of 86.
    uint8_t header[kHeaderBytes] = {'B', 'M'};
    Put32(header + 2, kHeaderBytes + imageBytes);
    Put32(header + 10, kHeaderBytes);
    Put32(header + 14, 40);
    Put32(header + 18, w);
    Put32(header + 22, h);
    Put16(header + 26, 1);
    Put16(header + 28, 24);
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    // Pixel fills only the first w * 3 bytes, so the padding stays zero in each row.
    std::vector<uint8_t> row(rowBytes, 0);
    // A positive BMP height means the bottom row comes first.
    for (int y = int(h) - 1; ok && y >= 0; --y) {
        for (uint32_t x = 0; x < w; ++x)
            frame.Pixel(int(x), y, row.data() + size_t(x) * 3);
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    renderer.UnlockBackBuffer(false);
    // fclose stands first so that it runs even after a failed write; its own failure, such as a
    // failed flush, counts as well.
    ok = std::fclose(file) == 0 && ok;
    return platform::CommitTemporaryFile(temporary, path, ok);
}

bool SaveScreenshotJpg(CRenderer& renderer, const char* fileName, const CBitmapRes* overlay) {
    if (!fileName || !Locked(renderer))
        return false;
    const FrameReader frame(renderer, overlay);
    const int w = frame.Width(), h = frame.Height();
    std::vector<uint8_t> bgr(size_t(w) * size_t(h) * 3);
    // Rows run top down without padding: in a frame 10 wide, pixel (2, 1) starts at byte (10 + 2)
    // * 3 = 36.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame.Pixel(x, y, bgr.data() + (size_t(y) * size_t(w) + size_t(x)) * 3);
    // Encoding needs only the copy, so the back buffer is not held locked during it.
    renderer.UnlockBackBuffer(false);
    return platform::EncodeJpegFileBgr(fileName, w, h, bgr.data());
}
