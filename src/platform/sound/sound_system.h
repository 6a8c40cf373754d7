#pragma once
// The program's one sound object: the digital driver, a pool of 2D samples, in 3D mode the
// positional provider with its listener and a pool of 3D samples, and one music stream played
// from its file. A sound goes to the first free voice of its pool; nothing is queued, and a
// sound that finds no free voice is dropped.
//
// Every call is harmless while sound is off.

#include <string>

#include "platform/sound/sound_data.h"

// The sound mode once sound has started (0 none, 1 2D samples, 2 3D samples); 0 while off.
extern int g_isSoundReady;

struct SoundStartupSettings {
    int soundMode = 0;       // 1 2D, 2 3D
    int sampleCountType = 2; // 0: 48 voices, 1: 32, other: 16
    int sampleRateType = 0;  // 0: 22050 Hz, 1: 11025, other: 8000
    int sampleBitsType = 0;  // 0: 16 bits, other: 8
    // Set by a 3D start: the provider's name, and its speaker type when it reports one.
    std::string providerName;
    int speakerType = -1;
};

bool SoundStartup(SoundStartupSettings& settings);
void SoundShutdown();

void PlayStream(const char* fileName, int loopCount);
void StopStream();
bool IsStreamDone();
void PauseStream(int flag);
int GetStreamVolume();
void SetStreamVolume(int volume);
int GetSampleVolume();
void SetSampleVolume(int volume);
int Get3DSampleVolume();
void Set3DSampleVolume(int volume);

// Positions are relative to the listener. The data belongs to the caller and may go once the
// call returns (the voice keeps its own copy).
bool PlaySample2D(const platform::sound::SoundData* data, float x, float y, float z, int far,
                  int near, float scale);
bool PlaySample3D(const platform::sound::SoundData* data, float x, float y, float z, int far,
                  int near, float scale);
void StopAllSamples();
void Set3DRoomType(int type);
// A camera angle in whole degrees.
void SetListenerOrientation(int angle);

// What the sound object holds now, for tests and diagnostics.
struct SoundState {
    int rate, bits, channels;
    int count2D, count3D;   // voices the settings ask for
    int voices2D, voices3D; // voices really allocated
    bool hasProvider;
    int farDistance, nearDistance;
    std::string streamName;
};
SoundState GetSoundState();

// Loopback output only (tests): mixes the next frames of the driver, channels interleaved.
bool RenderSound(float* out, int frames);
