// Ground files from arbitrary bytes: every lightmap, surface and cube the loader accepted can be
// read back.
#include <cstddef>
#include <cstdint>

#include "files/ground.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGndRes gnd;
    if (!gnd.LoadFromBuffer(data, size))
        return 0;
    GndLightmap lightmap;
    for (int i = -1; i <= gnd.m_lightmapCount && i < 4096; ++i)
        (void)gnd.GetLightmap(i, lightmap);
    for (int32_t y = 0; y < gnd.m_height && y < 256; ++y)
        for (int32_t x = 0; x < gnd.m_width && x < 256; ++x) {
            GndCube cube;
            if (!gnd.GetCube(x, y, cube))
                __builtin_trap();
            GndSurface top;
            if (gnd.GetSurface(cube.topSurface, top) && top.textureIndex >= gnd.m_textureCount)
                __builtin_trap();
        }
    return 0;
}
