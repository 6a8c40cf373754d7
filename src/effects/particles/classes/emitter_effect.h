#pragma once
// A map emitter (type 974): a smoke-like particle fountain whose settings come from the map's
// Lua emitter file.

#include <string>

#include "effects/particles/effect.h"

// a, or a value from a upwards in steps of 0.1 over the tenths between a and b. When a is
// above b the values lie between a and a + (a - b): stored emitter files rely on this.
float RandRange(float a, float b);

class CEmitterEffect : public CEffect {
public:
    // Settings beyond this, NaN or infinite are refused: RandRange's tenths, the span between
    // two of them and a result up to a + (a - b) all stay within an int.
    static constexpr double kSettingLimit = 1.0e7;
    static constexpr int kMaxParticleCount = 1000;

    CEmitterEffect();

    void Init() override;
    void InitParticle(CParticle* particle) override;
    int GetEmitCount() override;
    void SetParticleCount(int count);
    // One setting by its key 0 to 14 with up to four numbers and, for key 10, a text; false when
    // the key is unknown or a value is refused (the setting is then unchanged).
    bool ApplySetting(int key, const double values[4], const char* text);
    // How many numbers a key takes after it; -1 for an unknown key.
    static int SettingValueCount(int key);

    static void UpdateParticle(CEmitterEffect* effect, CParticle* particle);
    static void RenderParticle(CEmitterEffect* effect, CParticle* particle);

    Vector3d m_velocityMin{-2.0f, 2.0f, -2.0f};
    Vector3d m_velocityMax{2.0f, -1.0f, 2.0f};
    Vector3d m_acceleration{0.7f, -2.0f, 1.0f};
    Vector3d m_spawnRadius{-1.0f, 2.0f, -1.0f};
    float m_emitCarry = 0.0f;
    float m_timeStep = 1.0f / 60.0f;
    float m_sizeMin = 3.0f;
    float m_sizeMax = 8.0f;
    float m_lifeMin = 5.0f;
    float m_lifeMax = 10.0f;
    float m_rateMin = 20.0f;
    float m_rateMax = 100.0f;
    int m_red = 255;
    int m_green = 255;
    int m_blue = 255;
    int m_alpha = 255;
    std::string m_textureName = "smoke2.bmp";
    int m_srcBlend = 5;
    int m_destBlend = 2;
    int m_particleCount = 40;
};
