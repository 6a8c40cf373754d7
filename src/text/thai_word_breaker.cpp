/*
 * Splits code page 874 text into segments given by their byte lengths. BreakWords cuts one piece
 * at a time, a lexicon word or a run of one kind of character, then asks CanJoin whether the piece
 * extends the open segment or starts a new one. ChooseWord picks among the lexicon's matches by
 * looking one word ahead with LongestMatch. The class table reaches the object only in
 * LoadLexicon, so until that has run every byte has class 0.
 */
#include "text/thai_word_breaker.h"

#include <algorithm>
#include <cstring>
#include <vector>

CThaiWordBreaker g_thaiWordBreaker;

namespace {

struct ClassRange {
    uint8_t first;
    uint8_t last;
    uint32_t mask;
};

// Character classes of code page 874; bytes not listed have class 0.
constexpr ClassRange kClassRanges[] = {
    {0xE6, 0xE6, 0x1},       {0x28, 0x28, 0x10},      {0x3C, 0x3C, 0x10},
    {0x5B, 0x5B, 0x10},      {0x7B, 0x7B, 0x10},      {0x29, 0x29, 0x20},
    {0x3E, 0x3E, 0x20},      {0x5D, 0x5D, 0x20},      {0x7D, 0x7D, 0x20},
    {0x3F, 0x3F, 0x40},      {0x81, 0x84, 0x101},     {0xD4, 0xD9, 0x101},
    {0xFB, 0xFD, 0x101},     {0xCF, 0xCF, 0x201},     {0x21, 0x27, 0x400},
    {0x2A, 0x2D, 0x400},     {0x2F, 0x2F, 0x400},     {0x3A, 0x3B, 0x400},
    {0x3D, 0x3D, 0x400},     {0x40, 0x40, 0x400},     {0x5C, 0x5C, 0x400},
    {0x5E, 0x60, 0x400},     {0x7C, 0x7C, 0x400},     {0x7E, 0x7E, 0x400},
    {0x85, 0x85, 0x400},     {0x95, 0x97, 0x400},     {0xDC, 0xDC, 0x400},
    {0xDF, 0xDF, 0x400},     {0xEF, 0xEF, 0x400},     {0xF9, 0xFA, 0x400},
    {0x2E, 0x2E, 0x404},     {0x91, 0x91, 0x414},     {0x93, 0x93, 0x414},
    {0x92, 0x92, 0x424},     {0x94, 0x94, 0x424},     {0xE0, 0xE4, 0x1001},
    {0xD0, 0xD0, 0x2001},    {0xD2, 0xD3, 0x2001},    {0xE5, 0xE5, 0x2001},
    {0x8A, 0x8A, 0x4101},    {0x8F, 0x8F, 0x4101},    {0x98, 0x9A, 0x4101},
    {0x9F, 0x9F, 0x4101},    {0xD1, 0xD1, 0x4101},    {0xDA, 0xDA, 0x4101},
    {0xE7, 0xE7, 0x4101},    {0xEC, 0xEE, 0x4101},    {0x86, 0x89, 0x8101},
    {0x8B, 0x8E, 0x8101},    {0x9B, 0x9E, 0x8101},    {0xE8, 0xEB, 0x8101},
    {0xF0, 0xF8, 0x10001},   {0x30, 0x39, 0x10002},   {0x80, 0x80, 0x20001},
    {0x90, 0x90, 0x20001},   {0xA1, 0xCE, 0x20001},   {0x41, 0x5A, 0x100002},
    {0x61, 0x7A, 0x200002},  {0x20, 0x20, 0x1000000}, {0xA0, 0xA0, 0x1000000},
    {0xDB, 0xDB, 0x2000000},
};

struct ClassTable {
    uint32_t masks[256] = {};
    constexpr ClassTable() {
        for (const ClassRange& range : kClassRanges) {
            for (int b = range.first; b <= range.last; ++b)
                masks[b] = range.mask;
        }
    }
};

constexpr ClassTable kClassTable;

// Returned for an empty text, so in ChooseWord a word that uses up the text scores its length plus
// 1000 and beats the shorter ones, whose totals cannot exceed the text.
constexpr size_t kNoText = 1000;
// Segment lengths are single bytes.
constexpr size_t kMaxSegment = 255;

} // namespace

