// Small sprite particles thrown out round the effect: the bouncing coins, the steal, the
// detoxication and the poison sparks, the snow that falls round the player, the rising spiral
// and the sparks of a removed trap.

#include <cstdint>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/orbits_sprays_and_stones.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "files/altitude.h"
#include "world/world.h"

namespace particle_sprays {

namespace {

using effect_frame::FadeStart;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::MakeRotX;
using effect_frame::MakeRotY;
using effect_frame::PerFrame;
using effect_frame::R;
using effect_frame::SpeedDecay;
using effect_frame::Turned;
using effect_rows::CallArgs;

// The coin shower stops here whatever its lifetime.
constexpr int kCoinShowerFrames = 100;
// The snow stops falling this many frames before the effect ends.
constexpr int kSnowQuietFrames = 160;

// Sends one coin outward and up. The lifetime and both speeds are set before the two
// accelerations, which are computed from them.
void Coin(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 6);
    if (!p)
        return;
    p->m_lifetime = R(30) + 40;
    // One of twelve directions, 30 degrees apart.
    p->m_angleY = float(R(12) * 30);
    MakeRotY(p->m_orientation, p->m_angleY);
    // The start lies 2 or 3 units out along the chosen direction; the offset then lifts it by 10,
    // as negative y is up.
    const Vector3d v = Turned(0.0f, 0.0f, float(R(2) + 2), p->m_orientation);
    p->m_ownerOffset = {v.x, v.y - 10.0f, v.z};
    p->m_speed = float(R(50) + 50) / 100.0f;
    p->m_speedAccel = PerFrame(p->m_speed, p->m_lifetime) / -3.5f;
    // Between -2 and -5.96, so every coin starts upward, some almost three times as fast as
    // others.
    p->m_vertSpeed = -float(R(100) + 50) / 25.0f;
    p->m_vertAccel = -PerFrame(p->m_vertSpeed, p->m_lifetime, 4.0f);
    p->m_scale = 2.0f;
    FadeStart(*p, 3);
    p->m_bounceSound = 1;
    p->m_animInterval = 1;
    p->AssignSpriteRes(effect_frame::Res("이팩트\\동전.spr"));
    p->AssignActRes(effect_frame::Res("이팩트\\동전.act"));
    // The copy count, like the sprite and act above, is set before InitSpriteCopies.
    p->m_copyCount = 2;
    p->InitSpriteCopies();
}

// Its result ends the effect: it never outlives frame 99.
bool CoinShower(CVelEffect& effect, const CallArgs&) {
    if (!effect_frame::Lite() && effect.m_frame == 20)
        for (int k = 0; k < 5; ++k)
            Coin(effect);
    (void)effect_frame::StrStep(effect);
    // The result of StrStep is dropped, so only the frame decides: 99 still returns true, 100
    // returns false. In lite mode the coins are left out but this limit still holds.
    return effect.m_frame < kCoinShowerFrames;
}

// Throws all ten sparks on frame 0. A failed launch loses that spark only, as the loop goes on.
bool StealSparks(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_Steal.wav");
    for (int k = 0; k < 10; ++k) {
        CEffectPrim* p = LaunchPrim(effect, 6);
        if (!p)
            continue;
        p->m_angleY = float(R(360));
        p->m_angleX = float(R(100) - 50);
        // The tilt of -50 to 49 degrees is needed just for the drift and the start offset taken
        // from it.
        effect_frame::OrientYThenX(*p, p->m_angleY, p->m_angleX);
        p->m_drift = Turned(0.0f, 0.0f, float(R(4) + 4), p->m_orientation);
        p->m_ownerOffset = {p->m_drift.x, p->m_drift.y - 10.0f, p->m_drift.z};
        // Rebuilds the orientation from the heading alone once the drift has been read. Done
        // earlier, the drift would lose its tilt.
        MakeRotY(p->m_orientation, p->m_angleY);
        // The decay helpers below receive the primitive and no lifetime, so this must be set
        // before them.
        p->m_lifetime = effect.m_lifetime;
        p->m_speed = float(R(50) + 50) / 100.0f;
        SpeedDecay(*p);
        p->m_vertSpeed = -float(R(90) + 60) / 100.0f;
        owner_steps::VertDecay(*p, -2.0f);
        p->m_scale = float(R(100) + 100) / 100.0f;
        owner_steps::ScaleDecay(*p, -1.0f);
        FadeStart(*p, 3);
        FolderSprite(*p, "이팩트\\particle7.spr", "이팩트\\particle7.act");
    }
    return true;
}

// A spark that starts 2 to 7 units out in a random ground direction, lies flat and turns.
CEffectPrim* FlatSpark(CVelEffect& effect) {
    // Only launches and sets the life, so that a caller can set its own fields before
    // PlaceFlatSpark.
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return nullptr;
    p->m_lifetime = 40;
    return p;
}

// Expects the lifetime to be set already, since SpeedDecay is given nothing but the primitive.
void PlaceFlatSpark(CEffectPrim& p) {
    MakeRotY(p.m_orientation, float(R(360)));
    // Read while the orientation holds only the random heading; after MakeRotX the same call would
    // give another point.
    p.m_ownerOffset = Turned(0.0f, 0.0f, float(R(6) + 2), p.m_orientation);
    MakeRotX(p.m_orientation, 90.0f);
    p.m_speed = float(R(30) + 30) / 100.0f;
    SpeedDecay(p);
}

// The sound sits behind the EveryFrames test, so it needs frame 0 to pass that test too.
bool DetoxicationSparks(CVelEffect& effect, const CallArgs&) {
    if (!owner_steps::EveryFrames(effect, 5, 15))
        return true;
    if (effect.m_frame == 0)
        effect_frame::PlayEffectSound(effect, "effect\\EF_Detoxication.wav");
    CEffectPrim* p = FlatSpark(effect);
    if (!p)
        return true;
    p->m_alpha = 0.0f;
    PlaceFlatSpark(*p);
    p->m_scale = float(R(50) + 40) / 100.0f;
    p->m_angleZSpeed = 3.0f;
    // Starting from 0, a tenth of the maximum per step makes the spark full after ten steps.
    p->m_alphaSpeed = p->m_alphaMax / 10.0f;
    FadeStart(*p, 5);
    FolderSprite(*p, "이팩트\\particle2.spr", "이팩트\\particle2.act");
    return true;
}

// Variant 0 sounds and sparks every fifth frame; variant 1 is silent, sparks every ninth and
// smaller.
bool EnchantPoisonSparks(CVelEffect& effect, const CallArgs& args) {
    // Only exactly 1 selects the small variant; any other argument gets the sounds and the larger
    // sparks.
    const bool small = args.i[0] == 1;
    if (!small && effect.m_frame == 0) {
        effect_frame::PlayEffectSound(effect, "effect\\assasin_enchantpoison.wav");
        effect_frame::PlayEffectSound(effect, "effect\\EF_PoisonAttack.wav");
    }
    // Frame 0 passes for both variants, so each sparks at once.
    if (effect.m_frame % (small ? 9 : 5) != 0)
        return true;
    CEffectPrim* p = FlatSpark(effect);
    if (!p)
        return true;
    PlaceFlatSpark(*p);
    // The same draw gives 0.4 to 0.89 for the large sparks and about 0.24 to 0.52 for the small.
    p->m_scale = float(R(50) + 40) / (small ? 170.0f : 100.0f);
    p->m_angleZSpeed = 3.0f;
    owner_steps::FadeIn(*p, 10.0f);
    FadeStart(*p, 5);
    FolderSprite(*p, "이팩트\\particle3.spr", "이팩트\\particle3.act");
    return true;
}

// The ground under the effect; 0 without a map.
float GroundHeight(const CVelEffect& effect) {
    // Both the world and its height data may be absent, and each is tested before it is used.
    const CWorld* world = PrimWorld();
    return world && world->m_attr ? world->m_attr->GetHeight(effect.m_pos.x, effect.m_pos.z) : 0.0f;
}

void SnowFlake(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 21);
    if (!p)
        return;
    p->m_origin = effect.m_pos;
    p->m_lifetime = 320;
    MakeRotY(p->m_orientation, float(R(360)));
    const float r = float(R(300));
    const float h = GroundHeight(effect) - 100.0f;
    // The distance is -300 to -1 along a random heading, so flakes appear on all sides. It is
    // drawn evenly, which makes them denser near the middle. The offset is taken before MakeRotX
    // changes the orientation.
    p->m_ownerOffset = Turned(0.0f, h, r - 300.0f, p->m_orientation);
    MakeRotX(p->m_orientation, 90.0f);
    p->m_speed = -0.5f;
    p->m_speedAccel = 0.0f;
    p->m_scale = float(R(15) + 25) / 50.0f;
    p->m_angleZSpeed = 0.0f;
    owner_steps::FadeIn(*p, 10.0f);
    FadeStart(*p, 5);
    FolderSprite(*p, "이팩트\\ef_snow.spr", "이팩트\\ef_snow.act");
}

