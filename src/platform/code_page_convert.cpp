#include "platform/code_page_convert.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace code_page_convert {
namespace {

struct PageName {
    int codePage;
    const char* iconvName;
};

constexpr PageName kPageNames[] = {
    {0, "CP1252"},    {874, "CP874"},   {932, "CP932"},    {936, "CP936"},
    {949, "CP949"},   {950, "CP950"},   {1145, "IBM1145"}, {1250, "CP1250"},
    {1251, "CP1251"}, {1252, "CP1252"}, {1253, "CP1253"},  {1254, "CP1254"},
    {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"},  {1258, "CP1258"},
};

// The one page whose bytes below 0x80 are not ASCII.
constexpr int kEbcdicPage = 1145;

// A UTF-32LE code unit as iconv writes it.
char32_t ReadUtf32Le(const unsigned char* b) {
    return char32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
}

// '?' in the page: plain ASCII in every page but the EBCDIC one.
std::string_view QuestionMark(int codePage) {
    return codePage == kEbcdicPage ? "\x6F" : "?";
}

// Length of the UTF-8 sequence that starts with the byte (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// Opening a converter loads and parses the character set modules: far more than converting a
// short text, and every drawn or measured text is converted. So each thread keeps the
// converters it opened (a converter is not safe to share) and closes them when it ends.
class OpenConverters {
public:
    ~OpenConverters() {
        for (auto& [names, cd] : m_open)
            iconv_close(cd);
    }
    // In its initial shift state; (iconv_t)-1 when the pair cannot be converted.
    iconv_t Get(const char* from, const char* to) {
        const std::pair<std::string_view, std::string_view> names(from, to);
        auto it = m_open.find(names);
        if (it == m_open.end()) {
            iconv_t cd = iconv_open(to, from);
            if (cd == reinterpret_cast<iconv_t>(-1))
                return cd;
            it = m_open.emplace(names, cd).first;
        }
        iconv(it->second, nullptr, nullptr, nullptr, nullptr);
        return it->second;
    }

private:
    // The names are the literals of this file, so views of them stay valid.
    std::map<std::pair<std::string_view, std::string_view>, iconv_t> m_open;
};

OpenConverters& Converters() {
    static thread_local OpenConverters converters;
    return converters;
}

// Runs the whole input through iconv. On an input sequence the target cannot take, or that is
// not valid input, writes the replacement and skips one character of the input: a UTF-8
// sequence when inUnit is 0, else inUnit bytes.
bool Convert(const char* from, const char* to, std::string_view in, size_t inUnit,
             std::string_view replacement, std::string& out) {
    out.clear();
    iconv_t cd = Converters().Get(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof(buffer);
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut by the end): replace one character and go on.
        size_t skip = inUnit == 0 ? Utf8Length(static_cast<unsigned char>(*src)) : inUnit;
        if (skip > srcLeft)
            skip = srcLeft;
        src += skip;
        srcLeft -= skip;
        out.append(replacement);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof(buffer);
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    return true;
}

// What iconv makes of each byte of a page and of each pair of bytes, asked of it once per thread:
// text is measured a character at a time and every drawn text is converted, and one call of
// iconv costs far more than a look-up. For the pages it serves, a text's conversion is its
// characters' conversions one after the other.
class CharTables {
public:
    // Not the EBCDIC page (its bytes below 0x80 are not ASCII either), nor the Hebrew and
    // Vietnamese ones, whose converters join a letter and the mark after it.
    static bool Serves(int codePage) {
        return codePage != kEbcdicPage && codePage != 1255 && codePage != 1258;
    }
    // False when the text holds a byte or pair that is not one character of the page (a pair
    // iconv refuses, a lead byte cut by the end): iconv then converts the whole text.
    bool Convert(int codePage, const char* name, std::string_view text, std::u32string& out) {
        Page& page = PageOf(codePage, name);
        out.resize(text.size());
        size_t n = 0;
        for (size_t i = 0; i < text.size(); ++n) {
            const auto b = static_cast<unsigned char>(text[i]);
            const Byte& one = ByteOf(page, b);
            if (one.kind == kChar) {
                out[n] = one.code;
                ++i;
                continue;
            }
            if (one.kind != kLead || i + 1 >= text.size())
                return false;
            const char32_t code = PairOf(page, b, static_cast<unsigned char>(text[i + 1]));
            if (code == kRefused)
                return false;
            out[n] = code;
            i += 2;
        }
        out.resize(n);
        return true;
    }

private:
    enum Kind : uint8_t { kUnasked, kChar, kLead, kNot };
    static constexpr char32_t kUnknown = 0xFFFFFFFFu, kRefused = 0;
    struct Byte {
        Kind kind = kUnasked;
        char32_t code = 0;
    };
    struct Page {
        int codePage = 0;
        const char* name = nullptr;
        Byte bytes[256];
        std::unique_ptr<char32_t[]> pairs[256]; // by lead byte, then trail; made on first use
    };

    Page& PageOf(int codePage, const char* name) {
        for (const auto& page : m_pages)
            if (page->codePage == codePage)
                return *page;
        m_pages.push_back(std::make_unique<Page>());
        m_pages.back()->codePage = codePage;
        m_pages.back()->name = name;
        return *m_pages.back();
    }

    // The one code point iconv makes of exactly these bytes; kRefused when it makes anything
    // else, and incomplete set when it wants more bytes.
    char32_t Ask(const char* name, const unsigned char* bytes, size_t count, bool* incomplete) {
        iconv_t cd = Converters().Get(name, "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return kRefused;
        char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
        size_t srcLeft = count;
        unsigned char made[16];
        char* dst = reinterpret_cast<char*>(made);
        size_t dstLeft = sizeof(made);
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        const int error = r == static_cast<size_t>(-1) ? errno : 0;
        if (incomplete)
            *incomplete = error == EINVAL;
        char* end = dst;
        size_t endLeft = dstLeft;
        if (error == 0)
            iconv(cd, nullptr, nullptr, &end, &endLeft);
        const size_t bytesMade = sizeof(made) - endLeft;
        if (error != 0 || srcLeft != 0 || bytesMade != 4)
            return kRefused;
        const char32_t code = ReadUtf32Le(made);
        // Nothing is ever made of these: they mark the unknown and the refused in the tables.
        return code == kUnknown ? kRefused : code;
    }

    const Byte& ByteOf(Page& page, unsigned char b) {
        Byte& one = page.bytes[b];
        if (one.kind == kUnasked) {
            bool incomplete = false;
            const char32_t code = Ask(page.name, &b, 1, &incomplete);
            one.kind = code != kRefused ? kChar : incomplete ? kLead : kNot;
            one.code = code;
        }
        return one;
    }

    char32_t PairOf(Page& page, unsigned char lead, unsigned char trail) {
        std::unique_ptr<char32_t[]>& row = page.pairs[lead];
        if (!row) {
            row = std::make_unique<char32_t[]>(256);
            std::fill_n(row.get(), 256, kUnknown);
        }
        char32_t& code = row[trail];
        if (code == kUnknown) {
            const unsigned char pair[2] = {lead, trail};
            code = Ask(page.name, pair, 2, nullptr);
        }
        return code;
    }

    std::vector<std::unique_ptr<Page>> m_pages;
};

} // namespace

const char* IconvName(int codePage) {
    for (const PageName& page : kPageNames) {
        if (page.codePage == codePage)
            return page.iconvName;
    }
    return nullptr;
}

bool ToUtf8(int codePage, std::string_view text, std::string& out) {
    const char* name = IconvName(codePage);
    if (!name) {
        out.clear();
        return false;
    }
    return Convert(name, "UTF-8", text, 1, "\xEF\xBF\xBD", out);
}

bool FromUtf8(int codePage, std::string_view utf8, std::string& out) {
    const char* name = IconvName(codePage);
    if (!name) {
        out.clear();
        return false;
    }
    return Convert("UTF-8", name, utf8, 0, QuestionMark(codePage), out);
}

bool ToUtf32(int codePage, std::string_view text, std::u32string& out) {
    out.clear();
    const char* name = IconvName(codePage);
    if (!name)
        return false;
    // Text is measured a character at a time, and most of it is plain ASCII, which every page
    // but the EBCDIC one keeps as it is.
    if (codePage != kEbcdicPage &&
        std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        // Widened in place: assign from a range of chars builds a temporary string first.
        out.resize(text.size());
        std::copy(text.begin(), text.end(), out.begin());
        return true;
    }
    static thread_local CharTables tables;
    if (CharTables::Serves(codePage) && tables.Convert(codePage, name, text, out))
        return true;
    out.clear();
    // Every drawn and measured text comes through here: the bytes' buffer is kept, so that a
    // redrawn window allocates nothing for its texts.
    static thread_local std::string bytes;
    const std::string_view replacementBytes("\xFD\xFF\x00\x00", 4); // U+FFFD, little-endian
    if (!Convert(name, "UTF-32LE", text, 1, replacementBytes, bytes))
        return false;
    out.reserve(bytes.size() / 4);
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        out.push_back(ReadUtf32Le(reinterpret_cast<const unsigned char*>(bytes.data() + i)));
    return true;
}

bool ToUtf16(int codePage, std::string_view text, std::u16string& out) {
    out.clear();
    const char* name = IconvName(codePage);
    if (!name)
        return false;
    std::string bytes;
    const std::string_view replacementBytes("\xFD\xFF", 2); // U+FFFD, little-endian
    if (!Convert(name, "UTF-16LE", text, 1, replacementBytes, bytes))
        return false;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 2 <= bytes.size(); i += 2) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        out.push_back(static_cast<char16_t>(b[0] | (b[1] << 8)));
    }
    return true;
}

