// Auras round a character that is healed, blessed or strengthened: translucent columns and
// rings at its feet with particles that rise or drift round it, and the animated auras that
// colour the owner for their time, shake the camera and add glows and a fading ring.

#include "actors/game_actor.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/sprays_hits_and_auras.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

namespace auras {

namespace {

using effect_frame::FadeStart;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::Lite;
using effect_frame::PerFrame;
using effect_frame::R;
using effect_frame::Turned;
using effect_rows::CallArgs;

constexpr const char* kAlphaDown = "effect\\alpha_down.tga";
constexpr const char* kHealWave = "_heal_effect.wav";
constexpr const char* kGlowTexture = "effect\\ac_center2.tga";
constexpr int kHealLifetime = 100;

// A translucent column at the owner's feet that fades in over 30 frames and out over 20.
struct Column {
    float radius, height, alphaMax;
    int lifetime; // 0: the effect's
};

// Sets the shape and the fade only: the caller still has to give the column a texture, and must
// expect null when no primitive could be launched. A column whose own lifetime is 0 reads the
// effect's, so that must be set before the call.
CEffectPrim* HealColumn(CVelEffect& effect, const Column& c) {
    CEffectPrim* p = LaunchPrim(effect, 13);
    if (!p)
        return nullptr;
    p->m_lifetime = c.lifetime > 0 ? c.lifetime : effect.m_lifetime;
    p->m_topRadius = c.radius;
    p->m_bottomRadius = c.radius;
    p->m_height = c.height;
    p->m_alpha = 0.0f;
    p->m_alphaMax = c.alphaMax;
    // A thirtieth of the peak each frame: a peak of 90 rises by 3 a frame.
    p->m_alphaSpeed = c.alphaMax / 30.0f;
    p->m_fadeStartFrame = p->m_lifetime - 20;
    return p;
}

// A particle that rises from a point 3 units round the owner.
void RisingParticle(CVelEffect& effect, int lifetime, int fade, const char* sprite,
                    const char* action) {
    CEffectPrim* p = LaunchPrim(effect, 7);
    if (!p)
        return;
    p->m_radius = 3.0f;
    p->m_lifetime = lifetime;
    p->m_angleY = float(R(360));
    p->m_vertSpeed = -1.2f;
    p->m_vertAccel = PerFrame(p->m_vertSpeed, p->m_lifetime) / -1.5f;
    // The orientation has to be made before the next line, which uses it to turn an offset of 3
    // units along z to the random angle.
    effect_frame::MakeRotY(p->m_orientation, p->m_angleY);
    p->m_ownerOffset = Turned(0.0f, 0.0f, p->m_radius, p->m_orientation);
    p->m_scale = 0.55f;
    FadeStart(*p, fade);
    FolderSprite(*p, sprite, action);
}

// The column and the sound start once, on frame 0. A particle follows on every ninth frame and
// lives 50, so about six are in the air together; none are made while Lite() holds.
bool Heal(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0) {
        effect.m_lifetime = kHealLifetime;
        if (CEffectPrim* p = HealColumn(effect, {4.5f, 35.0f, 90.0f, kHealLifetime}))
            effect_frame::OneTexture(*p, kAlphaDown);
        effect_frame::PlayEffectSound(effect, kHealWave);
    }
    if (effect.m_frame % 9 == 0 && !Lite())
        RisingParticle(effect, 50, 3, "이팩트\\particle1.spr", "이팩트\\particle1.act");
    return true;
}

// Each wider column is also taller and has twice the peak alpha of the one before it. The
// narrowest names its own lifetime; the other two take the effect's.
constexpr Column kLargeColumns[3] = {
    {2.5f, 15.0f, 16.0f, kHealLifetime},
    {3.5f, 25.0f, 32.0f, 0},
    {4.5f, 35.0f, 64.0f, 0},
};

// Shares its parts with Heal but makes no Lite() test. A particle every second frame with a life
// of 30 keeps about fifteen in the air.
bool HealLarge(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0) {
        // Must come before the loop, because the columns with lifetime 0 copy this value.
        effect.m_lifetime = kHealLifetime;
        for (const Column& c : kLargeColumns) {
            CEffectPrim* p = HealColumn(effect, c);
            // A column that could not be launched is passed over and the others still start.
            if (!p)
                continue;
            p->m_angleYSpeed = 5.0f;
            p->m_red = 32;
            p->m_green = 176;
            p->m_blue = 232;
            effect_frame::OneTexture(*p, kAlphaDown);
        }
        effect_frame::PlayEffectSound(effect, kHealWave);
    }
    if (effect.m_frame % 2 == 0)
        RisingParticle(effect, 30, 3, "이팩트\\particle2.spr", "이팩트\\particle2.act");
    return true;
}

