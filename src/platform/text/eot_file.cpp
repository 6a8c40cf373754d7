/*
 * Takes a font container apart in one forward pass over the bytes. Reader fetches little-endian
 * fields and remembers any failure, which lets ReadEotFile read a run of fields and check once at
 * the end of it. Names are collected as UTF-16 and turned into UTF-8 only after the lengths have
 * been checked, and the font data is copied out last.
 */
#include "platform/text/eot_file.h"

namespace {

constexpr uint16_t kMagic = 0x504C;
constexpr uint32_t kVersion1 = 0x00010000;
constexpr uint32_t kVersion21 = 0x00020001;
constexpr uint32_t kVersion22 = 0x00020002;
constexpr uint8_t kXorKey = 0x50;

// Keeps a reference, so the byte vector must outlive the reader. m_at never passes the end, so
// size minus m_at cannot wrap. A failed read sets m_ok for good but does not stop later reads, so
// values count only once Ok has been checked.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    bool Skip(size_t n) {
        // Compared with what is left, because m_at + n could overflow for a huge n taken from the
        // file.
        if (n > m_bytes.size() - m_at)
            return Fail();
        m_at += n;
        return true;
    }
    bool U8(uint8_t& v) {
        if (m_bytes.size() - m_at < 1)
            return Fail();
        v = m_bytes[m_at++];
        return true;
    }
    bool U16(uint16_t& v) {
        if (m_bytes.size() - m_at < 2)
            return Fail();
        v = static_cast<uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
        m_at += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (m_bytes.size() - m_at < 4)
            return Fail();
        // The top byte is widened to unsigned first, since shifting a value of 0x80 or more by 24
        // would overflow int.
        v = m_bytes[m_at] | (m_bytes[m_at + 1] << 8) | (m_bytes[m_at + 2] << 16) |
            (static_cast<uint32_t>(m_bytes[m_at + 3]) << 24);
        m_at += 4;
        return true;
    }
    // A 16-bit size followed by that many bytes of UTF-16LE.
    bool Name(std::u16string& out) {
        uint16_t size = 0;
        if (!U16(size) || size % 2 != 0 || size > m_bytes.size() - m_at)
            return Fail();
        out.clear();
        // The size is even here, so i lands exactly on it, at most 65534; an odd 65535 would make
        // the 16-bit counter wrap and never end.
        for (uint16_t i = 0; i < size; i += 2) {
            out.push_back(static_cast<char16_t>(m_bytes[m_at + i] | (m_bytes[m_at + i + 1] << 8)));
        }
        m_at += size;
        return true;
    }
    size_t Position() const { return m_at; }
    bool Ok() const { return m_ok; }

private:
    bool Fail() {
        m_ok = false;
        return false;
    }
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

// Expects a code point without surrogates, as ToUtf8 ensures. U+20AC takes the three-byte branch
// and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 to UTF-8; a zero unit ends the text, unpaired surrogates become U+FFFD.
std::string ToUtf8(const std::u16string& in) {
    std::string out;
    for (size_t i = 0; i < in.size() && in[i] != 0; ++i) {
        char32_t c = in[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i passes over the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Root strings are zero-separated in one UTF-16 block.
std::vector<std::string> SplitRootStrings(const std::u16string& block) {
    std::vector<std::string> out;
    std::u16string current;
    for (char16_t unit : block) {
        if (unit == 0) {
            // Zeros in a row add no empty strings, and the last string needs no closing zero.
            if (!current.empty())
                out.push_back(ToUtf8(current));
            current.clear();
        } else {
            current.push_back(unit);
        }
    }
    if (!current.empty())
        out.push_back(ToUtf8(current));
    return out;
}

} // namespace

// On kCompressed the names and header fields are filled but fontData stays empty. On kNotEot out
// may be partly filled and should not be used.
EotReadResult ReadEotFile(const std::vector<uint8_t>& bytes, EotFile& out) {
    out = EotFile{};
    Reader r(bytes);
    uint32_t eotSize = 0, fontDataSize = 0;
    uint16_t magic = 0, padding = 0;
    r.U32(eotSize);
    r.U32(fontDataSize);
    r.U32(out.version);
    r.U32(out.flags);
    r.Skip(10); // PANOSE
    r.U8(out.charset);
    r.Skip(1); // italic
    r.U32(out.weight);
    r.U16(out.fsType);
    r.U16(magic);
    r.Skip(4 * 4 + 2 * 4 + 4 + 4 * 4); // unicode ranges, code page ranges, checksum, reserved
    // The fixed part is 80 bytes long, with the magic at byte 34. It is checked before the
    // variable part, whose sizes mean nothing in another kind of file.
    if (!r.Ok() || magic != kMagic)
        return EotReadResult::kNotEot;
    if (out.version != kVersion1 && out.version != kVersion21 && out.version != kVersion22) {
        return EotReadResult::kNotEot;
    }
    std::u16string family, style, versionName, full;
    r.U16(padding);
    r.Name(family);
    r.U16(padding);
    r.Name(style);
    r.U16(padding);
    r.Name(versionName);
    r.U16(padding);
    r.Name(full);
    // Only the three known versions get this far, so this means 2.1 or 2.2.
    if (out.version >= kVersion21) {
        std::u16string root;
        r.U16(padding);
        r.Name(root);
        out.rootStrings = SplitRootStrings(root);
    }
    if (out.version == kVersion22) {
        uint32_t rootChecksum = 0, eudcCodePage = 0, eudcFlags = 0, eudcSize = 0;
        uint16_t signatureSize = 0;
        r.U32(rootChecksum);
        r.U32(eudcCodePage);
        r.U16(padding);
        r.U16(signatureSize);
        r.Skip(signatureSize);
        r.U32(eudcFlags);
        r.U32(eudcSize);
        r.Skip(eudcSize);
    }
    if (!r.Ok())
        return EotReadResult::kNotEot;
    const size_t at = r.Position();
    // The font starts right after the header, and bytes after it are allowed. With at 120 and
    // fontDataSize 1000, eotSize may be anything from 1120 up to the size of the input.
    if (fontDataSize == 0 || fontDataSize > bytes.size() - at || eotSize > bytes.size() ||
        eotSize < at + fontDataSize) {
        return EotReadResult::kNotEot;
    }
    out.familyName = ToUtf8(family);
    out.styleName = ToUtf8(style);
    out.versionName = ToUtf8(versionName);
    out.fullName = ToUtf8(full);
    if (out.flags & EotFile::kFlagCompressed)
        return EotReadResult::kCompressed;
    out.fontData.assign(bytes.begin() + at, bytes.begin() + at + fontDataSize);
    // Applying the same XOR again restores the bytes; it works on the copy, so the input stays
    // unchanged.
    if (out.flags & EotFile::kFlagXor) {
        for (uint8_t& b : out.fontData)
            b ^= kXorKey;
    }
    return EotReadResult::kOk;
}