bool FromUtf16(int codePage, std::u16string_view text, std::string& out) {
    const char* name = IconvName(codePage);
    if (!name) {
        out.clear();
        return false;
    }
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return Convert("UTF-16LE", name, bytes, 2, QuestionMark(codePage), out);
}

} // namespace code_page_convert

namespace {

// Orders the literals' keys and finds one from a code page and a view, so that a literal asked
// for again (every frame, by the screens that draw it) is found without a copy of its text.
struct LiteralKeyLess {
    using is_transparent = void;
    using View = std::pair<int, std::string_view>;
    static View AsView(const std::pair<int, std::string>& key) { return {key.first, key.second}; }
    static View AsView(const View& key) { return key; }
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return AsView(a) < AsView(b);
    }
};

} // namespace

const char* CodePageLiteral(const char* utf8, int codePage) {
    static std::mutex mutex;
    static std::map<std::pair<int, std::string>, std::string, LiteralKeyLess> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(LiteralKeyLess::View(codePage, utf8));
    if (found != cache.end())
        return found->second.c_str();
    std::string bytes;
    if (!code_page_convert::FromUtf8(codePage, utf8, bytes))
        bytes = utf8;
    return cache.emplace(std::make_pair(codePage, std::string(utf8)), std::move(bytes))
        .first->second.c_str();
}
