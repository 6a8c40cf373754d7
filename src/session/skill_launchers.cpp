// The session's skill launchers: the effects live above the session, so the game mode starts
// them through the session's events.

#include "session/game_session.h"
#include "session/session_events.h"

bool CGameSession::LaunchScriptSkillEffect(int id, int, CGameActor* caster, CGameActor* target) {
    if (!caster || !target)
        return false;
    return session_events::LaunchScriptSkillEffect(*this, id, caster, target);
}

bool CGameSession::LaunchScriptGroundEffect(int id, const float position[3]) {
    return session_events::LaunchScriptGroundEffect(*this, id, position);
}

void CGameSession::LaunchSkillEffect(int id, int hitCount, CGameActor* caster, CGameActor* target) {
    if (!caster || !target)
        return;
    session_events::LaunchSkillEffect(*this, id, hitCount, caster, target);
}
