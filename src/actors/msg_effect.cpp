#include "actors/msg_effect.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "files/action.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

constexpr int kResCodePage = 949;
constexpr float kTickMs = 24.0f;

// Kinds that play no frame sounds.
constexpr int kSilentKinds[] = {13, 14, 15, 16, 17, 18, 21, 22, 25, 114};
// Kinds that outlive their owner's going.
constexpr int kOwnerlessKinds[] = {6, 13, 14, 15, 16, 17, 21, 22, 25};
// Kinds that show a digit of message 64.
constexpr int kDigitKinds[] = {14, 16, 21, 22, 114};

template <size_t N> bool Has(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The vertical offset from the owner's height by kind, for the kinds that stand over it.
struct OverOwner {
    int kind;
    float lift;
    bool frozenLift; // 10 more when frozen
    float shiftX;
};
constexpr OverOwner kOverOwner[] = {
    {1, 20, true, 0},   {2, 20, true, 0},   {8, 20, true, 0},   {9, 20, true, 0},
    {10, 20, true, 0},  {4, 15, false, 0},  {11, 15, false, 0}, {12, 20, false, 0},
    {26, 20, false, 0}, {28, 20, true, -3}, {29, 20, true, -3}, {30, 20, true, -3},
    {32, 25, false, 0},
};

// Kinds whose frame loops over the action at the motion speed.
constexpr int kLoopingKinds[] = {4, 5, 7, 8, 9, 10, 26, 28, 29, 30, 32, 33};
// Kinds that play their action once at the motion speed.
constexpr int kOnceKinds[] = {0, 1, 2, 17};

uint32_t Now() {
    return platform::timeGetTime();
}

uint8_t Alpha(float value) {
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
}

int FrameCount(const CRenderObject& object) {
    const CActRes* act = object.GetActRes();
    return act ? act->GetMotionCount(object.m_curAction) : 0;
}

float GroundHeightAt(const Vector3d& pos, float fallback) {
    CWorld* world = CurrentWorld();
    if (!world || !world->m_attr)
        return fallback;
    return world->GetHeightAt(pos);
}

int WholeDegrees(float angle) {
    int a = int(angle) % 360;
    return a < 0 ? a + 360 : a;
}

} // namespace

CMsgEffect::CMsgEffect() {
    m_baseAction = 0;
    m_curMotion = 0;
    m_isScreenDepth = 1;
    m_depthBias = -1;
}

CMsgEffect::~CMsgEffect() {
    if (CRenderObject* owner = m_owner) {
        m_owner = nullptr;
        owner->SendMsg(this, AM_ATTACHED_GONE, 0, 0, 0, 0);
    }
}

intptr_t CMsgEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    switch (message) {
    case kMsgSetOwner:
        SetOwnerKind(uint32_t(a), int(b));
        return 0;
    case kMsgShow:
        Show(reinterpret_cast<const Vector3d*>(a), reinterpret_cast<const char*>(b),
             reinterpret_cast<const char*>(c), int(d));
        return 0;
    case kMsgDigit:
        StartDigit(reinterpret_cast<const Vector3d*>(a), int(b), int(c));
        return 0;
    case kMsgFollow:
        Follow(sender);
        return 0;
    case kMsgMoveTo:
        MoveTo(reinterpret_cast<const Vector3d*>(a));
        return 0;
    case kMsgOwnerGone:
        m_owner = nullptr;
        if (!Has(kOwnerlessKinds, m_kind))
            m_ended = 1;
        return 0;
    case kMsgFinish:
        m_ended = 1;
        return 0;
    default:
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    }
}

void CMsgEffect::SetOwnerKind(uint32_t ownerId, int kind) {
    m_ownerId = ownerId;
    m_kind = kind;
    switch (kind) {
    case 3:
    case 27:
    case 31:
        m_shadowZoom = kind == 27 ? 2.0f : 1.0f;
        m_isScreenDepth = 0;
        m_depthBias = 0;
        m_hasShadow = 1;
        break;
    case 4:
        SetColor(127, 255, 0, 0);
        break;
    case 7:
        m_color.a = 127;
        [[fallthrough]];
    case 5:
    case 6:
        m_isScreenDepth = 0;
        m_depthBias = 5;
        break;
    case 18:
        m_isScreenDepth = 0;
        m_depthBias = 0;
        break;
    default:
        break;
    }
}

