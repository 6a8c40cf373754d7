/*
 * Walks, strips and splits window texts by whole characters, so that breaks fall between
 * characters and not inside one. TextNextChar gives the step, while colour codes and item links
 * are recognised by their leading bytes before a step is taken. The splitters first collect byte
 * ranges as lines, then InsertCharsetCode puts the text's charset code in front of the later
 * lines, which were cut without it. Nothing is kept between calls; text lengths and line budgets
 * are in bytes.
 */
#include "ui/framework/window_text.h"

#include <cstring>
#include <string_view>

#include "common/code_page.h"
#include "render/device/text_dc.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

constexpr char kItemLinkHead[] = "^nItemID^";
constexpr int kItemLinkHeadBytes = 9;
constexpr int kItemLinkMaxDigits = 11; // the id is read through a 12-byte buffer

bool IsHex(char c) {
    return g_hexDigitFlags[static_cast<unsigned char>(c)] != 0;
}

// Only lines after index first are changed, so lines that were in the list before the split, and
// the first new line, stay as they are.
void InsertCharsetCode(std::vector<std::string>& lines, size_t first, const std::string& code,
                       bool afterLeadingColorCode) {
    if (code.empty())
        return;
    for (size_t i = first + 1; i < lines.size(); ++i) {
        std::string& line = lines[i];
        size_t at = 0;
        // The colour code must stay the line's first seven bytes to be found there, so the charset
        // code goes in behind it.
        if (afterLeadingColorCode && IsColorCodeAt(line.data(), line.data() + line.size()))
            at = 7;
        line.insert(at, code);
    }
}

} // namespace

namespace {

// One character further, then past a run of spaces, remembering the position after it.
template <class BreakPoint>
const char* StepOverSpaces(const char* p, const char* end, BreakPoint& breakPoint) {
    // The first step is taken even from a space, but breakPoint moves only when a space follows
    // that step. In "ab cd", stepping from "b" ends at "c" with breakPoint there.
    p = TextNextChar(p, end);
    while (p < end && *p == ' ') {
        p = TextNextChar(p, end);
        breakPoint = p;
    }
    return p;
}

} // namespace

const char* TextNextCharOfLanguage(const char* p, const char* end) {
    if (p >= end)
        return end;
    const size_t remaining = size_t(end - p);
    const char* next = nullptr;
    if (const CLanguage* language = LangCurrent())
        next = language->CharNext(p, remaining);
    else
        next = p + code_page::CharNext(LangCodePage(), std::string_view(p, remaining), 0);
    // Each loop over characters relies on moving forward, so a null or unmoved answer becomes a
    // step of one byte; an answer past the end is cut to the end.
    if (!next || next <= p)
        return p + 1;
    return next > end ? end : next;
}

bool IsColorCodeAt(const char* begin, const char* end) {
    if (!begin || end - begin < 7 || *begin != '^')
        return false;
    for (int i = 1; i < 7; ++i)
        if (!IsHex(begin[i]))
            return false;
    return true;
}

std::string CharsetCodeOf(const char* text, size_t len) {
    if (!text)
        return {};
    // A code that is absent or cut off by the end gives an empty string, which InsertCharsetCode
    // takes as nothing to do.
    const size_t at = FindCharsetCode(text, len); // len when the text mark is off
    if (at + 3 > len)
        return {};
    return std::string(text + at, 3);
}

std::string StripColorCodeKeepCharset(const char* text, size_t len) {
    std::string out;
    if (!text)
        return out;
    // A length of 0 means the text is zero-terminated and is measured here.
    if (len == 0)
        len = std::strlen(text);
    const char* end = text + len;
    const std::string code = CharsetCodeOf(text, len);
    const char* p = text;
    bool first = true;
    // Each round drops one leading colour code and copies up to the next one. With a charset code
    // C, "^FF0000ab^0000FFcd" becomes "ab", C, "cd". Two codes in a row give an empty piece, which
    // adds neither text nor C.
    while (p < end) {
        const char* s = p;
        if (IsColorCodeAt(p, end))
            s = p + 7;
        const char* r = s;
        while (r < end && !IsColorCodeAt(r, end))
            r = TextNextChar(r, end);
        if (r > s) {
            if (!first)
                out += code;
            out.append(s, r);
            first = false;
        }
        p = r;
    }
    return out;
}

std::string ReverseTextByChars(const char* text) {
    std::string out;
    if (!text)
        return out;
    const char* end = text + std::strlen(text);
    for (const char* p = text; p < end;) {
        const char* n = TextNextChar(p, end);
        // Whole characters are put in front, so the bytes inside a multi-byte character keep their
        // order.
        out.insert(0, p, size_t(n - p));
        p = n;
    }
    return out;
}

bool ParseItemLink(const char* begin, const char* end, int& consumed, int& id) {
    // At least one byte must follow the head. On failure consumed and id are left untouched.
    if (!begin || end - begin <= kItemLinkHeadBytes ||
        std::memcmp(begin, kItemLinkHead, kItemLinkHeadBytes) != 0)
        return false;
    const char* digits = begin + kItemLinkHeadBytes;
    int run = 0;
    while (run < kItemLinkMaxDigits && digits + run < end && IsHex(digits[run]))
        ++run;
    if (run == 0)
        return false;
    // The run counts hex digits, but the value stops at the first one that is not decimal:
    // "^nItemID^501ab" gives consumed 9 + 5 = 14 and id 501. Eleven digits fit in a long long, and
    // a value above the int range is held at 0x7FFFFFFF.
    long long value = 0;
    for (int i = 0; i < run && digits[i] >= '0' && digits[i] <= '9'; ++i)
        value = value * 10 + (digits[i] - '0');
    consumed = kItemLinkHeadBytes + run;
    id = value > 0x7FFFFFFF ? 0x7FFFFFFF : int(value);
    return true;
}

