/*
 * Plays three short-lived objects: a blow effect, a fading corpse and a rising number. Each stores
 * a start time, and OnProcess works out frame, height, zoom or alpha from the ticks since then, so
 * the result does not depend on how often it is called. It returns false once the object's time is
 * over. The blow and the number take their start from AM_SMALL_OBJECT_START, the corpse from its
 * constructor.
 */
#include "actors/small_objects.h"

#include <algorithm>
#include <cmath>

#include "files/action.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"

namespace {

constexpr int kResCodePage = 949;
constexpr float kNumberRise = 0.18f;
constexpr float kNumberShrink = 0.24f;
constexpr float kNumberStartZoom = 5.0f;
constexpr float kNumberLift = 12.0f;
constexpr float kNumberLife = 120.0f;
constexpr float kCorpseLife = 255.0f;

// Reads three consecutive floats behind the message argument; null gives a default vector.
Vector3d PointAt(intptr_t a) {
    const float* p = reinterpret_cast<const float*>(a);
    return p ? Vector3d{p[0], p[1], p[2]} : Vector3d{};
}

} // namespace

// One tick is 24 ms, so 240 ms give 10. The unsigned difference stays right when the clock wraps.
float TicksSince(uint32_t start) {
    return float(platform::timeGetTime() - start) / 24.0f;
}

CBlowEffect::CBlowEffect() {
    AssignSpriteRes(CodePageLiteral("이팩트\\이팩트.spr", kResCodePage));
    AssignActRes(CodePageLiteral("이팩트\\이팩트.act", kResCodePage));
    m_baseAction = 0;
}

intptr_t CBlowEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    if (message != AM_SMALL_OBJECT_START)
        return CRenderObject::SendMsg(sender, message, a, b, c, d);
    m_pos = PointAt(a);
    // The fields run blue, green, red, alpha, so a nonzero b draws the blow in red.
    m_color = b ? ColorBGRA{0, 0, 255, 255} : ColorBGRA{255, 255, 255, 255};
    m_isVisible = 1;
    m_motionStartTime = platform::timeGetTime();
    return 0;
}

bool CBlowEffect::OnProcess() {
    m_curAction = m_baseAction;
    const CActRes* act = GetActRes();
    const int n = act ? act->GetMotionCount(m_curAction) : 0;
    // Ends the effect at once without frames, and guards the modulo below against zero.
    if (n <= 0)
        return false;
    const float played = TicksSince(m_motionStartTime) / m_motionSpeed;
    m_curMotion = int(int64_t(played) % n);
    PlayFrameSounds();
    // One pass only: with 8 frames at 2 ticks each it ends after 16 ticks.
    return played / float(n) < 1.0f;
}

CCorpse::CCorpse() {
    m_isVisible = 1;
    m_isLieOnGround = 1;
    m_motionStartTime = platform::timeGetTime();
}

bool CCorpse::OnProcess() {
    const float t = TicksSince(m_motionStartTime);
    m_curAction = GetDirection(m_roty) + m_baseAction;
    const CActRes* act = GetActRes();
    // Holds the last frame of the action for the current direction; the maximum keeps an empty
    // action at frame 0.
    m_curMotion = act ? std::max(act->GetMotionCount(m_curAction) - 1, 0) : 0;
    // Alpha falls by one a tick, reaching its end after 255 ticks, about 6 seconds.
    if (t < kCorpseLife)
        SetColor(int(kCorpseLife - t), -1, -1, -1);
    return t < kCorpseLife;
}

CNumEffect::CNumEffect() {
    AssignSpriteRes(CodePageLiteral("이팩트\\숫자.spr", kResCodePage));
    AssignActRes(CodePageLiteral("이팩트\\숫자.act", kResCodePage));
    m_baseAction = 0;
    m_isScreenDepth = 1;
}

intptr_t CNumEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    if (message != AM_SMALL_OBJECT_START)
        return CRenderObject::SendMsg(sender, message, a, b, c, d);
    m_pos = PointAt(a);
    m_pos.y -= kNumberLift;
    // Taken after the lift, as OnProcess measures the rise from here.
    m_baseHeight = m_pos.y;
    m_isVisible = 1;
    m_curMotion = (b < 0 || b > 9) ? 0 : int(b);
    m_zoom = m_startZoom = kNumberStartZoom;
    m_sprShift = int(c);
    m_motionStartTime = platform::timeGetTime();
    return 0;
}

bool CNumEffect::OnProcess() {
    const float t = TicksSince(m_motionStartTime);
    m_curAction = m_baseAction;
    m_pos.y = m_baseHeight - kNumberRise * t;
    // Alpha is down to 15 when the life of 120 ticks ends.
    SetColor(std::clamp(int(255.0f - 2.0f * t), 0, 255), -1, -1, -1);
    if (m_zoom > 1.0f) {
        // Shrinks from 5 to 2.6 after 10 ticks and stops at 1 after about 17.
        m_zoom = m_startZoom - kNumberShrink * t;
        if (m_zoom < 1.0f)
            m_zoom = 1.0f;
    }
    return t <= kNumberLife;
}
