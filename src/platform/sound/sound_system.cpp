/*
 * Keeps all sound state in g_sound and drives it through the driver interface. SoundStartup opens
 * the driver and fills a voice pool, using plain 2D voices when positional sound cannot be had;
 * the play functions then look for a voice whose status is Done, load it and start it. Music takes
 * another path: its name is matched to a file on disk, and the stream and its name change only
 * under streamMutex. SoundShutdown releases what the driver made before the driver itself, and
 * SoundStartup calls it first so that a restart begins with empty pools.
 */
#include "platform/sound/sound_system.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/sound_driver.h"

// PlayStream and IsStreamDone give up while this is 0. SoundStartup and SoundShutdown do not write
// it, so an open driver alone does not let music play.
int g_isSoundReady = 0;

namespace {

using namespace platform::sound;

constexpr int kMaxVoices = 48;

// The driver is declared first so that it is destroyed last, after the stream and the voices it
// made. The volumes are atomics because they are also read without streamMutex.
struct SoundObject {
    std::unique_ptr<Driver> driver;
    std::unique_ptr<Stream> stream;
    std::vector<std::unique_ptr<Sample>> samples2D;
    std::atomic<int> streamVolume{100};
    std::atomic<int> sampleVolume{100};
    std::atomic<int> volume3D{100};
    std::string streamName;
    int farDistance = 250;
    int nearDistance = 40;
    int rate = 22050;
    int bits = 16;
    int channels = 2;
    int count2D = kMaxVoices;
    bool provider = false;
    std::vector<std::unique_ptr<Sample3D>> samples3D;
    bool roomTypeSupported = false;
    int effectsFlag = 0;
    int count3D = kMaxVoices;
    // The fade threads change the music while the main thread plays it.
    std::mutex streamMutex;
};

SoundObject g_sound;

int Clamp127(int v) {
    return std::clamp(v, 0, 127);
}

int VoiceCount(int type) {
    return type == 0 ? 48 : type == 1 ? 32 : 16;
}

// A driver that runs out of voices ends the loop early, so the pool may hold fewer than count2D,
// or none.
void AllocateSamples2D() {
    while (static_cast<int>(g_sound.samples2D.size()) < g_sound.count2D) {
        std::unique_ptr<Sample> s = g_sound.driver->AllocateSample();
        if (!s)
            break;
        g_sound.samples2D.push_back(std::move(s));
    }
}

// The caller must hold streamMutex. The mutex is not recursive, so code that already holds it must
// call this and not StopStream.
void CloseStreamLocked() {
    g_sound.streamName.clear();
    g_sound.stream.reset();
}

// Music names are relative to the program's folder; one that would leave it is refused.
bool StaysInProgramFolder(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos)
        return false;
    size_t pos = 0;
    // Compares whole path parts, so "a/../b" is refused while "a..b/c" passes. The loop also
    // accepts pos equal to the size, which is just an empty last part after a trailing slash.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        if (end - pos == 2 && path.compare(pos, 2, "..") == 0)
            return false;
        pos = end + 1;
    }
    return true;
}

// Music names are written with backslashes and in any case; find the file on this disk.
std::string FindOnDisk(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!StaysInProgramFolder(path))
        return "";
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return path;
    std::string found = path.empty() || path[0] != '/' ? "" : "/";
    size_t pos = found.size();
    // Resolves one folder level at a time, ignoring case: for "Music/Theme.MP3" found may grow to
    // "music" and then "music/theme.mp3". Where several entries differ only in case, the first one
    // readdir returns wins.
    while (pos < path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty())
            continue;
        std::string folder = found.empty() ? "." : found;
        std::string match;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* e = ::readdir(dir)) {
                if (::strcasecmp(e->d_name, part.c_str()) == 0) {
                    // Copied before closedir, because the entry belongs to the open directory.
                    match = e->d_name;
                    break;
                }
            }
            ::closedir(dir);
        }
        // The unresolved path is handed back, so it is OpenStream that reports the missing file as
        // null.
        if (match.empty())
            return path;
        found += (found.empty() || found.back() == '/' ? "" : "/") + match;
    }
    return found;
}

void ShutdownAtExit() {
    SoundShutdown();
}

} // namespace

