/*
 * Plays sounds through OpenAL: whole samples from one buffer each, and long files as streams
 * through a small ring of buffers. Driver::Open creates the device and context, and the driver
 * then makes samples and streams that call OpenAL on that current context. Streams need regular
 * refilling, done by a service thread on a real device and by Render on a loopback device. One
 * driver mutex guards the stream list and the streams' play state. Streams hold a reference to
 * their driver, so they must be destroyed before it.
 */
#include "platform/sound/sound_driver.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::sound {

// Open3DProvider compares names with this exact text, the one entry ProviderNames can return.
const char* const kPositionalProviderName = "Miles Fast 2D Positional Audio";

namespace {

// Read when a driver is opened; a later change does not touch a driver that is already open.
std::atomic<Output> g_output{Output::System};
std::atomic<bool> g_providerAvailable{true};

// Maps the volume range 0 to 127 onto a linear gain: 127 gives 1, 64 gives about 0.504, and values
// outside the range are clamped.
float Gain(float volume) {
    return std::clamp(volume, 0.0f, 127.0f) / 127.0f;
}

// Up to two channels as they are; more are mixed down to one.
void ToAlFormat(const SoundData& data, bool forceMono, std::vector<int16_t>& pcm, ALenum& format) {
    const int ch = data.channels;
    // OpenAL places only mono buffers in space, which is why 3D samples pass forceMono and have
    // stereo mixed down as well.
    if (ch == 1 || (ch == 2 && !forceMono)) {
        pcm = data.samples;
        format = ch == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        return;
    }
    size_t frames = data.Frames();
    pcm.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        // Summing in int leaves room for all channels at full level. Dividing by the channel count
        // brings the result back into 16 bits: 100, 200 and 301 give 601 / 3 = 200.
        int sum = 0;
        for (int c = 0; c < ch; ++c)
            sum += data.samples[f * static_cast<size_t>(ch) + c];
        pcm[f] = static_cast<int16_t>(sum / ch);
    }
    format = AL_FORMAT_MONO16;
}

Status SourceStatus(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return Status::Playing;
    if (state == AL_PAUSED)
        return Status::Stopped;
    // Covers both a source that played to its end and one that never started, so a new sample
    // reports Done.
    return Status::Done;
}

// A source with one buffer of its own, refilled for every sound it plays.
class Voice {
public:
    bool Create() {
        // Reading the error also clears it, so an error left by an earlier call is not mistaken
        // for a failure here.
        alGetError();
        alGenSources(1, &m_source);
        if (alGetError() != AL_NO_ERROR)
            return false;
        alGenBuffers(1, &m_buffer);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &m_source);
            return false;
        }
        return true;
    }
    ~Voice() {
        if (m_source) {
            alSourceStop(m_source);
            // A buffer cannot be deleted while a source still uses it, so it is detached first.
            alSourcei(m_source, AL_BUFFER, 0);
            alDeleteSources(1, &m_source);
        }
        if (m_buffer)
            alDeleteBuffers(1, &m_buffer);
    }
    // Replaces the sound in the voice's own buffer. OpenAL refuses new data for a buffer in use,
    // so the source is stopped and the buffer detached before alBufferData, then attached again.
    bool Load(const SoundData& data, bool mono) {
        if (data.channels <= 0 || data.rate <= 0 || data.samples.empty())
            return false;
        std::vector<int16_t> pcm;
        ALenum format = AL_FORMAT_MONO16;
        ToAlFormat(data, mono, pcm, format);
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alGetError();
        alBufferData(m_buffer, format, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), data.rate);
        if (alGetError() != AL_NO_ERROR)
            return false;
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
        m_loaded = true;
        return true;
    }
    // Does nothing before a successful Load; on a source that is already playing, alSourcePlay
    // begins again from the start.
    void Start() {
        if (m_loaded)
            alSourcePlay(m_source);
    }
    void End() {
        alSourceStop(m_source);
        // Rewinding puts the source in the initial state, which SourceStatus reports as Done.
        alSourceRewind(m_source);
    }
    ALuint Source() const { return m_source; }
    void Unload() {
        End();
        alSourcei(m_source, AL_BUFFER, 0);
        m_loaded = false;
    }

