/*
 * Builds spell marks, pond walls, lock-on signs, thunder flashes and squares of walls from single
 * textured primitives. SetRoutines ties the routines to effect rows, which then call them with the
 * effect and its arguments. A routine reads the effect's frame to decide when to launch, writes
 * starting values, rates and a texture into the new primitive, and keeps no pointer to it, so
 * whatever is to change later must be set at launch. A launch that gives null is skipped. The
 * routines all return true, so none ends its effect through its result.
 */
#include "effects/byid/textured_quads.h"

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

namespace textured_quads {

namespace {

using effect_rows::CallArgs;
using namespace owner_steps;
using effect_frame::AwayFromFacing;
using effect_frame::GroundSnap;
using effect_frame::LaunchPrim;
using effect_frame::MakeRotX;
using effect_frame::MakeRotY;
using effect_frame::MakeRotZ;
using effect_frame::OneTexture;
using effect_frame::PerFrame;
using effect_frame::Turned;
using effect_frame::TurnY;

constexpr const char* kAlphaDown = "effect\\alpha_down.tga";

// A mark's variant: its sound, the frame its swelling slows, its fade start and colour.
struct MarkVariant {
    // Null for the variants without a sound.
    const char* wave;
    int changeFrame;
    // Counted within the mark's life of 57 frames, so 40 leaves 17 frames for the fade and 30
    // leaves 27.
    int fadeStart;
    int red, green, blue;
};

// The index is the variant number from the row's argument, so the order matters. Entry 1 is also
// the fallback for unknown numbers and has to stay silent and white.
constexpr MarkVariant kMarkVariants[] = {
    {"effect\\hunter_detecting.wav", 17, 40, 255, 255, 255},
    {nullptr, 17, 40, 255, 255, 255},
    {"effect\\priest_benedictio.wav", 17, 40, 255, 255, 255},
    {nullptr, 10, 30, 255, 255, 255},
    {"effect\\cru_grand cross.wav", 17, 40, 255, 140, 140},
    {"effect\\ANALYZE.wav", 17, 40, 210, 250, 210},
    {nullptr, 10, 30, 10, 10, 10},
    {nullptr, 17, 40, 250, 210, 140},
    {nullptr, 17, 40, 140, 255, 140},
};

// Taken from the table itself, so an added entry widens the accepted range without another change.
constexpr int kMarkVariantCount = int(sizeof kMarkVariants / sizeof kMarkVariants[0]);

bool FashashaMark(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    // Both ends are checked: -1 and 9 lie outside the nine entries and use entry 1.
    const int variant = args.i[0];
    // An unknown variant plays nothing and keeps the white of the plain mark.
    const MarkVariant& v =
        variant >= 0 && variant < kMarkVariantCount ? kMarkVariants[variant] : kMarkVariants[1];
    effect_frame::PlayEffectSound(effect, v.wave);
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return true;
    prim->m_lifetime = 57;
    prim->m_widthSpeed = 1.5f;
    prim->m_heightSpeed = 1.5f;
    // The first phase speeds up, adding 1.5 / 14, about 0.107, to a speed of 1.5.
    prim->m_widthAccel = prim->m_widthSpeed / 14.0f;
    prim->m_heightAccel = prim->m_heightSpeed / 14.0f;
    prim->m_velocity.y = -0.5f;
    prim->m_angleZ = 90.0f;
    prim->m_changeFrame = v.changeFrame;
    prim->m_fadeStartFrame = v.fadeStart;
    prim->m_red = v.red;
    prim->m_green = v.green;
    prim->m_blue = v.blue;
    // From the change frame on the mark swells at 0.1 instead of 1.5, so it nearly stands still
    // until it fades.
    prim->m_nextWidthSpeed = 0.1f;
    prim->m_nextHeightSpeed = 0.1f;
    prim->m_nextWidthAccel = prim->m_nextWidthSpeed / 30.0f;
    prim->m_nextHeightAccel = prim->m_nextHeightSpeed / 30.0f;
    prim->m_ownerOffset.y = -5.0f;
    OneTexture(*prim, "effect\\fashasha.tga");
    return true;
}

// The eight directions round the pond, 45 degrees apart from 22.5, in whole degrees.
int PondAngle(int k) {
    // The half degree is cut off: k = 0 gives 22, k = 1 gives 67 and k = 7 gives 337.
    return int(45.0f * float(k) + 22.5f);
}

int PondFacing(int k) {
    // Always 90 degrees ahead of PondAngle for the same k, which sets each quad across its spoke.
    // The value is not wrapped: k = 7 gives 427.
    return int(45.0f * float(k) + 112.5f);
}

// Launches side k of the octagon. The orientation is used to carry the offset of 12.2 out along
// the spoke, and the separate draw orientation turns the quad itself.
void PondSurface(CVelEffect& effect, int k) {
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return;
    prim->m_flags = 0x2;
    prim->m_lifetime = 130;
    MakeRotY(prim->m_orientation, float(PondAngle(k)));
    prim->m_ownerOffset = Turned(0.0f, 0.0f, 12.2f, prim->m_orientation);
    prim->m_ownerOffset.y += -2.0f;
    MakeRotY(prim->m_drawOrientation, float(PondFacing(k)));
    prim->m_alpha = 120.0f;
    // A side of an octagon at distance 12.2 is 2 * 12.2 * tan(22.5), about 10.1 long, or twice
    // this width. Changing the distance alone would spoil that match.
    prim->m_width = 5.0f;
    prim->m_height = 2.7f;
    OneTexture(*prim, "effect\\pond_water.bmp");
}

// Stands a little outside the surface, at 13.8 against 12.2, and fades from its first frame.
void PondGlow(CVelEffect& effect, int k) {
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return;
    prim->m_lifetime = 30;
    MakeRotY(prim->m_orientation, float(PondAngle(k)));
    prim->m_ownerOffset = Turned(0.0f, 0.0f, 13.8f, prim->m_orientation);
    // The tilt about Z comes first and the turn about Y is added to it; rotations do not commute,
    // so the order has to stay.
    MakeRotZ(prim->m_drawOrientation, 90.0f);
    TurnY(prim->m_drawOrientation, float(PondFacing(k)));
    prim->m_alpha = 100.0f;
    prim->m_fadeStartFrame = 0;
    prim->m_width = 5.5f;
    prim->m_height = 1.0f;
    OneTexture(*prim, kAlphaDown);
}

// The surface is launched once, the glow every 10 frames and the ring every 20, with all three on
// frame 0. Since a glow lives 30 frames, three sets of eight overlap once the pond is running.
bool PondWater(CVelEffect& effect, const CallArgs&) {
    const int f = effect.m_frame;
    if (f == 0)
        for (int k = 0; k < 8; ++k)
            PondSurface(effect, k);
    if (f % 10 == 0)
        for (int k = 0; k < 8; ++k)
            PondGlow(effect, k);
    if (f % 20 != 0)
        return true;
    CEffectPrim* prim = LaunchPrim(effect, 12);
    if (!prim)
        return true;
    // Longer than the 20 frames between rings, so each new ring starts before the previous one is
    // gone.
    prim->m_lifetime = 25;
    prim->m_radius = 13.0f;
    prim->m_segmentAngle = 10.0f;
    prim->m_scale = 1.25f;
    prim->m_angleX = 90.0f;
    MakeRotX(prim->m_orientation, 90.0f);
    prim->m_radiusSpeed = 0.25f;
    // Negated so that the spreading slows down; it reads the speed and lifetime, which must
    // already be set.
    prim->m_radiusAccel = -PerFrame(prim->m_radiusSpeed, prim->m_lifetime);
    prim->m_alpha = 100.0f;
    prim->m_fadeStartFrame = 0;
    prim->InitSpriteCopies();
    OneTexture(*prim, "effect\\alpha_center.tga");
    return true;
}

bool LockOnPair(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0) {
        // Two copies of the same sign, 45 degrees apart and turning at the same speed, keep that
        // angle between them. If one launch fails the other is still tried.
        for (float angle : {0.0f, 45.0f}) {
            CEffectPrim* prim = LaunchPrim(effect, 15);
            if (!prim)
                continue;
            prim->m_angleY = angle;
            prim->m_lifetime = effect.m_lifetime;
            prim->m_flags |= 0x800;
            prim->m_angleYSpeed = 4.5f;
            prim->m_angleZ = 90.0f;
            prim->m_width = 30.0f;
            prim->m_height = 30.0f;
            // Shrinks from 30 by 1 a frame until the change frame at 20, which leaves a size of
            // about 10. The zero speeds and accelerations below then hold it there.
            prim->m_widthSpeed = -1.0f;
            prim->m_heightSpeed = -1.0f;
            prim->m_changeFrame = 20;
            prim->m_nextWidthSpeed = 0.0f;
            prim->m_nextHeightSpeed = 0.0f;
            prim->m_nextWidthAccel = 0.0f;
            prim->m_nextHeightAccel = 0.0f;
            // The colour stays for 20 frames, as long as the shrinking. After that green and blue
            // lose 15 a step, so 150 is used up in ten steps and red remains.
            prim->m_colorHoldFrames = 20;
            prim->m_red = 250;
            prim->m_green = 150;
            prim->m_blue = 150;
            prim->m_greenSpeed = -15;
            prim->m_blueSpeed = -15;
            OneTexture(*prim, "effect\\LockOn128.tga");
        }
    }
    // Outside the frame test, so it runs on every call, after FollowOwner.
    GroundSnap(effect, 2.0f);
    return true;
}

// A flash and the ball of a thunder pang, by variant.
struct PangVariant {
    const char* flash;
    // The number of textures is repeated as a plain 5 where ThunderPang hands them over, so the
    // two must change together.
    const char* ball[5];
};

constexpr PangVariant kPangVariants[2] = {
    {"effect\\thunder_pang.bmp",
     {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
      "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"}},
    {"effect\\pokjuk_d.bmp",
     {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
      "effect\\thunder_ball_c.bmp", "effect\\twirl_soft.bmp"}},
};

bool ThunderPang(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    // Only an argument of 1 picks the second entry; any other value, negative ones included, picks
    // the first, so the index stays inside the table.
    const PangVariant& v = kPangVariants[args.i[0] == 1 ? 1 : 0];
    // A flash lives 10 frames and comes every 20, the first on frame 0, so it is lit for half the
    // time.
    if (effect.m_frame % 20 == 0) {
        if (CEffectPrim* prim = LaunchPrim(effect, 15)) {
            prim->m_lifetime = 10;
            prim->m_flags |= 0x40;
            prim->m_renderFlags |= 0x2 | 0x200;
            prim->m_ownerOffset.y = -5.0f;
            prim->m_widthSpeed = 2.5f;
            prim->m_heightSpeed = 2.5f;
            // Equal to the lifetime, so the flash keeps growing by 2.5 for its whole life and the
            // zero speeds below matter only at its end.
            prim->m_changeFrame = 10;
            prim->m_nextWidthSpeed = 0.0f;
            prim->m_nextHeightSpeed = 0.0f;
            prim->m_nextWidthAccel = 0.0f;
            prim->m_nextHeightAccel = 0.0f;
            prim->m_fadeStartFrame = 1;
            OneTexture(*prim, v.flash);
        }
    }
    // The ball is launched once, at the frame where the first flash runs out, and lives 300 frames
    // alongside the later flashes.
    if (effect.m_frame != 10)
        return true;
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return true;
    prim->m_lifetime = 300;
    prim->m_flags |= 0x40;
    prim->m_renderFlags |= 0x200 | 0x2;
    prim->m_ownerOffset.y = -5.0f;
    prim->m_loopAnim = 1;
    prim->m_width = 7.5f;
    prim->m_height = 7.5f;
    prim->m_animInterval = 1;
    effect_frame::SetPrimTextures(*prim, v.ball, 5);
    return true;
}

// The walls of a square round the owner: half its side, the wall's width, whether it fades in,
// its fade start and texture.
struct SquareWalls {
    float half;
    float width;
    bool fadeIn;
    int fadeStart; // below 0: that many frames before the end
    const char* texture;
};

// With a wall life of 9999 the -35 resolves to frame 9964, the same fade start that kGreenSquare
// gives directly.
constexpr SquareWalls kVioletSquare = {5.0f, 5.0f, true, -35, "effect\\magic_violet.tga"};
constexpr SquareWalls kGreenSquare = {2.5f, 2.5f, false, 9964, "effect\\magic_green.tga"};

// The position is given in the square's own axes and turned by m, while the angle turns the wall
// itself. Both must come from the same base angle, or the walls would not line up with the
// corners.
void SquareWall(CVelEffect& effect, const SquareWalls& s, const Vector3d& at, const Matrix& m,
                int angle) {
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return;
    prim->m_lifetime = 9999;
    prim->m_flags = 0x28;
    prim->m_pulsePeriod = 50;
    prim->m_ownerOffset = Turned(at.x, at.y, at.z, m);
    prim->m_angleY = float(angle);
    prim->m_width = s.width;
    prim->m_height = 15.0f;
    prim->m_heightSpeed = 0.25f;
    if (s.fadeIn) {
        prim->m_alpha = 0.0f;
        prim->m_alphaMax = 180.0f;
        // 180 / 6 is 30 a step, so a wall that fades in reaches the alpha of the other kind in six
        // steps.
        prim->m_alphaSpeed = prim->m_alphaMax / 6.0f;
    } else {
        prim->m_alpha = 180.0f;
    }
    prim->m_fadeStartFrame = s.fadeStart < 0 ? prim->m_lifetime + s.fadeStart : s.fadeStart;
    OneTexture(*prim, s.texture);
}

// Runs only on frame 0, so the square keeps the direction its owner faced at that moment, even if
// the owner turns later.
void Square(CVelEffect& effect, const SquareWalls& s) {
    if (effect.m_frame != 0)
        return;
    const int a = AwayFromFacing(effect);
    Matrix m;
    MakeRotY(m, float(a));
    effect.m_lifetime = 9999;
    // Each pass adds a wall on either axis. For half 5 the four stand at z 5, x 5, z -5 and x -5
    // before turning, and the pair on the z axis is turned by a further 90 degrees.
    for (int n : {1, -1}) {
        const float x = s.half * float(n);
        SquareWall(effect, s, {0.0f, 0.0f, x}, m, a + 90);
        SquareWall(effect, s, {x, 0.0f, 0.0f}, m, a);
    }
}

bool VioletSquare(CVelEffect& effect, const CallArgs&) {
    Square(effect, kVioletSquare);
    return true;
}

bool GreenSquare(CVelEffect& effect, const CallArgs&) {
    Square(effect, kGreenSquare);
    return true;
}

// The rising mark of a spell's hit: its sound and textures, the third showing once.
CEffectPrim* RisingMark(CVelEffect& effect, const char* wave) {
    // Null is returned both on later frames and when the launch fails, and callers treat the two
    // alike. The sound comes before the launch and so does not depend on it.
    if (effect.m_frame != 0)
        return nullptr;
    effect_frame::PlayEffectSound(effect, wave);
    CEffectPrim* prim = LaunchPrim(effect, 15);
    if (!prim)
        return nullptr;
    prim->m_lifetime = effect.m_lifetime;
    // The assignment discards the flags from the launch, and with the next line the result is
    // 0x140.
    prim->m_flags = 0x40;
    prim->m_flags |= 0x100;
    prim->m_renderFlags |= 0x2;
    return prim;
}

// Spreads a climb of 25 over the primitive's life, so the lifetime must be set first; RisingMark
// does that. The minus sign makes it go up, as negative y is upward here.
void RiseOverLife(CEffectPrim& prim) {
    prim.m_velocity.y = -PerFrame(25.0f, prim.m_lifetime);
    prim.m_ownerOffset.y = -5.0f;
}

// The only rising mark with several textures, hence the loop and interval settings that
// FireIvyMark does without. On all frames but the first RisingMark returns null and nothing
// happens.
bool WaterOutMark(CVelEffect& effect, const CallArgs&) {
    CEffectPrim* prim = RisingMark(effect, "effect\\wizard_waterball_chulung.wav");
    if (!prim)
        return true;
    prim->m_loopAnim = 1;
    prim->m_width = 3.5f;
    prim->m_height = 3.5f;
    RiseOverLife(*prim);
    prim->m_animInterval = 5;
    static const char* const kWaterOut[3] = {"effect\\water_out_a.bmp", "effect\\water_out_b.bmp",
                                             "effect\\water_out_c.bmp"};
    effect_frame::SetPrimTextures(*prim, kWaterOut, 3);
    return true;
}

bool FireIvyMark(CVelEffect& effect, const CallArgs&) {
    CEffectPrim* prim = RisingMark(effect, "effect\\wizard_fire_ivy.wav");
    if (!prim)
        return true;
    prim->m_width = 3.5f;
    prim->m_height = 3.5f;
    RiseOverLife(*prim);
    OneTexture(*prim, "effect\\fire_ivy.bmp");
    return true;
}

} // namespace

// FashashaMark is bound twice, to row 119 and to the shared record through which other rows can
// pass a variant. The other routines have one row each.
void SetRoutines() {
    effect_rows::OwnRoutine(119)->fn = &FashashaMark;
    effect_rows::ProcFashashaMark.fn = &FashashaMark;
    effect_rows::OwnRoutine(48)->fn = &PondWater;
    effect_rows::OwnRoutine(60)->fn = &LockOnPair;
    effect_rows::OwnRoutine(94)->fn = &ThunderPang;
    effect_rows::OwnRoutine(114)->fn = &VioletSquare;
    effect_rows::OwnRoutine(137)->fn = &GreenSquare;
    effect_rows::OwnRoutine(116)->fn = &WaterOutMark;
    effect_rows::OwnRoutine(118)->fn = &FireIvyMark;
}

} // namespace textured_quads
