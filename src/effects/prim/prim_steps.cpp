// The per-frame steps shared by the update routines: alpha and colour, after-images and the
// sprite and texture animation.
#include <algorithm>
#include <cfloat>
#include <cstring>
#include <type_traits>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "files/action.h"

namespace {

// Lets alpha swing between m_alphaMin and m_alphaMax; both fades clear it, or the swing could turn
// them round.
constexpr uint32_t kFlagPingPong = 0x80;
constexpr uint32_t kFlagHoldLastFrame = 0x800;

// The speed that takes alpha to nothing over the frames left; with none left it drops to the
// lower bound at once.
float FadeSpeed(float alpha, int framesLeft, float factor) {
    if (framesLeft == 0)
        return -FLT_MAX;
    // An alpha of 200 with 50 frames left and a factor of 1 gives -4 a frame.
    return -(alpha / float(framesLeft)) * factor;
}

// Alpha is truncated and each channel keeps only its low 8 bits, so 256 would wrap to 0. Alpha
// 80.9 with colour 255, 0, 16 packs to 0x50FF0010.
uint32_t PackArgb(float alpha, int red, int green, int blue) {
    return (uint32_t(int(alpha)) & 0xFF) << 24 | (uint32_t(red) & 0xFF) << 16 |
           (uint32_t(green) & 0xFF) << 8 | (uint32_t(blue) & 0xFF);
}

// A copy of a fixed size, made in place: as a generic copy it was a library call at every step.
static_assert(std::is_trivially_copyable_v<Vector3d>);
void CopyCorners(Vector3d (&to)[4], const Vector3d (&from)[4]) {
    std::memcpy(to, from, sizeof to);
}

// Copies 1 on take the places of the ones before them, their alpha and scale falling with their
// age. Apart, so that the usual step of a single copy saves no registers for this loop.
[[gnu::noinline]] void ShiftOlderCopies(CEffectPrim& prim) {
    const int n = std::min(prim.m_copyCount, CEffectPrim::kCopyCount);
    // The falloff divides by the full copy count, even when the loop is capped at kCopyCount.
    const float count = float(prim.m_copyCount);
    // Runs from the oldest copy down, so that each reads its newer neighbour before that one is
    // overwritten.
    for (int i = n - 1; i >= 1; --i) {
        PrimCopy& copy = prim.m_copies[i];
        const PrimCopy& newer = prim.m_copies[i - 1];
        copy.pos = newer.pos;
        CopyCorners(copy.corners, newer.corners);
        copy.radius = newer.radius;
        copy.angleY = newer.angleY;
        copy.orientation = newer.orientation;
        // With alpha 200 and 4 copies, copies 1 to 3 get 150, 100 and 50. The scale falls half as
        // fast: from 1 to 0.875, 0.75 and 0.625.
        copy.alpha = prim.m_alpha - (prim.m_alpha / count) * float(i);
        copy.argb = PackArgb(copy.alpha, prim.m_red, prim.m_green, prim.m_blue);
        copy.scale = prim.m_scale - (prim.m_scale / count) * float(i) * 0.5f;
    }
}

} // namespace

