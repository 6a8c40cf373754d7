#include "actors/game_actor.h"

// Until the status options land: the three words are kept.
void CGameActor::SetStatusOptions(int bodyState, uint32_t effectState, uint32_t healthState, int) {
    m_bodyState = bodyState;
    m_effectState = effectState;
    m_healthState = healthState;
}
