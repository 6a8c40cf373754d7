/*
 * Writes an EOT header field by field in little-endian order, then the font bytes, and last the
 * total size, which is not known before. The version decides which blocks follow the names, and
 * one flag decides whether the payload is XORed. A separate helper reads a file into bytes.
 */
#include "support/eot_writer.h"

#include <fstream>
#include <iterator>

namespace {

void U8(std::vector<uint8_t>& out, uint8_t v) {
    out.push_back(v);
}
void U16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Name(std::vector<uint8_t>& out, const std::u16string& name) {
    U16(out, 0); // padding
    // The length counts bytes and there is no terminator: "Regular" has 7 units, so 14 is written.
    U16(out, static_cast<uint16_t>(name.size() * 2));
    for (char16_t c : name)
        U16(out, c);
}

} // namespace

std::vector<uint8_t> WriteEot(const std::vector<uint8_t>& font, const EotWriterOptions& options) {
    std::vector<uint8_t> out;
    U32(out, 0); // EOTSize, patched below
    U32(out, static_cast<uint32_t>(font.size()));
    U32(out, options.version);
    U32(out, options.flags);
    for (int i = 0; i < 10; ++i)
        U8(out, 0); // PANOSE
    U8(out, 1);     // charset
    U8(out, 0);     // italic
    U32(out, 400);
    U16(out, 0);      // fsType: installable
    U16(out, 0x504C); // magic
    for (int i = 0; i < 4 + 2 + 1 + 4; ++i)
        U32(out, 0);
    Name(out, options.familyName);
    Name(out, u"Regular");
    Name(out, u"Version 1");
    Name(out, options.familyName);
    if (options.version >= 0x00020001) {
        std::u16string block;
        for (const std::u16string& root : options.rootStrings) {
            // Each root keeps its own terminator: "a" and "b" make four units, so the length
            // written is 8.
            block += root;
            block.push_back(0);
        }
        Name(out, block);
    }
    // This version has the root strings above as well, because that test is >=.
    if (options.version == 0x00020002) {
        U32(out, 0); // root string checksum
        U32(out, 0); // EUDC code page
        U16(out, 0);
        U16(out, 0); // signature size
        U32(out, 0); // EUDC flags
        U32(out, 0); // EUDC font size
    }
    // The XOR covers the payload alone and keeps its length, so the font size written above still
    // holds.
    for (uint8_t b : font)
        out.push_back((options.flags & 0x10000000) ? b ^ 0x50 : b);
    // Overwrites the four zero bytes at the start: a total of 0x1234 becomes 34 12 00 00.
    const uint32_t size = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(size >> (8 * i));
    return out;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}