private:
    ALuint m_source = 0;
    ALuint m_buffer = 0;
    bool m_loaded = false;
};

class AlSample : public Sample {
public:
    Voice voice;
    Status GetStatus() override { return SourceStatus(voice.Source()); }
    // Returns the sample to a plain 2D state: a position of zero relative to the listener and no
    // rolloff keep the listener's place and distance from changing the sound.
    void Init() override {
        voice.Unload();
        alSourcei(voice.Source(), AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.Source(), AL_POSITION, 0, 0, 0);
        alSourcef(voice.Source(), AL_ROLLOFF_FACTOR, 0);
        alSourcef(voice.Source(), AL_GAIN, 1);
    }
    bool SetData(const SoundData& data) override { return voice.Load(data, false); }
    void SetVolume(float volume) override { alSourcef(voice.Source(), AL_GAIN, Gain(volume)); }
    void Start() override { voice.Start(); }
    void End() override { voice.End(); }
};

class AlSample3D : public Sample3D {
public:
    Voice voice;
    Status GetStatus() override { return SourceStatus(voice.Source()); }
    // Unlike a plain sample, the source is placed in world coordinates and fades with distance;
    // the data is forced to mono so that its position takes effect.
    bool SetData(const SoundData& data) override {
        alSourcei(voice.Source(), AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(voice.Source(), AL_ROLLOFF_FACTOR, 1);
        return voice.Load(data, true);
    }
    void SetEffectsLevel(float) override {} // no room effects are mixed
    void SetPosition(float x, float y, float z) override {
        // OpenAL's z axis points the opposite way to the caller's. Position, direction and
        // listener orientation all flip z, and they must keep doing so together: a caller's (0, 0,
        // 5) becomes (0, 0, -5).
        alSource3f(voice.Source(), AL_POSITION, x, y, -z);
    }
    // Only the forward vector is used, since an OpenAL source has a direction but no up vector.
    void SetOrientation(float fx, float fy, float fz, float, float, float) override {
        alSource3f(voice.Source(), AL_DIRECTION, fx, fy, -fz);
    }
    void SetVolume(float volume) override { alSourcef(voice.Source(), AL_GAIN, Gain(volume)); }
    void SetDistances(float maxDistance, float minDistance) override {
        // Up to the reference distance the sound keeps its full gain. With rolloff 1 and the
        // inverse model set in Driver::Open, a minimum of 10 gives gain 10 / 20 = 0.5 at distance
        // 20. The small floor keeps the reference above zero.
        alSourcef(voice.Source(), AL_REFERENCE_DISTANCE, std::max(minDistance, 0.001f));
        // Beyond this distance the sound gets no quieter; it is never set below the minimum passed
        // in.
        alSourcef(voice.Source(), AL_MAX_DISTANCE, std::max(maxDistance, minDistance));
    }
    void Start() override { voice.Start(); }
    void End() override { voice.End(); }
};

class AlDriver;

// Plays a file piece by piece. Its four buffers of 4096 frames hold about 0.37 seconds at 44100
// Hz, the time a refill may be late before the sound runs dry.
class AlStream : public Stream {
public:
    static constexpr int kBuffers = 4;
    static constexpr int kFrames = 4096;

    AlStream(AlDriver& driver, SNDFILE* file, const SF_INFO& info);
    ~AlStream() override;