void RisingRing(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 12);
    if (!p)
        return;
    // A ring gets the effect's full lifetime however late it starts, so one launched on frame 40
    // is given as long as the first. RisingRings does not set that lifetime itself.
    p->m_lifetime = effect.m_lifetime;
    p->m_renderFlags |= 0x200;
    p->m_radius = 2.0f;
    p->m_segmentAngle = 22.5f;
    p->m_bottomRadius = 10.0f;
    p->m_angleX = 90.0f;
    p->m_orientation.MakeRotationX(GetRadian(90));
    p->m_radiusSpeed = 1.25f;
    p->m_radiusAccel = -0.5f * PerFrame(1.25f, p->m_lifetime);
    p->m_alpha = 200.0f;
    FadeStart(*p, 2);
    p->InitSpriteCopies();
    effect_frame::OneTexture(*p, "EFFECT\\RING_YELLOW.TGA");
}

void SwirlingMote(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 7);
    if (!p)
        return;
    // Integer division leaves k at 0 or 1, which gives two kinds of orbit: radius 1 turning at 3,
    // or radius 1.7 turning at 6.
    const int k = R(200) / 100;
    p->m_radius = 1.0f + 0.7f * float(k);
    p->m_lifetime = 40;
    p->m_angleY = float(R(360));
    p->m_angleYSpeed = 3.0f + 3.0f * float(k);
    // Runs from 0.6 down to -1.79. Negative is upward, so about three motes in four rise and the
    // rest sink.
    p->m_vertSpeed = float(60 - R(240)) / 100.0f;
    // Takes back half of the starting speed over the 40 frames, so a mote slows down but does not
    // turn round: 0.6 ends near 0.3.
    p->m_vertAccel = -0.5f * p->m_vertSpeed / 40.0f;
    effect_frame::MakeRotY(p->m_orientation, p->m_angleY);
    p->m_ownerOffset = Turned(0.0f, 0.0f, p->m_radius, p->m_orientation);
    p->m_scale = 0.2f;
    FadeStart(*p, 3);
    FolderSprite(*p, "이팩트\\particle1.spr", "이팩트\\particle1.act");
}

bool RisingRings(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame % 20 == 0)
        RisingRing(effect);
    if (effect.m_frame % 2 == 0)
        SwirlingMote(effect);
    return true;
}

void BlessingRing(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 12);
    if (!p)
        return;
    p->m_lifetime = effect.m_lifetime;
    p->m_flags |= 1;
    p->m_renderFlags |= 0x200;
    p->m_radius = 10.0f;
    p->m_angleX = 90.0f;
    p->m_red = 32;
    p->m_green = 176;
    p->m_blue = 232;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 100.0f;
    p->m_alphaSpeed = 100.0f / 30.0f;
    // The fade in takes 30 frames and the fade out the last 30, so the ring reaches its peak alpha
    // of 100 only if the effect lasts at least 60.
    p->m_fadeStartFrame = p->m_lifetime - 30;
    p->InitSpriteCopies();
    effect_frame::OneTexture(*p, kAlphaDown);
}

void DriftingMote(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return;
    p->m_lifetime = 80;
    p->m_flags |= 0x80;
    // The orientation serves twice. This random turn places the mote 2 to 8 units from the owner's
    // axis and 25 up; the rotation about x then replaces it to set the line of flight. The offset
    // must be worked out between the two.
    p->m_orientation.MakeRotationY(GetRadian(R(360)));
    p->m_ownerOffset = Turned(0.0f, -25.0f, float(2 + R(7)), p->m_orientation);
    p->m_orientation.MakeRotationX(GetRadian(-90));
    p->m_speed = float(20 + R(20)) / 100.0f;
    p->m_speedAccel = -0.5f * p->m_speed / 80.0f;
    p->m_alpha = 0.0f;
    p->m_scale = 0.5f;
    FadeStart(*p, 5);
    // m_alphaMax is not assigned in this function, so the rise of a tenth a frame follows whatever
    // value the primitive already holds.
    p->m_alphaSpeed = p->m_alphaMax / 10.0f;
    FolderSprite(*p, "이팩트\\particle6.spr", "이팩트\\particle6.act");
}

