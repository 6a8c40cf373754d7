#pragma once
// Texts of the message table set for one test, each put back as it was by Restore.

#include <map>

#include "text/msg_string.h"

class MsgTextOverrides {
public:
    void Set(int id, const char* text) {
        if (!m_saved.count(id))
            m_saved[id] = g_msgStringTable[id];
        g_msgStringTable[id] = text;
    }
    void Set(const std::map<int, const char*>& texts) {
        for (const auto& [id, text] : texts)
            Set(id, text);
    }
    void Restore() {
        for (const auto& [id, text] : m_saved)
            g_msgStringTable[id] = text;
        m_saved.clear();
    }

private:
    std::map<int, const char*> m_saved;
};