bool Snowfall(CVelEffect& effect, const CallArgs&) {
    // Comes before the flakes because each takes the effect's position as its origin.
    owner_steps::FollowPlayer(effect);
    // A difference in 64 bits: an endless lifetime with a large frame does not wrap.
    if (int64_t(effect.m_lifetime) - effect.m_frame <= kSnowQuietFrames)
        return true;
    // Two flakes on every call until the quiet time: with a lifetime of 1000 the last pair falls
    // at frame 839, where 161 frames remain.
    SnowFlake(effect);
    SnowFlake(effect);
    return true;
}

// Each launch also sets the effect's lifetime to 200, so frames 0 and 130 are the launch frames
// within it. The particle has its own life of 300.
bool SpiralParticle(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame % 130 != 0)
        return true;
    effect.m_lifetime = 200;
    CEffectPrim* p = LaunchPrim(effect, 7);
    if (!p)
        return true;
    p->m_lifetime = 300;
    p->m_radius = 0.1f;
    p->m_radiusSpeed = 0.2f;
    p->m_vertSpeed = 0.1f;
    p->m_vertAccel = 0.005f;
    p->m_angleY = 2.0f;
    p->m_angleYSpeed = 15.0f;
    p->m_angleYAccel = -0.01f;
    p->m_scale = 1.2f;
    MakeRotY(p->m_orientation, 2.0f);
    // Uses the radius set above, so that must come first; the -30 starts the particle 30 units up.
    p->m_ownerOffset = Turned(0.0f, -30.0f, p->m_radius, p->m_orientation);
    FolderSprite(*p, "이팩트\\particle1.spr", "이팩트\\particle1.act");
    return true;
}