bool Blessing(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    const int f = effect.m_frame;
    if (f == 0) {
        effect_frame::PlayEffectSound(effect, "effect\\EF_Blessing.wav");
        BlessingRing(effect);
    }
    // Four copies of one sprite start three frames apart, each fainter than the last, with alpha
    // 200, 182, 164 and 146. All have the same lifetime, so they also end one after another.
    if (f == 0 || f == 3 || f == 6 || f == 9) {
        if (CEffectPrim* p = LaunchPrim(effect, 5)) {
            p->m_lifetime = effect.m_lifetime;
            p->m_animInterval = 2;
            p->m_alpha = float(200 - 6 * f);
            p->m_ownerOffset = {0.0f, -25.0f, 0.0f};
            FolderSprite(*p, "이팩트\\축복.spr", "이팩트\\축복.act");
        }
    }
    if (f % 4 == 0)
        DriftingMote(effect);
    return true;
}

void AgilityStreak(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 16);
    if (!p)
        return;
    p->m_lifetime = 50;
    // As in DriftingMote, this turn only places the streak, and the rotation about x that replaces
    // it gives the direction.
    p->m_orientation.MakeRotationY(GetRadian(R(360)));
    p->m_ownerOffset = Turned(0.0f, 0.0f, float(2 + R(7)), p->m_orientation);
    p->m_orientation.MakeRotationX(GetRadian(90));
    p->m_speed = float(20 + R(50)) / 100.0f;
    p->m_width = float(30 + R(60)) / 10.0f;
    p->m_height = 0.18f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 200.0f;
    // Full after 20 frames; the fade out starts at frame 30 of 50, which leaves ten frames at the
    // peak.
    p->m_alphaSpeed = 10.0f;
    p->m_fadeStartFrame = p->m_lifetime - 20;
    p->m_elements[0].state = 0;
    effect_frame::OneTexture(*p, kGlowTexture);
}

// One large picture starts on frame 0 and streaks join it on every second frame. With lives of 50
// frames, about 25 streaks are present once the effect is under way.
bool IncAgi(CVelEffect& effect, const CallArgs&) {
    effect_frame::ScreenAnchor(effect);
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0) {
        effect_frame::PlayEffectSound(effect, "effect\\EF_IncAgiDex.wav");
        if (CEffectPrim* p = LaunchPrim(effect, 0)) {
            p->m_lifetime = effect.m_lifetime;
            p->m_angleY = 0.0f;
            p->m_speed = 1.5f;
            p->m_speedAccel = -1.2f * PerFrame(p->m_speed, p->m_lifetime);
            p->m_width = 40.0f;
            p->m_height = 20.0f;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 200.0f;
            p->m_alphaSpeed = 200.0f / 15.0f;
            p->m_fadeStartFrame = p->m_lifetime - 15;
            p->m_elements[0].state = 0;
            effect_frame::OneTexture(*p, "effect\\dex_agi_up.bmp");
        }
    }
    if (effect.m_frame % 2 == 0)
        AgilityStreak(effect);
    return true;
}

// The owner's assigned colour: only an actor takes one.
constexpr int kMsgAssignColour = 127;
constexpr int kMsgRemoveColour = 128;

void AssignColour(CVelEffect& effect, int red, int green, int blue) {
    // The cast gives null both for a missing owner and for one that is no actor; in either case no
    // message is sent.
    if (auto* actor = dynamic_cast<CGameActor*>(effect.m_owner))
        actor->SendMsg(nullptr, kMsgAssignColour, red, green, blue, 0);
}

// Carries no colour, since nothing here remembers which one was assigned.
void RemoveColour(CVelEffect& effect) {
    if (auto* actor = dynamic_cast<CGameActor*>(effect.m_owner))
        actor->SendMsg(nullptr, kMsgRemoveColour, 0, 0, 0, 0);
}

// What sets the coloured auras apart; their timing and movement are shared in ColourAura.
struct AuraSpec {
    int red, green, blue;    // the owner's colour
    bool sounds;             // the listener sound with the shake
    int glowGreen, glowBlue; // the glows' red is 240
};

constexpr AuraSpec kRedAura = {250, 120, 120, true, 0, 0};
constexpr AuraSpec kGoldAura = {250, 250, 200, false, 240, 120};
constexpr const char* kConcentrationWave = "effect\\ac_concentration.wav";
constexpr int kAuraEndFrame = 150;

