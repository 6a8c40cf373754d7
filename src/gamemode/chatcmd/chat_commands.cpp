// The chat's slash commands, the map music they restart and the chat log.

#include "gamemode/game_mode.h"
#include "platform/sound/sound_system.h"
#include "session/game_session.h"

void CGameMode::StartMapBgm() {
    if (g_session.isBgmOn && !m_bgmFileName.empty())
        PlayStream(m_bgmFileName.c_str(), 0);
}

// The chat commands and the chat log come with the chat commands' family.
void CGameMode::ProcessChatCommand(int, const char*) {}
void CGameMode::StopChatLog() {}
