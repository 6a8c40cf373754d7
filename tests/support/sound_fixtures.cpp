#include "support/sound_fixtures.h"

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
    std::istringstream extra(options);
    for (std::string word; extra >> word;)
        args.push_back(word);
    std::ostringstream len, vol;
    len << seconds;
    vol << amplitude;
    args.insert(args.end(), {path, "synth", len.str(), "sine", "440", "vol", vol.str()});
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

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}