bool CThaiWordBreaker::LoadLexicon() {
    m_lexicon = std::make_unique<CThaiLexicon>();
    // The read result is dropped, so the return value says nothing about the words; HasData does.
    // Pointers handed out earlier by GetLexicon are dead once the object is replaced.
    m_lexicon->ReadFile(kLexiconFile);
    std::memcpy(m_classes, kClassTable.masks, sizeof(m_classes));
    return m_lexicon != nullptr;
}

size_t CThaiWordBreaker::LongestMatch(std::string_view text) const {
    if (text.empty())
        return kNoText;
    if (!m_lexicon)
        return 0;
    return m_lexicon->Walk(text, [](size_t) {});
}

size_t CThaiWordBreaker::ChooseWord(std::string_view text) const {
    std::vector<size_t> candidates;
    m_lexicon->Walk(text, [&](size_t length) {
        // A word may not end in front of an attaching byte, which would then be cut off from what
        // it attaches to.
        if (length >= text.size() ||
            !(m_classes[static_cast<uint8_t>(text[length])] & kAttaching)) {
            candidates.push_back(length);
        }
    });
    if (candidates.empty())
        return 0;
    if (candidates.size() == 1) {
        const size_t g = candidates[0];
        if (LongestMatch(text.substr(g)) != 0)
            return g;
        // Nothing matches after the only word, so look for a later start whose word runs past g:
        // with g 3 and a 4-byte word at 1, 1 + 4 > 3 cuts after one byte. At i = g + 1 the test
        // holds even without a match, so the loop goes no further.
        for (size_t i = 1; i < text.size(); ++i) {
            if (i + LongestMatch(text.substr(i)) > g)
                return i;
        }
        return g;
    }
    size_t choice = 0, score = 0, choiceMax = 0;
    // Longest first. The best total of a word and its follower wins; a tie goes to the later pair
    // if its longer half is no longer: 5 + 1 stores score 6 and half 5, then 3 + 3 ties and
    // replaces it. A word without a follower is stored as if one more byte matched, so a shorter
    // one needs a total of at least g + 1.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const size_t g = *it;
        const size_t h = LongestMatch(text.substr(g));
        if (g + h > score || (g + h == score && std::max(g, h) <= choiceMax)) {
            choice = g;
            score = g + std::max<size_t>(h, 1);
            choiceMax = std::max(g, h);
        }
    }
    return choice;
}

bool CThaiWordBreaker::CanJoin(uint8_t previous, uint8_t byte, int flags) const {
    const uint32_t a = m_classes[previous];
    const uint32_t b = m_classes[byte];
    // 0xDD has no entry in the class table, so the class tests below could not catch it.
    if (previous == 0xDD)
        return true;
    if ((a & kThai) && (b & (kAttaching | kFollowingVowel)))
        return true;
    // The order of these two tests puts spaces at the end of the segment before them and starts a
    // new one after: "ab cd" gives 3 and 2. Punctuation after a space starts anew too, because its
    // test comes later.
    if (b & kSpace)
        return true;
    if (a & kSpace)
        return false;
    if (b & (kCloseBracket | kQuestion | kPunctuation))
        return true;
    if (a & kOpenBracket)
        return true;
    if ((a & kLeadingVowel) && (b & kThai))
        return true;
    if (flags & 2) {
        for (uint32_t kind : {uint32_t{kDigitClass}, uint32_t{kPunctuation}, uint32_t{kThai}}) {
            if ((a & kind) == kind && (b & kind) == kind)
                return true;
        }
    }
    return false;
}

