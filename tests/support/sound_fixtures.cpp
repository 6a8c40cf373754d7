/*
 * Makes 440 Hz sine files for sound tests, by running sox or, for MP3, by computing the samples
 * and encoding them with libsndfile. Both makers return only once the file is finished or has
 * failed. The other helpers read a file's bytes and measure loudness.
 */
#include "support/sound_fixtures.h"

#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

bool MakeToneFile(const std::string& path, double seconds, int rate, int channels, double amplitude,
                  const std::string& options) {
    std::vector<std::string> args = {
        "sox", "-q", "-n", "-r", std::to_string(rate), "-c", std::to_string(channels)};
    // Options are split at white space only, and stand before the path so that sox applies them to
    // the output file.
    std::istringstream extra(options);
    for (std::string word; extra >> word;)
        args.push_back(word);
    std::ostringstream len, vol;
    len << seconds;
    vol << amplitude;
    args.insert(args.end(), {path, "synth", len.str(), "sine", "440", "vol", vol.str()});
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MakeMp3ToneFile(const std::string& path, double seconds, int rate, int channels,
                     double amplitude) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> pcm(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f) {
        // Every channel gets the same value: in stereo, frame 3 fills samples 6 and 7.
        float v = static_cast<float>(amplitude * std::sin(2 * M_PI * 440.0 * f / rate));
        for (int c = 0; c < channels; ++c)
            pcm[static_cast<size_t>(f) * channels + c] = v;
    }
    bool ok = sf_writef_float(file, pcm.data(), frames) == frames;
    // The close comes first in the test so that it happens even after a short write.
    return sf_close(file) == 0 && ok;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The largest distance from zero: -0.8 and 0.5 give 0.8, and no samples give 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}
