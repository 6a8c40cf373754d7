/*
 * Packs one field as tag, length and data, with tag and length written low byte first; a null data
 * pointer gives a header with length zero.
 */
#include "replay/tagged_block.h"

std::vector<uint8_t> MakeTaggedBlockFromBytes(uint16_t tag, const void* data, uint32_t length) {
    if (!data)
        length = 0;
    std::vector<uint8_t> out;
    out.reserve(kTaggedBlockHeaderSize + length);
    out.push_back(uint8_t(tag));
    out.push_back(uint8_t(tag >> 8));
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(length >> (8 * i)));
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (length)
        out.insert(out.end(), bytes, bytes + length);
    return out;
}
