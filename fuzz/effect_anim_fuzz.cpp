// Effect animations from arbitrary bytes: the layer table is never passed, and every texture
// index gives a texture.
#include <cstddef>
#include <cstdint>

#include "files/effect_anim.h"
#include "sprite_fuzz_seams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (InstallFuzzSpriteSeams(), true);
    (void)installed;
    CEZeffectRes res;
    if (!res.LoadFromBuffer(data, size))
        return 0;
    if (res.m_header[2] < 0 || res.m_header[2] > CEZeffectRes::kMaxLayers)
        __builtin_trap();
    for (int l = 0; l < res.m_header[2]; ++l) {
        StrLayer& layer = res.m_layers[l];
        if (layer.keys.size() != size_t(layer.keyCount))
            __builtin_trap();
        for (int t = -1; t <= StrLayer::kMaxTextures; ++t)
            if (!layer.GetTexture(t))
                __builtin_trap();
    }
    return 0;
}
