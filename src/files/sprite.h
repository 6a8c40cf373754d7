#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/palette.h"
#include "files/res.h"

class CTexture;

// Set from the sprite-mode option: g_spriteReduce1 halves sprite widths at load,
// g_spriteReduce2 heights.
extern int g_spriteReduce1;
extern int g_spriteReduce2;

// One frame of a sprite file.
struct SprFrame {
    SprFrame() = default;
    SprFrame(const SprFrame&) = delete;
    SprFrame& operator=(const SprFrame&) = delete;

    int16_t width = 0; // after any halving
    int16_t height = 0;
    uint16_t halvedX = 0; // 1 when the width was halved at load
    uint16_t halvedY = 0;
    CTexture* texture = nullptr; // 32-bit frames; owned
    std::vector<uint8_t> pixels; // palette frames: zero-run coded indexes of width x height
    uint64_t serial = 0;         // identity for caches keyed by the frame's address
};

// A sprite file ("spr"): palette frames (list 0) and 32-bit frames (list 1), and the palette
// that the palette frames index.
class CSprRes : public CRes {
public:
    static constexpr uint16_t kHighestVersion = 0x201;

    CSprRes() = default;
    ~CSprRes() override;
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    bool LoadFromBuffer(const char* path, const uint8_t* data, size_t size);
    void Reset() override;

    const SprFrame* GetFrame(int type, int index) const;

    bool m_hasPalette = false; // versions 0x101 and later
    SprPalette m_palette;
    std::vector<std::unique_ptr<SprFrame>> m_frames[2];
    int32_t m_paletteFrameCount = 0;

private:
    void NotifyRelease();
};

// width x height index bytes from their zero-run coding; false when the coding does not give
// exactly that many pixels within its bytes.
bool DecodeSprRuns(const uint8_t* coded, size_t codedLength, int width, int height,
                   std::vector<uint8_t>& out);
// The zero-run coding of width x height index bytes: runs of zeros become 0 and a count of at
// most 255.
std::vector<uint8_t> EncodeSprRuns(const uint8_t* pixels, int width, int height);
// Every second column when halveX and every second row when halveY, the first of each pair.
std::vector<uint8_t> HalveSprPixels(const uint8_t* pixels, int width, int height, bool halveX,
                                    bool halveY);
