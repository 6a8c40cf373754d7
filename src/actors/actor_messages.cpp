#include "actors/actor_messages.h"

#include <array>

#include "actors/game_actor.h"

namespace {

using Handler = intptr_t (CGameActor::*)(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t);

struct Route {
    int message;
    Handler handler;
};

// Numbers 0 to 144 without a route go on to CAbleToMakeEffect.
constexpr Route kRoutes[] = {
    {AM_MOVE, &CGameActor::OnMove},
    {AM_ENTER_STAND, &CGameActor::OnEnterStand},
    {AM_ENTER_NEW, &CGameActor::OnEnterNew},
    {AM_ENTER_MOVING, &CGameActor::OnEnterMoving},
    {AM_ENTER_NEW_MOVING, &CGameActor::OnEnterNewMoving},
    {AM_ATTACK, &CGameActor::OnAttack},
    {AM_DIE, &CGameActor::OnDie},
    {AM_SLIDE_TO_CELL, &CGameActor::OnSlideToCell},
    {AM_HIT, &CGameActor::OnHitLands},
    {AM_QUEUE_HIT, &CGameActor::OnQueueHit},
    {AM_DEAD, &CGameActor::OnDead},
    {AM_SKILL_ON_ACTOR, &CGameActor::OnSkillOnActor},
    {AM_SKILL_ON_CELL, &CGameActor::OnSkillOnCell},
    {AM_HIT_STILL, &CGameActor::OnHitLands},
    {AM_PLACE_AT_CELL, &CGameActor::OnPlaceAtCell},
    {AM_DAMAGE_NUMBER, &CGameActor::OnDamageNumber},
    {AM_NO_DAMAGE_MARK, &CGameActor::OnNoDamageMark},
    {AM_HIT_YELLOW, &CGameActor::OnHitLands},
    {AM_HIT_ZERO, &CGameActor::OnHitLands},
    {AM_SKILL_HIT, &CGameActor::OnHitLands},
    {AM_SKILL_HIT_6, &CGameActor::OnHitLands},
    {AM_STAND_UP, &CGameActor::OnStandUp},
    {AM_LEAVE, &CGameActor::OnLeave},
    {AM_ATTACK_POSE, &CGameActor::OnAttackPose},
    {AM_HIT_TOTAL, &CGameActor::OnHitLands},
    {AM_ENTER_NEW_MOVING2, &CGameActor::OnEnterNewMoving},
    {AM_ENTER_MOVING2, &CGameActor::OnEnterMoving},
    {AM_HIT_TOTAL_MARK, &CGameActor::OnHitLands},
    {AM_QUEUE_HIT_MARK, &CGameActor::OnQueueHit},
    {AM_HIT_TOTAL_PLAIN, &CGameActor::OnHitLands},
    {AM_QUEUE_HIT_PLAIN, &CGameActor::OnQueueHit},
    {AM_DASH, &CGameActor::OnDash},
};

constexpr int kLastTableMessage = 144;

constexpr std::array<Handler, kLastTableMessage + 1> MakeTable() {
    std::array<Handler, kLastTableMessage + 1> table{};
    for (const Route& route : kRoutes)
        table[size_t(route.message)] = route.handler;
    return table;
}
constexpr std::array<Handler, kLastTableMessage + 1> kTable = MakeTable();

} // namespace

intptr_t CGameActor::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    if (message >= 0 && message <= kLastTableMessage)
        if (const Handler handler = kTable[size_t(message)])
            return (this->*handler)(sender, message, a, b, c, d);
    return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
}