bool SoundStartup(SoundStartupSettings& settings) {
    static bool exitHandler = false;
    // Startup may run many times, but the exit handler must be registered only once.
    if (!exitHandler) {
        exitHandler = true;
        std::atexit(ShutdownAtExit);
    }
    SoundShutdown();

    g_sound.count2D = g_sound.count3D = VoiceCount(settings.sampleCountType);
    g_sound.farDistance = 250;
    g_sound.nearDistance = 40;
    g_sound.channels = settings.soundMode == 1 ? 1 : 2;
    g_sound.rate = settings.sampleRateType == 0   ? 22050
                   : settings.sampleRateType == 1 ? 11025
                                                  : 8000;
    g_sound.bits = settings.sampleBitsType == 0 ? 16 : 8;

    g_sound.driver = Driver::Open(g_sound.rate, g_sound.bits, g_sound.channels);
    if (!g_sound.driver)
        return false;
    {
        std::lock_guard<std::mutex> lock(g_sound.streamMutex);
        CloseStreamLocked();
    }

    if (settings.soundMode == 1) {
        AllocateSamples2D();
        return true;
    }
    // Any mode other than 1 or 2 succeeds with the driver open and both pools empty; music can
    // still be streamed.
    if (settings.soundMode != 2)
        return true;

    settings.providerName = kPositionalProviderName;
    bool found = false;
    for (const std::string& name : g_sound.driver->ProviderNames()) {
        if (name == settings.providerName) {
            found = true;
            break;
        }
    }
    if (found && g_sound.driver->Open3DProvider(settings.providerName)) {
        int speaker = g_sound.driver->SpeakerType();
        if (speaker != -1)
            settings.speakerType = speaker;
        if (g_sound.driver->OpenListener()) {
            // Set only once both provider and listener are open, since SoundShutdown closes the
            // two together when it sees this flag.
            g_sound.provider = true;
            while (static_cast<int>(g_sound.samples3D.size()) < g_sound.count3D) {
                std::unique_ptr<Sample3D> s = g_sound.driver->AllocateSample3D();
                if (!s)
                    break;
                g_sound.samples3D.push_back(std::move(s));
            }
            return true;
        }
        // The provider flag is still false here, so SoundShutdown would not close the provider
        // later.
        g_sound.driver->Close3DProvider();
    }
    // Without positional sound every sound still plays, unpositioned.
    AllocateSamples2D();
    return true;
}

// The 3D voices go before their listener and provider, and the driver goes last. A repeated call
// finds nothing left to release. Volumes and voice counts are left alone, so volumes set earlier
// survive a restart.
void SoundShutdown() {
    if (g_sound.provider) {
        g_sound.samples3D.clear();
        g_sound.driver->CloseListener();
        g_sound.driver->Close3DProvider();
        g_sound.provider = false;
    }
    {
        std::lock_guard<std::mutex> lock(g_sound.streamMutex);
        CloseStreamLocked();
    }
    g_sound.samples2D.clear();
    g_sound.driver.reset();
}

void PlayStream(const char* fileName, int loopCount) {
    if (!g_isSoundReady || !fileName)
        return;
    std::lock_guard<std::mutex> lock(g_sound.streamMutex);
    // The same name leaves the current music untouched, even with another loopCount or after it
    // has played out. The name is also kept when opening fails, so the file is not searched for
    // again until StopStream or another request clears it.
    if (g_sound.streamName == fileName)
        return;
    CloseStreamLocked();
    // Kept whole: a cut name would never equal the next request and would restart the music.
    g_sound.streamName = fileName;
    std::string path = FindOnDisk(fileName);
    if (!g_sound.driver || path.empty())
        return;
    g_sound.stream = g_sound.driver->OpenStream(path);
    if (!g_sound.stream)
        return;
    // Set before Start so that the first notes already have the current volume.
    g_sound.stream->SetVolume(static_cast<float>(g_sound.streamVolume.load()));
    g_sound.stream->SetLoopCount(loopCount);
    g_sound.stream->Start();
}

void StopStream() {
    std::lock_guard<std::mutex> lock(g_sound.streamMutex);
    CloseStreamLocked();
}

// False when there is no stream, so stopped music or a file that failed to open does not count as
// done.
bool IsStreamDone() {
    if (!g_isSoundReady)
        return false;
    std::lock_guard<std::mutex> lock(g_sound.streamMutex);
    return g_sound.stream && g_sound.stream->GetStatus() == Status::Done;
}

void PauseStream(int flag) {
    std::lock_guard<std::mutex> lock(g_sound.streamMutex);
    if (g_sound.stream)
        g_sound.stream->Pause(flag != 0);
}

int GetStreamVolume() {
    return g_sound.streamVolume;
}

