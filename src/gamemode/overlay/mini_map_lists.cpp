// The mini-map's list queries that the name and mark packets call, until the mini-map family
// brings them.

#include "gamemode/game_mode.h"
#include "gamemode/mode_messages.h"

void CGameMode::ResolvePendingNameNotice(int charId, const std::string& name) {
    auto it = m_pendingNameNotices.find(charId);
    if (it == m_pendingNameNotices.end())
        return;
    const int kind = it->second;
    m_pendingNameNotices.erase(it);
    SendMsg(MM_SHOW_ONOFF_NOTICE, reinterpret_cast<intptr_t>(name.c_str()), kind, 0, 0);
}

void CGameMode::EraseCompassMark(int id) {
    m_compassMarks.erase(id);
}
