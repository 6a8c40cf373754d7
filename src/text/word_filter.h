#pragma once

#include <string>
#include <vector>

#include "text/token_text.h"

// The forbidden-word list of "manner.txt".
class CWordFilter {
public:
    // Appends the words of the file; false when it cannot be read.
    bool Load(const char* fileName);
    // True when no listed word starts at any character of the text (ASCII letters compared
    // without case).
    bool IsClean(const char* text) const;
    bool HasBadWord(const char* text) const { return !IsClean(text); }

    const std::vector<std::string>& GetWords() const { return m_words; }

private:
    CTextTable m_table;
    std::vector<std::string> m_words;
};

// The tips of the guild tip window, read from "GuildTip.txt" on first use.
class CGuildTipTable {
public:
    using Tip = std::vector<std::string>;

    // 1 when the file was read, 0 when it is missing or unreadable.
    int Load();
    int GetCount();
    void GetTips(std::vector<Tip>& out);

private:
    bool m_loaded = false;
    std::vector<Tip> m_tips;
};

extern CWordFilter g_wordFilter;
extern CGuildTipTable g_guildTipTable;

// True when every byte is a decimal digit; the empty text is.
bool IsAllDigits(const char* text);

// ASCII capitals to lower case in place, only at character starts of the global code page (the
// bytes of double-byte characters stay). Returns the text.
char* LowerAscii(char* text);