    bool Create() {
        alGetError();
        alGenSources(1, &m_source);
        if (alGetError() != AL_NO_ERROR)
            return false;
        alGenBuffers(kBuffers, m_buffers);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &m_source);
            // Zero tells the destructor that there are no OpenAL objects left to delete.
            m_source = 0;
            return false;
        }
        alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(m_source, AL_ROLLOFF_FACTOR, 0);
        return true;
    }

    void SetVolume(float volume) override;
    void SetLoopCount(int count) override;
    void Start() override;
    void Pause(bool paused) override;
    Status GetStatus() override;

    // Refills the buffers that have played; called with the driver's lock held.
    void Service() {
        // A paused stream must be skipped here, or the state check at the end would set it playing
        // again.
        if (!m_started || m_paused || m_finished)
            return;
        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            // Buffers come off the queue in the order they played and go back at its end. One that
            // Fill could not fill stays off, so the queue drains once the file has ended.
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_source, 1, &buffer);
            if (Fill(buffer))
                alSourceQueueBuffers(m_source, 1, &buffer);
        }
        ALint queued = 0;
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
        // Finished means that everything queued has been heard, which comes later than m_eof,
        // where only the reading has ended.
        if (queued == 0) {
            m_finished = true;
            alSourceStop(m_source);
            return;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            alSourcePlay(m_source); // ran dry while the program stalled
    }

private:
    // Reads the next block into a buffer, going round again at the end while loops remain.
    bool Fill(ALuint buffer) {
        // Once set, m_eof stops further reading until Rewind clears it, so later calls cannot
        // count another pass.
        if (m_eof)
            return false;
        const int ch = m_info.channels;
        std::vector<int16_t> block(static_cast<size_t>(kFrames * ch));
        sf_count_t got = 0;
        bool readThisPass = true;
        // One block may span the end of the file, so loops join without a gap. With 3000 frames
        // and two loops, the first block takes 3000 frames, rewinds and takes 1096 more; the next
        // takes the remaining 1904 and sets m_eof.
        while (got < kFrames) {
            sf_count_t n = sf_readf_short(m_file, block.data() + got * ch, kFrames - got);
            if (n > 0) {
                got += n;
                readThisPass = true;
                continue;
            }
            // Counts a finished pass. An m_loops of 0 repeats without end; otherwise the file is
            // rewound while m_played is still below it.
            ++m_played;
            // A file that yields nothing after a rewind would loop forever.
            if (readThisPass && (m_loops == 0 || m_played < m_loops) &&
                sf_seek(m_file, 0, SEEK_SET) == 0) {
                readThisPass = false;
                continue;
            }
            m_eof = true;
            break;
        }
        // Happens when the previous block ended exactly at the last frame, or when the file yields
        // no frames.
        if (got == 0)
            return false;
        // The last block may be short; without the cut the rest of it would play as silence.
        block.resize(static_cast<size_t>(got * ch));
        SoundData data{m_info.samplerate, ch, std::move(block)};
        std::vector<int16_t> pcm;
        ALenum format = AL_FORMAT_MONO16;
        ToAlFormat(data, false, pcm, format);
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     m_info.samplerate);
        return true;
    }

    // Brings file, queue and counters back to the beginning. Setting the buffer to 0 on a stopped
    // source releases its whole queue, so Start can fill all the buffers again. Runs with the
    // driver's lock held.
    void Rewind() {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        sf_seek(m_file, 0, SEEK_SET);
        m_played = 0;
        m_eof = false;
        m_finished = false;
    }

    AlDriver& m_driver;
    SNDFILE* m_file;
    SF_INFO m_info;
    ALuint m_source = 0;
    ALuint m_buffers[kBuffers] = {};
    // Number of passes through the file, 0 for endless; without a call to SetLoopCount the file
    // plays once.
    int m_loops = 1;
    int m_played = 0;
    bool m_started = false;
    bool m_paused = false;
    bool m_eof = false;
    bool m_finished = false;
};

class AlDriver : public Driver {
public:
    std::mutex mutex; // guards the stream list and every stream's state
    std::vector<AlStream*> streams;

    AlDriver(ALCdevice* device, ALCcontext* context, bool loopback, int channels)
        : m_device(device), m_context(context), m_loopback(loopback), m_channels(channels) {
        // Started in the constructor body, when the mutex, the stop flag and the condition
        // variable are all ready for the thread. A loopback driver has no thread; its streams move
        // on only inside Render.
        if (!m_loopback)
            m_service = std::thread([this] { ServiceLoop(); });
    }

