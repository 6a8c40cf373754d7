// An actor starts casting a skill: the caster's pose, its casting effect and cast bar, its turn
// to the target or the circle on the target cell, and the chat line when the player or a party
// member casts. Both cast forms share the handler; the second may hide the line.

#include <cstdint>
#include <new>
#include <string>

#include "actors/able_to_make_effect.h"
#include "actors/actor_messages.h"
#include "actors/effect_carriers.h"
#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "effects/byid/vel_effect.h"
#include "effects/particles/effect_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/pet_monster_talk.h"
#include "session/skill_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "world/world.h"

namespace {

// Turns a cast notice into what the player sees: OnNotifyCast unpacks it into a Cast and hands
// that to the helpers in a fixed order. The chat line comes first, since a cast without a cast
// time ends right after it. Then come the caster's state, the casting effect and bar, the turn to
// the target actor or the ground circle, and last the poses of a few skills. A caster that cannot
// be found ends the handling before anything is shown, while a missing target only drops the parts
// that need one.
constexpr uint32_t kCastLineColour = 0x00FFFF;
constexpr int kOwnCastChannel = 15;
constexpr int kMemberCastChannel = 16;
constexpr int kSomeoneMsg = 1604;
constexpr int kMemberCastMsg = 1612;
constexpr int kCastTargetMsg = 1624;
constexpr int kCastSkillMsg = 1625;
constexpr int kMercenaryObjectType = 9;
// Effect message 14 places an effect at a point.
constexpr int kEffectAt = kEffectMsgSetTarget;
// Ground-circle messages.
constexpr int kScopeUnit = 22, kScopeCell = 14, kScopeEnd = 115, kScopeSkill = 117;

// Plain values from one packet. A targetId of 0 means the skill is aimed at the cell x, y;
// castTime is in milliseconds, as it is added to timeGetTime.
struct Cast {
    uint32_t srcId = 0, targetId = 0;
    int x = 0, y = 0;
    int skillId = 0;
    int property = 0;
    uint32_t castTime = 0;
};

// The line is joined from up to three parts: the caster for a party member, the target if there is
// one, and the skill. The player's own cast on the ground gives just the skill part.
void PrintCastLine(CGameMode& mode, const CGameActor* target, const Cast& c) {
    const uint32_t caster = c.srcId;
    const bool own = caster == g_session.m_accountId;
    if (!own && !g_session.IsPartyMemberId(caster, 1))
        return;
    std::string casterName = mode.GetActorName(caster);
    std::string targetName = mode.GetActorName(target ? target->m_gid : 0);
    if (casterName.empty())
        casterName = GetMsgStr(kSomeoneMsg);
    // Only a target that exists but has no name gets the placeholder; without a target its part is
    // left out altogether.
    if (targetName.empty() && target)
        targetName = GetMsgStr(kSomeoneMsg);
    std::string text;
    if (!own)
        text = FormatMsg(kMemberCastMsg, {casterName});
    if (target)
        text += FormatMsg(kCastTargetMsg, {targetName});
    text += FormatMsg(kCastSkillMsg, {GetSkillName(c.skillId)});
    PrintChatLine(text, kCastLineColour, own ? kOwnCastChannel : kMemberCastChannel);
}

void StartEffectAtPoint(CGameActor& actor, int effectId, const Vector3d& point) {
    if (CVelEffect* effect = actor.StartEffectById(effectId, 0, 0, 0, 0)) {
        const float at[3] = {point.x, point.y, point.z};
        effect->SendMsg(&actor, kEffectAt, reinterpret_cast<intptr_t>(at), 0, 0, 0);
    }
}

// The casting effect, the cast bar, the skill's own marks and the monster's skill action;
// false when the handling goes straight on to the target.
bool ShowCasting(CGameMode& mode, CGameActor& caster, int effectId, const Cast& c) {
    const Vector3d& pos = caster.m_pos;
    // An effect type the effect manager has is created at the caster's position. Otherwise the
    // actor's slot effect is sent with castTime / 16, so 1600 ms gives 100.
    if (g_effectMgr && g_effectMgr->HasEffectType(effectId))
        g_effectMgr->CreateEffect(int(caster.m_gid), effectId, pos.x, pos.y, pos.z, 0);
    else
        caster.SendMsg(nullptr, AM_SLOT_EFFECT, effectId, intptr_t(c.castTime / 16), 0, 0);
    caster.SendMsg(nullptr, AM_CAST_BAR, intptr_t(c.castTime), 0, 0, 0);
    if (c.skillId == 2032)
        caster.StartEffectById(768, 0, 0, 0, 0);
    else if (c.skillId == 2206)
        caster.StartEffectById(803, 0, 0, 0, 0);
    else if (c.skillId == 2464) {
        PlayWave("_heal_effect.wav", 0, 0, 0, 250, 40, 1.0f);
        StartEffectAtPoint(caster, 216, pos);
    }
    // A caster that is no monster gets the skill name balloon and is done. Skills 334 and 335 send
    // the target id with it, the others send 0.
    if (!IsMonsterActor(&caster)) {
        const intptr_t named = c.skillId == 334 || c.skillId == 335 ? intptr_t(c.targetId) : 0;
        mode.SendMsg(MM_SKILL_NAME_BALLOON, c.skillId, reinterpret_cast<intptr_t>(&caster), named,
                     0);
        return true;
    }
    int action = -1, loopType = 0;
    const std::string jobName = g_session.GetJobName(caster.SpriteJobOf());
    g_session.GetMonsterSkillInfo(jobName.c_str(), c.skillId, action, loopType);
    if (action != -1) {
        // Action numbers count from 1 in steps of eight motions, so action 3 starts at motion 16.
        caster.SetMotion(action * 8 - 8, 1, loopType == 0 ? 1 : 0);
        if (c.skillId == 193) {
            // The motion speed grows with the cast time: 1500 ms gives 5.0.
            caster.SetMotionSpeed(float(c.castTime) / 300.0f);
            return false;
        }
    }
    return true;
}

// A mercenary-like target of a skill aimed with Shift is not taken as the caster's target
// outside PvP.
bool KeepsTargetAside(const CGameActor& target, int skillId, const CWorld* world) {
    const bool companion =
        IsJob6018To6052(target.m_job) || target.m_objectType == kMercenaryObjectType;
    const bool pvp = (world && world->m_isPvpMap) || g_session.GetMapAttackFlag();
    return companion && IsShiftTargetSkill(skillId) && !pvp;
}

// The turn and effect 60 on the target happen even when KeepsTargetAside holds back the target
// message.
void AimAtTarget(CGameMode& mode, CGameActor& caster, CGameActor& target, const Cast& c) {
    if (!KeepsTargetAside(target, c.skillId, mode.m_world.get()))
        caster.SendMsg(nullptr, AM_SET_TARGET, intptr_t(c.targetId), 0, 0, 0);
    caster.FacePoint(target.m_pos.x, target.m_pos.z);
    target.SendMsg(nullptr, AM_SLOT_EFFECT2, 60, intptr_t(c.castTime / 16), 0, 0);
    if (c.skillId == 490)
        mode.LaunchEffectToTarget(539, &caster, &target, -1);
    else if (c.skillId == 2259)
        StartEffectAtPoint(caster, 787, target.m_pos);
}

void MarkTargetCell(CGameMode& mode, CGameActor& caster, const Cast& c, uint32_t now) {
    float x = 0, z = 0;
    mode.CellToWorld(c.x, c.y, x, z);
    caster.FacePoint(x, z);
    auto* scope = new (std::nothrow) CGroundScope;
    if (!scope)
        return;
    scope->SendMsg(nullptr, kScopeUnit, intptr_t(c.srcId), 0, 0, 0);
    scope->SendMsg(nullptr, kScopeCell, c.x, c.y, 0, 0);
    // This is a point in time, not a duration: at clock 10000 a cast of 1500 ms ends at 11500.
    scope->SendMsg(nullptr, kScopeEnd, intptr_t(now + c.castTime), 0, 0, 0);
    scope->SendMsg(nullptr, kScopeSkill, c.skillId, 0, 0, 0);
    // The world takes the scope over; without a world nothing would own it, so it is deleted here.
    if (mode.m_world)
        mode.AddWorldObject(scope);
    else
        delete scope;
}

// Called after the cast state is set and the caster has turned, so the action given here is the
// last one applied.
void ApplyFinalPose(CGameActor& caster, const Cast& c) {
    switch (c.skillId) {
    case 401:
        caster.SetAction(96, 0, 0, 96, 0, 0, 0, 0);
        caster.StartEffectById(402, 0, 0, 0, 0);
        break;
    case 261:
    case 1015:
        caster.SetAction(96, 0, 0, 96, 0, 0, 0, 0);
        break;
    case 268:
        // The time passed on is the cast time plus one second: a cast of 2000 ms gives 3000.
        caster.SetAction(96, 0, 0, 96, 0, 1, c.castTime + 1000, 0);
        break;
    default:
        break;
    }
}

} // namespace

