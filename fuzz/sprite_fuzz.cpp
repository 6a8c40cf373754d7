// Sprite files from arbitrary bytes, at full and at half size: every palette frame the loader
// accepted decodes to exactly its width x height.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/sprite.h"
#include "sprite_fuzz_seams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (InstallFuzzSpriteSeams(), true);
    (void)installed;
    for (int reduce = 0; reduce < 2; ++reduce) {
        g_spriteReduce1 = g_spriteReduce2 = reduce;
        CSprRes spr;
        if (!spr.LoadFromBuffer("sprite\\fuzz.spr", data, size))
            continue;
        std::vector<uint8_t> plain;
        for (const auto& frame : spr.m_frames[0])
            if (!DecodeSprRuns(frame->pixels.data(), frame->pixels.size(), frame->width,
                               frame->height, plain))
                __builtin_trap();
        for (const auto& frame : spr.m_frames[1])
            if (!frame->texture)
                __builtin_trap();
    }
    g_spriteReduce1 = g_spriteReduce2 = 0;
    return 0;
}
