#pragma once
// A particle that plays an effect animation (".str") at its own position: every step advances
// the key frames of all layers, every frame draws each visible layer as a screen-space quad
// centred on the particle's projected position and scaled by its depth.

#include <cstdint>

#include "effects/particles/particle.h"

class CEZeffectRes;
struct StrKey;
struct StrLayer;

// The current values of one layer: the 29 values of a key after its frame and kind.
struct StrLayerState {
    float state[18] = {}; // position, texture origin and extent, 4 unused, corner x and y
    float textureFrame = 0.0f;
    int32_t textureMode = 0;
    float animSpeed = 0.0f;
    float angle = 0.0f; // 1024ths of a turn
    float color[4] = {};
    uint32_t extra[3] = {}; // source blend, destination blend, stage kind
};

// A layer's quad corners and texture coordinates in strip order, mirrored as its corner values
// say; the animation particle and the effect instances draw layers alike.
struct StrLayerCorners {
    float x[4], y[4], u[4], v[4];
};
StrLayerCorners StrLayerCornersOf(const StrLayerState& s);

class CEZ2STRParticle : public CParticle {
public:
    static constexpr int kMaxLayers = 128;

    CEZ2STRParticle(float x, float y, float z, int renderFlags);
    ~CEZ2STRParticle() override;

    void SetStr(const char* name);
    // One animation step; false when there is no animation or it has ended. A particle without
    // an animation, or past its end, expires.
    bool Update(float ox, float oy, float oz);
    void Render(const Matrix& view);
    void DrawLayer(StrLayer& layer, const StrLayerState& state, const Matrix& view);

    int LayerCount() const;

    CEZeffectRes* m_str = nullptr;
    StrLayerState m_layerStates[kMaxLayers];
    int m_layersDone = 0;
    int m_layerLimit = 0;
    uint8_t m_layerVisible[kMaxLayers] = {};
    int m_keyIndex[kMaxLayers] = {};
    Vector3d m_screenPos;
    int m_strFrame = 0;

private:
    void StepTexture(StrLayerState& state, const StrKey& key, int textureCount, int d) const;
};