void CMsgEffect::Show(const Vector3d* pos, const char* sprName, const char* actName, int action) {
    m_isVisible = 1;
    m_motionStartTime = Now();
    if (sprName && *sprName)
        AssignSpriteRes(sprName);
    if (actName && *actName)
        AssignActRes(actName);
    if (action == kFrozenAction) {
        SetMotion(10, 4, 0);
        m_state = kFrozenState;
        SetColor(255, 255, 0, 0);
    } else {
        SetMotion(action, 4, 1);
    }
    if (pos)
        PlaceOnShow(*pos);
}

void CMsgEffect::PlaceOnShow(const Vector3d& pos) {
    switch (m_kind) {
    case 3:
    case 27:
    case 31:
        return;
    case 6:
        m_pos = pos;
        return;
    case 11:
    case 12:
        m_curMotion = 1;
        m_isVisible = 0;
        return;
    case 13:
        m_pos = {pos.x, pos.y - 12.0f, pos.z};
        m_baseHeight = m_pos.y;
        m_baseX = pos.x;
        m_zoom = m_startZoom = 5.0f;
        m_curMotion = 0;
        m_depthBias = -5;
        return;
    case 15:
    case 25:
        m_pos = {pos.x, pos.y - 12.0f, pos.z};
        m_baseHeight = m_pos.y;
        m_curMotion = 1;
        m_depthBias = -5;
        SetColor(255, 0xAA, 0xAA, 0xAA);
        m_zoom = m_startZoom = 3.0f;
        return;
    case 19:
        m_pos = {pos.x, pos.y - 12.0f, pos.z};
        m_baseHeight = m_pos.y;
        m_curMotion = 0;
        m_depthBias = -5;
        return;
    case 24:
        m_pos = {pos.x, pos.y - 2.0f, pos.z};
        m_baseHeight = m_pos.y;
        m_zoom = m_startZoom = 1.0f;
        m_curMotion = 0;
        m_depthBias = -5;
        return;
    default:
        m_pos = {pos.x, pos.y - 20.0f, pos.z};
        return;
    }
}

void CMsgEffect::StartDigit(const Vector3d* pos, int digit, int offset) {
    if (!pos)
        return;
    if (m_kind == 13) {
        m_baseX = pos->x;
        return;
    }
    if (!Has(kDigitKinds, m_kind))
        return;
    AssignSpriteRes(CodePageLiteral("이팩트\\숫자.spr", kResCodePage));
    AssignActRes(CodePageLiteral("이팩트\\숫자.act", kResCodePage));
    const float lift = m_kind == 22 ? 27.0f : 12.0f;
    m_pos = {pos->x, pos->y - lift, pos->z};
    m_baseHeight = m_pos.y;
    // The sideways kinds start from the owner's place, which message 50 gives them.
    m_baseX = pos->x;
    m_baseZ = pos->z;
    m_curMotion = digit >= 0 && digit <= 9 ? digit : 0;
    m_isVisible = 1;
    m_zoom = m_startZoom = 5.0f;
    m_sprShift = offset;
    m_digitOffset = offset;
    m_depthBias = -2;
    m_motionStartTime = Now();
}

void CMsgEffect::Follow(CGameObject* owner) {
    m_owner = dynamic_cast<CRenderObject*>(owner);
    if (!m_owner)
        return;
    PlaceOnFollow();
}

void CMsgEffect::PlaceOnFollow() {
    switch (m_kind) {
    case 3:
    case 18:
    case 27:
    case 31: {
        const int a = WholeDegrees(m_owner->m_roty);
        m_pos.x = m_owner->m_pos.x - GetSin(a) * 5.0f;
        m_pos.z = m_owner->m_pos.z + GetCos(a) * 5.0f;
        break;
    }
    case 6:
        m_pos = m_owner->m_pos;
        break;
    default:
        break;
    }
}

void CMsgEffect::MoveTo(const Vector3d* target) {
    if (!target || (m_kind != 18 && m_kind != 27 && m_kind != 31))
        return;
    m_velX = (target->x - m_pos.x) / 10.0f;
    m_velY = (target->y - m_pos.y) / 10.0f;
    m_velZ = (target->z - m_pos.z) / 10.0f;
    m_moving = 1;
    if (m_kind == 18)
        m_advance = 0;
    else
        m_stepCounter = 0;
}