    ~AlDriver() override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            m_stop = true;
        }
        // Wakes the thread so that it sees m_stop at once. It must be joined before the context is
        // destroyed, because it makes OpenAL calls.
        m_wake.notify_all();
        if (m_service.joinable())
            m_service.join();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    std::unique_ptr<Sample> AllocateSample() override {
        auto s = std::make_unique<AlSample>();
        if (!s->voice.Create())
            return nullptr;
        s->Init();
        return s;
    }

    std::unique_ptr<Stream> OpenStream(const std::string& path) override {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file)
            return nullptr;
        // No stream owns the file yet, so it is closed by hand here. From the AlStream constructor
        // on, the stream's destructor closes it, also when Create fails.
        if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) {
            sf_close(file);
            return nullptr;
        }
        auto stream = std::make_unique<AlStream>(*this, file, info);
        if (!stream->Create())
            return nullptr;
        // Taken only after Create has succeeded: the stream's destructor locks the same mutex, so
        // dropping a failed stream under the lock would deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        // The list holds plain pointers; the caller owns the stream, whose destructor takes it off
        // the list.
        streams.push_back(stream.get());
        return stream;
    }

    std::vector<std::string> ProviderNames() override {
        if (!g_providerAvailable)
            return {};
        return {kPositionalProviderName};
    }
    bool Open3DProvider(const std::string& name) override {
        // A failed open also closes a provider opened before, since the result replaces the flag.
        m_provider = g_providerAvailable && name == kPositionalProviderName;
        return m_provider;
    }
    void Close3DProvider() override { m_provider = false; }
    int SpeakerType() override { return -1; }
    bool SupportsRoomTypes() override { return false; }
    void SetRoomType(int) override {}
    bool OpenListener() override {
        if (!m_provider)
            return false;
        alListener3f(AL_POSITION, 0, 0, 0);
        // Faces the listener along the caller's positive z axis with y up, which becomes negative
        // z for OpenAL.
        SetListenerOrientation(0, 0, 1, 0, 1, 0);
        return true;
    }
    void CloseListener() override {}
    void SetListenerOrientation(float fx, float fy, float fz, float ux, float uy,
                                float uz) override {
        // Forward and up vector in one array, as AL_ORIENTATION expects, with z flipped as for the
        // sources.
        const ALfloat v[6] = {fx, fy, -fz, ux, uy, -uz};
        alListenerfv(AL_ORIENTATION, v);
    }
    std::unique_ptr<Sample3D> AllocateSample3D() override {
        if (!m_provider)
            return nullptr;
        auto s = std::make_unique<AlSample3D>();
        if (!s->voice.Create())
            return nullptr;
        return s;
    }

    // Mixes the next frames into out, which must hold frames times the channel count of the driver
    // in floats. Works only on a loopback device, where time passes only as frames are rendered.
    bool Render(float* out, int frames) override {
        if (!m_loopback || frames < 0)
            return false;
        static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(m_device, "alcRenderSamplesSOFT"));
        if (!render)
            return false;
        // Small steps, so that streams are refilled as they would be in real time.
        constexpr int kStep = 512;
        std::lock_guard<std::mutex> lock(mutex);
        // Each step services the streams before mixing: 1200 frames are rendered as 512, 512 and
        // 176.
        for (int done = 0; done < frames;) {
            for (AlStream* s : streams)
                s->Service();
            int n = std::min(kStep, frames - done);
            render(m_device, out + static_cast<size_t>(done) * m_channels, n);
            done += n;
        }
        return true;
    }

private:
    void ServiceLoop() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!m_stop) {
            for (AlStream* s : streams)
                s->Service();
            // Waiting releases the mutex, which lets other threads start, pause or destroy streams
            // between rounds. Ten milliseconds is short against the time the four buffers hold at
            // common rates.
            m_wake.wait_for(lock, std::chrono::milliseconds(10));
        }
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_loopback;
    int m_channels;
    bool m_provider = false;
    bool m_stop = false;
    std::condition_variable m_wake;
    std::thread m_service;
};

AlStream::AlStream(AlDriver& driver, SNDFILE* file, const SF_INFO& info)
    : m_driver(driver), m_file(file), m_info(info) {}

