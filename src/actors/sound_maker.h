#pragma once
// A map's ambient sound source: a box of width x height around its place that plays its wave
// every cycle while the player is within reach of the box's border.

#include <cstdint>
#include <string>

#include "actors/render_object.h"

struct WorldSoundRecord;

class CSoundMaker : public CRenderObject {
public:
    static constexpr int kMsgSetSource = 14;
    // Beyond this ground distance past the box and its range nothing is looked at.
    static constexpr float kNearDistance = 130.0f;
    static constexpr float kHearDistance = 75.0f;

    CSoundMaker();
    ~CSoundMaker() override = default;

    // Lives as long as the map.
    bool OnProcess() override;
    // 14: a points at the map's WorldSoundRecord.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    void Render(const Matrix&) override {}

    // The point of the box's border nearest to the point (x, z) seen from its centre.
    void BorderPoint(float x, float z, float& bx, float& bz) const;

    std::string m_waveName;
    float m_volume = 100.0f;
    int32_t m_width = 3;
    int32_t m_height = 3;
    float m_range = 1.0f;
    float m_extent = 0.0f;
    uint32_t m_lastPlay = 0;
    uint32_t m_cycle = 0;
};
