/*
 * Shifts rows of the locked back buffer sideways in place. The mode picks the pattern, and the
 * phase, shared by both modes, carries the movement from one call to the next.
 */
#include "render/device/post_scene_wave.h"

#include <cstring>
#include <vector>

#include "common/random.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"

int g_screenWaveTime = 0;
uint8_t g_screenWaveMode = 0;
int16_t g_screenWavePhase = 0;

namespace {

int16_t AddDegrees(int value, int step) {
    return int16_t((value + step) % 360);
}

} // namespace

void DistortRows(uint8_t* pixels, int width, int height, int pitch, int bytesPerPixel,
                 int (*random)()) {
    if (!pixels || width <= 0 || height <= 0 || pitch <= 0)
        return;
    // One row of scratch space, since a row cannot be copied onto itself with memcpy when the
    // ranges overlap. Pixels uncovered by a shift keep their old colour.
    std::vector<uint8_t> saved(size_t(pitch), 0);
    auto rowAt = [&](int y) { return pixels + size_t(y) * size_t(pitch); };
    const int bpp = bytesPerPixel == 2 ? 2 : 4;

    if (g_screenWaveMode == 2) {
        g_screenWavePhase = AddDegrees(g_screenWavePhase, 7);
        int p = g_screenWavePhase;
        for (int y = height - 1; y >= 0; --y) {
            // The shift is at most about one hundredth of the width, 10 pixels at 1024. The wave
            // moves 7 degrees a call and 2 degrees a row, counted from the bottom up.
            const int offset = int(g_sinTable[p] * float(width) * 0.01f);
            if (offset != 0 && !(y == 0 && offset < 0)) {
                uint8_t* row = rowAt(y);
                std::memcpy(saved.data(), row, size_t(pitch));
                const size_t shift = size_t(offset < 0 ? -offset : offset) * size_t(bpp);
                if (shift < size_t(pitch)) {
                    if (offset > 0)
                        std::memcpy(row + shift, saved.data(), size_t(pitch) - shift);
                    else
                        std::memcpy(row, saved.data() + shift, size_t(pitch) - shift);
                }
            }
            p = AddDegrees(p, 2);
        }
    } else if (g_screenWaveMode == 1) {
        // The bands' cycle is 2 to 16; a phase the wave left behind starts it afresh (at 20
        // the band size would be 0).
        if (g_screenWavePhase < 2 || g_screenWavePhase > 16)
            g_screenWavePhase = 2;
        // The band height grows and shrinks again: phases 2 to 10 give 2 to 10 rows, then 12, 14
        // and 16 give 8, 6 and 4.
        const int band = g_screenWavePhase <= 10 ? g_screenWavePhase : 20 - g_screenWavePhase;
        std::memcpy(saved.data(), rowAt(height - 1), size_t(pitch));
        // Going up, a row divisible by the band is kept and repeated over the rows above it: with
        // bands of 4, rows 7, 6 and 5 become copies of row 8. The bottom row, saved beforehand,
        // serves the rows below the first such one.
        for (int y = height - 1; y >= 0; --y) {
            uint8_t* row = rowAt(y);
            if (y % band == 0) {
                std::memcpy(saved.data(), row, size_t(pitch));
                continue;
            }
            // The jitter is in bytes, 0 to 112 in steps of 16, so it is up to 28 pixels at 4 bytes
            // a pixel and 56 at 2.
            const size_t shift = size_t(16 * ((random ? random() : Rand()) % 8));
            if (shift < size_t(pitch))
                std::memcpy(row + shift, saved.data(), size_t(pitch) - shift);
        }
        // From 2, a cycle takes eight calls, and its end takes one off the remaining time.
        g_screenWavePhase = int16_t(g_screenWavePhase + 2);
        if (g_screenWavePhase > 16) {
            g_screenWavePhase = 2;
            if (g_screenWaveTime > 0)
                --g_screenWaveTime;
        }
    }
}

void DrawScreenDistortion(CRenderer& renderer) {
    if (!renderer.m_device || !renderer.LockBackBuffer() || !renderer.m_lockedPixels)
        return;
    DistortRows(renderer.m_lockedPixels, int(renderer.m_device->TargetWidth()),
                int(renderer.m_device->TargetHeight()), renderer.m_lockedPitch,
                renderer.m_lockedBitsPerPixel / 8, Rand);
    renderer.UnlockBackBuffer(true);
}
