#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"

struct RmaAction {
    int32_t first = -1;
    int32_t second = -1;
    int32_t third = 4;
    std::vector<int32_t> further;
};

// A model-action text ("rma"): the animated model sets a character is built from, which of them
// each numbered action uses, and the interior and shadow display values.
class CRmaRes : public CRes {
public:
    // Action indexes at or above this are refused (the tables would grow without bound).
    static constexpr uint32_t kMaxActions = 4096;
    static constexpr size_t kMaxLineLength = 1023;

    std::unique_ptr<CRes> Clone() const override;
    // Always true: a missing file gives an empty resource.
    bool Load(const char* path) override;
    void LoadFromText(const char* text, size_t size);
    void Reset() override;

    std::vector<RmaAction> m_actions;
    std::vector<std::string> m_modelSetNames;
    std::vector<int32_t> m_actionModelSets;
    float m_interiorZoom = 1.0f;
    float m_shadowZoom = 1.0f;
    int32_t m_interiorOffsetX = 0;
    int32_t m_interiorOffsetY = 0;
    int32_t m_interiorFrames[2] = {0, 0};
};

// Installs the model-action loader in the resource manager.
void RegisterModelActionResources();
