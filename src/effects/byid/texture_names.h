#pragma once
// Texture names the rows hand to the ring, shield and wave routines: written in UTF-8 in the
// program, read by the texture cache in the bytes of the resource files.

#include <algorithm>

#include "effects/byid/common_frame.h"

namespace effect_frame {

// The name itself when it is plain ASCII (most are); else its bytes in the resource code page.
inline const char* TextureName(const char* name) {
    if (!name)
        return nullptr;
    for (const char* c = name; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return Res(name);
    return name;
}

// The primitive's texture table of up to four such names; false when it could not be made.
inline bool SetNamedTextures(CEffectPrim& prim, const char* const* names, int count) {
    constexpr int kMost = 4;
    const char* bytes[kMost] = {};
    count = std::clamp(count, 0, kMost);
    for (int i = 0; i < count; ++i)
        bytes[i] = TextureName(names[i]);
    return SetPrimTextures(prim, bytes, count);
}

// A launch for the effect's life with one named texture and a scale; null when none was made.
CEffectPrim* LaunchOneTexture(CVelEffect& effect, int kind, const char* texture,
                              float scale = 1.0f);

} // namespace effect_frame
