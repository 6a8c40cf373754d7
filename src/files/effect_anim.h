#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"

class CTexture;

// One key of a layer: an absolute key (kind 0) replaces the layer's state, a change key adds
// to it.
struct StrKey {
    int32_t frame = 0;
    int32_t kind = 0;
    float state[18] = {};
    float textureFrame = 0.0f;
    int32_t textureMode = 0; // 0 to 5
    float animSpeed = 0.0f;
    float angle = 0.0f;
    float color[4] = {};
    uint32_t extra[3] = {}; // copied by absolute keys only
};

struct StrLayer {
    static constexpr int kMaxTextures = 110;

    StrLayer() = default;
    StrLayer(const StrLayer&) = delete;
    StrLayer& operator=(const StrLayer&) = delete;
    ~StrLayer();

    // The texture of a texture index, loaded and held on first use; the blank texture for an
    // index not below the texture count.
    CTexture* GetTexture(int index);
    void Clear(); // releases the held textures

    int32_t textureCount = 0;
    CTexture* textures[kMaxTextures] = {};
    std::string names[kMaxTextures]; // "1.bmp" beyond the count
    int32_t keyCount = 0;
    std::vector<StrKey> keys;
};

// An effect animation ("str"): up to 60 layers of key-framed textured quads.
class CEZeffectRes : public CRes {
public:
    static constexpr int kMaxLayers = 60;
    static constexpr int32_t kVersion = 148;
    static constexpr size_t kNameBytes = 128;
    static constexpr size_t kKeyBytes = 124;
    // Texture frames and their speed become texture indexes: held far beyond any texture count.
    static constexpr float kMaxFrameValue = 1000000.0f;

    ~CEZeffectRes() override;
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    bool LoadFromBuffer(const uint8_t* data, size_t size);
    void Reset() override;

    // The second header value, the first, the layer count, one slot not used.
    int32_t m_header[4] = {};
    StrLayer m_layers[kMaxLayers];
};

// Installs the effect animation loader in the resource manager.
void RegisterEffectAnimResources();
