#include "session/game_session.h"

CGameSession g_session;

void CGameSession::ResetSession() {
    m_accountNumber = 0;
    m_serverName.clear();
    m_isBattleMode = 0;
    m_isBattleModeChat = 0;
}

bool CGameSession::InitAtStartup() {
    return false;
}

bool CGameSession::SaveOptions() {
    return false;
}

int CGameSession::GetOptionValue(const char*, int defaultValue) {
    return defaultValue;
}

// Byte by byte until the code-page walk of the text services is wired in: right for the
// single-byte pages and 949, whose trail bytes never take the value of '_'.
void CGameSession::UnderscoreToSpace(const char* text, std::string& out) const {
    out = text ? text : "";
    for (char& c : out) {
        if (c == '_')
            c = ' ';
    }
}
