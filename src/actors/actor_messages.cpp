#include "actors/actor_messages.h"

#include "actors/game_actor.h"

intptr_t CGameActor::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b,
                             intptr_t c, intptr_t d) {
    return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
}
