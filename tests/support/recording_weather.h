#pragma once
// Weather effects that note the effects the light fade starts and ends; every effect it starts
// is held and has frames left.

#include <cstdint>
#include <vector>

#include "render/world/light_fade.h"

class RecordingWeather : public WeatherEffects {
public:
    bool EffectsOn() override { return true; }
    CAbleToMakeEffect* Player() override { return reinterpret_cast<CAbleToMakeEffect*>(&m_player); }
    CVelEffect* Start(CAbleToMakeEffect*, int effectId) override {
        m_started.push_back(effectId);
        return reinterpret_cast<CVelEffect*>(&m_effect);
    }
    bool Holds(CAbleToMakeEffect*, CVelEffect*) override { return true; }
    int32_t FramesLeft(CVelEffect*) override { return 1000; }
    void EndIn(CVelEffect*, int32_t) override { ++m_ended; }
    std::vector<int> m_started;
    int m_ended = 0;
    int m_player = 0;
    int m_effect = 0;
};
