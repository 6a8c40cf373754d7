/*
 * Decodes a sound file held in memory by giving libsndfile callbacks that read from a byte range
 * instead of a disk file. DecodeSound sets up that range on its stack, reads the samples chunk by
 * chunk into a local result and hands it over only on success.
 */
#include "platform/sound/sound_data.h"

#include <sndfile.h>

#include <cstring>

namespace platform::sound {
namespace {

// Borrows the caller's bytes; pos stays between 0 and size, which MemSeek and MemRead both keep.
struct MemoryFile {
    const uint8_t* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t MemLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Any whence other than SEEK_CUR and SEEK_END counts from the start. Seeking exactly to the
    // end is allowed: with size 100, offset -10 from SEEK_END gives 90.
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
    sf_count_t pos = base + offset;
    if (pos < 0 || pos > f->size)
        return -1;
    f->pos = pos;
    return pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t left = f->size - f->pos;
    // Near the end the read is cut short, and at the end it returns 0, which tells the library
    // that no bytes are left.
    if (count > left)
        count = left;
    if (count <= 0)
        return 0;
    std::memcpy(ptr, f->data + f->pos, static_cast<size_t>(count));
    f->pos += count;
    return count;
}

// Fills the write entry of the callback table; the file is opened for reading only.
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

} // namespace

bool DecodeSound(const uint8_t* data, size_t size, SoundData& out) {
    if (!data || size == 0)
        return false;
    MemoryFile file{data, static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf)
        return false;
    SoundData result;
    result.rate = info.samplerate;
    result.channels = info.channels;
    bool ok = info.channels > 0 && info.channels <= 8 && info.samplerate > 0;
    if (ok) {
        // The frame count of compressed formats is only an estimate: read until the end.
        constexpr sf_count_t kChunk = 4096;
        std::vector<int16_t> chunk(static_cast<size_t>(kChunk * info.channels));
        while (true) {
            sf_count_t got = sf_readf_short(sf, chunk.data(), kChunk);
            if (got <= 0)
                break;
            // The library counts frames, the vector counts samples: 100 stereo frames append 200
            // values.
            result.samples.insert(result.samples.end(), chunk.begin(),
                                  chunk.begin() + got * info.channels);
        }
        ok = !result.samples.empty();
    }
    sf_close(sf);
    // Until here out is untouched, so a failed decode leaves the caller's old sound in place.
    if (ok)
        out = std::move(result);
    return ok;
}

} // namespace platform::sound
