// Attacks and the hit queue: the attacker plays its motion and queues one timed hit record per
// hit on its target; the target's queue pump sends each back when its time comes, and the
// landing shows the damage number, plays the hit sound and effects and starts the hurt motion.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "actors/msg_effect.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "app/sound_play_wave.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "world/game_services.h"
#include "world/world.h"

// Replaceable sound output for actors; PlayWaveHere plays nothing while it is null.
void (*g_actorWavePlayer)(const char* name, float x, float y, float z, int far, int near,
                          float scale) = PlayWave;

namespace {

uint32_t Now() {
    return platform::timeGetTime();
}

CGameServices* GameMode() {
    return GameServices();
}

constexpr int kMaxHits = 36;
constexpr float kAttackSpeedCap = 432.0f;
// A damage value that draws no number: OnHitLands leaves its sign alone and OnDamageNumber returns
// on it.
constexpr int kNoNumber = -29999;
// Stands in a hit's secondEffect field. It turns off both the tint and the hit sound and, being
// negative, starts no effect.
constexpr int kNoSound = -2;
constexpr int kTurnEffect = 122;
constexpr int kCastEndEffect = 131;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kFlagColour = 0xFF1E90FFu;
// The colour word the negative damage numbers are given.
constexpr uint32_t kNegativeColour = 114;

// Sprite jobs whose attacks land later than their motion says.
struct LandDelay {
    int job;
    int ms;
};
constexpr LandDelay kLandDelays[] = {{1016, 192}, {1420, 192}, {1285, 912}, {1830, 912},
                                     {1286, 408}, {1829, 408}, {1287, 408}};

// Attackers whose weapon word carries a second value in its high half.
constexpr int kLowWeaponJobs[] = {12, 4013, 4035, 4059, 4065, 4101};

template <class T, size_t N> bool Contains(const T (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Picks the message a hit record carries until ProcessHitQueue sends it. AM_HIT_STILL lands
// without the hurt motion, and AM_HIT_ZERO counts as no damage whatever the value.
int LandingMessageOf(int32_t actionType) {
    switch (actionType) {
    case 4:
    case 9:
        return AM_HIT_STILL;
    case 10:
        return AM_HIT_YELLOW;
    case 11:
        return AM_HIT_ZERO;
    default:
        return AM_HIT;
    }
}

} // namespace

// Hit counts come from packets: any value gives 1 to 36 hits.
int CGameActor::ClampHitCount(int count) {
    // A count above the limit falls back to 1, not to 36: 40 gives 1. The result is never zero, so
    // OnAttack can divide by it.
    return count < 1 || count > kMaxHits ? 1 : count;
}

// Without a target, returns the player's position mirrored through this actor, so that the actor
// faces away from the player: own x 10 and player x 4 give 16.
Vector3d CGameActor::TargetPointOf(const CGameActor* target) const {
    if (target)
        return target->m_pos;
    const CWorld* world = CurrentWorld();
    const Vector3d p = world && world->m_player ? world->m_player->m_pos : Vector3d{};
    Vector3d mirrored;
    mirrored.Set(2.0f * m_pos.x - p.x, 2.0f * m_pos.y - p.y, 2.0f * m_pos.z - p.z);
    return mirrored;
}

// The motion speed comes from action files: a delay no int holds counts as none.
int CGameActor::AttackFrameDelay() const {
    // A motion of 5 frames at speed 1 gives 5 * 1 * 24 = 120 ms. The product is tested as a double
    // because converting an out-of-range or non-finite value to int is undefined.
    const double ms = double(m_attackMotion) * double(m_motionSpeed) * 24.0;
    return std::isfinite(ms) && std::fabs(ms) < 1e9 ? int(ms) : 0;
}

void CGameActor::SetAttackSpeed(int value) {
    // Scales to a factor of at most 1: 216 gives 0.5, while 432 and 864 both give 1.
    m_modifyFactor = m_attackFactor = std::min(float(value), kAttackSpeedCap) / kAttackSpeedCap;
}

CGameActor* CGameActor::FindAttackTarget(uint32_t id) const {
    if (CGameActor* actor = FindTarget(id))
        return actor;
    CWorld* world = CurrentWorld();
    return world ? world->GetSkill(id) : nullptr;
}

void CGameActor::PlayWaveHere(const char* name) const {
    if (!name || !*name || !g_actorWavePlayer)
        return;
    const CWorld* world = CurrentWorld();
    const Vector3d p = world && world->m_player ? world->m_player->m_pos : Vector3d{};
    // The sound position is relative to the player, with the height flattened to zero; without a
    // player it is relative to the world origin.
    g_actorWavePlayer(name, m_pos.x - p.x, 0.0f, m_pos.z - p.z, 250, 40, 1.0f);
}

// Passes the caller's own record by address, so what OnQueueHit writes into total and message is
// still there when the caller prepares the next hit.
void CGameActor::QueueHitOn(CGameActor* target, CGameObject* sender, int message, ActorHitInfo& hit,
                            int total) {
    if (target)
        target->SendMsg(sender, message, reinterpret_cast<intptr_t>(&hit), total, 0, 0);
}

// Types 1 to 3 only change the state. The attack types turn the actor, work out when the blow
// lands and queue records on the target; only types 8 and 9 can carry several hits.
intptr_t CGameActor::OnAttack(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    const auto* r = reinterpret_cast<const ActorAttackInfo*>(a);
    if (!r)
        return 0;
    m_targetGid = uint32_t(r->targetId);
    CGameActor* target = FindAttackTarget(m_targetGid);
    const Vector3d targetPos = TargetPointOf(target);
    const int hits = r->actionType == 8 || r->actionType == 9 ? ClampHitCount(r->hitCount) : 1;
    // Integer division drops the remainder: 100 over 3 hits gives 33 each, so the running total
    // ends at 99.
    const int perHit = r->damage / hits;
    switch (r->actionType) {
    case 1:
        SetState(5, 1);
        return 0;
    case 2:
        SetState(6, 1);
        return 0;
    case 3:
        SetState(0, 1);
        return 0;
    case 0:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
        break;
    default: // 5, 6, 7 and types no attack has
        return 0;
    }
    if (m_isCastStarted) {
        if (CVelEffect* effect = StartEffectById(kCastEndEffect, 0, 0, 0, 0))
            EffectServices().SendMsg(effect, this, kEffectMsgFollow, 0, 0, 0);
        m_isCastStarted = 0;
    }
    SetAttackSpeed(r->attackMotionTime);
    if (m_targetGid != m_gid)
        SetState(2, 1);
    FacePoint(targetPos.x, targetPos.z);
    const int job = SpriteJobOf();
    int delay = AttackFrameDelay();
    for (const LandDelay& d : kLandDelays)
        if (d.job == job)
            delay += d.ms;
    const int landing = LandingMessageOf(r->actionType);
    const int hitEffect = r->actionType == 10 ? 1 : -1;
    // Tested only now, so that an attacker whose target is unknown still turns and plays its
    // motion; just the queueing is skipped.
    if (!target)
        return 0;
    const int secondEffect = m_targetGid == m_gid ? kNoSound : job >= 4046 && job <= 4048 ? 434 : 0;
    ActorHitInfo hit = MakeHitRecord(landing, perHit, Now() + uint32_t(delay), m_targetGid, m_gid,
                                     r->hitCellX, r->hitCellY, hitEffect, secondEffect, 1,
                                     float(r->hurtMotionTime) / kHurtMotionUnit);
    hit.flag = r->flag;
    // A total of 0 keeps the landing message chosen above. With several hits the non-zero total
    // makes OnQueueHit switch the record to a total message.
    QueueHitOn(target, this, AM_QUEUE_HIT, hit, hits == 1 ? 0 : perHit);
    if (r->secondDamage != 0 && (job < 1000 || job > 4000)) {
        // The other hand's hits land half an interval after the first, its own blow one and
        // three quarters of an interval after that.
        for (int i = 1; i < hits; ++i) {
            hit.dueTime += kMultiHitInterval / 2;
            hit.total = AddToTotal(hit.total, perHit);
            hit.value = perHit;
            QueueHitOn(target, this, AM_QUEUE_HIT, hit, hit.total);
            // Restores the first hit's time, so each record from this loop is due half an interval
            // after the first hit, not after the one before it.
            hit.dueTime -= kMultiHitInterval / 2;
        }
        // OnQueueHit may have replaced the message in this record, so the original is put back; a
        // single-hit attack then lands its second blow as an ordinary hit.
        hit.message = landing;
        // Counted from the first hit: with an interval of 200 and a first hit due at T, the loop's
        // hits are due at T + 100 and this one at T + 350.
        hit.dueTime += kMultiHitInterval + kMultiHitInterval / 4 + kMultiHitInterval / 2;
        hit.total = AddToTotal(hit.total, r->secondDamage);
        hit.value = r->secondDamage;
        QueueHitOn(target, this, AM_QUEUE_HIT, hit, hits == 1 ? 0 : hit.total);
        return 0;
    }
    // For 300 damage in 3 hits, the records carry value 100 each and totals 100, 200 and 300, one
    // interval apart.
    for (int i = 1; i < hits; ++i) {
        hit.dueTime += kMultiHitInterval;
        hit.total = AddToTotal(hit.total, perHit);
        hit.value = perHit;
        QueueHitOn(target, this, AM_QUEUE_HIT, hit, hit.total);
    }
    return 0;
}

intptr_t CGameActor::OnQueueHit(CGameObject*, int message, intptr_t a, intptr_t b, intptr_t,
                                intptr_t) {
    auto* hit = reinterpret_cast<ActorHitInfo*>(a);
    if (!hit)
        return 0;
    // A non-zero b is the running total and overrides the message the sender chose; zero leaves
    // the record as it came.
    if (b != 0) {
        hit->total = int32_t(b);
        hit->message = message == AM_QUEUE_HIT_MARK    ? AM_HIT_TOTAL_MARK
                       : message == AM_QUEUE_HIT_PLAIN ? AM_HIT_TOTAL_PLAIN
                                                       : AM_HIT_TOTAL;
    }
    m_hitQueue.push_back(*hit);
    return 0;
}

void CGameActor::ProcessHitQueue() {
    const uint32_t now = Now();
    // The record being shown stays queued while it lands, so that the landing can tell the last
    // hit; landings only ever append, so the index still names it afterwards.
    for (size_t i = 0; i < m_hitQueue.size();) {
        // The signed difference survives the wrap of the 32-bit millisecond clock: at now
        // 0xFFFFFFF0 a hit due at 5 gives -21 and keeps waiting. The scan goes on past it, since
        // the queue is not sorted by time.
        if (int32_t(now - m_hitQueue[i].dueTime) < 0) {
            ++i;
            continue;
        }
        // Works on a copy because a landing may append to m_hitQueue, and the reallocation would
        // leave a reference dangling.
        ActorHitInfo hit = m_hitQueue[i];
        PrintHitLine(hit);
        SendMsg(nullptr, hit.message, reinterpret_cast<intptr_t>(&hit), 0, 0, 0);
        // Checked again because handlers run in between. The index stays put after the erase, as
        // the next record moves into this place.
        if (i < m_hitQueue.size())
            m_hitQueue.erase(m_hitQueue.begin() + std::ptrdiff_t(i));
    }
}

// Lands one hit: knockback point, then damage sign, sound and tint, effects, number, hurt motion
// and last the death check. Zero damage leaves early with at most a mark, but still makes the
// death check.
intptr_t CGameActor::OnHitLands(CGameObject*, int message, intptr_t a, intptr_t, intptr_t,
                                intptr_t) {
    const auto* hit = reinterpret_cast<const ActorHitInfo*>(a);
    if (!hit)
        return 0;
    const uint32_t now = Now();
    if (message == AM_SKILL_HIT || message == AM_SKILL_HIT_6)
        m_overrideColor = hit->secondEffect == 198   ? 0xFF042BA4u
                          : hit->secondEffect == 184 ? 0xFF505050u
                                                     : 0xFFFF0000u;
    // A cell coordinate of -1 means no knockback, so the knockback point becomes the actor's own
    // position.
    if (hit->cellX == -1 || hit->cellY == -1) {
        m_knockbackX = m_pos.x;
        m_knockbackZ = m_pos.z;
    } else if (CGameServices* mode = GameMode()) {
        mode->CellToWorld(hit->cellX, hit->cellY, m_knockbackX, m_knockbackZ);
    }
    CGameActor* attacker = FindTarget(hit->attackerId);
    const int ownJob = SpriteJobOf();
    const int job = attacker ? attacker->SpriteJobOf() : ownJob;
    int weapon = attacker ? attacker->GetWeapon() : -1;
    // Held in 64 bits so that negating the lowest 32-bit value cannot overflow.
    int64_t damage = message == AM_HIT_ZERO ? 0 : hit->value;
    bool negative = false;
    if (damage < 0 && damage != kNoNumber) {
        // The widest negative value has no positive int; it shows as the widest positive one.
        damage = std::min<int64_t>(-damage, INT32_MAX);
        negative = true;
    }
    if (damage == 0) {
        if (message == AM_HIT_ZERO) {
            SendMsg(nullptr, AM_MARK13, 0, 0, 0, 0);
        } else if (attacker) {
            // The mark goes to the attacker, not to the actor that was hit, and the attacker's job
            // decides between red and white.
            if (job < 45 || job >= 4000)
                attacker->SendMsg(this, AM_NO_DAMAGE_MARK, intptr_t(kRed), 0, 0, 0);
            else if (IsLocalPlayer() && (g_session.HasStatus(19) || g_session.HasStatus(104)))
                SendMsg(nullptr, AM_EFFECT_336, 0, 0, 0, 0);
            else
                attacker->SendMsg(this, AM_NO_DAMAGE_MARK, intptr_t(kWhite), 0, 0, 0);
        }
        DieIfLastHit();
        return 0;
    }
    if (hit->attackerId == g_session.m_accountId)
        m_lastPlayerDamage = int(damage);
    else
        m_noDamageCount = 0;
    m_createTime = now;
    if (hit->secondEffect == kNoSound) {
        m_useOverrideColor = 0;
    } else {
        m_useOverrideColor = 1;
        const char* wave = nullptr;
        if (message == AM_SKILL_HIT || message == AM_SKILL_HIT_6) {
            wave = g_session.GetHitSoundName(-1);
        } else if (IsPcJob(ownJob)) {
            wave = g_session.GetBodyHitSoundName(ownJob);
        } else {
            if (attacker && Contains(kLowWeaponJobs, job))
                weapon &= 0xFFFF;
            // Values up to 1000 are used as weapon types directly; larger ones are looked up
            // first. For a listed job, 0x000A04B1 is first cut to 0x04B1, which is 1201, and then
            // looked up.
            if (weapon > 1000)
                weapon = GetWeaponType(weapon);
            wave = g_session.GetHitSoundName(weapon);
        }
        PlayWaveHere(wave);
    }
    auto start = [this](int effectId) -> CVelEffect* {
        if (effectId < 0)
            return nullptr;
        CVelEffect* effect = StartEffectById(effectId, 0, 0, 0, 0);
        if (effect)
            EffectServices().SendMsg(effect, nullptr, kEffectMsgCount, 1, 0, 0);
        return effect;
    };
    start(hit->hitEffect);
    // This id is never started as an effect; it turns the actor a quarter instead, so 300 degrees
    // becomes 390 and then 30.
    if (hit->secondEffect == kTurnEffect) {
        m_roty += 90.0f;
        if (m_roty > 360.0f)
            m_roty -= 360.0f;
    } else if (CVelEffect* effect = start(hit->secondEffect)) {
        if ((hit->secondEffect == 216 || hit->secondEffect == 217) && attacker) {
            // The array exists only within this block, so its address is good only while SendMsg
            // runs.
            const float point[3] = {attacker->m_pos.x, attacker->m_pos.y, attacker->m_pos.z};
            EffectServices().SendMsg(effect, nullptr, kEffectMsgSetTarget,
                                     reinterpret_cast<intptr_t>(point), 0, 0);
        }
    }
    const bool monsterOrNpc = ownJob >= 45 && ownJob <= 3999;
    // A set flag on the hit overrides the colour chosen by every branch below.
    auto colour = [hit](uint32_t c) { return hit->flag ? kFlagColour : c; };
    auto number = [this](int64_t value, uint32_t c, int kind) {
        SendMsg(nullptr, AM_DAMAGE_NUMBER, intptr_t(value), intptr_t(c), kind, 0);
    };
    // The order of the branches matters: a negative value is shown alone even when the record
    // carries a total.
    if (negative) {
        number(damage, colour(kNegativeColour), 0);
    } else if (message == AM_HIT_YELLOW) {
        number(damage, colour(kYellow), 16);
        SendMsg(nullptr, AM_MARK12, 0, 0, 0, 0);
    } else if (monsterOrNpc && message == AM_HIT_TOTAL_MARK) {
        number(hit->total, colour(kWhite), 22);
        SendMsg(nullptr, AM_BLUE_MARK, 0, 0, 0, 0);
    } else if (monsterOrNpc && message == AM_HIT_TOTAL_PLAIN) {
        number(hit->total, colour(kWhite), 22);
    } else if (monsterOrNpc && message == AM_HIT_TOTAL) {
        // Shows the single hit and the running total together: three hits of 100 show 100 each
        // time beside 100, 200 and 300.
        number(damage, colour(kWhite), 21);
        number(hit->total, colour(kYellow), 22);
    } else if (monsterOrNpc) {
        number(damage, colour(kWhite), 14);
    } else {
        // Actors outside the job range 45 to 3999 show only the single hit's value, even when the
        // message carries a total.
        number(damage, colour(kRed), 14);
    }
    // State 2 is the one OnAttack enters, so a hit does not break off the attack of an actor with
    // a player job, while it does for other jobs.
    const bool hurts = IsPcJob(ownJob) ? m_state != 3 && m_state != 2 : m_state != 3;
    if (!negative && hurts && message != AM_HIT_STILL) {
        SetState(4, 1);
        // A factor above 1 becomes the loop count. Otherwise it scales the motion speed: 0.5 at
        // speed 4 gives 2.
        if (hit->hurtFactor > 1.0f)
            m_loopCount = hit->hurtFactor;
        else
            SetMotionSpeed(hit->hurtFactor * m_motionSpeed);
    }
    DieIfLastHit();
    return 0;
}

void CGameActor::DieIfLastHit() {
    // The limit is 1 rather than 0 because ProcessHitQueue erases a record only after it has
    // landed, so the last hit still counts itself here.
    if (m_dieWhenQueueEmpty && m_hitQueue.size() <= 1)
        SendMsg(nullptr, AM_DIE, 0, 0, 0, 0);
}

intptr_t CGameActor::OnAttackPose(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    SetState(2, 1);
    m_attackMotion = float(GetAttackFrame());
    NotifyPosition();
    m_motionStartTime = Now();
    m_curMotion = 4;
    SetMotionSpeed(1.0f);
    m_curAction += GetDirection(m_roty);
    DieIfLastHit();
    return 0;
}

intptr_t CGameActor::OnDamageNumber(CGameObject*, int, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t) {
    if ((g_session.GetMapAttackFlag() || g_session.GetMapAttackFlag2()) &&
        !g_session.IsPrivilegedAccount(7))
        return 0;
    if (a == kNoNumber)
        return 0;
    // Limits the number to six digits: 1234567 shows as 999999, and a negative value as 0.
    const int value = int(std::clamp<intptr_t>(a, 0, 999999));
    const int kind = int(c);
    // Starts at 1 so that a value of 0 still gets one digit.
    int digits = 1;
    for (int rest = value / 10; rest > 0; rest /= 10)
        ++digits;
    // Clears the previous running total, so the new one replaces it instead of being drawn over
    // it.
    if (kind == 22)
        RemoveNumbersOfKind(22);
    int rest = value;
    // Builds from the lowest digit, 8 units apart and centred on zero: for 123 the 3 sits at 8,
    // the 2 at 0 and the 1 at -8.
    for (int i = 0; i < digits; ++i, rest /= 10) {
        CMsgEffect* digit =
            CMsgEffect::MakeDigit(this, kind, rest % 10, 4 * (digits - 1) - 8 * i, uint32_t(b));
        if (digit && kind == 22)
            digit->m_zoom = 0.5f;
    }
    return 0;
}

// Other attached objects are stepped over, since the cast gives null for anything but a
// CMsgEffect.
void CGameActor::RemoveNumbersOfKind(int kind) {
    CWorld* world = CurrentWorld();
    for (auto it = m_attachedList.begin(); it != m_attachedList.end();) {
        auto* number = dynamic_cast<CMsgEffect*>(*it);
        if (!number || number->m_kind != kind) {
            ++it;
            continue;
        }
        DetachRenderObject(number);
        number->SendMsg(this, 24, 0, 0, 0, 0);
        // The entry leaves the list before the world is asked to delete the object, so no pointer
        // to a deleted number stays attached.
        it = m_attachedList.erase(it);
        if (world)
            world->DeleteObject(number);
    }
}

intptr_t CGameActor::OnNoDamageMark(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (!g_session.m_showNoDamageMark)
        return 0;
    CGameServices* mode = GameMode();
    CRenderObject* mark = mode ? mode->MakeMsgSprite(m_pos, uint32_t(a), m_gid) : nullptr;
    if (!mark)
        return 0;
    m_attachedList.push_back(mark);
    mark->SendMsg(this, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    // Counts only marks that were really made; OnHitLands sets the count back to zero when a
    // damaging hit comes from someone other than the session's own account.
    ++m_noDamageCount;
    return 0;
}