AlStream::~AlStream() {
    {
        // Leaving the list under the lock comes first: afterwards neither the service thread nor
        // Render can reach this stream, and the rest can be torn down without the lock.
        std::lock_guard<std::mutex> lock(m_driver.mutex);
        auto& list = m_driver.streams;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (m_source) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
        alDeleteBuffers(kBuffers, m_buffers);
    }
    sf_close(m_file);
}

void AlStream::SetVolume(float volume) {
    alSourcef(m_source, AL_GAIN, Gain(volume));
}

void AlStream::SetLoopCount(int count) {
    std::lock_guard<std::mutex> lock(m_driver.mutex);
    // A negative count becomes 0 and so means endless. The value is read at the end of each pass,
    // so a change also affects a stream that is playing.
    m_loops = std::max(count, 0);
}

void AlStream::Start() {
    std::lock_guard<std::mutex> lock(m_driver.mutex);
    // Starting always begins at the first frame, even when the stream is playing or paused.
    Rewind();
    int queued = 0;
    for (ALuint b : m_buffers) {
        // A short file may not need all the buffers; those left over stay out of the queue.
        if (!Fill(b))
            break;
        alSourceQueueBuffers(m_source, 1, &b);
        ++queued;
    }
    m_started = true;
    m_paused = false;
    if (queued == 0) {
        // Nothing could be read, so the stream reports Done instead of waiting for a queue that
        // stays empty.
        m_finished = true;
        return;
    }
    alSourcePlay(m_source);
}

void AlStream::Pause(bool paused) {
    std::lock_guard<std::mutex> lock(m_driver.mutex);
    // Pausing has no effect before Start or after the end, and repeating the current state is
    // ignored, so alSourcePlay is not called on a source that already plays.
    if (!m_started || m_finished || paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        alSourcePause(m_source);
    } else {
        alSourcePlay(m_source);
    }
}

Status AlStream::GetStatus() {
    std::lock_guard<std::mutex> lock(m_driver.mutex);
    // The answer comes from the stream's own flags, not from the source, so a short stall that
    // lets the buffers run dry still reads as Playing.
    if (m_finished)
        return Status::Done;
    if (!m_started || m_paused)
        return Status::Stopped;
    return Status::Playing;
}

} // namespace

void SetOutput(Output output) {
    g_output = output;
}
void SetPositionalProviderAvailable(bool available) {
    g_providerAvailable = available;
}

std::unique_ptr<Driver> Driver::Open(int rate, int /*bits: the device picks its own width*/,
                                     int channels) {
    if (rate <= 0)
        return nullptr;
    // Any count other than 1 becomes stereo. The value shapes only the loopback format and the
    // step through Render's output; a real device keeps its own layout.
    channels = channels == 1 ? 1 : 2;
    const bool loopback = g_output == Output::Loopback;
    ALCdevice* device = nullptr;
    if (loopback) {
        // The loopback call is an extension looked up at run time; without it device stays null
        // and the open fails.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (open)
            device = open(nullptr);
    } else {
        device = alcOpenDevice(nullptr);
    }
    if (!device)
        return nullptr;

    // Pairs of a name and a value, ended by the single 0 pushed below. They ask for the mixing
    // rate and for 128 mono and 16 stereo sources.
    std::vector<ALCint> attrs = {ALC_FREQUENCY,      rate, ALC_MONO_SOURCES, 128,
                                 ALC_STEREO_SOURCES, 16};
    if (loopback) {
        // A loopback device has no output format of its own, so it is named here; the float type
        // must match the buffer Render writes to. Head-related filtering and the limiter are
        // turned off so that they do not alter the mix.
        attrs.insert(attrs.end(),
                     {ALC_FORMAT_CHANNELS_SOFT, channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attrs.push_back(0);
    ALCcontext* context = alcCreateContext(device, attrs.data());
    // On failure the context, if there is one, goes before its device, the same order as in the
    // driver's destructor.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The distance model belongs to the current context, so it can be set only after the context
    // is made current.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::make_unique<AlDriver>(device, context, loopback, channels);
}

} // namespace platform::sound