bool CMsgEffect::OnProcess() {
    // A paused world holds every sprite as it is.
    if (g_frameSteps == 0)
        return true;
    if (m_ended) {
        if (m_kind != 18 || !m_moving)
            return false;
        if (m_stepCounter > 35)
            m_moving = m_ended = 0;
    }
    const float t = float(uint32_t(Now() - m_motionStartTime)) / kTickMs;
    PlaceEachStep();
    if (!Has(kSilentKinds, m_kind))
        PlayFrameSounds();
    return Animate(t);
}

void CMsgEffect::PlaceEachStep() {
    if (!m_owner)
        return;
    const Vector3d& o = m_owner->m_pos;
    for (const OverOwner& rule : kOverOwner)
        if (rule.kind == m_kind) {
            float lift = rule.lift;
            if (rule.frozenLift && m_state == kFrozenState)
                lift -= 10.0f;
            m_pos = {o.x + rule.shiftX, o.y - lift, o.z};
            return;
        }
    switch (m_kind) {
    case 3:
        StepFollower();
        break;
    case 5:
        m_pos = o;
        break;
    case 7:
        m_pos = {o.x, o.y - 15.0f, o.z};
        m_roty = m_owner->m_roty;
        m_curAction = GetDirection(m_roty) + m_baseAction;
        m_depthBias =
            (m_curAction - m_baseAction) >= 2 && (m_curAction - m_baseAction) <= 5 ? 3 : -3;
        break;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 21:
    case 22:
    case 24:
    case 25:
        m_baseX = o.x;
        m_baseZ = o.z;
        break;
    case 18:
        if (!m_moving)
            StepThrownApproach();
        break;
    case 27:
    case 31:
        if (m_moving)
            ShowFlightAway();
        else
            StepTrailingFollower();
        break;
    case 33: {
        const auto* actor = dynamic_cast<const CGameActor*>(m_owner);
        const float extra = actor ? float(actor->m_spriteHeightMark) : 0.0f;
        m_pos = {o.x, o.y - extra - 10.0f, o.z};
        break;
    }
    case 114:
        m_pos.x = o.x;
        m_pos.z = o.z;
        break;
    default:
        break;
    }
}

void CMsgEffect::StepFollower() {
    const Vector3d& o = m_owner->m_pos;
    const float d = GetDistance(o.x, o.z);
    if (d > 5.0f) {
        const Vector3d before = m_pos;
        m_pos.x = o.x + (m_pos.x - o.x) * 5.0f / d;
        m_pos.z = o.z + (m_pos.z - o.z) * 5.0f / d;
        m_travelled += std::hypot(m_pos.x - before.x, m_pos.z - before.z);
        const int count = FrameCount(*this);
        if (count > 0 && m_motionSpeed > 0.0f)
            m_curMotion = int(m_travelled * 0.23f * 4.0f / m_motionSpeed) % count;
    }
    FacePoint(o.x, o.z);
    m_pos.y = GroundHeightAt(m_pos, m_pos.y);
    m_curAction = GetDirection(m_roty) + m_baseAction;
}

void CMsgEffect::StepTrailingFollower() {
    const Vector3d& o = m_owner->m_pos;
    const float d = GetDistance(o.x, o.z);
    const int dir = GetDirection(GetDirectionAngle(m_pos.x, m_pos.z, o.x, o.z));
    if (d > 15.0f) {
        const float nx = (m_pos.x - o.x) / d, nz = (m_pos.z - o.z) / d;
        const float keep = d - 0.7f > 15.0f ? d - 0.7f : 14.9f;
        const Vector3d before = m_pos;
        m_pos.x = o.x + nx * keep;
        m_pos.z = o.z + nz * keep;
        m_travelled += std::hypot(m_pos.x - before.x, m_pos.z - before.z);
        m_curAction = dir + m_baseAction + (m_owner->m_state == 0 && d < 16.0f ? 0 : 8);
    } else if (m_owner->m_state == 4) {
        m_curAction = dir + m_baseAction + 24;
    } else if (m_owner->m_state == 3) {
        m_curAction = dir + m_baseAction + 32;
    } else if (m_owner->m_state == 0 || d <= 14.0f) {
        m_curAction = dir + m_baseAction;
    }
    FacePoint(o.x, o.z);
    m_pos.y = GroundHeightAt(m_pos, m_pos.y);
}