std::string RemoveTagPairs(const char* text, const char* openTag, const char* closeTag) {
    std::string out;
    if (!text)
        return out;
    const size_t openLen = std::strlen(openTag), closeLen = std::strlen(closeTag);
    const char* p = text;
    // The tags go and the text between them stays: with "[" and "]", "a[b]c" becomes "abc". The
    // search goes on behind the closing tag, so an opening tag inside a pair is kept.
    for (;;) {
        const char* open = std::strstr(p, openTag);
        if (!open)
            break;
        const char* close = std::strstr(open + openLen, closeTag);
        if (!close)
            break; // an unclosed tag stays as it is
        out.append(p, open);
        out.append(open + openLen, close);
        p = close + closeLen;
    }
    out += p;
    return out;
}

namespace {

// The lines of SplitTextByLength, each handed to emit as its first and past-the-end byte.
template <class Emit> void SplitByLength(const char* text, const char* end, int n, Emit emit) {
    // r is the start of the current line, q the place after the last spaces and p the walk. With n
    // = 4, "ab cd ef" gives "ab ", "cd " and "ef": at p = 4 the break falls back to q = 3, while p
    // itself does not go back. n is where a break becomes due, not a hard limit, since a run of
    // spaces or a wide character can carry p past it.
    const char* r = text;
    const char* q = text;
    const char* p = text;
    while (p < end) {
        p = StepOverSpaces(p, end, q);
        if (p >= end || p < r + n)
            continue;
        if (r < q) {
            emit(r, q);
            r = q;
        } else {
            emit(r, p);
            r = p;
        }
    }
    if (r < end)
        emit(r, end);
}

} // namespace

void SplitTextByLength(const char* text, std::vector<std::string>& lines, int n) {
    if (!text)
        return;
    const size_t first = lines.size();
    const size_t len = std::strlen(text);
    SplitByLength(text, text + len, n,
                  [&lines](const char* from, const char* to) { lines.emplace_back(from, to); });
    InsertCharsetCode(lines, first, CharsetCodeOf(text, len), false);
}

void SplitTextByLengthInPlace(const char* text, std::vector<std::string>& lines, int n) {
    if (!text) {
        lines.clear();
        return;
    }
    // text must not point into one of the strings in lines, because they are overwritten while it
    // is still being read.
    const size_t len = std::strlen(text);
    size_t count = 0;
    SplitByLength(text, text + len, n, [&lines, &count](const char* from, const char* to) {
        if (count < lines.size())
            lines[count].assign(from, to);
        else
            lines.emplace_back(from, to);
        ++count;
    });
    // Old lines are cut off before the charset code goes in, otherwise they would get it too.
    lines.resize(count);
    InsertCharsetCode(lines, 0, CharsetCodeOf(text, len), false);
}

void SplitTextWithItemLinks(const char* text, std::vector<std::string>& lines, int n,
                            bool crBreaks) {
    if (!text)
        return;
    const size_t first = lines.size();
    const size_t len = std::strlen(text);
    const char* end = text + len;
    const char* r = text;
    const char* q = nullptr; // break point after the last run of spaces
    const char* p = text;
    const char* limit = r + n;
    while (p < end) {
        // The carriage return and the line feeds behind it belong to no line. The next line starts
        // with a full budget and no break point.
        if (crBreaks && *p == '\r') {
            lines.emplace_back(r, p);
            ++p;
            while (p < end && *p == '\n')
                ++p;
            r = p;
            q = nullptr;
            limit = r + n;
            continue;
        }
        int consumed = 0, id = 0;
        if (IsColorCodeAt(p, end)) {
            p += 7;
            // Colour codes take no room: the limit moves along with p.
            limit += 7;
        } else if (ParseItemLink(p, end, consumed, id)) {
            // A link ends the running line, even an empty one, and the item's name becomes a line
            // of its own; id 0 adds no name.
            lines.emplace_back(r, p);
            if (id != 0) {
                ItemInfo item;
                item.SetItemId(id);
                std::string name;
                item.GetIdentifiedName(name);
                lines.push_back(name);
            }
            // Text behind the link goes on with what is left of the budget. With n = 10 and two
            // bytes before a 12-byte link, the limit moves from 10 to 22 and p to 14, which leaves
            // 8.
            limit += consumed;
            p += consumed;
            r = p;
            q = nullptr;
            continue;
        } else {
            p = StepOverSpaces(p, end, q);
        }
        if (p < end && (p >= limit || *p == '\n')) {
            const char* e = q && q > r ? q : p;
            lines.emplace_back(r, e);
            // Unlike in SplitByLength, p goes back to the break, so the word moved to the next
            // line is walked again and its colour codes widen the new limit.
            r = p = e;
            q = nullptr;
            limit = r + n;
        }
    }
    if (r < end)
        lines.emplace_back(r, end);
    InsertCharsetCode(lines, first, CharsetCodeOf(text, len), true);
}
