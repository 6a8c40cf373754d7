#include "text/msg_string.h"

#include "common/client_locale.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/format.h"
#include "platform/code_page_convert.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string_builtin.h"

namespace {

constexpr const char* kNoMsg = "NO MSG";

struct DefaultTable {
    DefaultTable() { std::fill(std::begin(g_msgStringTable), std::end(g_msgStringTable), kNoMsg); }
};

std::unique_ptr<std::string[]> g_msgPrefixCache;
std::string g_outOfRangeText;
std::vector<uint32_t> g_gm2AccountIds;
std::vector<const char*> g_msgTokens;

// Substitution of the Korean data files: each letter case reversed within its alphabet, and
// the bytes B0-BF reversed within their run, so that applying it twice gives the text back.
char Mirror(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z')
        return static_cast<char>('a' + ('z' - b));
    if (b >= 'A' && b <= 'Z')
        return static_cast<char>('A' + ('Z' - b));
    if (b >= 0xB0 && b <= 0xBF)
        return static_cast<char>(0xB0 + (0xBF - b));
    return c;
}

} // namespace

const char* g_msgStringTable[kMsgStringCount];
CTextTable g_msgTextTable;

namespace {
DefaultTable g_defaultTable;
}

void LoadMsgStringTable() {
    g_msgTextTable.Load(g_msgTokens, "msgStringTable.txt", CTextTable::kFieldMode);
    for (int n = 0; n < kMsgStringCount; ++n) {
        g_msgStringTable[n] = static_cast<size_t>(n) < g_msgTokens.size() ? g_msgTokens[n] : kNoMsg;
    }
    if (g_serviceType == kServiceKorea) {
        // This program knows only part of the Korean texts: those it knows always win, and the
        // data folder's table, when there is one, fills the others.
        for (size_t i = 0; i < g_builtinMsgTextCount; ++i) {
            const BuiltinMsgText& entry = g_builtinMsgTexts[i];
            if (entry.id >= 0 && entry.id < kMsgStringCount) {
                g_msgStringTable[entry.id] = CodePageLiteral(entry.utf8, 949);
            }
        }
    }
    // A reload makes every prefixed form stale.
    if (g_msgPrefixCache) {
        for (int n = 0; n < kMsgStringCount; ++n)
            g_msgPrefixCache[n].clear();
    }
}

const char* GetMsgStr(int id) {
    if (id < 0 || id >= kMsgStringCount) {
        g_outOfRangeText = FormatString("NO MSG : %d", id);
        return g_outOfRangeText.c_str();
    }
    const char* text = g_msgStringTable[id];
    if (!LangTextMark() || text[0] == '/' || std::string_view(text) == kNoMsg)
        return text;
    CLanguage* language = LangCurrent();
    if (!language)
        return text;
    if (!g_msgPrefixCache)
        g_msgPrefixCache = std::make_unique<std::string[]>(kMsgStringCount);
    std::string& cached = g_msgPrefixCache[id];
    // The uae service can change its user language at run time.
    if (cached.empty() || g_serviceType == kServiceUae) {
        cached = language->GetCharsetPrefix(true);
        cached += text;
    }
    return cached.c_str();
}

const char* GetMsgStrRaw(int id) {
    // Callers keep the id in range; one that does not gets the empty entry, not memory beyond.
    if (id < 0 || id >= kMsgStringCount)
        return kNoMsg;
    return g_msgStringTable[id];
}

bool IsGm2Aid(uint32_t accountId) {
    if (g_serviceType != kServiceKorea)
        return false;
    return std::find(g_gm2AccountIds.begin(), g_gm2AccountIds.end(), accountId) !=
           g_gm2AccountIds.end();
}

void SetGm2AccountIds(const std::vector<uint32_t>& accountIds) {
    g_gm2AccountIds = accountIds;
}

char* MirrorLetters(char* text) {
    if (!text || g_serviceType != kServiceKorea)
        return text;
    for (char* p = text; *p; ++p)
        *p = Mirror(*p);
    return text;
}
