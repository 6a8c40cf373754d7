/*
 * Fires sprites and textured quads from the effect to its target point, either one time on frame 0
 * or as a volley spread over several frames. Each routine picks its shot from the effect's frame,
 * launches a primitive, sets its life and offset, aims it and gives it its picture. Nothing is
 * remembered between calls, so a firing frame that is skipped loses its shot. All routines return
 * true, also when a launch fails.
 */
#include "effects/byid/projectiles.h"

#include "actors/game_object.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

namespace projectiles {

namespace {

using effect_rows::CallArgs;
using namespace owner_steps;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::OneTexture;

constexpr const char* kFireBallWave = "effect\\EF_FireBall.wav";
constexpr const char* kFireBall = "이팩트\\fireball.spr";
constexpr const char* kFireBallAct = "이팩트\\fireball.act";

// A ball launched from 15 units above the effect, flying its life to the target point.
CEffectPrim* Ball(CVelEffect& effect, int lifetime, float turn) {
    // Leaves scale, colour and sprite to the caller. The life is set before AimAtTarget because
    // the flight is to span it.
    CEffectPrim* prim = LaunchPrim(effect, 5);
    if (!prim)
        return nullptr;
    prim->m_lifetime = lifetime;
    prim->m_flags |= 0x120;
    prim->m_ownerOffset = {0.0f, -15.0f, 0.0f};
    AimAtTarget(*prim, effect, turn);
    return prim;
}

// A group of the three-colour volley: its frames, turn, colour and the frame its alpha counts
// down from.
struct BallGroup {
    // Both ends count, so 0 to 3 fires four balls.
    int first, last;
    float turn;
    int red, green, blue;
    int alphaFrom;
};

// The windows do not overlap and leave two silent frames between groups. Each group's alpha runs
// 200, 160, 120, 80: the first at frame 0 gives (5 - 0) * 40, the second at frame 9 gives (11 - 9)
// * 40.
constexpr BallGroup kBallGroups[3] = {
    {0, 3, 0.0f, 155, 155, 255, 5},
    {6, 9, -5.0f, 155, 255, 155, 11},
    {12, 15, 5.0f, 255, 155, 155, 17},
};

bool TriColourFireBalls(CVelEffect& effect, const CallArgs&) {
    const int f = effect.m_frame;
    if (f == 5)
        effect_frame::PlayListenerSound(kFireBallWave);
    for (const BallGroup& g : kBallGroups) {
        if (f < g.first || f > g.last)
            continue;
        CEffectPrim* prim = Ball(effect, 20, g.turn);
        // Leaving the loop loses nothing, as no other group covers this frame.
        if (!prim)
            break;
        prim->m_scale = 1.0f;
        prim->m_animInterval = 1;
        prim->m_red = g.red;
        prim->m_green = g.green;
        prim->m_blue = g.blue;
        prim->m_alpha = float((g.alphaFrom - f) * 40);
        FolderSprite(*prim, kFireBall, kFireBallAct);
        break;
    }
    return true;
}

// The alpha of the later shots of a volley, by shot; the first keeps its own.
constexpr float kVolleyAlpha[4] = {0.0f, 180.0f, 130.0f, 80.0f};

// The shot of a volley fired on this frame: 0 to 3, or -1 on the other frames.
int VolleyShot(int frame, int first) {
    // With first at 20, frames 20, 24, 28 and 32 give shots 0 to 3. The limit of 12 keeps the
    // result inside the four entries of kVolleyAlpha.
    const int d = frame - first;
    return d >= 0 && d <= 12 && d % 4 == 0 ? d / 4 : -1;
}

bool FireBallVolley(CVelEffect& effect, const CallArgs&) {
    const int shot = VolleyShot(effect.m_frame, 20);
    if (shot < 0)
        return true;
    // Played before the launch, so each shot is heard even if its ball could not be made.
    effect_frame::PlayEffectSound(effect, kFireBallWave);
    CEffectPrim* prim = Ball(effect, 20, 0.0f);
    if (!prim)
        return true;
    prim->m_scale = 1.3f;
    prim->m_animInterval = 1;
    // The first ball keeps the colour and alpha of the launch; later ones are tinted and fade from
    // 180 to 80 by shot.
    if (shot > 0) {
        prim->m_red = 246;
        prim->m_green = 199;
        prim->m_blue = 76;
        prim->m_alpha = kVolleyAlpha[shot];
    }
    FolderSprite(*prim, kFireBall, kFireBallAct);
    return true;
}

bool SpearVolley(CVelEffect& effect, const CallArgs&) {
    // Starts at once, so the spears leave on frames 0, 4, 8 and 12, each with a life of 15 frames
    // where the fire balls have 20.
    const int shot = VolleyShot(effect.m_frame, 0);
    if (shot < 0)
        return true;
    effect_frame::PlayEffectSound(effect, kFireBallWave);
    CEffectPrim* prim = Ball(effect, 15, 0.0f);
    if (!prim)
        return true;
    prim->m_scale = 1.0f;
    prim->m_animInterval = 1;
    if (shot > 0)
        prim->m_alpha = kVolleyAlpha[shot];
    const CRenderObject* owner = effect.OwnerObject();
    // The motion is set on the effect, not on the primitive, and before the sprite is assigned.
    // Without an owner the heading counts as 0.
    effect.SetMotion(GetDirection8(owner ? owner->m_roty : 0.0f, true), 1, 1);
    FolderSprite(*prim, "이팩트\\창.spr", "이팩트\\창.act");
    return true;
}

// A square textured quad, still without aim or picture. The flags are added to those the launch
// set.
CEffectPrim* BoltQuad(CVelEffect& effect, float size) {
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return nullptr;
    prim->m_lifetime = 20;
    prim->m_flags |= 0x40 | 0x400;
    prim->m_renderFlags |= 0x2;
    prim->m_width = size;
    prim->m_height = size;
    return prim;
}

bool ShockwaveTrapBolt(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\hunter_shockwavetrap.wav");
    // A failure here skips only this quad; the animated one below is launched on its own.
    if (CEffectPrim* prim = BoltQuad(effect, 3.5f)) {
        AimAtTarget(*prim, effect);
        // Written after AimAtTarget, so this height is the one that stays.
        prim->m_ownerOffset.y = -5.0f;
        prim->m_alpha = 170.0f;
        OneTexture(*prim, "effect\\thunder_center.bmp");
    }
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return true;
    prim->m_lifetime = 20;
    // Assigned, not added as in BoltQuad, so flags set by the launch are dropped for this quad.
    prim->m_flags = 0x40;
    prim->m_flags |= 0x400;
    prim->m_renderFlags |= 0x2;
    prim->m_loopAnim = 1;
    prim->m_width = 4.5f;
    prim->m_height = 4.5f;
    AimAtTarget(*prim, effect);
    prim->m_ownerOffset.y = -5.0f;
    prim->m_animInterval = 1;
    static const char* const kBall[6] = {
        "effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
        "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"};
    // The count must match the length of the name table.
    effect_frame::SetPrimTextures(*prim, kBall, 6);
    return true;
}

bool WaterBall(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\wizard_waterball_chulung.wav");
    CEffectPrim* prim = LaunchPrim(effect, 8);
    if (!prim)
        return true;
    prim->AssignSpriteRes(Res("이팩트\\Waterball.spr"));
    prim->AssignActRes(Res("이팩트\\Waterball.act"));
    prim->m_lifetime = 40;
    prim->m_ownerOffset = {0.0f, -10.0f, 0.0f};
    // Lobbed, not flown straight like the balls; the life and the start offset are set before it.
    LobAtTarget(*prim, effect, 0.0f);
    prim->m_scale = 0.75f;
    prim->InitSpriteCopies();
    return true;
}

} // namespace

// The tri-colour volley goes in a named entry, the others in the entry of their effect id.
void SetRoutines() {
    effect_rows::ProcTriColourFireBalls.fn = &TriColourFireBalls;
    effect_rows::OwnRoutine(24)->fn = &FireBallVolley;
    effect_rows::OwnRoutine(80)->fn = &SpearVolley;
    effect_rows::OwnRoutine(93)->fn = &ShockwaveTrapBolt;
    effect_rows::OwnRoutine(117)->fn = &WaterBall;
}

} // namespace projectiles
