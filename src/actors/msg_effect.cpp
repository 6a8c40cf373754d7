#include "actors/msg_effect.h"

#include "actors/game_actor.h"

CMsgEffect::CMsgEffect() {}

CMsgEffect::~CMsgEffect() {}

bool CMsgEffect::OnProcess() {
    return true;
}

intptr_t CMsgEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
}

CMsgEffect* CMsgEffect::MakeDigit(CGameActor*, int, int, int, uint32_t) {
    return nullptr;
}
