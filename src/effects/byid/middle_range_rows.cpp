/*
 * Describes effects 300 to 373 as data. A row is an id and a list of actions, and an action joins
 * a frame selector such as At, Span or Every to what happens then, often a call of a shared
 * routine with its own arguments. The helpers that make the actions come from the build namespace,
 * and MiddleRangeRows lends the finished table to its caller. The table is constant and its order
 * is checked during the build, because lookup halves it by id.
 */
#include "effects/byid/row_builders.h"

// The middle range: routine calls with their arguments, and the bodies of shock waves, heart
// rings, tints and animation steps.

namespace effect_rows {

namespace {

using namespace build;

// The heart outline of ring circles: whole multiples of 0.27 in single precision.
constexpr float kHeartUnit = 0.27f;
// One outline point as a list item without text. The integers become float before the
// multiplication, so the products stay in single precision: Heart(-13, 44) gives about -3.51 and
// 11.88. Changing kHeartUnit resizes the whole figure and leaves the points alone.
constexpr ListItem Heart(int x, int y) {
    return {nullptr, float(x) * kHeartUnit, float(y) * kHeartUnit};
}
// Twenty points in walking order: from the notch at (0, 37) down the negative x side to the tip at
// (0, -60), then up the positive x side. The halves are not exact mirrors (-57 stands against 58),
// so one cannot be made by flipping the sign of the other. Scaled, x runs from -15.39 to 15.66 and
// y from -16.2 to 12.96. Row 343 hands the array to Listed.
constexpr ListItem kHeart[] = {
    Heart(0, 37),  Heart(-13, 44),  Heart(-29, 48),  Heart(-46, 42),  Heart(-56, 26),
    Heart(-57, 6), Heart(-51, -12), Heart(-40, -26), Heart(-25, -38), Heart(-10, -47),
    Heart(0, -60), Heart(11, -47),  Heart(26, -38),  Heart(41, -26),  Heart(52, -12),
    Heart(58, 6),  Heart(57, 26),   Heart(47, 42),   Heart(30, 48),   Heart(14, 44),
};

// Ids may be skipped, as 357 is, but not repeated. Rows that share a routine differ in its
// arguments, so a change to the routine reaches them all: 307 and 322 to 324 call
// ProcessCloudPillar with i0 0, 1, 2 and 10. Rows 349 to 356 count in binary through i0, i1 and i2
// of ProcessWaterfall: 354 is 5 above 349, so i0 is 1, i1 is 0 and i2 is 1. Their spray repeats i0
// and i1, and its last argument is 40 when i1 is 0 and 20 when it is 1.
constexpr ActionRow kRows[] = {
    {300,
     {Follow(At(0)), Sound(At(0), "apocalips_attack.wav"),
      Call(Every(), ProcessShockwaveCross, {.i0 = 30}),
      Call(Every(), ProcessShockwaveCross, {.i0 = 60})}},
    {301, {Call(Every(), ProcessFireworksSound, {})}},
    {302, {Call(Every(), ProcessDemonstrationSprite, {})}},
    {303,
     {Call(Every(), ProcessSlashFan, {.i0 = 0}), Call(Every(), ProcessSlashFan, {.i0 = 1}),
      Shake(At(44)), Follow(At(44)), Sound(At(44), "effect\\연주붕격.wav"), Flag(Span(20, 120), 8),
      Tint(Span(20, 120), 255, 255, 150)}},
    {304, {Call(Every(), ProcessTeleportColumn, {.t0 = "effect\\Magic_Violet.tga", .i0 = 0})}},
    {305, {Follow(At(0)), Sound(At(0), "effect\\p_success.wav"), StrResult(Every())}},
    {306, {Follow(At(0)), Sound(At(0), "effect\\p_failed.wav"), StrResult(Every())}},
    {307, {Call(Every(), ProcessCloudPillar, {.t0 = "effect\\cloud11.tga", .i0 = 0})}},
    {308, {Call(Every(), ProcessThrownItem, {.t0 = "유저인터페이스\\item\\돌.bmp", .i0 = 2})}},
    {309, {Call(Every(), ProcessHealSparkle, {})}},
    {310, {Call(Every(), ProcessThunderSparkles, {}, 20)}},
    {311, {Follow(At(0)), Sound(At(0), "effect\\고성방가.wav"), StrResult(Every())}},
    {312, {Call(Every(), ProcessHealCircle, {.t0 = "effect\\alpha_down.tga", .i0 = 0})}},
    {313, {Call(Every(), ProcessHealRing, {.t0 = "effect\\ring_white.tga", .i0 = 0})}},
    {314, {Call(Every(), ProcessWarpCircle, {.t0 = "effect\\ring_purple.tga"})}},
    {315, {Decides(Call(Every(), ProcessGlassWallRings, {.t0 = "effect\\alpha_down.tga"}))}},
    {316, {Call(Every(), ProcessPortalReadyRings, {})}},
    {317, {Call(Every(), ProcessMagicCircleBurst, {.i0 = 0})}},
    {318, {Call(Every(), ProcessGroundRing, {.t0 = "effect\\ring_red.tga", .i0 = 0})}},
    {319, {Call(Every(), ProcessGroundRing, {.t0 = "effect\\alpha_down.tga", .i0 = 1})}},
    {320, {Call(Every(), ProcessHealCircle, {.t0 = "effect\\alpha_down.tga", .i0 = 1})}},
    {321, {Call(Every(), ProcessSparkleRings, {.t0 = "effect\\ring_blue.tga"})}},
    {322, {Call(Every(), ProcessCloudPillar, {.t0 = "effect\\cloud11.tga", .i0 = 1})}},
    {323, {Call(Every(), ProcessCloudPillar, {.t0 = "effect\\cloud11.tga", .i0 = 2})}},
    {324, {Call(Every(), ProcessCloudPillar, {.t0 = "effect\\cloud11.tga", .i0 = 10})}},
    {325, {Call(Every(), ProcessHealRing, {.t0 = "effect\\ring_white.tga", .i0 = 1})}},
    {326, {Call(Every(), ProcessFootprint, {.t0 = "effect\\foot_l_b.tga", .i0 = 0})}},
    {327, {Call(Every(), ProcessFootprint, {.t0 = "effect\\foot_r_b.tga", .i0 = 0})}},
    {328, {Call(Every(), ProcessAsuraRings, {.i0 = 0})}},
    {329, {Call(Every(), ProcessCloudStream, {})}},
    {330, {Call(Every(), ProcessWhiteStreaks, {.i0 = 0})}},
    {331, {Call(Every(), ProcessPokSparks, {.t0 = "effect\\white02.bmp", .i0 = 0})}},
    {332, {Call(Every(), ProcessPokSparks, {.t0 = "effect\\white02.bmp", .i0 = 1})}},
    {333, {Call(Every(), ProcessMapleLeaves, {})}},
    {334, {Call(Every(), ProcessChargeGlow, {.i0 = 0})}},
    {335, {Call(Every(), ProcessPoisonMist, {.i0 = 0})}},
    {336, {Call(Every(), ProcessGuardShield, {.t0 = "effect\\guardK.tga", .i0 = 0})}},
    {337,
     {Call(Every(), ProcessGreenRingCross, {.i0 = 0}),
      Call(Every(), ProcessGreenRingCross, {.i0 = 45})}},
    {338, {Looped(Call(Every(), ProcessAngels, {.i0 = 0, .i1 = 0}), 0, 0, 1, 4)}},
    {339, {Call(Every(), ProcessYellowRingWave, {.t0 = "effect\\ring_yellow.tga"})}},
    {340, {Call(Every(), ProcessLateFlash, {.t0 = "effect\\white02.bmp"})}},
    {341, {Call(Every(), ProcessMagicCircleBurst, {.i0 = 3})}},
    {342, {Call(Every(), ProcessBeginSpell, {.t0 = "effect\\ring_red.tga"})}},
    {343,
     {Follow(At(0)), Sound(At(0), "effect\\EF_BeginSpell.wav"),
      Listed(Call(At(0), ProcessRingCircle, {.t0 = "effect\\ring_red.tga"}), kHeart,
             ListTo::Float0)}},
    {344, {Call(Every(), ProcessPortalRings, {})}},
    {345, {Call(Every(), ProcessWings, {.t0 = "effect\\wing003.bmp"})}},
    {346,
     {Looped(Call(Every(), ProcessIvyBurst, {.t0 = "effect\\blue_ivy.bmp", .i0 = 0, .i1 = 0}), 0, 0,
             9, 5)}},
    {347, {Call(Every(), ProcessWeddingSparkles, {.t0 = "effect\\white02.bmp"}, 50)}},
    {348,
     {Call(Every(), ProcessStatusIcon, {.t0 = "effect\\thunder_center.bmp", .i0 = 0}),
      Call(Every(), ProcessSparkCluster, {.t0 = "effect\\white02.bmp"}, 80)}},
    {349,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 0, .i1 = 0, .i2 = 0}),
      Call(Every(), ProcessWaterSpray, {.i0 = 0, .i1 = 0}, 40)}},
    {350,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 1, .i1 = 0, .i2 = 0}),
      Call(Every(), ProcessWaterSpray, {.i0 = 1, .i1 = 0}, 40)}},
    {351,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 0, .i1 = 1, .i2 = 0}),
      Call(Every(), ProcessWaterSpray, {.i0 = 0, .i1 = 1}, 20)}},
    {352,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 1, .i1 = 1, .i2 = 0}),
      Call(Every(), ProcessWaterSpray, {.i0 = 1, .i1 = 1}, 20)}},
    {353,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 0, .i1 = 0, .i2 = 1}),
      Call(Every(), ProcessWaterSpray, {.i0 = 0, .i1 = 0}, 40)}},
    {354,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 1, .i1 = 0, .i2 = 1}),
      Call(Every(), ProcessWaterSpray, {.i0 = 1, .i1 = 0}, 40)}},
    {355,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 0, .i1 = 1, .i2 = 1}),
      Call(Every(), ProcessWaterSpray, {.i0 = 0, .i1 = 1}, 20)}},
    {356,
     {Call(Every(), ProcessWaterfall, {.t0 = "", .i0 = 1, .i1 = 1, .i2 = 1}),
      Call(Every(), ProcessWaterSpray, {.i0 = 1, .i1 = 1}, 20)}},
    {358, {Call(Every(), ProcessGhostsAndBats, {.i0 = 0})}},
    {359, {Call(Every(), ProcessGhostsAndBats, {.i0 = 1})}},
    {360, {Call(Every(), ProcessGhostsAndBats, {.i0 = 2})}},
    {361,
     {Follow(At(20)), Sound(At(20), "effect\\기공포.wav"), Flag(Span(0, 10), 1),
      Tint(Span(0, 10), 255, 0, 255), Call(Every(), ProcessSonicWave, {.i0 = 0})}},
    {362, {Call(Every(), ProcessDropletBurst, {.i0 = 1})}},
    {363, {Call(Every(), ProcessValentineSprite, {.i0 = 0})}},
    {364, {Call(Every(), ProcessValentineSprite, {.i0 = 1})}},
    {365,
     {Follow(At(3)), Sound(At(3), "effect\\프레셔.wav"),
      Call(Every(), ProcessRisingPicture, {.t0 = "effect\\cross_old.bmp", .i0 = 0}),
      Call(Every(), ProcessDelayedBall,
           {.t0 = "effect\\explosive_1_128.bmp", .i0 = -28, .i1 = 0})}},
    {366,
     {Follow(At(22)), Sound(At(22), "effect\\세크리파이스.wav"),
      Looped(
          Call(Every(), ProcessCenterFlare, {.t0 = "effect\\alpha_center.tga", .i0 = 0, .i1 = 0}),
          0, 0, 1, 5),
      Flag(Span(20, 40), 8), Tint(Span(20, 40), 255, 200, 200)}},
    {367, {Call(Every(), ProcessWhiteYellowSpellRings, {})}},
    {368, {Flag(Every(), 1), Tint(Every(), 255, 100, 100)}},
    {369,
     {Sound(At(0), "effect\\knight_twohandquicken.wav"), Tint(Every(), 255, 255, 160),
      Str(Every())}},
    {370, {Call(Every(), ProcessFloatingIcon, {.t0 = "effect\\cross_old.bmp", .i0 = 9})}},
    {371, {StrResult(Every())}},
    {372, {StrResult(Every())}},
    {373, {Call(Every(), ProcChimneySmoke, {})}},
};

constexpr bool InOrder() {
    // Starts at 1 because each row is compared with the one before it. The test is >= and not >,
    // so a repeated id fails as well: 356 followed by 358 passes, 358 followed by 358 or by 356
    // does not.
    for (size_t i = 1; i < sizeof kRows / sizeof kRows[0]; ++i)
        if (kRows[i - 1].id >= kRows[i].id)
            return false;
    return true;
}
// A misplaced or doubled row stops the build here, instead of making a lookup miss an effect while
// the program runs. Only this table is covered; an id that also stands in another table is not
// noticed.
static_assert(InOrder(), "the rows are looked up by halving: keep them in id order");

} // namespace

// The rows have static storage, so the pointer stays good for the whole run and the caller must
// not free it. The count is output only: whatever it held before is overwritten.
const ActionRow* MiddleRangeRows(size_t& count) {
    // Taken from the size of the array, so a new row is counted without a second edit. It is 73
    // now: the 74 ids from 300 to 373 less 357.
    count = sizeof kRows / sizeof kRows[0];
    return kRows;
}

} // namespace effect_rows
