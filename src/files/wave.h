#pragma once
// Sound effects ("wav" resources, default folder "wav\"), decoded once when loaded.

#include <memory>

#include "files/res.h"
#include "platform/sound/sound_data.h"

class CWave : public CRes {
public:
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    void Reset() override;

    // Plays the sound at a position relative to the listener, by the sound mode: 1 as a 2D
    // sample, 2 as a 3D sample, otherwise not at all. Null coordinates count as 0.
    void Play(const float* x, const float* y, const float* z, int far, int near, float scale);

    // The decoded sound, or null when the file held none that could be decoded.
    const platform::sound::SoundData* GetData() const { return m_data.get(); }
    // Set once a load has tried to decode the file (whether or not it could).
    bool IsDecoded() const { return m_decoded; }

private:
    std::unique_ptr<platform::sound::SoundData> m_data;
    bool m_decoded = false;
};

// Installs the wave loader in the resource manager.
void RegisterWaveResources();
