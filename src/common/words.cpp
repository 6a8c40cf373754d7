/*
 * Cuts a line of text into words. ReadWords takes one line from a stream and trims it, then
 * SplitWords scans it once, gathering a word until a blank, a comment or the end. The caller's
 * vector is cleared on each call, so nothing carries over.
 */
#include "common/words.h"

namespace {

constexpr size_t kMaxWordLength = 1023;
constexpr size_t kMaxLineLength = 1023;

// Does not depend on the locale, and is well defined for negative char values, where isspace is
// not.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

void SplitWords(std::vector<std::string>& words, const std::string& line) {
    words.clear();
    std::string word;
    bool inWord = false;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = line[i];
        if (c == '/' && i + 1 < n && line[i + 1] == '/')
            return; // a word in progress is dropped with the comment
        if (IsBlank(c)) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // Past the limit characters are dropped, but the word still runs to the next blank.
        if (word.size() < kMaxWordLength)
            word.push_back(c);
    }
    if (inWord)
        words.push_back(word);
}

void ReadWords(std::istream& stream, std::vector<std::string>& words) {
    std::string line;
    if (!std::getline(stream, line)) {
        words.clear();
        return;
    }
    if (line.size() > kMaxLineLength)
        line.resize(kMaxLineLength);
    SplitWords(words, line);
}
