#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The two text fields of BIFF8 records. Narrow texts are bytes of the active code page, wide
// texts 16-bit units. Reads return the bytes consumed, 0 when the text does not fit in size.
namespace YExcel {

// An 8-bit character count (font and sheet names).
class ShortText {
public:
    ShortText() = default;
    ShortText& operator=(const std::string& narrow);
    ShortText& operator=(const std::u16string& wide);

    uint32_t Read(const uint8_t* bytes, size_t size);
    uint32_t Write(uint8_t* out) const;
    uint32_t Size() const;

    bool IsWide() const { return option != 0; }

    std::string narrowText;
    std::u16string wideText;
    uint8_t option = 0;
};

// A 16-bit character count (shared strings and style names).
class LongText {
public:
    static constexpr uint8_t kNoOption = 255;

    uint32_t Read(const uint8_t* bytes, size_t size);
    // Appends n characters from chars, governed by the piece's own option byte; returns the
    // character bytes consumed. The caller has checked that they are there.
    uint32_t ReadPiece(uint8_t pieceOption, const uint8_t* chars, uint32_t n);
    uint32_t Write(uint8_t* out);
    uint32_t Size() const;

    bool IsWide() const { return (options & 1) != 0; }
    // The characters as Write puts them after the header, and their count.
    uint32_t CharBytes() const;
    uint16_t CharCount() const;
    void AppendChars(std::vector<uint8_t>& out) const;

    std::u16string wideText;
    std::string narrowText;
    uint8_t options = kNoOption;
    uint16_t runCount = 0;
    uint32_t phoneticSize = 0;
};

} // namespace YExcel