// On its way to a point it shows its back to the owner, in the group after the walk.
void CMsgEffect::ShowFlightAway() {
    const Vector3d& o = m_owner->m_pos;
    const int dir = GetDirection(GetDirectionAngle(m_pos.x, m_pos.z, o.x, o.z));
    m_curAction = (dir + 4) % 8 + m_baseAction + 16;
}

void CMsgEffect::StepThrownApproach() {
    const Vector3d& o = m_owner->m_pos;
    const float d = GetDistance(o.x, o.z);
    const Vector3d before = m_pos;
    auto approach = [&](float part) {
        m_pos.x += (o.x - m_pos.x) * part;
        m_pos.z += (o.z - m_pos.z) * part;
    };
    if (!m_advance) {
        approach(1.0f / 25.0f);
        m_curMotion = 8;
        if (d <= 25.0f)
            m_advance = 1;
    } else if (d > 12.0f) {
        approach(1.0f / d);
    } else if (d > 3.0f) {
        approach(1.0f / 20.0f);
    }
    m_travelled += std::hypot(m_pos.x - before.x, m_pos.z - before.z);
    FacePoint(o.x, o.z);
    m_pos.y = GroundHeightAt(m_pos, m_pos.y) - 25.0f;
}

void CMsgEffect::StepThrown() {
    if (m_moving && m_owner) {
        float a = m_owner->m_roty - 180.0f;
        if (a < 0.0f)
            a += 360.0f;
        m_roty = a;
        m_curAction = GetDirection(m_roty) + 8;
        m_pos.x += m_velX;
        m_pos.z += m_velZ;
        if (m_stepCounter <= 10 || m_stepCounter >= 25)
            m_pos.y += m_velY;
        if (m_stepCounter >= 25 && !m_ended) {
            m_ended = 1;
            m_velY *= -1.9f;
        }
        m_curMotion = 0;
        ++m_stepCounter;
        return;
    }
    const int speed = std::max(1, int(m_motionSpeed));
    if (m_stepCounter % speed == 0) {
        if (m_advance) {
            const int count = FrameCount(*this);
            m_curMotion = count > 0 && m_curMotion + 1 < count ? m_curMotion + 1 : 0;
        }
        m_stepCounter = 0;
    }
    ++m_stepCounter;
}

void CMsgEffect::StepSidewaysDigit(float t, float step) {
    if (m_dirX == 0.0f && m_owner) {
        const int facing = WholeDegrees(m_owner->m_roty);
        const float sx = facing < 180 ? -step : step;
        const float sz = facing < 90 || facing >= 270 ? step : -step;
        m_dirX = sx;
        m_dirZ = sz;
    }
    const float along = t / 3.0f + 3.0f;
    m_pos.x = m_baseX + m_dirX * along;
    m_pos.z = m_baseZ + m_dirZ * along;
    m_pos.y = m_baseHeight + 8.0f - t * (2.0f - t / 30.0f) + m_heightCorrection;
    m_heightCorrection = 4.0f / 3.0f;
}