// The order matters: keys first, then the swing, then the fades that override it, and last the
// step, the clamp and the packed colour.
void CEffectPrim::StepPrimAlpha() {
    if (m_useAlphaKeys) {
        const size_t keys = std::min({m_keyFrames.size(), m_keyValues.size(), m_keyValues2.size()});
        // Alpha keys start over once the list is used up, while the speed keys below simply stop.
        if (m_keyIndex < 0 || size_t(m_keyIndex) >= keys)
            m_keyIndex = 0;
        // A key fires only on exactly its frame, and at most one per step, so the key frames must
        // be in rising order.
        if (size_t(m_keyIndex) < keys && float(m_frame) == m_keyFrames[size_t(m_keyIndex)]) {
            m_alpha = m_keyValues[size_t(m_keyIndex)];
            m_alphaMax = m_keyValues2[size_t(m_keyIndex)];
            ++m_keyIndex;
        }
    } else if (m_useAlphaSpeedKeys) {
        const size_t keys = std::min(m_keyFrames.size(), m_keyValues.size());
        if (m_keyIndex >= 0 && size_t(m_keyIndex) < keys &&
            float(m_frame) == m_keyFrames[size_t(m_keyIndex)]) {
            m_alphaSpeed = m_keyValues[size_t(m_keyIndex)];
            ++m_keyIndex;
        }
    }
    if (m_flags & kFlagPingPong) {
        if ((m_alphaSpeed >= 0.0f && m_alpha >= m_alphaMax) ||
            (m_alphaSpeed < 0.0f && m_alpha <= m_alphaMin))
            m_alphaSpeed = -m_alphaSpeed;
    }
    if (!m_fadeStarted && m_owner) {
        const int ownerLeft = m_owner->m_lifetime - m_owner->m_frame;
        // The primitive would outlast its owner by more than a frame, so it fades within the
        // owner's time. With 10 owner frames left, alpha 200 falls by 20 a frame. m_fadeStarted
        // makes this happen once.
        if (m_lifetime - m_frame > ownerLeft + 1) {
            m_fadeStarted = 1;
            m_flags &= ~kFlagPingPong;
            m_alphaSpeed = FadeSpeed(m_alpha, ownerLeft, 1.0f);
        }
    }
    if (m_frame == m_fadeStartFrame) {
        m_flags &= ~kFlagPingPong;
        m_alphaSpeed = FadeSpeed(m_alpha, m_lifetime - m_frame, m_fadeSpeedFactor);
    }
    // The clamp below turns a speed of -FLT_MAX into a drop straight to m_alphaMin.
    m_alpha += m_alphaSpeed;
    if (m_alpha < m_alphaMin)
        m_alpha = m_alphaMin;
    if (m_alpha > m_alphaMax)
        m_alpha = m_alphaMax;
    m_argb = PackArgb(m_alpha, m_red, m_green, m_blue);
}

// Starts every copy on the primitive's present state, so the trail grows out of it.
void CEffectPrim::InitSpriteCopies() {
    const int n = std::min(m_copyCount, kCopyCount);
    for (int i = 0; i < n; ++i) {
        PrimCopy& copy = m_copies[i];
        copy.pos = m_pos;
        std::copy(std::begin(m_corners), std::end(m_corners), copy.corners);
        copy.radius = m_radius;
        copy.scale = m_scale;
        copy.angleY = m_angleY;
        copy.orientation = m_orientation;
        copy.red = m_red;
        copy.green = m_green;
        copy.blue = m_blue;
        copy.alpha = m_alpha;
        copy.argb = PackArgb(m_alpha, m_red, m_green, m_blue);
    }
}

void CEffectPrim::ShiftSpriteCopies() {
    // The older copies must shift before copy 0 is overwritten.
    if (m_copyCount > 1)
        ShiftOlderCopies(*this);
    PrimCopy& first = m_copies[0];
    first.pos = m_pos;
    CopyCorners(first.corners, m_corners);
    first.radius = m_radius;
    first.scale = m_scale;
    first.angleY = m_angleY;
    first.orientation = m_orientation;
    first.alpha = m_alpha;
    first.argb = PackArgb(m_alpha, m_red, m_green, m_blue);
}

// Returns false when an animation that neither loops nor holds has passed its last motion.
bool CEffectPrim::StepSpriteAnim() {
    const int interval = std::max(m_animInterval, 1);
    if (m_frame % interval != 0)
        return true;
    ++m_curMotion;
    const CActRes* act = GetActRes();
    // Without a sprite resource the action counts as one motion, which also keeps the modulo off
    // zero.
    const int count = std::max(act ? act->GetMotionCount(m_curAction) : 1, 1);
    if (m_loopAnim) {
        m_curMotion %= count;
    } else if ((m_flags & kFlagHoldLastFrame) && m_curMotion >= count) {
        --m_curMotion;
    } else if (m_curMotion == count) {
        // Only the step that lands on the count reports the end, so the caller has to act on this
        // first false; m_curMotion is then one past the last motion.
        return false;
    }
    return true;
}

// Works like StepSpriteAnim, with m_frameCount as the length and no holding of the last frame.
bool CEffectPrim::StepTextureAnim() {
    const int interval = std::max(m_animInterval, 1);
    if (m_frame % interval != 0)
        return true;
    ++m_curMotion;
    const int count = std::max(m_frameCount, 1);
    if (m_loopAnim) {
        m_curMotion %= count;
        return true;
    }
    return m_curMotion != count;
}
