#pragma once
// A friend, party or guild member entry, and the holders of the social windows that the session
// keeps.

#include <map>
#include <string>
#include <vector>

struct MemberInfo {
    int m_value = 0;
    int m_accountId = 0;
    int m_charId = 0;
    std::string m_name;
    std::string m_mapName;
    int m_role = 0;
    int m_offline = 0;
    unsigned int m_color = 0;
};

// One sub-chat-window entry: its name, its four layout numbers and its options.
struct SubChatWndInfo {
    std::string m_name;
    int m_values[4] = {};
    std::map<int, bool> m_options;
};

// The two chat-window maps: the layouts shown ("On") and those kept aside ("Off").
struct ChatWndMaps {
    std::map<int, SubChatWndInfo> m_on;
    std::map<int, SubChatWndInfo> m_off;

    void ResetToDefaults() {
        m_on.clear();
        m_off.clear();
    }
};
