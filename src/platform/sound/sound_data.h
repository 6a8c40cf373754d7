#pragma once
// Decoded sound: 16-bit signed samples, channels interleaved.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sound {

struct SoundData {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
};

// Decodes the memory image of a sound file: WAV (PCM, IMA and MS ADPCM), MP3, Ogg Vorbis and
// the other formats libsndfile knows. False when the bytes are no sound file or hold no frames.
bool DecodeSound(const uint8_t* data, size_t size, SoundData& out);

} // namespace platform::sound
