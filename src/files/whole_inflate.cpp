#include "files/whole_inflate.h"

#include <libdeflate.h>
#include <memory>

namespace {

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// A decompressor holds its tables between calls and must not be shared between threads: the
// world's model loader reads archives too.
libdeflate_decompressor* ThreadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

} // namespace

bool InflateExact(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                  size_t expectedLength) {
    libdeflate_decompressor* decompressor = ThreadDecompressor();
    if (!decompressor || !source || !destination)
        return false;
    // Without an out-length the library fails a stream that gives more or fewer bytes.
    return libdeflate_zlib_decompress(decompressor, source, sourceLength, destination,
                                      expectedLength, nullptr) == LIBDEFLATE_SUCCESS;
}

bool InflateUpTo(const uint8_t* source, size_t sourceLength, uint8_t* destination, size_t capacity,
                 size_t* length) {
    libdeflate_decompressor* decompressor = ThreadDecompressor();
    if (!decompressor || !source || !destination || !length)
        return false;
    return libdeflate_zlib_decompress(decompressor, source, sourceLength, destination, capacity,
                                      length) == LIBDEFLATE_SUCCESS;
}
