// Skill visuals on actors and on cells: the caster's motion, the begin, launch and ground
// effects, and the skill's hits through the hit queue with the split, timing, landing message
// and hit effect the actor decides itself.

#include <algorithm>
#include <climits>

#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "common/random.h"
#include "files/action.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// Milliseconds in 32 bits, which wrap after about 49.7 days. Due times such as Now() + delay wrap
// with them and must be compared by difference, not by size.
uint32_t Now() {
    return platform::timeGetTime();
}

CGameServices* GameMode() {
    return GameServices();
}

constexpr int kNoEffect = -1;
constexpr int kTurnEffect = 122;
// A record with this level shows no begin effect; the motion and the hits still run.
constexpr int kNoBeginLevel = -2;

// Both ends are inclusive.
struct Range {
    int first, last;
};

// Scans the whole table, so ranges may stand in any order. {2328, 2329} takes 2329 but not 2330.
template <size_t N> bool InRanges(const Range (&ranges)[N], int id) {
    for (const Range& r : ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

// Type-5 skills that show the whole cast instead of a single hit.
constexpr Range kType5FullCast[] = {{11, 11},     {47, 47},     {273, 273},   {413, 413},
                                    {2258, 2258}, {2284, 2284}, {2328, 2329}, {2332, 2332},
                                    {2337, 2337}, {2476, 2476}, {3006, 3007}};
// Skills whose caster keeps its motion state.
constexpr Range kKeepsState[] = {{143, 143}, {263, 263},   {271, 273},
                                 {371, 371}, {2326, 2326}, {2328, 2329}};
// The landing effect of a hit by skill; kFromDamage: 152 when the hit does damage (and then no
// hit effect), kTypeTen: the hits land as action type 10.
constexpr int kFromDamage = INT_MIN;
// Both markers lie far outside the effect numbers, because -1 and 0 are ordinary entries in the
// effect column.
constexpr int kTypeTen = INT_MIN + 1;
struct LandingEffectRow {
    Range skills;
    int effect;
};
// The first matching row wins and replaces the default computed in OnSkillOnActor. Skill 2022
// needs its row to get 0, since the default from 493 up is -1.
constexpr LandingEffectRow kLandingEffects[] = {
    {{7, 7}, 49},      {{17, 17}, 49},          {{19, 19}, 49},    {{14, 15}, 51},
    {{20, 20}, 52},    {{54, 54}, kFromDamage}, {{56, 59}, -1},    {{129, 129}, -1},
    {{184, 189}, -1},  {{347, 347}, -1},        {{397, 397}, -1},  {{654, 654}, -1},
    {{90, 91}, 147},   {{136, 136}, 0},         {{2022, 2022}, 0}, {{170, 170}, kTypeTen},
    {{190, 190}, 180}, {{467, 468}, 549},
};
struct LandExtraRow {
    int skill;
    int ms;
};
// Extra milliseconds before the first hit. Later hits count on from the first one, so the whole
// series moves.
constexpr LandExtraRow kLandExtras[] = {{77, 500}, {2219, 500}, {2220, 1000}, {2221, 1500}};
// Skills whose first hit shows its total with the blue mark, those that always carry the total,
// and those whose later hits show it without the mark.
constexpr Range kFirstHitMarked[] = {{413, 413},   {419, 419},   {421, 421},
                                     {2332, 2332}, {2336, 2336}, {2342, 2342}};
// The 300 ms stay in the record after the first hit is queued, so the later hits of these skills
// shift as well.
constexpr Range kFirstHitMarkedLate[] = {{415, 415}, {417, 417}};
// Only matters for a single hit: with several hits the ordinary branch passes the total anyway.
constexpr Range kFirstHitTotal[] = {{273, 273}, {371, 371}, {2218, 2221}, {2328, 2330}};
// Holds exactly the skills of the two marked lists above. A skill added to one of those needs a
// row here too, or its later hits go out as plain AM_QUEUE_HIT.
constexpr Range kLaterHitsPlain[] = {{413, 413}, {415, 415},   {417, 417},   {419, 419},
                                     {421, 421}, {2332, 2332}, {2336, 2336}, {2342, 2342}};
constexpr int kLateMarkMs = 300;

// The caster's extra motion and effects of some skills. kD stands for the actor's timed value.
constexpr int kD = INT_MIN;
enum class Gate { Always, Lacks888, TargetIsOther };
enum class On { None, Caster, Target };
// The defaults make an empty slot: On::None has no actor to play on, so StartCasterExtras skips
// it.
struct ExtraEffect {
    int id = 0;
    On on = On::None;
    bool toTarget = false; // told the target's position
};
struct CasterExtra {
    int skills[3];
    int divisor; // 0: unchanged
    bool hasAction;
    // The arguments of SetAction in order. {88, 0, 7, 88, 7, 1, kD, 0} plays frames 0 to 7 of
    // group 88, then frame 7 of it, for the time that replaces kD.
    int action[8];
    // Sets m_afterMoveMotion: entering state 1 then leaves the current motion alone, and
    // ProcessWalk plays a closing pose on arrival.
    bool afterMove;
    Gate gate; // of what follows
    bool shake;
    // UTF-8 name, or null for no sound.
    const char* wave;
    ExtraEffect effects[3];
};
constexpr CasterExtra kCasterExtras[] = {
    {{263}, 4, true, {88, 0, 7, 88, 7, 1, kD, 0}, false, Gate::Always, false, nullptr, {}},
    {{266, 267, 2518},
     10,
     true,
     {96, 3, 4, 96, 4, 1, 1100, 0},
     false,
     Gate::Always,
     false,
     nullptr,
     {}},
    {{271}, 4, true, {88, 0, 7, 88, 7, 1, 3500, 0}, true, Gate::Always, false, nullptr, {}},
    {{272},
     0,
     true,
     {96, 5, 5, 96, 5, 1, kD, 0},
     false,
     Gate::Always,
     false,
     nullptr,
     {{262, On::Target}, {263, On::Caster}, {273, On::Target}}},
    {{273},
     6,
     true,
     {96, 1, 2, 96, 2, 1, kD, 0},
     false,
     Gate::Always,
     true,
     "effect\\mon_맹룡과강.wav",
     {{263, On::Caster}, {330, On::Caster}}},
    {{370},
     0,
     true,
     {96, 3, 4, 96, 4, 1, 1, 0},
     false,
     Gate::Always,
     true,
     "effect\\맹호경파산.wav",
     {{376, On::Target}}},
    {{371},
     6,
     true,
     {96, 4, 4, 96, 4, 1, kD, 0},
     false,
     Gate::Always,
     true,
     nullptr,
     {{377, On::Caster}, {263, On::Caster}}},
    {{372},
     0,
     false,
     {},
     false,
     Gate::Always,
     false,
     nullptr,
     {{263, On::Caster}, {512, On::Caster, true}}},
    {{2326}, 6, true, {96, 4, 4, 96, 4, 1, kD, 0}, false, Gate::Always, false, nullptr, {}},
    {{2327, 2330}, 6, true, {96, 5, 5, 96, 5, 1, kD, 0}, false, Gate::Always, false, nullptr, {}},
    {{2328},
     6,
     true,
     {96, 1, 2, 96, 2, 1, kD, 0},
     false,
     Gate::Lacks888,
     true,
     "effect\\SR_EARTHSHAKER.wav",
     {{886, On::Caster}, {888, On::Caster}}},
    {{2329},
     6,
     true,
     {96, 3, 3, 96, 3, 1, kD, 0},
     false,
     Gate::Always,
     true,
     "effect\\SR_FALLENEMPIRE.wav",
     {{886, On::Caster}, {887, On::Caster}}},
    {{2332},
     0,
     false,
     {},
     false,
     Gate::TargetIsOther,
     false,
     nullptr,
     {{549, On::Target}, {550, On::Target}, {891, On::Caster, true}}},
};

// The built-in ground visuals of skills the scripts do not describe.
enum class Cell {
    Launcher,
    Launcher89,
    Launcher478,
    Wave,
    CasterEffect,
    CasterEffectToCell,
    CompanionFly,
    Scatter928
};
struct CellStep {
    int skill;
    Cell kind;
    // Read by the Launcher, CasterEffect, CasterEffectToCell and Scatter928 kinds; the others
    // choose their own number or need none.
    int effect;
    const char* wave;
    float waveY;
};
// Every row of a skill runs, in table order, and repeats count: 2321 launches 885 once and 377
// twice, then plays its wave.
constexpr CellStep kCellSteps[] = {
    {21, Cell::Launcher, 30, nullptr, 0},
    {25, Cell::Launcher, 141, nullptr, 0},
    {69, Cell::Launcher, 91, nullptr, 0},
    {694, Cell::Launcher, 91, nullptr, 0},
    {70, Cell::Launcher, 83, nullptr, 0},
    {79, Cell::Launcher, 113, nullptr, 0},
    {83, Cell::Launcher, 92, nullptr, 0},
    {85, Cell::Launcher, 90, nullptr, 0},
    {87, Cell::Launcher, 74, nullptr, 0},
    {89, Cell::Launcher89, 89, nullptr, 0},
    {91, Cell::Launcher, 142, nullptr, 0},
    {92, Cell::Launcher, 95, nullptr, 0},
    {110, Cell::Launcher, 102, nullptr, 0},
    {111, Cell::Launcher, 98, nullptr, 0},
    {459, Cell::Launcher, 98, nullptr, 0},
    {115, Cell::Launcher, 69, nullptr, 0},
    {130, Cell::Launcher, 119, nullptr, 0},
    {130, Cell::CompanionFly, 0, nullptr, 0},
    {140, Cell::Launcher, 124, nullptr, 0},
    {285, Cell::Launcher, 225, nullptr, 0},
    {286, Cell::Launcher, 236, nullptr, 0},
    {287, Cell::Launcher, 237, nullptr, 0},
    {288, Cell::Launcher, 238, nullptr, 0},
    {478, Cell::Wave, 0, "assulter_attack.wav", -150},
    {478, Cell::Launcher478, 0, nullptr, 0},
    {483, Cell::Wave, 0, "effect\\EF_FireWall.wav", 0},
    {483, Cell::Launcher, 223, nullptr, 0},
    {484, Cell::Wave, 0, "effect\\wizard_earthspike.wav", 0},
    {491, Cell::CasterEffect, 58, nullptr, 0},
    {521, Cell::Wave, 0, "effect\\그라운드.wav", 0},
    {538, Cell::Wave, 0, "effect\\수둔.wav", 0},
    {2260, Cell::CasterEffectToCell, 791, nullptr, 0},
    {2321, Cell::Launcher, 885, nullptr, 0},
    {2321, Cell::Launcher, 377, nullptr, 0},
    {2321, Cell::Launcher, 377, nullptr, 0},
    {2321, Cell::Wave, 0, "effect\\LG_RAYOFGENESIS.wav", 0},
    {2447, Cell::Wave, 0, "effect\\wl_jackfrost.wav", 0},
    {2447, Cell::Scatter928, 928, nullptr, 0},
};
constexpr int kScatterCount = 10;
constexpr int kCompanionSlot = 0;
constexpr int kMountSlot = 1;
// Sent with the address of a Vector3d as its first word.
constexpr int kFlyToMsg = 29;

// Silent while no wave player is set. The conversion to code page 949 matters for the Korean
// names; ASCII names come out unchanged.
void PlayCellWave(const char* utf8, float y) {
    if (g_actorWavePlayer)
        g_actorWavePlayer(CodePageLiteral(utf8, 949), 0.0f, y, 0.0f, 250, 40, 1.0f);
}

// Accepts null so that callers can pass the result of StartEffectById straight in.
void TellPoint(CVelEffect* effect, const Vector3d& p) {
    if (!effect)
        return;
    // This array ends with the call, so its address must not be kept by the receiver.
    const float point[3] = {p.x, p.y, p.z};
    EffectServices().SendMsg(effect, nullptr, kEffectMsgSetTarget,
                             reinterpret_cast<intptr_t>(point), 0, 0);
}

void FlyAttachedTo(CRenderObject* attached, const Vector3d& p) {
    if (attached)
        attached->SendMsg(nullptr, kFlyToMsg, reinterpret_cast<intptr_t>(&p), 0, 0, 0);
}

// Type 10 never comes from the record, because OnSkillOnActor returns early for it; it is set by a
// kTypeTen row. Types 5 and 8 land through the default.
int LandingOfSkillType(int type) {
    switch (type) {
    case 4:
    case 9:
        return AM_HIT_STILL;
    case 6:
        return AM_SKILL_HIT_6;
    case 10:
        return AM_HIT_YELLOW;
    default:
        return AM_SKILL_HIT;
    }
}

} // namespace

// Plays a skill aimed at an actor or at a skill object of the world. The caster's motion, begin
// effect and turning come first and also run without a target; the hits need one. The first hit is
// queued on the target with its hit effect, then the caster's extras start, then types 8 and 9
// queue the remaining hits from the same record, changed step by step.
intptr_t CGameActor::OnSkillOnActor(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    const auto* r = reinterpret_cast<const ActorSkillInfo*>(a);
    if (!r)
        return 0;
    const int skill = r->skillId;
    // The division below relies on this count not being zero.
    int hits = ClampHitCount(r->hitCount);
    // Skill 56 hands its hit count on as the level of its hits; r->level keeps the real one for
    // the begin effect test.
    const int level = skill == 56 ? hits : r->level;
    // Integer division drops the remainder: 100 damage in 3 hits gives 33 each. The split uses the
    // count of the record, before it can be set to 1 below.
    const int perHit = r->damage / hits;
    m_targetGid = uint32_t(r->targetId);
    CGameActor* target = FindTarget(m_targetGid);
    // Remembered before the fallback to GetSkill, so that attached objects fly only to real actors
    // and not to skill objects.
    const bool onActor = target != nullptr;
    if (!target)
        if (CWorld* world = CurrentWorld())
            target = world->GetSkill(m_targetGid);
    const Vector3d targetPos = TargetPointOf(target);
    if (onActor) {
        if (skill == 129 || skill == 381)
            FlyAttachedTo(m_attached[kCompanionSlot], targetPos);
        else if (skill == 2243 || skill == 2244)
            FlyAttachedTo(m_attached[kMountSlot], targetPos);
    }
    int type = r->actionType;
    // Only types 8 and 9 land more than once.
    if (type != 8 && type != 9)
        hits = 1;
    // Other types stop here, with m_targetGid already set and any attached object already sent
    // off.
    if (type != 4 && type != 5 && type != 6 && type != 8 && type != 9)
        return 0;
    const float hurtFactor = float(r->hurtMotionTime) / kHurtMotionUnit;
    if (type == 5) {
        // The short form of type 5: one hit, timed by the attack frame, with no new motion or
        // effects on the caster. Without a target the cast goes on below, except for skill 2450.
        if (target && !InRanges(kType5FullCast, skill)) {
            ActorHitInfo hit = MakeHitRecord(
                AM_SKILL_HIT, perHit, Now() + uint32_t(AttackFrameDelay()), m_targetGid, m_gid,
                r->hitCellX, r->hitCellY, kNoEffect, kNoEffect, level, hurtFactor);
            QueueHitOn(target, this, AM_QUEUE_HIT, hit, 0);
            return 0;
        }
        if (!target && skill == 2450)
            return 0;
    }
    int beginEffect = -1, motion = 0;
    g_session.GetSkillBeginEffect(skill, beginEffect, motion);
    SetAttackSpeed(r->attackMotionTime);
    // Of the listed skills, all but 143 get their motion from kCasterExtras instead.
    if (!InRanges(kKeepsState, skill))
        SetState(motion, 1);
    if (UsesDefaultSkillEffect(skill) && r->level != kNoBeginLevel && beginEffect >= 0)
        if (CVelEffect* effect = StartEffectById(beginEffect, 0, 0, 0, 0))
            EffectServices().SendMsg(effect, nullptr, kEffectMsgCount, hits, 0, 0);
    // Runs before the null test below, so the launched effect gets a null target when nothing was
    // found.
    g_session.LaunchSkillEffect(skill, hits, this, target);
    // An actor aiming at itself has no direction to turn to.
    if (target && target != this)
        FacePoint(targetPos.x, targetPos.z);
    int delay = AttackFrameDelay();
    const int job = SpriteJobOf();
    if (job == 1016 || job == 1420)
        delay += 192;
    if (!target)
        return 0;
    int hitEffect2 = g_session.GetSkillHitEffect(skill);
    // Levels 2 to 5 pick 187 to 190; level 1 and levels above 5 keep 186.
    if (hitEffect2 == 186 && level >= 2 && level <= 5)
        hitEffect2 = 185 + level;
    if (const int launch = g_session.GetSkillStrikeEffect(skill); launch >= 0)
        if (CVelEffect* effect = StartEffectById(launch, 0, 0, 0, 0)) {
            EffectServices().SendMsg(effect, nullptr, kEffectMsgCount, hits, 0, 0);
            TellPoint(effect, targetPos);
        }
    // Default landing effect: -1 for 411 to 472 and from 493 up, 0 for the rest, such as 480. The
    // table below may override it.
    int landingEffect = (skill >= 411 && skill <= 472) || skill >= 493 ? -1 : 0;
    for (const LandingEffectRow& row : kLandingEffects) {
        if (skill < row.skills.first || skill > row.skills.last)
            continue;
        if (row.effect == kFromDamage) {
            // A hit without damage keeps the default landing effect and its own hit effect. Damage
            // smaller than the hit count also divides to 0.
            if (perHit != 0) {
                landingEffect = 152;
                hitEffect2 = kNoEffect;
            }
        } else if (row.effect == kTypeTen) {
            // Changes the landing message and, since 10 is not among the types tested before the
            // loop, leaves the skill with its first hit only.
            type = 10;
        } else {
            landingEffect = row.effect;
        }
        break;
    }
    // Must follow the table, which can change the type.
    const int landing = LandingOfSkillType(type);
    uint32_t land = Now() + uint32_t(delay);
    for (const LandExtraRow& extra : kLandExtras)
        if (extra.skill == skill)
            land += uint32_t(extra.ms);
    ActorHitInfo hit = MakeHitRecord(landing, perHit, land, m_targetGid, m_gid, r->hitCellX,
                                     r->hitCellY, landingEffect, hitEffect2, level, hurtFactor);
    int total = perHit;
    if (InRanges(kFirstHitMarked, skill)) {
        QueueHitOn(target, this, AM_QUEUE_HIT_MARK, hit, total);
    } else if (InRanges(kFirstHitMarkedLate, skill)) {
        hit.dueTime += kLateMarkMs;
        QueueHitOn(target, this, AM_QUEUE_HIT_MARK, hit, total);
    } else if (InRanges(kFirstHitTotal, skill)) {
        QueueHitOn(target, this, AM_QUEUE_HIT, hit, total);
    } else {
        // A total of 0 goes with a lone hit; a first hit of several carries its own value as the
        // start of the running total.
        QueueHitOn(target, this, AM_QUEUE_HIT, hit, hits == 1 ? 0 : total);
    }
    // The hit effect belongs to the first hit alone, which is already queued.
    hit.secondEffect = kNoEffect;
    StartCasterExtras(skill, target, targetPos);
    if (type != 6 && type != 8 && type != 9)
        return 0;
    // Type 6 also gets here, but its count is 1, so the loop does nothing.
    const bool plain = InRanges(kLaterHitsPlain, skill);
    for (int i = 0; i < hits - 1; ++i) {
        // Skill 56 spaces its hits 80 ms wider than the usual interval.
        if (skill == 56)
            hit.dueTime += 80;
        hit.dueTime += kMultiHitInterval;
        total = AddToTotal(total, perHit);
        hit.value = perHit;
        hit.secondEffect = kNoEffect;
        // These skills also queue a pose on the caster, due at the same time as the hit. i = 0 is
        // the second hit, so from the eighth hit on the target's record gets hit effect 1.
        if (skill == 136 || skill == 2022) {
            hit.message = AM_ATTACK_POSE;
            hit.secondEffect = kTurnEffect;
            QueueHitOn(this, this, AM_QUEUE_HIT, hit, 0);
            if (i >= 6)
                hit.hitEffect = 1;
        } else if (skill == 272) {
            hit.secondEffect = kTurnEffect;
        } else if (skill == 372 || skill == 394) {
            hit.message = AM_ATTACK_POSE;
            QueueHitOn(this, this, AM_QUEUE_HIT, hit, 0);
        }
        // Undoes the pose message set above, which would otherwise go to the target in place of
        // the hit.
        hit.message = landing;
        QueueHitOn(target, this, plain ? AM_QUEUE_HIT_PLAIN : AM_QUEUE_HIT, hit, total);
    }
    return 0;
}

// Plays the first row that lists the skill. Step divisor, action and after-move flag apply
// regardless of the gate, which holds back only the shake, the wave and the effects.
void CGameActor::StartCasterExtras(int skill, CGameActor* target, const Vector3d& targetPos) {
    // Unused skill slots of the rows are 0, which no skill of them is.
    if (skill == 0)
        return;
    const CasterExtra* row = nullptr;
    for (const CasterExtra& r : kCasterExtras)
        if (std::find(std::begin(r.skills), std::end(r.skills), skill) != std::end(r.skills)) {
            row = &r;
            break;
        }
    if (!row)
        return;
    if (row->divisor)
        SetActionStepDivisor(row->divisor);
    if (row->hasAction) {
        const int d = g_session.GetActorSkillDelay(int(m_gid));
        const int* v = row->action;
        SetAction(v[0], v[1], v[2], v[3], v[4], v[5], uint32_t(v[6] == kD ? d : v[6]), v[7]);
    }
    if (row->afterMove)
        m_afterMoveMotion = 1;
    // The row starts 888 itself, so a repeated cast while that effect lasts shows only the motion.
    if (row->gate == Gate::Lacks888 && HasEffect(888))
        return;
    if (row->gate == Gate::TargetIsOther && target == this)
        return;
    if (row->shake)
        if (CGameServices* mode = GameMode())
            mode->SendMsg(MM_SHAKE_VIEW, intptr_t(m_gid), 0, 0, 0);
    if (row->wave)
        PlayCellWave(row->wave, 0.0f);
    for (const ExtraEffect& e : row->effects) {
        CGameActor* on = e.on == On::Caster ? this : e.on == On::Target ? target : nullptr;
        if (!on)
            continue;
        CVelEffect* effect = on->StartEffectById(e.id, 0, 0, 0, 0);
        if (e.toTarget)
            TellPoint(effect, targetPos);
    }
}

// Plays a skill aimed at a ground cell. The caster turns and changes state, then a scripted ground
// effect is tried, and the built-in rows of kCellSteps run only when there is none.
intptr_t CGameActor::OnSkillOnCell(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    const auto* r = reinterpret_cast<const CellSkillInfo*>(a);
    if (!r)
        return 0;
    const int skill = r->skillId;
    int beginEffect = -1, motion = 0;
    g_session.GetSkillBeginEffect(skill, beginEffect, motion);
    CGameServices* mode = GameMode();
    Vector3d cell;
    if (mode)
        mode->CellToWorld(r->x, r->y, cell.x, cell.z);
    if (CWorld* world = CurrentWorld(); world && world->m_attr)
        cell.y = world->GetHeightAt(cell);
    // A ground cast has no target; an old id would let ProcessState keep turning the actor towards
    // it in state 8.
    m_targetGid = 0;
    if (skill == 83) {
        // The last frame of the cast action, without turning.
        m_curAction = 88;
        const CActRes* act = ShownActRes();
        // Ten frames give frame 9; an empty action or missing resource gives 0 instead of a
        // negative index.
        m_curMotion = act ? std::max(0, act->GetMotionCount(88) - 1) : 0;
    } else {
        FacePoint(cell.x, cell.z);
        SetState(motion, 1);
    }
    const float position[3] = {cell.x, cell.y, cell.z};
    if (g_session.LaunchScriptGroundEffect(skill, position))
        return 0;
    // Takes the lifetime from a separate effect number, so that 708 can stand in for 89 and last
    // as long as 89 does.
    auto launcher = [&](int effectId, int lifetimeOf) {
        if (mode)
            mode->SpawnEffectLauncher(effectId, cell, EffectServices().Lifetime(lifetimeOf) + 10);
    };
    // No break after a match, because a skill can own several rows.
    for (const CellStep& step : kCellSteps) {
        if (step.skill != skill)
            continue;
        switch (step.kind) {
        case Cell::Launcher:
            launcher(step.effect, step.effect);
            break;
        case Cell::Launcher89:
            if (g_serviceType == kServiceKorea && g_session.m_effectVariant)
                launcher(708, 89);
            else
                launcher(89, 89);
            break;
        case Cell::Launcher478: {
            // Levels up to 5 use 497, 6 to 9 use 498, and 10 up use 499.
            const int id = r->level <= 5 ? 497 : r->level <= 9 ? 498 : 499;
            launcher(id, id);
            break;
        }
        case Cell::Wave:
            PlayCellWave(step.wave, step.waveY);
            break;
        case Cell::CasterEffect:
            StartEffectById(step.effect, 0, 0, 0, 0);
            break;
        case Cell::CasterEffectToCell:
            TellPoint(StartEffectById(step.effect, 0, 0, 0, 0), cell);
            break;
        case Cell::CompanionFly:
            FlyAttachedTo(m_attached[kCompanionSlot], cell);
            break;
        case Cell::Scatter928:
            // Each effect gets its own point up to 10 units from the cell on x and z: a Rand() of
            // 25 gives 25 % 21 - 10 = -6. The height stays that of the cell.
            for (int i = 0; i < kScatterCount; ++i) {
                Vector3d p = cell;
                p.x += float(Rand() % 21 - 10);
                p.z += float(Rand() % 21 - 10);
                TellPoint(StartEffectById(step.effect, 0, 0, 0, 0), p);
            }
            break;
        }
    }
    return 0;
}