bool CMsgEffect::Animate(float t) {
    const int count = FrameCount(*this);
    const float speed = m_motionSpeed > 0.0f ? m_motionSpeed : 1.0f;
    if (Has(kOnceKinds, m_kind)) {
        if (m_kind == 1 && m_state == kFrozenState) {
            m_curMotion = 15;
            SetColor(255, 250, 80, 80);
            return true;
        }
        if (count > 0)
            m_curMotion = int(t / speed) % count;
        if (count <= 0 || t / speed / float(count) >= 1.0f) {
            if (m_kind == 1 && m_ownerId == g_session.m_accountId)
                if (CGameServices* mode = GameServices())
                    mode->SendMsg(MM_EMOTION_DONE, 0, 0, 0, 0);
            return false;
        }
        return true;
    }
    if (Has(kLoopingKinds, m_kind)) {
        if (count > 0)
            m_curMotion = int(t / speed) % count;
        return true;
    }
    switch (m_kind) {
    case 6:
        if (count > 0)
            m_curMotion = int(t * 1.2f) % count;
        return count > 0 && t * 1.2f / float(count) < 1.0f;
    case 11:
    case 12: {
        const int whole = int(t);
        if (whole % 34 == 0 && whole != m_stepCounter - 1) {
            m_stepCounter = whole + 1;
            if (m_owner)
                m_owner->SendMsg(this, 77, 0, 0, 0, 0);
        }
        return true;
    }
    case 13:
        m_pos.y = m_baseHeight - 0.54f * t;
        m_color.a = Alpha(250.0f - 3.0f * t);
        m_zoom = 1.0f;
        return t <= 80.0f;
    case 14:
    case 16:
    case 21: {
        StepSidewaysDigit(t, m_kind == 16 ? 0.5f : 0.8f);
        const float floor = m_kind == 16 ? 1.3f : 1.2f;
        if (m_zoom > floor)
            m_zoom = m_startZoom - 0.24f * t;
        if (m_zoom < floor)
            m_zoom = floor;
        m_color.a = Alpha(250.0f - 3.4f * t);
        return t <= 70.0f;
    }
    case 15:
        StepSidewaysDigit(t, 0.5f);
        if (count > 0 && m_curMotion < count - 1)
            m_curMotion = std::min(int(t * 0.5f) % count, count - 1);
        if (m_zoom > 1.0f)
            m_zoom = m_startZoom - 0.24f * 0.6f * t;
        if (m_zoom < 1.0f)
            m_zoom = 1.0f;
        m_color.a = Alpha(255.0f - 3.45f * t);
        return t <= 70.0f;
    case 18:
        StepThrown();
        return true;
    case 22:
        m_pos.y = m_baseHeight - 0.1f * t;
        m_color.a = Alpha(t > 90.0f ? 250.0f - (t - 90.0f) * 8.0f : 250.0f);
        if (m_zoom < 3.0f)
            m_zoom += 0.18f * t;
        if (m_zoom > 3.0f)
            m_zoom = 3.0f;
        return t <= 120.0f;
    case 24:
        if (m_stepCounter == 0) {
            const CWorld* world = CurrentWorld();
            const CGameActor* player = world ? world->m_player : nullptr;
            const float dx = player ? m_pos.x - player->m_pos.x : 0.0f;
            const float dz = player ? m_pos.z - player->m_pos.z : 0.0f;
            if (g_actorWavePlayer)
                g_actorWavePlayer("effect\\kyrie_guard.wav", dx, 0.0f, dz, 250, 40, 1.0f);
        }
        ++m_stepCounter;
        if (count > 0 && m_curMotion + 1 < count)
            ++m_curMotion;
        m_color.a = 250;
        m_zoom = m_startZoom = 1.2f;
        return t <= 10.0f;
    case 25:
        m_pos.y = m_baseHeight - 0.1f * t - 15.0f;
        m_curMotion = 0;
        SetColor(t > 90.0f ? Alpha(210.0f - (t - 90.0f) * 8.0f) : 210, 150, 150, 255);
        if (m_zoom < 2.0f)
            m_zoom += 0.15f * t;
        if (m_zoom > 2.0f)
            m_zoom = 2.0f;
        return t <= 120.0f;
    case 27:
    case 31:
        if (count > 0)
            m_curMotion = int(float(m_stepCounter) / speed) % count;
        if (m_moving) {
            if (count > 0 && m_curMotion == count - 1)
                m_moving = 0;
            if (m_stepCounter < 8) {
                m_pos.x += m_velX;
                m_pos.y += m_velY;
                m_pos.z += m_velZ;
            }
        }
        ++m_stepCounter;
        return true;
    case 114:
        m_pos.y = m_baseHeight - 0.18f * t;
        m_zoom = std::max(1.0f, m_startZoom - 0.24f * t);
        m_color.a = Alpha(250.0f - 2.0f * t);
        return t <= 120.0f;
    default:
        // A kind without a rule stays until it is ended.
        return true;
    }
}

CMsgEffect* CMsgEffect::MakeDigit(CGameActor* owner, int kind, int digit, int offset,
                                  uint32_t argbColor) {
    CWorld* world = CurrentWorld();
    if (!owner || !world)
        return nullptr;
    auto* effect = new (std::nothrow) CMsgEffect;
    if (!effect)
        return nullptr;
    effect->SetColor(int(argbColor >> 24), int(argbColor >> 16 & 0xFF), int(argbColor >> 8 & 0xFF),
                     int(argbColor & 0xFF));
    effect->SendMsg(nullptr, kMsgSetOwner, intptr_t(owner->m_gid), kind, 0, 0);
    effect->SendMsg(nullptr, kMsgDigit, reinterpret_cast<intptr_t>(&owner->m_pos), digit, offset,
                    0);
    effect->SendMsg(owner, kMsgFollow, 0, 0, 0, 0);
    world->m_objects.push_back(effect);
    owner->m_attachedList.push_back(effect);
    return effect;
}
