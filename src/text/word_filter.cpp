/*
 * Checks text against a list of forbidden words and serves the guild tips. Load lower-cases the
 * words and IsClean lower-cases a copy of the text, so both sides have gone through LowerAscii and
 * a plain byte comparison is enough. The tip table loads itself on the first GetCount or GetTips
 * and answers later calls from memory. Both tables are global objects.
 */
#include "text/word_filter.h"

#include "common/client_locale.h"

#include <cstring>
#include <string_view>

#include "common/code_page.h"
#include "common/text_case.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/token_text_files.h"

CWordFilter g_wordFilter;
CGuildTipTable g_guildTipTable;

namespace {

// The empty text is blank too, so no empty word enters the list; one would match at every
// character.
bool IsBlank(const char* text) {
    for (const char* p = text; *p; ++p) {
        if (*p != ' ' && *p != '\t')
            return false;
    }
    return true;
}

} // namespace

bool CWordFilter::Load(const char* fileName) {
    std::vector<const char*> tokens;
    if (!m_table.Load(tokens, fileName, CTextTable::kLineMode))
        return false;
    for (const char* token : tokens) {
        if (!token || IsBlank(token))
            continue;
        std::string word = token;
        LowerAscii(word.data());
        m_words.push_back(std::move(word));
    }
    return true;
}

bool CWordFilter::IsClean(const char* text) const {
    if (!text || m_words.empty())
        return true;
    std::string copy = text;
    LowerAscii(copy.data());
    const int codePage = LangCodePage();
    const std::string_view view(copy);
    // Stepping by whole characters keeps the second byte of a double-byte character from being
    // taken for the start of a word.
    for (size_t at = 0; at < view.size(); at = code_page::CharNext(codePage, view, at)) {
        const std::string_view rest = view.substr(at);
        for (const std::string& word : m_words) {
            if (rest.size() >= word.size() && rest.compare(0, word.size(), word) == 0) {
                return false;
            }
        }
    }
    return true;
}

int CGuildTipTable::Load() {
    // Set before the read, so a missing file is not looked for again at every GetCount or GetTips.
    m_loaded = true;
    std::vector<char> bytes;
    if (g_serviceType == kServiceKorea) {
        if (!TextFiles().ReadLocalTextFile("GuildTip.txt", bytes))
            return 0;
    } else {
        const char* name = "GuildTip.txt";
        if (CLanguage* language = LangCurrent())
            name = language->LocalizePath(name);
        if (!TextFiles().FileExists(name) || !TextFiles().ReadFile(name, bytes))
            return 0;
    }
    Tip tip;
    std::string line;
    // A newline ends a line, and '#' ends both the line and the tip: "a\nb#" gives one tip with
    // the lines a and b. A tip enters the table only at its closing '#'.
    for (char c : bytes) {
        if (c == '\n') {
            tip.push_back(std::move(line));
            line.clear();
        } else if (c == '#') {
            tip.push_back(std::move(line));
            line.clear();
            m_tips.push_back(std::move(tip));
            tip.clear();
        } else {
            line += c;
        }
    }
    return 1;
}

int CGuildTipTable::GetCount() {
    if (!m_loaded)
        Load();
    return static_cast<int>(m_tips.size());
}

void CGuildTipTable::GetTips(std::vector<Tip>& out) {
    if (!m_loaded)
        Load();
    out = m_tips;
}

bool IsAllDigits(const char* text) {
    if (!text)
        return true;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    return true;
}

char* LowerAscii(char* text) {
    if (!text)
        return text;
    const int codePage = LangCodePage();
    const std::string_view view(text, std::strlen(text));
    for (size_t at = 0; at < view.size(); at = code_page::CharNext(codePage, view, at)) {
        text[at] = LowerAsciiChar(text[at]);
    }
    return text;
}