// Two bursts of twelve, on frames 0 and 7, with the sound on the first only.
bool RemoveTrapSparks(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0)
        effect_frame::PlayEffectSound(effect, "effect\\hunter_removetrap.wav");
    if (effect.m_frame != 0 && effect.m_frame != 7)
        return true;
    for (int k = 0; k < 12; ++k) {
        CEffectPrim* p = LaunchPrim(effect, 7);
        if (!p)
            continue;
        p->m_lifetime = 50;
        p->m_radiusSpeed = 0.2f;
        (void)R(360);
        // The unused draw just before this still advances the random sequence; taking it out would
        // change the values drawn below.
        p->m_vertSpeed = -2.0f;
        p->m_vertAccel = float(R(10)) / 1000.0f + 0.08f;
        p->m_angleY = float(R(360));
        p->m_scale = 0.8f;
        MakeRotY(p->m_orientation, p->m_angleY);
        // The radius is not set in this function, so the start distance is whatever the launch
        // leaves in it.
        p->m_ownerOffset = Turned(0.0f, 0.0f, p->m_radius, p->m_orientation);
        // Leaves the last 15 of the spark's 50 frames for the fade.
        p->m_fadeStartFrame = 35;
        FolderSprite(*p, "이팩트\\particle1.spr", "이팩트\\particle1.act");
    }
    return true;
}

} // namespace

// EnchantPoisonSparks fills two entries and tells its variants apart by the call's argument. The
// others have one entry each, found by effect id; OwnRoutine's result is used without a test, so
// an id given here must have a routine.
void SetRoutines() {
    effect_rows::OwnRoutine(10)->fn = &CoinShower;
    effect_rows::OwnRoutine(18)->fn = &StealSparks;
    effect_rows::OwnRoutine(21)->fn = &DetoxicationSparks;
    effect_rows::OwnRoutine(20)->fn = &EnchantPoisonSparks;
    effect_rows::ProcEnchantPoisonSparks.fn = &EnchantPoisonSparks;
    effect_rows::OwnRoutine(162)->fn = &Snowfall;
    effect_rows::OwnRoutine(71)->fn = &SpiralParticle;
    effect_rows::OwnRoutine(100)->fn = &RemoveTrapSparks;
}

} // namespace particle_sprays
