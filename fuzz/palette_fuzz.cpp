// Palette files from arbitrary bytes: every one loads, short ones padded with zero colours.
#include <cstddef>
#include <cstdint>

#include "files/palette.h"
#include "sprite_fuzz_seams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (InstallFuzzSpriteSeams(), true);
    (void)installed;
    CPaletteRes pal;
    if (!pal.LoadFromBuffer(data, size))
        __builtin_trap();
    return 0;
}
