/*
 * Splits a line through the shared word functions and serves the words by index.
 */
#include "files/word_tokenizer.h"

#include "common/words.h"
#include "files/file_error.h"

void CTokenizer::ReadWords(std::istream& stream) {
    ::ReadWords(stream, m_words);
}

void CTokenizer::SplitWords(const std::string& line) {
    ::SplitWords(m_words, line);
}

const std::string& CTokenizer::operator[](int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index >= 0 && static_cast<size_t>(index) < m_words.size())
        return m_words[static_cast<size_t>(index)];
    ReportFileError("Error in CTokenizer :: operator []");
    for (const std::string& word : m_words)
        ReportFileError(word.c_str());
    // Static, so the returned reference outlives the call.
    static const std::string kEmpty;
    return kEmpty;
}
