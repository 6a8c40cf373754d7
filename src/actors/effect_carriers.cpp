/*
 * Moves and draws short-lived world objects that carry an effect. Each is set up by a start
 * message through SendMsg, whose integer arguments often hold pointers to start data, and passes
 * messages it does not know to its base class. OnProcess then measures time from the clock and
 * returns false once the object's time is over. Sprites are picked from job tables with a default
 * name, and the ground circle takes its size from a skill table. The start message has to come
 * before the first OnProcess, because it sets the times and positions that later steps use.
 */
#include "actors/effect_carriers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/small_objects.h"
#include "files/action.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/texture_manager.h"
#include "render/world/ground.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

constexpr int kResCodePage = 949;

struct JobSprite {
    int from, to;
    const char* name;
};

// Under "몬스터\".
constexpr JobSprite kArrowSprites[] = {
    {1410, 1410, "PEACH_TREE_BULLET"},    {1550, 1550, "PEACH_TREE_BULLET"},
    {1412, 1412, "GINSENG_BULLET"},       {1531, 1531, "GINSENG_BULLET"},
    {1495, 1495, "STONE_SHOOTER_BULLET"}, {1498, 1498, "WOOTAN_SHOOTER_BULLET"},
    {1500, 1500, "PARASITE_BULLET"},      {1555, 1555, "PARASITE_BULLET"},
    {1664, 1664, "CANON_BULLET"},         {1665, 1665, "CANON_BULLET_1"},
    {1666, 1666, "CANON_BULLET_2"},       {1667, 1667, "CANON_BULLET_3"},
    {1688, 1688, "LADY_TANEE_BULLET"},    {2021, 2021, "LADY_TANEE_BULLET"},
    {1865, 1865, "RAGGED_ZOMBIE_BULLET"}, {2364, 2364, "PETAL_BULLET"},
};
constexpr const char* kDefaultArrow = "skel_archer_arrow";

constexpr JobSprite kAttackSprites[] = {
    {1068, 1068, "hydra_atk"},        {1704, 1704, "tha_odium_ef"},
    {1709, 1709, "tha_odium_ef"},     {1781, 1781, "drosera_bullet"},
    {1884, 1884, "MAVKA_BULLET"},     {1886, 1886, "MAVKA_BULLET"},
    {1957, 1961, "ENTWEIHEN_BULLET"}, {1988, 1988, "NEPENTHES_BULLET"},
};
constexpr const char* kDefaultAttack = "mandragora_atk";
constexpr int kHydraJob = 1068;
constexpr float kHydraFrame = 2.0f;

// Both ends of a range count and the first matching row wins: job 1959 falls in 1957 to 1961 and
// gives ENTWEIHEN_BULLET. A job in no row gets other.
template <size_t N> const char* Lookup(const JobSprite (&table)[N], int job, const char* other) {
    for (const JobSprite& row : table)
        if (job >= row.from && job <= row.to)
            return row.name;
    return other;
}

// The monster folder's sprite and action of a base name.
void AssignMonsterSprite(CRenderObject& object, const char* base) {
    const std::string name = std::string(CodePageLiteral("몬스터\\", kResCodePage)) + base;
    object.AssignSpriteRes((name + ".spr").c_str());
    object.AssignActRes((name + ".act").c_str());
}

// A null pointer, a NaN or an infinity gives 0, so a bad delay cannot keep an object waiting
// forever.
float DelayAt(intptr_t p) {
    const float* delay = reinterpret_cast<const float*>(p);
    return delay && std::isfinite(*delay) ? *delay : 0.0f;
}

// A row may use all 16 places without a closing 0, because the search also stops at the end of the
// array.
struct ScopeRow {
    int scope;
    int skills[16];
};
// Lists end at the first 0.
constexpr ScopeRow kScopes[] = {
    {3, {11, 25, 47, 69, 80, 86, 88, 110, 129, 130, 137, 140, 381, 483, 2261}},
    {5, {17, 21, 70, 91, 92, 484, 2005, 2032, 2044}},
    {7, {79, 478, 2237, 2450, 2452, 2453, 2454}},
    {9, {83, 89, 2008, 2260, 2446, 2447}},
    {11, {85, 2449}},
    {18, {2213}},
};

} // namespace

const char* ArrowSpriteOfJob(int job) {
    return Lookup(kArrowSprites, job, kDefaultArrow);
}

const char* AttackSpriteOfJob(int job) {
    return Lookup(kAttackSprites, job, kDefaultAttack);
}

// ---- launcher

