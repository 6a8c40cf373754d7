// Least bodies of the game mode operations that the appearance, name and mark packets call and
// whose owners write them elsewhere; this file goes when theirs arrive.

#include <new>

#include "actors/npc.h"
#include "gamemode/game_mode.h"
#include "gamemode/mode_messages.h"

CGameActor* CGameMode::CreateNpcActor(int job) {
    (void)job;
    return new (std::nothrow) CNpc;
}

void CGameMode::ClearNameRequest(int id) {
    m_actorNameRequestTimes.erase(id);
}

void CGameMode::ClearCharNameRequest(int id) {
    m_charNameRequestTimes.erase(id);
}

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
