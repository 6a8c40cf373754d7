/*
 * Builds a complete WAVE file in memory: the RIFF header, a 16-byte format chunk, then the
 * samples.
 */
#include "support/wave_writer.h"

namespace {

// Lowest byte first, as RIFF requires: 0x1234 in two bytes gives 34 12.
void Append(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

void Tag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}

} // namespace

std::vector<uint8_t> MakePcmWave(int rate, int samples, int period, int16_t level) {
    const uint32_t data = uint32_t(samples) * 2;
    std::vector<uint8_t> b;
    Tag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header.
    Append(b, 36 + data, 4);
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    Append(b, 16, 4);
    Append(b, 1, 2); // PCM
    Append(b, 1, 2); // mono
    Append(b, uint32_t(rate), 4);
    Append(b, uint32_t(rate) * 2, 4);
    Append(b, 2, 2);
    Append(b, 16, 2);
    Tag(b, "data");
    Append(b, data, 4);
    for (int i = 0; i < samples; ++i) {
        // Period 4 gives level, level, -level, -level; an odd period has the longer half negative.
        const int16_t v = period == 0 ? 0 : (i % period < period / 2 ? level : int16_t(-level));
        Append(b, uint16_t(v), 2);
    }
    return b;
}
