/*
 * Cuts a text file into C strings in place: delimiters in a private copy are overwritten with
 * zeros and the tokens point into that copy. Moving a buffer into m_buffers does not move its
 * characters, so tokens stay good until Clear. Text after the last delimiter yields no token.
 */
#include "text/token_text.h"

#include <cstring>

#include "text/language.h"
#include "text/language_env.h"
#include "text/token_text_files.h"

namespace {

bool IsComment(const char* text) {
    return text[0] == '/' && text[1] == '/';
}

} // namespace

bool CTextTable::Load(std::vector<const char*>& tokens, const char* fileName, int mode) {
    tokens.clear();
    tokens.reserve(4096);
    if (!fileName)
        return false;
    const char* name = fileName;
    if (CLanguage* language = LangCurrent())
        name = language->LocalizePath(fileName);
    std::vector<char> bytes;
    if (!TextFiles().ReadFile(name, bytes))
        return false;
    LoadBuffer(tokens, bytes, mode);
    return true;
}

void CTextTable::LoadBuffer(std::vector<const char*>& tokens, const std::vector<char>& bytes,
                            int mode) {
    tokens.clear();
    tokens.reserve(4096);
    auto buffer = std::make_unique<char[]>(bytes.size() + 1);
    if (!bytes.empty())
        std::memcpy(buffer.get(), bytes.data(), bytes.size());
    char* text = buffer.get();
    const size_t size = bytes.size();
    text[size] = '\0';
    size_t start = 0;
    // Bytes are walked up to the real size: a zero inside the file is an ordinary byte.
    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (c == '\n') {
            start = i + 1;
        } else if (c == '\r') {
            text[i] = '\0';
            // Empty text is skipped here, as after a '#' that ends its line; an empty field before
            // '#' does give a token.
            if (mode != kFieldMode && text[start] != '\0' && !IsComment(text + start)) {
                tokens.push_back(text + start);
            }
            start = i + 1;
        } else if (c == '#') {
            // A comment's '#' cuts nothing: in field mode "1#Hi#", CR LF, "//x#", CR LF gives just
            // "1" and "Hi".
            if (IsComment(text + start))
                continue;
            text[i] = '\0';
            tokens.push_back(text + start);
            if (mode == kRecordMode)
                tokens.push_back(nullptr);
            start = i + 1;
        }
    }
    m_buffers.push_back(std::move(buffer));
}

void CTextTable::Clear() {
    m_buffers.clear();
}
