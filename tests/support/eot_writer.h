#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds ".eot" containers around font bytes for the embedded-font tests.
struct EotWriterOptions {
    uint32_t version = 0x00020001;
    uint32_t flags = 0; // 0x4 compressed (the payload is left as given), 0x10000000 XOR
    std::u16string familyName = u"Test Family";
    std::vector<std::u16string> rootStrings;
};

std::vector<uint8_t> WriteEot(const std::vector<uint8_t>& font, const EotWriterOptions& options);

// The bytes of a file, empty when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// DejaVu Sans from fonts-dejavu-core.
constexpr const char* kTestTtfPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