void SetStreamVolume(int volume) {
    volume = Clamp127(volume);
    // Storing the value and applying it under one lock keeps a stream that PlayStream is just
    // opening from starting with the old volume.
    std::lock_guard<std::mutex> lock(g_sound.streamMutex);
    g_sound.streamVolume = volume;
    if (g_sound.stream)
        g_sound.stream->SetVolume(static_cast<float>(volume));
}

int GetSampleVolume() {
    return g_sound.sampleVolume;
}
// Read when a sound starts, so voices already playing keep their level.
void SetSampleVolume(int volume) {
    g_sound.sampleVolume = Clamp127(volume);
}
int Get3DSampleVolume() {
    return g_sound.volume3D;
}
void Set3DSampleVolume(int volume) {
    g_sound.volume3D = Clamp127(volume);
}

bool PlaySample2D(const SoundData* data, float x, float y, float z, int far, int near,
                  float scale) {
    if (!data)
        return false;
    float d = std::sqrt(x * x + z * z + y * y);
    if (d >= static_cast<float>(far))
        return false;
    int base = g_sound.sampleVolume;
    // Beyond near the volume falls as near / d: with volume 100, near 40 and d 80 it is 100 * 40 /
    // 80 = 50. The result is cut to a whole number before scale is applied.
    if (d > static_cast<float>(near))
        base = static_cast<int>(base * near / d);
    float volume = scale * static_cast<float>(base);
    for (auto& s : g_sound.samples2D) {
        if (s->GetStatus() != Status::Done)
            continue;
        s->Init();
        // Data that one voice refuses is not tried on the others; the sound is dropped.
        if (!s->SetData(*data))
            return false;
        s->SetVolume(volume);
        s->Start();
        return true;
    }
    return false;
}

bool PlaySample3D(const SoundData* data, float x, float y, float z, int far, int near,
                  float scale) {
    // The fallback ignores the caller's distances and scale and follows the 2D sample volume. Its
    // 250 and 40 are literals, so changing farDistance or nearDistance does not affect it.
    if (!g_sound.provider)
        return PlaySample2D(data, x, y, z, 250, 40, 1.0f);
    if (!data)
        return false;
    float volume = static_cast<float>(g_sound.volume3D) * scale;
    for (auto& s : g_sound.samples3D) {
        if (s->GetStatus() != Status::Done)
            continue;
        if (!s->SetData(*data))
            return false;
        // Sample3D has no Init, so every setting is written again to replace what the voice's last
        // sound left.
        s->SetEffectsLevel(g_sound.effectsFlag ? 1.0f : 0.0f);
        s->SetPosition(x, y, z);
        // The listener is at the origin, so the negated position turns the source to face it.
        s->SetOrientation(-x, -y, -z, 0, 1, 0);
        s->SetVolume(volume);
        s->SetDistances(static_cast<float>(far), static_cast<float>(near));
        s->Start();
        return true;
    }
    return false;
}

// The voices stay in their pools for reuse, and the music plays on.
void StopAllSamples() {
    for (auto& s : g_sound.samples2D)
        s->End();
    if (g_sound.provider) {
        for (auto& s : g_sound.samples3D)
            s->End();
    }
}

void Set3DRoomType(int type) {
    if (!g_sound.provider)
        return;
    g_sound.roomTypeSupported = g_sound.driver->SupportsRoomTypes();
    if (g_sound.roomTypeSupported)
        g_sound.driver->SetRoomType(type);
}

void SetListenerOrientation(int angle) {
    if (!g_sound.provider)
        return;
    // The % operator keeps the sign in C++, so 360 is added to bring the angle into 0..359: for
    // 270, -90 becomes 270. Angle 0 gives 180 and the forward vector (0, 0, 1); angle 90 gives 90
    // and (1, 0, 0).
    int a = ((180 - angle) % 360 + 360) % 360;
    float rad = static_cast<float>(a) / 180.0f * 3.141592f;
    g_sound.driver->SetListenerOrientation(std::sin(rad), 0, -std::cos(rad), 0, 1, 0);
}

SoundState GetSoundState() {
    std::lock_guard<std::mutex> lock(g_sound.streamMutex);
    // The values are matched by position, so their order must follow the fields of SoundState.
    return SoundState{g_sound.rate,
                      g_sound.bits,
                      g_sound.channels,
                      g_sound.count2D,
                      g_sound.count3D,
                      static_cast<int>(g_sound.samples2D.size()),
                      static_cast<int>(g_sound.samples3D.size()),
                      g_sound.provider,
                      g_sound.farDistance,
                      g_sound.nearDistance,
                      g_sound.streamName};
}

bool RenderSound(float* out, int frames) {
    return g_sound.driver && g_sound.driver->Render(out, frames);
}
