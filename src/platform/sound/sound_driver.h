#pragma once
// The sound library of the program over OpenAL Soft: one digital driver, 2D sample voices, a
// positional (3D) provider with a listener and 3D sample voices, and music streams read from
// their file while they play. Volumes are 0..127 as the program counts them.
//
// Positions, orientations and the listener use the program's left-handed frame (x right, y up,
// z forward); they are turned into OpenAL's right-handed frame here.
//
// Objects made by a driver must be released before the driver.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/sound_data.h"

namespace platform::sound {

enum class Status { Done, Playing, Stopped };

// Where the driver sends its mix, chosen at run time: the system's default output, or OpenAL
// Soft's loopback device, which mixes only when Driver::Render asks (tests).
enum class Output { System, Loopback };
// The program keeps the system's output; tests choose the loopback.
void SetOutput(Output output);

// The name under which the positional provider is offered.
extern const char* const kPositionalProviderName;

// Tests take the positional provider away to see the program do without it.
void SetPositionalProviderAvailable(bool available);

class Driver;

class Sample {
public:
    virtual ~Sample() = default;
    virtual Status GetStatus() = 0;
    // Back to the initial state: stopped and done, no data, full volume.
    virtual void Init() = 0;
    virtual bool SetData(const SoundData& data) = 0;
    virtual void SetVolume(float volume) = 0; // 0..127
    virtual void Start() = 0;
    virtual void End() = 0; // stop; the status becomes done
};

class Sample3D {
public:
    virtual ~Sample3D() = default;
    virtual Status GetStatus() = 0;
    virtual bool SetData(const SoundData& data) = 0; // mixed down to one channel
    virtual void SetEffectsLevel(float level) = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void SetOrientation(float fx, float fy, float fz, float ux, float uy, float uz) = 0;
    virtual void SetVolume(float volume) = 0; // 0..127
    // Full volume up to minDistance, then falling as minDistance / distance up to maxDistance.
    virtual void SetDistances(float maxDistance, float minDistance) = 0;
    virtual void Start() = 0;
    virtual void End() = 0;
};

class Stream {
public:
    virtual ~Stream() = default;
    virtual void SetVolume(float volume) = 0; // 0..127
    // 0 plays forever, n plays n times.
    virtual void SetLoopCount(int count) = 0;
    virtual void Start() = 0;
    virtual void Pause(bool paused) = 0;
    virtual Status GetStatus() = 0;
};

class Driver {
public:
    // False (null) when no output device can be opened.
    static std::unique_ptr<Driver> Open(int rate, int bits, int channels);
    virtual ~Driver() = default;

    // Null when no more voices can be had.
    virtual std::unique_ptr<Sample> AllocateSample() = 0;
    // Null when the file cannot be opened or is no sound file. The stream starts stopped.
    virtual std::unique_ptr<Stream> OpenStream(const std::string& path) = 0;

    // Positional sound.
    virtual std::vector<std::string> ProviderNames() = 0;
    virtual bool Open3DProvider(const std::string& name) = 0;
    virtual void Close3DProvider() = 0;
    virtual int SpeakerType() = 0; // -1 when the provider does not say
    virtual bool SupportsRoomTypes() = 0;
    virtual void SetRoomType(int type) = 0;
    virtual bool OpenListener() = 0;
    virtual void CloseListener() = 0;
    virtual void SetListenerOrientation(float fx, float fy, float fz, float ux, float uy,
                                        float uz) = 0;
    virtual std::unique_ptr<Sample3D> AllocateSample3D() = 0;

    // Loopback output only: mixes the next frames as 32-bit floats, channels interleaved.
    // False on the system output.
    virtual bool Render(float* out, int frames) = 0;
};

} // namespace platform::sound
