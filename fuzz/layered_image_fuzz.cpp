// Layered images from arbitrary bytes: lookups at and beyond every count stay inside the lists.
#include <cstddef>
#include <cstdint>

#include "files/layered_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CImfRes res;
    if (!res.LoadFromBuffer(data, size))
        return 0;
    int64_t sum = 0;
    for (int p = -1; p <= CImfRes::kMaxLayers; ++p)
        for (int a = -1; a <= CImfRes::kMaxActions; ++a)
            for (int f = -1; f < 4; ++f) {
                const int layer = res.FindLayer(p, a, f);
                if (layer >= int(res.m_layers.size()))
                    __builtin_trap();
                sum += res.GetOffset(p, a, f).x;
            }
    return sum == 42 ? 0 : 0;
}