void OnNotifyCast(CGameMode& mode, const PacketIn& packet) {
    Cast c;
    c.srcId = packet.U32(2);
    c.targetId = packet.U32(6);
    c.x = packet.U16(10);
    c.y = packet.U16(12);
    c.skillId = packet.U16(14);
    c.property = int32_t(packet.U32(16));
    c.castTime = packet.U32(20);
    // The id is tested first, so byte 24 is not touched for the first cast form.
    const bool hideNotice = packet.U16(0) == PACKET_ZC_NOTIFY_CAST2 && packet.U8(24) != 0;
    CGameActor* caster = PacketActor(mode, c.srcId);
    if (!caster)
        return;
    CGameActor* target = PacketActor(mode, c.targetId);
    if (!hideNotice)
        PrintCastLine(mode, target, c);
    // A cast without a cast time has had its chat line, but changes no state and shows no effect
    // or circle.
    if (c.castTime == 0)
        return;
    const uint32_t now = platform::timeGetTime();
    // Starting values for the lookup below, which takes the skill, its property and the caster's
    // job into account.
    int effectId = 16, state = 8;
    g_session.GetSkillCastEffect(c.skillId, effectId, state, c.property, caster->SpriteJobOf());
    caster->SetState(state, 1);
    bool castMarks = true;
    // These two skills get no casting effect, bar or balloon here; the caster just records that a
    // cast runs and when it ends.
    if (c.skillId == 62 || c.skillId == 57) {
        caster->m_isCastStarted = 1;
        caster->m_castEndTime = now + c.castTime;
    } else {
        castMarks = ShowCasting(mode, *caster, effectId, c);
    }
    if (castMarks && c.skillId == 2217)
        for (const int effect : {735, 737, 736, 738})
            caster->SendMsg(nullptr, AM_EFFECT_VALUE, effect, 1, 0, 0);
    // An id that is set but matches no actor gives neither a turn nor a circle, and a caster
    // aiming at itself keeps its facing.
    if (c.targetId != 0) {
        if (target && target != caster)
            AimAtTarget(mode, *caster, *target, c);
    } else {
        MarkTargetCell(mode, *caster, c, now);
    }
    ApplyFinalPose(*caster, c);
}
