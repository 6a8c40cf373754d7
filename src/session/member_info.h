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
