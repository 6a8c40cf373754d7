#pragma once

#include <memory>
#include <string>
#include <vector>

// A text table file cut into '#'-separated tokens. Tokens point into buffers the table keeps
// until Clear(), so a caller may hold them across reloads.
class CTextTable {
public:
    // 0: field tables, only '#' ends a token. 1: line tables, a CR ends a token too.
    // 2: record files, as 1 with a null marker after every token that '#' ended.
    enum Mode { kFieldMode = 0, kLineMode = 1, kRecordMode = 2 };

    // Empties tokens, reads the file (through the language object's LocalizePath and the file
    // layer) and appends its tokens. False when the file cannot be read.
    bool Load(std::vector<const char*>& tokens, const char* fileName, int mode);

    // The same cutting for bytes already in memory.
    void LoadBuffer(std::vector<const char*>& tokens, const std::vector<char>& bytes, int mode);

    void Clear();

    size_t GetBufferCount() const { return m_buffers.size(); }

private:
    std::vector<std::unique_ptr<char[]>> m_buffers;
};
