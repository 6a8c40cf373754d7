// Sound files from arbitrary bytes through the sound layer's decoder: a file that decodes has a
// sane format and whole frames of samples.
#include <cstddef>
#include <cstdint>

#include "platform/sound/sound_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::sound::SoundData sound;
    if (!platform::sound::DecodeSound(data, size, sound))
        return 0;
    if (sound.channels < 1 || sound.channels > 8 || sound.rate <= 0 || sound.samples.empty() ||
        sound.samples.size() % size_t(sound.channels) != 0)
        __builtin_trap();
    return 0;
}
