/*
 * Builds the 44-byte start of a movie file in a string: four signature characters, then ten 32-bit
 * fields, lowest byte first.
 */
#include "support/movie_writer.h"

namespace {
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
} // namespace

std::string BinkHeader(uint32_t frames, uint32_t width, uint32_t height, uint32_t rateNum,
                       uint32_t rateDen, const char* signature) {
    std::string s(signature, 4);
    // 44 bytes in all, less 8, gives 36.
    Put32(s, 36); // file size less 8
    Put32(s, frames);
    Put32(s, 0); // largest frame
    Put32(s, frames);
    Put32(s, width);
    Put32(s, height);
    Put32(s, rateNum);
    Put32(s, rateDen);
    Put32(s, 0); // video flags
    Put32(s, 0); // audio tracks
    return s;
}
