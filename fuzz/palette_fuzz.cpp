// Palette files from arbitrary bytes: only whole palettes load.
#include <cstddef>
#include <cstdint>

#include "files/palette.h"
#include "sprite_fuzz_seams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (InstallFuzzSpriteSeams(), true);
    (void)installed;
    CPaletteRes pal;
    if (pal.LoadFromBuffer(data, size) != (size >= SprPalette::kFileBytes))
        __builtin_trap();
    return 0;
}
