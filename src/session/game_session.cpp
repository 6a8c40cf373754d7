#include "session/game_session.h"

#include "ui/framework/embedded_font.h"
#include "ui/framework/msg_string.h"
#include "ui/framework/word_filter.h"

CGameSession g_session;

void CGameSession::ResetSession() {
    m_accountNumber = 0;
    m_serverName.clear();
    m_isBattleMode = 0;
    m_isBattleModeChat = 0;
}

// Of the data load only the text services' tables are read so far: the message texts, then the
// word filter. The option file is not read yet.
bool CGameSession::InitAtStartup() {
    LoadMsgStringTable();
    g_wordFilter.Load("manner.txt");
    StartEmbeddedFonts();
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
