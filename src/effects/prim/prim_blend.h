#pragma once
// The blend modes of the quad emitters and the blend factors they stand for.

#include "platform/gpu/gpu_defs.h"

struct PrimBlend {
    int src;
    int dest;
};

inline constexpr int kBlendAdditive = 0;
inline constexpr int kBlendAlpha = 1;
inline constexpr int kBlendOpaque = 10;

// 0 additive, 10 opaque, any other value ordinary alpha blending.
inline PrimBlend BlendOfMode(int mode) {
    if (mode == kBlendAdditive)
        return {gpu::BLEND_SRCALPHA, gpu::BLEND_ONE};
    if (mode == kBlendOpaque)
        return {gpu::BLEND_ONE, gpu::BLEND_ZERO};
    return {gpu::BLEND_SRCALPHA, gpu::BLEND_INVSRCALPHA};
}
