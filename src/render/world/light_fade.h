#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/math/vector.h"

class CAbleToMakeEffect;
class CVelEffect;

// How the light fade reaches the player and the effect instances of the weather. The game
// installs its own (world/weather_effects.h) when a map starts; until then no weather starts.
// Tests put in their own.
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

struct WeatherRow {
    std::string map;     // lower-case
    std::string weather; // lower-case
};

// The light colour of the current map, faded toward its targets, and the weather effects
// started by map. One global instance, g_lightFade, used on the main thread only.
class CLightFade {
public:
    CLightFade();

    void Update();
    void BeginDarken() { m_darken = 1; }
    void EndDarken() { m_darken = 0; }
    // Called by the world when a map's light is known: the factors start at the diffuse colour.
    void SetMapLight(const Vector3d& ambient, const Vector3d& diffuse);

    void AddWeatherRow(const std::string& map, const std::string& weather);
    void StartWeatherForMap(const std::string& map);
    void StartSnow();
    void StartSakura();
    void StartWeatherByCode(int code);
    void StartFireworks();
    void StopWeather();
    void DetachWeather();
    Vector3d GetLightVector() const;

    // The most recently started weather effect still held, or null.
    CVelEffect* GetWeatherEffect() const;
    size_t HeldWeatherCount() const { return m_held.size(); }
    // Null puts back the stand-in that starts nothing.
    void SetWeatherEffects(WeatherEffects* effects);

    uint8_t m_darken = 0;
    uint8_t m_lightmap = 1; // mirrors g_worldRenderFlag; model drawing reads it
    std::vector<WeatherRow> m_weatherTable;
    float m_current[3] = {1.0f, 1.0f, 1.0f};
    float m_target[3] = {1.0f, 1.0f, 1.0f};
    float m_base[3] = {0.0f, 0.0f, 0.0f};
    float m_result[3] = {1.0f, 1.0f, 1.0f}; // what the ground and the models are lit with

private:
    struct HeldEffect {
        CAbleToMakeEffect* owner;
        CVelEffect* effect;
    };

    void StartWeatherEffect(int effectId);

    // Every weather effect started and not yet ended, oldest first. A newer start does not drop
    // the older ones from here, so that StopWeather still reaches them.
    std::vector<HeldEffect> m_held;
    WeatherEffects* m_effects;
};

extern CLightFade g_lightFade;
