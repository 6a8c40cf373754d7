/*
 * Draws three skill effects by launching primitives from a running effect's step routine.
 * SetRoutines hooks the routines into their entries, and each call then looks at the effect's
 * frame counter to decide what to launch. The panels and the burst are launched at frame 0 only,
 * while the bolts leave one by one on later frames. A launch can yield null, and the helpers then
 * skip that primitive and let the rest go on.
 */
#include "effects/byid/walls_and_bolts.h"

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

namespace walls_and_bolts {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;
using namespace owner_steps;
using effect_frame::AwayFromFacing;
using effect_frame::FadeStart;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::MakeRotY;
using effect_frame::OneTexture;
using effect_frame::ScreenAnchor;
using effect_frame::Turned;

void GlassPanel(CVelEffect& effect, const Vector3d& at, const Matrix& m, int angle, float width) {
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return;
    prim->m_lifetime = effect.m_lifetime;
    prim->m_flags = 0x8 | 0x20;
    prim->m_pulsePeriod = 50;
    prim->m_height = 40.0f;
    prim->m_heightSpeed = 0.25f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 180.0f;
    // The rate is 180 / 6 = 30 a step, so the panel reaches full alpha in six steps, the same span
    // that is kept for the fade at the end.
    prim->m_alphaSpeed = 180.0f / 6.0f;
    prim->m_fadeStartFrame = prim->m_lifetime - 6;
    prim->m_ownerOffset = Turned(at.x, at.y, at.z, m);
    prim->m_angleY = float(angle);
    prim->m_width = width;
    OneTexture(*prim, "effect\\ring_blue.tga");
}

bool SafetyWall(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0) {
        effect_frame::PlayEffectSound(effect, "effect\\EF_GlassWall.wav");
        const int t = AwayFromFacing(effect);
        Matrix m;
        MakeRotY(m, float(t));
        // The pairs close a rectangle: panels at z = ±2.6 have width 3.0 and panels at x = ±3.0
        // have width 2.6, so each width equals the other pair's distance. Change them together or
        // the corners part.
        for (int n : {1, -1}) {
            GlassPanel(effect, {0.0f, 0.0f, 2.6f * float(n)}, m, t + 90, 3.0f);
            GlassPanel(effect, {3.0f * float(n), 0.0f, 0.0f}, m, t, 2.6f);
        }
    }
    (void)effect_frame::StrStep(effect);
    // Only an exact match gives false, so the lifetime must not be set to a frame already passed.
    // The animation's own result is dropped above and does not end the wall.
    return effect.m_frame != effect.m_lifetime;
}

// The bolts of a level: the first bolt's roll, how many fly and the roll between them.
struct BoltVolley {
    int base, count, step;
};

// k counts from 1, so the base lies one step before the first roll: level 2 gives 90 and 270,
// level 5 gives -45, 0, 45, 90 and 135.
constexpr BoltVolley kSoulStrikeLevels[5] = {
    {0, 1, 1}, {-90, 2, 180}, {-90, 3, 90}, {-90, 4, 60}, {-90, 5, 45},
};

constexpr int kBoltLife = 40;

void SoulBolt(CVelEffect& effect, bool blue, float roll) {
    effect_frame::PlayEffectSound(effect, "effect\\EF_SoulStrike.wav");
    CEffectPrim* prim = LaunchPrim(effect, 8);
    if (!prim)
        return;
    prim->m_lifetime = kBoltLife;
    prim->m_ownerOffset = {0.0f, -10.0f, 0.0f};
    LobAtTarget(*prim, effect, roll);
    prim->m_scale = 2.75f;
    if (blue)
        FolderSprite(*prim, "이팩트\\particle5.spr", "이팩트\\particle5.act");
    else
        FolderSprite(*prim, "이팩트\\particle1.spr", "이팩트\\particle1.act");
}

bool SoulStrike(CVelEffect& effect, const CallArgs& args) {
    const bool blue = args.i[0] != 0;
    const int level = effect.m_level;
    const int plain = blue ? 1 : 0;
    // Outside levels 1 to 5 the blue variant still fires one bolt, with roll 1 + 1 * 1 = 2, and
    // the plain one fires none.
    const BoltVolley v =
        level >= 1 && level <= 5 ? kSoulStrikeLevels[level - 1] : BoltVolley{plain, plain, plain};
    // Bolts leave at frames 6, 17, 28, 39 and 50, as 6 + 5 = 11 gives k = 1 and 50 + 5 = 55 gives
    // k = 5.
    const int e = effect.m_frame + 5;
    if (e % 11 != 0)
        return true;
    const int k = e / 11;
    if (k < 1 || k > v.count)
        return true;
    SoulBolt(effect, blue, float(v.base + v.step * k));
    return true;
}

void BashFlash(CVelEffect& effect) {
    CEffectPrim* prim = LaunchPrim(effect, 4);
    if (!prim)
        return;
    prim->m_lifetime = 40;
    // Its ring as thick as its radius: a full disc.
    prim->m_flags |= 0x1;
    prim->m_ownerOffset.y = -40.0f;
    prim->m_radius = 100.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 170.0f;
    prim->m_alphaSpeed = 170.0f / 6.0f;
    prim->m_fadeStartFrame = prim->m_lifetime - 10;
    OneTexture(*prim, "effect\\alpha_down.tga");
}

void BashRay(CVelEffect& effect) {
    CEffectPrim* prim = LaunchPrim(effect, 3);
    if (!prim)
        return;
    prim->m_lifetime = 40;
    prim->m_ownerOffset.y = -40.0f;
    prim->m_angleY = float(R(360));
    prim->m_angleYSpeed = float(10 + R(60)) / 10.0f;
    // Over the 40 steps of its life the ray loses two thirds of its turning speed: from 6.0 the
    // change is -0.1 a step, which leaves 2.0.
    prim->m_angleYAccel = prim->m_angleYSpeed / 40.0f / -1.5f;
    prim->m_segmentAngle = float(5 + R(25)) / 10.0f;
    prim->m_height = float(20 + R(40));
    prim->m_heightSpeed = float(20 + R(30)) / 10.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 200.0f;
    prim->m_alphaSpeed = 200.0f / 10.0f;
    FadeStart(*prim, 3);
    OneTexture(*prim, "EFFECT\\alpha_center.tga");
}

bool Bash(CVelEffect& effect, const CallArgs&) {
    if (Lite())
        return true;
    // The anchor is renewed on every step, so it has to stay ahead of the frame test that lets the
    // launches happen once.
    ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_Bash.wav");
    BashFlash(effect);
    for (int i = 0; i < 20; ++i)
        BashRay(effect);
    return true;
}

} // namespace

void SetRoutines() {
    effect_rows::OwnRoutine(13)->fn = &SafetyWall;
    effect_rows::OwnRoutine(15)->fn = &SoulStrike;
    effect_rows::OwnRoutine(16)->fn = &Bash;
}

} // namespace walls_and_bolts
