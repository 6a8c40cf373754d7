#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The embedded-font container (".eot"): a header with the font's names and the web addresses
// it is bound to, then the font itself, plain, obscured by XOR or compressed.
struct EotFile {
    static constexpr uint32_t kFlagSubset = 0x1;
    static constexpr uint32_t kFlagCompressed = 0x4;
    static constexpr uint32_t kFlagXor = 0x10000000;

    uint32_t version = 0;
    uint32_t flags = 0;
    uint8_t charset = 0;
    uint32_t weight = 0;
    uint16_t fsType = 0;
    std::string familyName; // UTF-8
    std::string styleName;
    std::string versionName;
    std::string fullName;
    std::vector<std::string> rootStrings; // UTF-8, empty when the font is bound to none
    std::vector<uint8_t> fontData;        // the font file, XOR undone
};

enum class EotReadResult {
    kOk,
    kNotEot,     // no container header, a version we do not know, or lengths that do not fit
    kCompressed, // the payload is compressed, which this reader does not unpack
};

EotReadResult ReadEotFile(const std::vector<uint8_t>& bytes, EotFile& out);
