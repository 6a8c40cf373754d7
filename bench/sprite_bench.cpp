// A 200-frame sprite file decoded and its frames uploaded through the sprite atlas, against the
// same decoded pixels copied plainly into one texture a frame, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "files/sprite.h"
#include "render/device/sprite_atlas.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "support/allocation_counter.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"

namespace {

constexpr int kFrames = 200;
constexpr int kWidth = 64;
constexpr int kHeight = 96;

// Frames like a character's: a transparent border around runs of colour.
const std::vector<uint8_t>& SpriteFile() {
    // Built on the first call and kept, so the benchmarks in this program that call it decode the
    // same bytes and none of them pays for the writing inside its timed loop.
    static const std::vector<uint8_t> bytes = [] {
        // A fixed seed gives the same pixels in each run, so times from separate runs compare like
        // with like.
        std::mt19937 random(7);
        SpriteFixture f;
        f.version = 0x201;
        for (int i = 0; i < kFrames; ++i) {
            SpriteFrameFixture frame;
            frame.width = kWidth;
            frame.height = kHeight;
            frame.indexes.assign(size_t(kWidth) * kHeight, 0);
            // Rows 10 to 89 are filled. The start column is drawn once a row, from 12 to 15, and
            // the run ends at column 51, so it is 37 to 40 pixels long. Its indexes go from 1 to
            // 200, never 0, which leaves index 0 to the border alone.
            for (int y = 10; y < kHeight - 6; ++y)
                for (int x = 12 + int(random() % 4); x < kWidth - 12; ++x)
                    frame.indexes[size_t(y) * kWidth + size_t(x)] = uint8_t(1 + random() % 200);
            f.paletteFrames.push_back(std::move(frame));
        }
        // The bytes wrap at 256: entry 36 is 252 and entry 37 is 259 - 256 = 3.
        for (size_t i = 0; i < 1024; ++i)
            f.palette[i] = uint8_t(i * 7);
        return WriteSprite(f);
    }();
    return bytes;
}

// On false the benchmark is already marked as skipped, and the caller must return before its timed
// loop.
bool Ready(benchmark::State& state) {
    TestDeviceSetup setup;
    setup.width = 64;
    setup.height = 64;
    if (!StartTestDevice(setup)) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    InstallSpriteResourceSeams();
    return true;
}

void BM_DecodeAndUploadThroughAtlas(benchmark::State& state) {
    if (!Ready(state))
        return;
    const std::vector<uint8_t>& bytes = SpriteFile();
    CSpriteAtlasCache cache;
    // Made after the file bytes and the cache, so their set-up is not counted.
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        CSprRes spr;
        spr.LoadFromBuffer("sprite\\bench.spr", bytes.data(), bytes.size());
        AtlasRect rect;
        for (const auto& frame : spr.m_frames[0]) {
            // A null result means the atlas does not hold the frame yet, and only then is it
            // added.
            CTexture* t = cache.FindSpriteTexture(frame.get(), &spr.m_palette, rect);
            if (!t)
                t = cache.AddSpriteTexture(frame.get(), &spr.m_palette, rect);
            benchmark::DoNotOptimize(t);
        }
        // Emptied while the frames of spr still exist. Each pass therefore starts with an empty
        // atlas and pays for its uploads again.
        cache.ClearSpriteCache();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DecodeAndUploadThroughAtlas)->Unit(benchmark::kMillisecond);

void BM_DecodeAndCopyIntoOwnTextures(benchmark::State& state) {
    if (!Ready(state))
        return;
    const std::vector<uint8_t>& bytes = SpriteFile();
    std::vector<std::unique_ptr<CTexture>> textures;
    // The textures are made before the timed loop, which then measures only decoding, conversion
    // and copying.
    for (int i = 0; i < kFrames; ++i)
        textures.push_back(std::make_unique<CTexture>(kWidth, kHeight, 0));
    std::vector<uint8_t> plain;
    // Room for one frame of 64 x 96, 6,144 pixels. The loop below writes one entry per decoded
    // pixel, so a larger frame in the fixture needs a larger buffer here.
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        CSprRes spr;
        spr.LoadFromBuffer("sprite\\bench.spr", bytes.data(), bytes.size());
        // The palette as 0xAARRGGBB from the 1-5-5-5 slots, index 0 transparent magenta.
        uint32_t argb[256];
        // Each 5-bit channel lands in the top five bits of its byte, so 31 becomes 248: 0x7C00
        // gives 0xFFF80000 and 0x7FFF gives 0xFFF8F8F8.
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = spr.m_palette.colors[i];
            argb[i] = i == 0 ? 0xFFFF00FFu
                             : 0xFF000000u | ((c >> 10) & 31) << 19 | ((c >> 5) & 31) << 11 |
                                   (c & 31) << 3;
        }
        // Frame i goes to texture i, so the file must not hold more frames than the kFrames
        // textures made above.
        for (size_t i = 0; i < spr.m_frames[0].size(); ++i) {
            const SprFrame& frame = *spr.m_frames[0][i];
            DecodeSprRuns(frame.pixels.data(), frame.pixels.size(), frame.width, frame.height,
                          plain);
            for (size_t p = 0; p < plain.size(); ++p)
                pixels[p] = argb[plain[p]];
            textures[i]->Update(0, 0, frame.width, frame.height, pixels.data(), false, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DecodeAndCopyIntoOwnTextures)->Unit(benchmark::kMillisecond);

// The loading alone, which both of the above include.
void BM_DecodeOnly(benchmark::State& state) {
    if (!Ready(state))
        return;
    const std::vector<uint8_t>& bytes = SpriteFile();
    for (auto _ : state) {
        // Made and destroyed within the iteration, so freeing the frames is timed too.
        CSprRes spr;
        benchmark::DoNotOptimize(
            spr.LoadFromBuffer("sprite\\bench.spr", bytes.data(), bytes.size()));
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

// The usual frame after the first: every frame found in the atlas, nothing uploaded.
void BM_AtlasHits(benchmark::State& state) {
    if (!Ready(state))
        return;
    const std::vector<uint8_t>& bytes = SpriteFile();
    CSpriteAtlasCache cache;
    CSprRes spr;
    spr.LoadFromBuffer("sprite\\bench.spr", bytes.data(), bytes.size());
    AtlasRect rect;
    // The sprite outlives the timed loop, so the lookups there pass the same frame pointers that
    // are added here.
    for (const auto& frame : spr.m_frames[0])
        cache.AddSpriteTexture(frame.get(), &spr.m_palette, rect);
    for (auto _ : state)
        for (const auto& frame : spr.m_frames[0])
            benchmark::DoNotOptimize(cache.FindSpriteTexture(frame.get(), &spr.m_palette, rect));
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_AtlasHits)->Unit(benchmark::kMicrosecond);

} // namespace
