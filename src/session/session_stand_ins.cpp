/*
 * Counts a job number as a player job by two fixed ranges with both ends included, so 27 and 4001
 * pass while 28 and 4000 do not.
 */
#include "session/game_session.h"

bool CGameSession::IsPcJob(int job) {
    return (job >= 0 && job <= 27) || (job >= 4001 && job <= 5999);
}

bool CGameSession::IsPartyMemberId(uint32_t, int) const {
    return false;
}

bool CGameSession::UsesSecondAttackMotion(int, int, int) const {
    return false;
}
