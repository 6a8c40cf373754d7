#include "session/game_session.h"

#include "common/client_locale.h"
#include "common/code_page.h"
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

// Whole characters of the active code page: in 932, 936 and 950 a trail byte can take the
// value of '_', and such a byte is half of another character.
void CGameSession::UnderscoreToSpace(const char* text, std::string& out) const {
    out = text ? text : "";
    for (size_t i = 0; i < out.size(); i = code_page::CharNext(g_codePage, out, i)) {
        if (out[i] == '_')
            out[i] = ' ';
    }
}
