#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "files/res.h"

// Per frame of one action of one layer: drawing priority and offset.
struct ImfAction {
    std::vector<int32_t> priority;
    std::vector<int32_t> x;
    std::vector<int32_t> y;
};

struct ImfOffset {
    int32_t x = 0;
    int32_t y = 0;
};

// A layered image file ("imf"): which sprite layer of a character is drawn at which priority,
// and where, for every layer, action and frame.
class CImfRes : public CRes {
public:
    static constexpr int kMaxLayers = 15;
    static constexpr int kMaxActions = 104;
    static constexpr float kLowestVersion = 1.01f;

    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    bool LoadFromBuffer(const uint8_t* data, size_t size);
    // The lists live until the resource is deleted.
    void Reset() override {}

    // The first layer whose priority at (action, frame) is priority, or -1.
    int FindLayer(int priority, int action, int frame) const;
    // The stored offset; (0, 0) where the file holds none.
    ImfOffset GetOffset(int layer, int action, int frame) const;

    std::vector<std::vector<ImfAction>> m_layers;
    int32_t m_actionCounts[kMaxLayers] = {};
    int32_t m_frameCounts[kMaxLayers * kMaxActions] = {};

private:
    void Clear();
};

// Installs the layered image loader in the resource manager.
void RegisterLayeredImageResources();
