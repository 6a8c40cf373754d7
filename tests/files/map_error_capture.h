/*
 * Puts its own error handler in place on construction and restores the previous one on
 * destruction. The list is static because the handler receives only the text, so captures alive
 * together share it.
 */
#pragma once

#include <string>
#include <vector>

#include "files/file_error.h"

// Collects the error texts the loaders report while it lives.
class MapErrorCapture {
public:
    MapErrorCapture() {
        s_texts.clear();
        m_previous = SetFileErrorHandler(&Collect);
    }
    ~MapErrorCapture() { SetFileErrorHandler(m_previous); }
    const std::vector<std::string>& Texts() const { return s_texts; }

private:
    static void Collect(const char* text) { s_texts.push_back(text); }
    static inline std::vector<std::string> s_texts;
    FileErrorHandler m_previous;
};