intptr_t CDummyEffectLauncher::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b,
                                       intptr_t c, intptr_t d) {
    if (message != AM_CARRIER_START || !a)
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    const auto& start = *reinterpret_cast<const EffectLauncherStart*>(a);
    m_pos = start.pos;
    m_isVisible = 0;
    m_motionStartTime = platform::timeGetTime();
    CVelEffect* effect = StartEffectById(start.effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    m_life = start.life ? start.life : kDefaultLife;
    // Life 333 is both a duration in ticks and the sign that value is to be handed over, as the
    // first of three floats. The array lives only until this call returns.
    if (m_life == kValueLife && effect) {
        const float value[3] = {float(start.value), 0.0f, 0.0f};
        EffectServices().SendMsg(effect, this, kEffectMsgSetTarget,
                                 reinterpret_cast<intptr_t>(value), 0, 0);
    }
    return 0;
}

bool CDummyEffectLauncher::OnProcess() {
    return TicksSince(m_motionStartTime) <= float(m_life);
}

// ---- ranged-attack sprite

CMandraAttackEffect::CMandraAttackEffect() {
    AssignMonsterSprite(*this, kDefaultAttack);
}

intptr_t CMandraAttackEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    if (message != AM_CARRIER_START)
        return CRenderObject::SendMsg(sender, message, a, b, c, d);
    const int job = int(c);
    AssignMonsterSprite(*this, AttackSpriteOfJob(job));
    GetActorPosOrMirror(uint32_t(a), m_pos);
    m_isVisible = 1;
    m_motionStartTime = platform::timeGetTime();
    const CActRes* act = GetActRes();
    // Must follow the sprite assignment, since the delay is read from the action file just loaded.
    // The hydra uses a fixed 2 ticks per frame, and a missing action gives 1.
    SetMotionSpeed(job == kHydraJob ? kHydraFrame : act ? act->GetDelay(0) : 1.0f);
    if (b)
        m_delay = DelayAt(b);
    return 0;
}

// Hidden until the delay is over, then plays action 0 once. With a delay of 2 and a speed of 2,
// tick 5 gives (5 - 2) / 2 = 1.5, so frame 1 is shown.
bool CMandraAttackEffect::OnProcess() {
    const float t = TicksSince(m_motionStartTime);
    if (t < m_delay) {
        m_isVisible = 0;
        return true;
    }
    m_isVisible = 1;
    if (m_isMotionFinished)
        return false;
    const CActRes* act = GetActRes();
    const int n = act ? act->GetMotionCount(0) : 0;
    const float speed = m_motionSpeed > 0.0f ? m_motionSpeed : 1.0f;
    const float played = (t - m_delay) / speed;
    // Without an action or frames n is 0, so the object ends at once; this test also keeps the
    // modulo below from dividing by zero.
    if (n <= 0 || played >= float(n)) {
        m_curMotion = std::max(n - 1, 0);
        m_isMotionFinished = 1;
        return false;
    }
    m_curMotion = int(int64_t(played) % n);
    return true;
}

// ---- projectile

CArrowEffect::CArrowEffect() {
    m_baseAction = 0;
    m_origin = m_pos;
    m_curMotion = 0;
}

// Only prepares the shot and keeps it invisible; Launch works out the course when the delay is
// over. Message 14 aims at an actor by id, message 64 at a fixed point, marked by a target id of
// 0.
intptr_t CArrowEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    if ((message != AM_CARRIER_START && message != AM_ARROW_AT_POINT) || !a)
        return CRenderObject::SendMsg(sender, message, a, b, c, d);
    m_speedFactor = 1.0f;
    m_isVisible = 0;
    m_motionStartTime = platform::timeGetTime();
    if (message == AM_CARRIER_START) {
        const auto& shot = *reinterpret_cast<const ArrowShot*>(a);
        AssignMonsterSprite(*this, ArrowSpriteOfJob(shot.job));
        m_pos = shot.from;
        m_pos.y -= kLift;
        m_origin = m_pos;
        m_targetId = shot.targetId;
        GetActorPosOrMirror(m_targetId, m_target);
        if (b)
            m_delay = DelayAt(b);
        return 0;
    }
    AssignMonsterSprite(*this, kDefaultArrow);
    const auto* from = reinterpret_cast<const Vector3d*>(a);
    m_pos = *from;
    m_pos.y -= kLift;
    m_origin = m_pos;
    if (b) {
        m_target = *reinterpret_cast<const Vector3d*>(b);
        m_target.y -= kLift;
    }
    m_targetId = 0;
    return 0;
}

// Runs once per shot, as OnProcess calls it only while the arrow is invisible. The target is
// looked up again here because it may have moved during the delay.
void CArrowEffect::Launch() {
    m_isVisible = 1;
    Vector3d target;
    if (m_targetId && GetActorPosOrMirror(m_targetId, target)) {
        m_target = target;
        m_target.y -= kLift;
    } else if (m_targetId) {
        // The target actor can no longer be found, so the arrow flies kLift along y from its own
        // start.
        m_target = m_pos;
        m_target.y -= kLift;
    }
    m_velocity = {(m_target.x - m_pos.x) / kFlightTicks, (m_target.y - m_pos.y) / kFlightTicks,
                  (m_target.z - m_pos.z) / kFlightTicks};
    const float d = GetDistance3D(m_target.x, m_target.y, m_target.z);
    // Keeps short shots from crawling. At distance 20 the factor is 40 / 20 = 2: the speed rises
    // from 2.5 to 5 units per tick and the flight takes 8 / 2 = 4 ticks. The d > 0 test avoids
    // dividing by zero.
    if (d < kNearDistance && d > 0.0f) {
        m_speedFactor = kNearDistance / d;
        m_velocity = {m_velocity.x * m_speedFactor, m_velocity.y * m_speedFactor,
                      m_velocity.z * m_speedFactor};
    }
    FacePoint(m_target.x, m_target.z);
}

