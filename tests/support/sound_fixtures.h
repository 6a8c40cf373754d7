#pragma once
// Sound files made at test time with sox, and measurements of mixed output.

#include <cstdint>
#include <string>
#include <vector>

// Writes a sine tone of the given length with sox; the format follows the file's extension,
// extra sox output options (such as "-e ima-adpcm") go before the name. False when sox failed.
bool MakeToneFile(const std::string& path, double seconds, int rate, int channels, double amplitude,
                  const std::string& options = "");

// sox cannot write MP3 here; libsndfile can (through LAME).
bool MakeMp3ToneFile(const std::string& path, double seconds, int rate, int channels,
                     double amplitude);

std::vector<uint8_t> ReadFileBytes(const std::string& path);

float Peak(const std::vector<float>& samples);