int CThaiWordBreaker::BreakWords(const char* text, int length, uint8_t* out, int capacity,
                                 int flags) {
    if (!m_lexicon || !m_lexicon->HasData())
        LoadLexicon();
    if (!m_lexicon->HasData() || capacity <= 0 || !text || !out)
        return 0;
    const size_t size = length > 0 ? static_cast<size_t>(length) : std::strlen(text);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    auto cls = [&](size_t i) { return i < size ? m_classes[bytes[i]] : 0u; };

    int segments = 0;
    size_t current = 0;
    auto close = [&]() {
        // A zero length would read as the end of the list, so an empty segment is skipped. Once
        // capacity - 1 lengths are stored, the rest of the text gets none.
        if (current > 0 && segments < capacity - 1)
            out[segments++] = static_cast<uint8_t>(current);
        current = 0;
    };

    size_t i = 0;
    while (i < size && bytes[i] != 0 && segments < capacity - 1) {
        const uint8_t b = bytes[i];
        const uint32_t c = cls(i);
        size_t piece = 1;
        if ((c & kThai) || (b == '.' && i > 0 && bytes[i - 1] > 0x7F)) {
            size_t word = ChooseWord(std::string_view(text + i, size - i));
            if (word <= 1) {
                word = 1;
                if (i + 1 < size && bytes[i + 1] != 0xEC) {
                    while (i + word < size && (cls(i + word) & (kAttaching | kFollowingVowel))) {
                        ++word;
                    }
                }
            }
            piece = word;
        } else if ((c & kDigitClass) == kDigitClass) {
            // Without flag 2, "1,234.5" is one piece of 7. With it digits and marks are separate
            // pieces, and CanJoin still hangs each mark on the digits before it, giving 2, 4, 1.
            // The class is compared with == because Latin letters share one of its two bits.
            const uint32_t with = (flags & 2) ? kDigitClass : (kDigitClass | kPunctuation);
            while (i + piece < size && (cls(i + piece) & with) &&
                   ((cls(i + piece) & kDigitClass) == kDigitClass ||
                    (!(flags & 2) && (cls(i + piece) & kPunctuation)))) {
                ++piece;
            }
        } else if (c & (kOpenBracket | kCloseBracket | kQuestion | kPunctuation)) {
            while (i + piece < size && cls(i + piece) == c)
                ++piece;
        } else if (c & kSpace) {
            while (i + piece < size && (cls(i + piece) & kSpace))
                ++piece;
            // A repeat mark after a space belongs to the Thai word before it.
            if (piece == 1 && i > 0 && (cls(i - 1) & kThai) && i + 1 < size &&
                bytes[i + 1] == 0xE6) {
                piece = 2;
            }
        } else if (b < 0x20) {
            if (b == '\r' && i + 1 < size && bytes[i + 1] == '\n')
                piece = 2;
        } else {
            auto other = [&](size_t k) {
                const uint32_t m = cls(k);
                return bytes[k] >= 0x20 && (m & kDigitClass) != kDigitClass &&
                       !(m & (kThai | kSpace | kOpenBracket | kCloseBracket | kQuestion |
                              kPunctuation));
            };
            while (i + piece < size && other(i + piece)) {
                ++piece;
            }
        }
        piece = std::min(piece, size - i);
        const bool control = b < 0x20;
        if (current > 0 && !control && i > 0 && bytes[i - 1] >= 0x20 &&
            CanJoin(bytes[i - 1], b, flags) && current + piece <= kMaxSegment) {
            current += piece;
        } else {
            close();
            if (segments >= capacity - 1)
                break;
            // A piece longer than a length byte can hold is cut into several segments.
            while (piece > kMaxSegment && segments < capacity - 1) {
                current = kMaxSegment;
                close();
                piece -= kMaxSegment;
                i += kMaxSegment;
            }
            // The rest stays open so that later pieces may join it: 600 Latin letters give 255,
            // 255 and an open 90.
            current = piece;
        }
        i += piece;
        if (control)
            close();
    }
    close();
    out[segments] = 0;
    return segments;
}
