/*
 * Writes tagged block entries and reads their headers back, in the same byte order.
 */
#include "session/tagged_block.h"

#include "files/file_reader.h"

std::vector<uint8_t> MakeTaggedBlockFromBytes(uint16_t tag, const void* data, uint32_t length) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, tag, data, length);
    return out;
}

void AppendTaggedBlock(std::vector<uint8_t>& out, uint16_t tag, const void* data, uint32_t length) {
    // Keeps the header true: without data, no bytes follow it.
    if (!data)
        length = 0;
    out.reserve(out.size() + kTaggedBlockHeaderSize + length);
    out.push_back(uint8_t(tag));
    out.push_back(uint8_t(tag >> 8));
    // Lowest byte first: length 300 is written as 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(length >> (8 * i)));
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (length)
        out.insert(out.end(), bytes, bytes + length);
}

bool ReadTaggedBlockHeader(const uint8_t* data, size_t size, size_t at, TaggedBlockHeader& header) {
    // Size is tested first, so the subtraction can't wrap. With size 10, the last accepted
    // position is 4.
    if (!data || size < kTaggedBlockHeaderSize || at > size - kTaggedBlockHeaderSize)
        return false;
    header.tag = ReadU16LE(data + at);
    header.length = ReadU32LE(data + at + 2);
    return true;
}
