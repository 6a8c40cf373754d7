#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "text/msg_string.h"

// Every message text becomes "M<id>" while this lives, so that a test sees which one was used.
class MsgTableFixture {
public:
    MsgTableFixture() {
        std::copy(std::begin(g_msgStringTable), std::end(g_msgStringTable), m_saved.begin());
        m_texts.resize(kMsgStringCount);
        for (int i = 0; i < kMsgStringCount; ++i) {
            m_texts[size_t(i)] = "M" + std::to_string(i);
            g_msgStringTable[i] = m_texts[size_t(i)].c_str();
        }
    }
    ~MsgTableFixture() { std::copy(m_saved.begin(), m_saved.end(), std::begin(g_msgStringTable)); }
    MsgTableFixture(const MsgTableFixture&) = delete;
    MsgTableFixture& operator=(const MsgTableFixture&) = delete;
    // Replaces one text (kept alive here).
    void Set(int id, const std::string& text) {
        m_texts[size_t(id)] = text;
        g_msgStringTable[id] = m_texts[size_t(id)].c_str();
    }

private:
    std::vector<const char*> m_saved = std::vector<const char*>(kMsgStringCount);
    std::vector<std::string> m_texts;
};