void AuraGlow(CVelEffect& effect, const AuraSpec& a) {
    CEffectPrim* p = LaunchPrim(effect, 16);
    if (!p)
        return;
    p->m_lifetime = 40;
    p->m_orientation.MakeRotationY(GetRadian(R(360)));
    p->m_ownerOffset = Turned(0.0f, 0.0f, float(R(7) + 2), p->m_orientation);
    p->m_orientation.MakeRotationX(GetRadian(90));
    // From a third of a unit to 1.15.
    p->m_speed = float(R(50) + 20) / 60.0f;
    p->m_width = float(R(60) + 30) / 10.0f;
    p->m_height = 0.2f;
    p->m_red = 240;
    p->m_green = a.glowGreen;
    p->m_blue = a.glowBlue;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 180.0f;
    // Rises by 9 a frame and reaches 180 on frame 20, just where the fade out begins, so a glow
    // has no steady stretch.
    p->m_alphaSpeed = p->m_alphaMax / 20.0f;
    p->m_fadeStartFrame = p->m_lifetime - 20;
    effect_frame::OneTexture(*p, kGlowTexture);
    p->m_elements[0].state = 0;
}

// The colour stays on the owner until the step after frame 150; ended earlier from outside,
// the aura leaves it.
bool ColourAura(CVelEffect& effect, const AuraSpec& a) {
    const int f = effect.m_frame;
    if (f == 0) {
        // Done on frame 0 alone, so a call on that frame is needed for the owner to take the
        // colour.
        AssignColour(effect, a.red, a.green, a.blue);
        rings_and_marks::FadingRing(effect, 1.0f, 50);
    }
    if (f == 18) {
        effect_frame::ShakeCamera(1);
        if (a.sounds)
            effect_frame::PlayListenerSound(kConcentrationWave);
    }
    effect_frame::FollowOwner(effect);
    // Glows start on frames 16, 20 and so on up to 108, 24 in all. The last lives 40 frames, to
    // about 148, and so is over before the colour is taken off.
    if (f > 12 && f < 110 && f % 4 == 0)
        AuraGlow(effect, a);
    // The result is not used here: the frame count below decides the end, so the colour is removed
    // before false is returned.
    effect_frame::StrStep(effect);
    if (f > kAuraEndFrame) {
        RemoveColour(effect);
        return false;
    }
    return true;
}

bool RedAura(CVelEffect& effect, const CallArgs&) {
    return ColourAura(effect, kRedAura);
}

bool GoldAura(CVelEffect& effect, const CallArgs&) {
    return ColourAura(effect, kGoldAura);
}

bool ConcentrationRingAt(CVelEffect& effect, int frame, float heightSpeed, int lifetime) {
    effect_frame::FollowOwner(effect);
    // Tested for equality, so the sound and the ring come together and once, and only if the
    // routine is called on that very frame. The animation is stepped on every call, before and
    // after it, and its result is passed on.
    if (effect.m_frame == frame) {
        effect_frame::PlayListenerSound(kConcentrationWave);
        rings_and_marks::FadingRing(effect, heightSpeed, lifetime);
    }
    return effect_frame::StrStep(effect);
}

bool ConcentrationRing(CVelEffect& effect, const CallArgs&) {
    return ConcentrationRingAt(effect, 0, 2.0f, 50);
}

// The ring waits until frame 30 and lives 30 frames, ending near frame 60, where that of
// ConcentrationRing ends near 50.
bool ConcentrationRingLate(CVelEffect& effect, const CallArgs&) {
    return ConcentrationRingAt(effect, 30, 1.9f, 30);
}

bool HitShake(CVelEffect& effect, const CallArgs&) {
    const int f = effect.m_frame;
    if (f == 0)
        hit_effects::HitLens(effect, true);
    // Three separate shakes, unevenly spaced, follow the lens of frame 0.
    if (f == 3 || f == 7 || f == 9)
        effect_frame::ShakeCamera(1);
    return effect_frame::StrStep(effect);
}

} // namespace

// Has to run before any of these effects is stepped by its entry. Each number must already have an
// entry, because the pointer returned is written through at once; the gold aura goes into a named
// entry instead of a numbered one.
void SetRoutines() {
    effect_rows::OwnRoutine(7)->fn = &Heal;
    effect_rows::OwnRoutine(14)->fn = &HealLarge;
    effect_rows::OwnRoutine(8)->fn = &RisingRings;
    effect_rows::OwnRoutine(42)->fn = &Blessing;
    effect_rows::OwnRoutine(43)->fn = &IncAgi;
    effect_rows::OwnRoutine(220)->fn = &RedAura;
    effect_rows::ProcGoldAura.fn = &GoldAura;
    effect_rows::OwnRoutine(218)->fn = &ConcentrationRing;
    effect_rows::OwnRoutine(219)->fn = &ConcentrationRingLate;
    effect_rows::OwnRoutine(183)->fn = &HitShake;
}

} // namespace auras
