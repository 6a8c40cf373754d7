#pragma once

#include <istream>
#include <string>
#include <vector>

// The words of one line, looked at by index.
class CTokenizer {
public:
    // Replace the words with those of the next line of the stream, or of the given line.
    void ReadWords(std::istream& stream);
    void SplitWords(const std::string& line);

    size_t size() const { return m_words.size(); }
    bool empty() const { return m_words.empty(); }
    // The word at index. Out of range, the error is reported with every word of the line so
    // that the faulty line can be found, and the result is an empty word.
    const std::string& operator[](int index) const;

private:
    std::vector<std::string> m_words;
};
