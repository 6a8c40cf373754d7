#pragma once
// Entries of the replay state's tagged block container: a 16-bit tag, a 32-bit length and that
// many bytes, little-endian.

#include <cstddef>
#include <cstdint>
#include <vector>

struct TaggedBlockHeader {
    uint16_t tag = 0;
    uint32_t length = 0;

    void Clear() {
        tag = 0;
        length = 0;
    }
};

inline constexpr size_t kTaggedBlockHeaderSize = 6;

// One entry holding length bytes of data (none for a null data).
std::vector<uint8_t> MakeTaggedBlockFromBytes(uint16_t tag, const void* data, uint32_t length);
// The same entry appended to out, for writers that build a whole block.
void AppendTaggedBlock(std::vector<uint8_t>& out, uint16_t tag, const void* data, uint32_t length);

// The entry header at data[at]; false when the header itself runs past size (its bytes are the
// caller's to check against what is left).
bool ReadTaggedBlockHeader(const uint8_t* data, size_t size, size_t at, TaggedBlockHeader& header);
