// The chat's slash commands, the map music they restart and the chat log.

#include "actors/mercenary_ai.h"
#include "gamemode/game_mode.h"
#include "platform/sound/sound_system.h"
#include "session/game_session.h"

void CGameMode::StartMapBgm() {
    if (g_session.isBgmOn && !m_bgmFileName.empty())
        PlayStream(m_bgmFileName.c_str(), 0);
}

// Only the companion AI's commands are carried out until the command table comes.
void CGameMode::ProcessChatCommand(int command, const char*) {
    if (command == 161)
        ToggleTraceAI();
    else if (command == 163)
        ToggleCompanionUserAI(CMercenaryAI::kHomunculus);
    else if (command == 173)
        ToggleCompanionUserAI(CMercenaryAI::kMercenary);
}
void CGameMode::StopChatLog() {}
