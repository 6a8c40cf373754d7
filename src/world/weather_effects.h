#pragma once

#include <cstdint>

class CAbleToMakeEffect;
class CVelEffect;

// How the light fade reaches the player and the effect instances of the weather. The program
// uses DefaultWeatherEffects(); tests put in their own.
class WeatherEffects {
public:
    virtual ~WeatherEffects() = default;
    virtual bool EffectsOn() = 0;
    // The player of the current game mode's world, or null outside a map.
    virtual CAbleToMakeEffect* Player() = 0;
    virtual CVelEffect* Start(CAbleToMakeEffect* owner, int effectId) = 0;
    virtual bool Holds(CAbleToMakeEffect* owner, CVelEffect* effect) = 0;
    // End frame minus current frame.
    virtual int32_t FramesLeft(CVelEffect* effect) = 0;
    // Makes the effect end `frames` frames from now.
    virtual void EndIn(CVelEffect* effect, int32_t frames) = 0;
};

WeatherEffects& DefaultWeatherEffects();
