// Skill, targeting, action, homunculus and mercenary messages: the two answers of the targeted
// use are given; the uses, actions and cell skills are kept (kept_requests.cpp) and the rest
// answer 0 until the skill family comes.

#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"

intptr_t GetSkillUseState(CGameMode& mode, const ModeMsgArgs&) {
    return mode.m_skillUseState;
}

intptr_t GetSkillUseLevel(CGameMode& mode, const ModeMsgArgs&) {
    return mode.m_skillUseLevel;
}

intptr_t SkillMessageToCome(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
