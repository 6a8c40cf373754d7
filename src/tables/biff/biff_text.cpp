/*
 * Moves record text between raw BIFF bytes and a pair of strings, with the option byte telling
 * which of the two is in use. The Read methods compare the length with size before they copy
 * characters; ReadPiece leaves that check to its caller, which lets a long string arrive in
 * several pieces. The Write methods get no buffer size, so out must have room for Size() bytes.
 * Size and Write clamp the length in the same way and must stay in step.
 */
#include "tables/biff/biff_text.h"

#include <algorithm>

#include "tables/biff/byte_codec.h"
#include "tables/table_text.h"

namespace YExcel {
namespace {

constexpr size_t kShortTextMax = 255;
constexpr size_t kLongTextMax = 0xFFFF;

} // namespace

ShortText& ShortText::operator=(const std::string& narrow) {
    narrowText = std::string(table_text::FitBytes(narrow, kShortTextMax));
    // The other string is emptied, so that just the one named by option holds text.
    wideText.clear();
    option = 0;
    return *this;
}

ShortText& ShortText::operator=(const std::u16string& wide) {
    wideText = wide.substr(0, kShortTextMax);
    narrowText.clear();
    option = 1;
    return *this;
}

uint32_t ShortText::Read(const uint8_t* bytes, size_t size) {
    narrowText.clear();
    wideText.clear();
    if (size < 2)
        return 0;
    uint8_t count = bytes[0];
    option = bytes[1];
    if (option != 0) {
        // A wide count of 200 needs 400 bytes behind the two header bytes. size - 2 cannot wrap,
        // as shorter input has returned above.
        if (size - 2 < 2u * count)
            return 0;
        wideText.resize(count);
        LittleEndianRead(bytes, wideText.data(), 2, count);
        return 2 + 2u * count;
    }
    if (size - 2 < count)
        return 0;
    narrowText.assign(reinterpret_cast<const char*>(bytes + 2), count);
    return 2u + count;
}

uint32_t ShortText::Write(uint8_t* out) const {
    if (option != 0 && !wideText.empty()) {
        size_t length = std::min(wideText.size(), kShortTextMax);
        out[0] = static_cast<uint8_t>(length);
        out[1] = option;
        LittleEndianWrite(out, wideText.data(), 2, length);
        return static_cast<uint32_t>(2 + 2 * length);
    }
    if (option == 0 && !narrowText.empty()) {
        size_t length = std::min(narrowText.size(), kShortTextMax);
        out[0] = static_cast<uint8_t>(length);
        out[1] = 0;
        LittleEndianWrite(out, reinterpret_cast<const uint8_t*>(narrowText.data()), 2, length);
        return static_cast<uint32_t>(2 + length);
    }
    // An empty text still takes its two header bytes, so 2 means an empty text and a 0 from Read
    // means failure.
    out[0] = 0;
    out[1] = option;
    return 2;
}

uint32_t ShortText::Size() const {
    if (option != 0)
        return static_cast<uint32_t>(2 + 2 * std::min(wideText.size(), kShortTextMax));
    return static_cast<uint32_t>(2 + std::min(narrowText.size(), kShortTextMax));
}

uint32_t LongText::Read(const uint8_t* bytes, size_t size) {
    wideText.clear();
    narrowText.clear();
    // kNoOption lets the first ReadPiece call fix the width of the string; later pieces of the
    // other width are converted to it.
    options = kNoOption;
    runCount = 0;
    phoneticSize = 0;
    if (size < 3)
        return 0;
    uint16_t count = 0;
    LittleEndianRead(bytes, count, 0);
    uint8_t headerOption = bytes[2];
    size_t header = 3;
    if (headerOption & 8) {
        if (size < header + 2)
            return 0;
        LittleEndianRead(bytes, runCount, header);
        header += 2;
    }
    if (headerOption & 4) {
        if (size < header + 4)
            return 0;
        LittleEndianRead(bytes, phoneticSize, header);
        header += 4;
    }
    size_t charBytes = (headerOption & 1) ? 2u * count : count;
    // Ten wide characters with two runs take 3 + 2 header bytes, 20 character bytes and 8 run
    // bytes, 33 in all. Runs and phonetic data count as consumed, but their bytes are not kept.
    size_t total = header + charBytes + 4u * runCount + size_t{phoneticSize};
    if (total > size)
        return 0;
    if (count == 0)
        options = headerOption;
    else
        ReadPiece(headerOption, bytes + header, count);
    return static_cast<uint32_t>(total);
}

uint32_t LongText::ReadPiece(uint8_t pieceOption, const uint8_t* chars, uint32_t n) {
    if (options == kNoOption)
        options = pieceOption;
    bool pieceWide = (pieceOption & 1) != 0;
    if (IsWide()) {
        if (pieceWide) {
            size_t at = wideText.size();
            wideText.resize(at + n);
            LittleEndianRead(chars, wideText.data() + at, 0, n);
        } else {
            wideText +=
                table_text::Widen(std::string_view(reinterpret_cast<const char*>(chars), n));
        }
    } else {
        if (!pieceWide) {
            narrowText.append(reinterpret_cast<const char*>(chars), n);
        } else {
            // Each unit may need two bytes of the code page, so the text grows as it must.
            std::u16string units(n, u'\0');
            LittleEndianRead(chars, units.data(), 0, n);
            narrowText += table_text::Narrow(units);
        }
    }
    // The result follows the width of the piece, not that of the stored string: five wide
    // characters consume 10 bytes even when they are narrowed.
    return pieceWide ? 2 * n : n;
}

uint16_t LongText::CharCount() const {
    size_t count = IsWide() ? wideText.size() : narrowText.size();
    return static_cast<uint16_t>(std::min(count, kLongTextMax));
}

uint32_t LongText::CharBytes() const {
    return IsWide() ? 2u * CharCount() : CharCount();
}

uint32_t LongText::Size() const {
    return 3 + CharBytes();
}

void LongText::AppendChars(std::vector<uint8_t>& out) const {
    uint16_t count = CharCount();
    if (IsWide()) {
        for (size_t i = 0; i < count; ++i) {
            out.push_back(static_cast<uint8_t>(wideText[i] & 0xFF));
            out.push_back(static_cast<uint8_t>(wideText[i] >> 8));
        }
    } else {
        out.insert(out.end(), narrowText.begin(), narrowText.begin() + count);
    }
}

uint32_t LongText::Write(uint8_t* out) {
    // Just the width bit is kept. The flags for runs and phonetic data must go, because their size
    // fields are not written and a reader would take character bytes for them.
    options = IsWide() ? 1 : 0;
    uint16_t count = CharCount();
    LittleEndianWrite(out, count, 0);
    out[2] = options;
    std::vector<uint8_t> chars;
    AppendChars(chars);
    std::copy(chars.begin(), chars.end(), out + 3);
    return 3 + static_cast<uint32_t>(chars.size());
}

} // namespace YExcel