bool CArrowEffect::OnProcess() {
    const float t = TicksSince(m_motionStartTime);
    if (t < m_delay)
        return true;
    if (!m_isVisible)
        Launch();
    ++m_flightCounter;
    m_curAction = m_baseAction;
    // The counter counts calls, not ticks. The first frame holds for eight of them, then the
    // animation advances and stops at its last frame.
    if (m_flightCounter > int(kFlightTicks)) {
        const CActRes* act = GetActRes();
        const int last = act ? act->GetMotionCount(m_curAction) - 1 : 0;
        m_curMotion = std::min(m_curMotion + 1, std::max(last, 0));
    }
    m_sprAngle = GetScreenAngle(m_roty);
    const float flown = t - m_delay;
    // Computed from the origin and the elapsed time instead of adding up steps, so uneven frames
    // do not bend or shorten the path.
    m_pos = {m_origin.x + m_velocity.x * flown, m_origin.y + m_velocity.y * flown,
             m_origin.z + m_velocity.z * flown};
    return flown <= kFlightTicks / m_speedFactor;
}

// ---- target circle

int CGroundScope::ScopeOfSkill(int skillId) {
    for (const ScopeRow& row : kScopes)
        for (int id : row.skills) {
            // Leaves only this row; the search goes on with the next one.
            if (id == 0)
                break;
            if (id == skillId)
                return row.scope;
        }
    return 0;
}

intptr_t CGroundScope::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case AM_CARRIER_START:
        m_cellX = int32_t(a);
        m_cellY = int32_t(b);
        return 0;
    case AM_SCOPE_UNIT:
        m_unitId = uint32_t(a);
        return 0;
    case AM_SCOPE_END_TIME:
        m_endTime = uint32_t(a);
        return 0;
    case AM_SCOPE_SKILL:
        // Skill 83 has scope 9, giving 11 cells a side and a turn of 0.5 / 11, about 0.045 radians
        // a step; larger circles turn more slowly. An unlisted skill gets 2 cells.
        m_size = ScopeOfSkill(int(a)) + 2;
        m_turn = 0.5f / float(m_size);
        return 0;
    default:
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    }
}

// m_endTime is a point on the timeGetTime clock, not a duration. It starts at 0, so
// AM_SCOPE_END_TIME has to arrive before the first call or the circle ends immediately.
bool CGroundScope::OnProcess() {
    return !(m_endTime < platform::timeGetTime());
}

void CGroundScope::Render(const Matrix& view) {
    CWorld* world = CurrentWorld();
    C3dGround15* ground = world ? world->m_ground : nullptr;
    if (ground) {
        CTexture* texture = g_textureCache.GetTexture(kTexture, false);
        const int n = m_size;
        const float half = float(n) / 2.0f;
        const float s = std::sin(m_angle), c = std::cos(m_angle);
        // The opacity swings with the angle between 88 and 168 around 128.
        const uint32_t alpha = uint32_t(128 + int(40.0f * s));
        const uint32_t colour = (alpha << 24) | 0xFFFFFFu;
        // For 11 cells around cell 100 this starts at 95 and ends at 105. An even size reaches one
        // cell further to the low side: 2 cells cover 99 and 100.
        const int32_t x0 = m_cellX - n / 2, y0 = m_cellY - n / 2;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                float uv[8];
                // Corners 0 and 1 on the cell's low side of y, 0 and 2 on its low side of x.
                for (int k = 0; k < 4; ++k) {
                    // The corner is taken relative to the middle of the square, rotated by the
                    // angle and scaled to texture coordinates, so the picture turns while the
                    // cells stay put. With n = 2 and angle 0, the first corner is (-1, -1) and
                    // maps to (0, 0).
                    const float p = float(i + (k & 1)) - half, q = float(j + (k >> 1)) - half;
                    const float rx = c * p + s * q, ry = c * q - s * p;
                    uv[2 * k] = (half + rx) / float(n);
                    uv[2 * k + 1] = (half + ry) / float(n);
                }
                ground->DrawCellTexture(view, x0 + i, y0 + j, colour, texture, uv);
            }
    }
    // Drawing again without a frame step leaves the angle as it is.
    if (g_frameSteps)
        m_angle += m_turn;
}
