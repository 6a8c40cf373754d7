/*
 * Describes effects 600 to 699 as a constant table of rows, each an id with the actions it runs
 * and the frames they run on. Besides calls of shared routines, sounds and sprite results, some
 * rows send a message to the effect's owner or work on its companions, picked by a flag value and
 * a field. The constants ahead of the table are the arguments of those messages. OwnerMessageRows
 * lends the table out, and a compile-time check keeps the ids rising for the lookup.
 */
#include "effects/byid/row_builders.h"

// Upper rows that message their owner (stopping its effect, showing a number), wind whirls by
// level, flag companions, sprite effects and ground circles.

namespace effect_rows {

namespace {

using namespace build;

// Sent by row 605 on its first frame, with the id of the effect to stop as the first value and
// zeros for the other two.
constexpr int kMsgEndEffect = 109;
// Must match the id of the ProcessStopSprite row below. Nothing ties the two together, so if that
// row is renumbered this constant has to follow, or row 605 will name the wrong effect.
constexpr int kStoppedId = 604;
// Shared by rows 652 to 654. Each sends it once, at frame 0, with the number 1, a colour and the
// style, in that order.
constexpr int kMsgNumber = 88;
// The bytes read alpha, red, green, blue from the top: FF alpha is fully opaque, FF red, and
// nothing in the other two. The value does not fit a signed 32-bit int, hence the unsigned type.
constexpr uint32_t kOpaqueRed = 0xFFFF0000u;
// Red with the lowest byte, blue, also full. This colour is the only difference between rows 653
// and 654.
constexpr uint32_t kOpaqueMagenta = 0xFFFF00FFu;
// The last value of the number message, the same in all three rows that send it, so a change here
// alters them together.
constexpr int kNumberStyle = 114;
// The pictures row 627 gives to ProcessFlyingItems through Listed. Only the text differs from item
// to item; both numbers stay 0, unlike a list of points, where the numbers carry the data. Adding
// a picture takes one more line here and no change to the row.
constexpr ListItem kDisarmItems[] = {
    {"유저인터페이스\\item\\골드룩스.bmp", 0, 0},
    {"유저인터페이스\\item\\더개리슨.bmp", 0, 0},
    {"유저인터페이스\\item\\더블샷건.bmp", 0, 0},
    {"유저인터페이스\\item\\더스크.bmp", 0, 0},
};

// Ids 657 to 664 are left out, which the order check allows. The i0 of ProcessSpriteEffect rises
// with the id but cannot be worked out from it: row 645 passes 28, row 646 does not call it, and
// row 647 passes 29, so i0 has to be written out for a new row. Each sound comes right after a
// Follow on the same frame, as in row 608, where both wait for frame 45; move the two together
// when changing the timing. Rows 655 and 656 work on the same 0x80000 companions and the same
// field, so look at both before changing either.
constexpr ActionRow kRows[] = {
    {600,
     {Call(Every(), ProcessThrownItem, {.t0 = "유저인터페이스\\item\\베넘나이프.bmp", .i0 = 3})}},
    {601, {Call(Every(), ProcSightOrbitFaint, {})}},
    {602,
     {Follow(At(20)), Sound(At(20), "effect\\ef_hit6.wav"),
      OrCompanion(From(21), 0x2000, Field::Timer, Always(1, 0)),
      BlinkNoFlag(From(21), 250, 50, 50)}},
    {603, {StrResult(Every())}},
    {604, {Call(Every(), ProcessStopSprite, {.i0 = 2})}},
    {605, {OwnerMsg(At(0), kMsgEndEffect, kStoppedId, 0, 0)}},
    {606, {Call(Every(), ProcessThrownSprite, {.i0 = 2})}},
    {607, {Call(Every(), ProcessThrownSprite, {.i0 = 1})}},
    {608, {Follow(At(45)), Sound(At(45), "_heal_effect.wav"), StrResult(Every())}},
    {609, {Follow(At(50)), Sound(At(50), "caramel_die.wav"), StrResult(Every())}},
    {610,
     {Follow(At(0)), Sound(At(0), "_heal_effect.wav"),
      Call(Every(), ProcessStatusIcon, {.t0 = "effect\\success.bmp", .i0 = 3})}},
    {611,
     {Follow(At(0)), Sound(At(0), "caramel_die.wav"),
      Call(Every(), ProcessStatusIcon, {.t0 = "effect\\failed.bmp", .i0 = 3})}},
    {612, {Call(Every(), ProcessSpriteEffect, {.i0 = 14}), Str(Every())}},
    {613, {Call(Every(), ProcessThrownItem, {.t0 = "유저인터페이스\\item\\수리검.bmp", .i0 = 3})}},
    {614,
     {Call(Every(), ProcessThrownItem, {.t0 = "유저인터페이스\\item\\쿠나이_독.bmp", .i0 = 3})}},
    {615,
     {Call(Every(), ProcessThrownItem, {.t0 = "유저인터페이스\\item\\풍마_열화.bmp", .i0 = 3})}},
    {616, {Call(Every(), ProcessThrownItem, {.t0 = "effect\\coin_a.bmp", .i0 = 3})}},
    {617, {Call(Every(), ProcessBlueAfterImages, {})}},
    {618,
     {Call(Every(), ProcessSakuraBurst),
      Looped(
          Call(Every(), ProcessCenterFlare, {.t0 = "effect\\alpha_center.tga", .i0 = 0, .i1 = 2}),
          0, 0, 1, 2)}},
    {619, {Call(Every(), ProcSpikeBurst, {.i0 = 2})}},
    {620,
     {Call(Every(), ProcessSpinRing,
           {.t0 = "effect\\ring_blue.tga", .i0 = 14, .f0 = 0.0f, .f1 = 0.0f})}},
    {621,
     {Follow(At(0)), Sound(At(0), "effect\\풍인.wav"),
      LevelLooped(Call(Every(), ProcessWindWhirl, {.t0 = "effect\\270바람.tga"}), 0, 2)}},
    {622, {Call(Every(), ProcThunderStormSprite, {})}},
    {623,
     {Follow(At(28)), Sound(At(28), "effect\\피어싱샷.wav"), Repeat(Every(), 4, 2),
      Call(Every(), ProcessStreakLines, {.i0 = 20}),
      Call(Every(), ProcessStreakLines, {.i0 = 21})}},
    {624,
     {Follow(At(1)), Sound(At(1), "effect\\t_바람방출.wav"),
      Call(Every(), ProcessWindBurst, {.t0 = "effect\\270바람.tga"})}},
    {625, {Companion(Steps(0, kNoEnd, 4), 0x4000, Field::TintFade, Always(0, 20))}},
    {626, {Companion(Steps(0, kNoEnd, 4), 0x40000, Field::TintFade, Always(0, 20))}},
    {627,
     {Follow(At(21)), Sound(At(21), "effect\\디스암.wav"),
      Listed(Call(Every(), ProcessFlyingItems, {.i0 = 0, .f0 = 5.0f}), kDisarmItems)}},
    {628,
     {Follow(At(0)), Sound(At(0), "effect\\더스트샷.wav"),
      Looped(
          Call(Every(), ProcessCenterFlare, {.t0 = "effect\\alpha_center.tga", .i0 = 0, .i1 = 5}),
          0, 0, 1, 6)}},
    {629, {Call(Every(), ProcessSpiritSpheres, {.i0 = 3})}},
    {630,
     {Follow(At(0)), Sound(At(0), "effect\\그림자베기.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 15})}},
    {631, {Call(Every(), ProcessSpriteEffect, {.i0 = 16})}},
    {632,
     {Follow(At(0)), Sound(At(0), "effect\\안개베기.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 17})}},
    {633,
     {Follow(At(0)), Sound(At(0), "effect\\일섬.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 18})}},
    {634, {Call(Every(), ProcessSpriteEffect, {.i0 = 19})}},
    {635, {Follow(At(0)), Sound(At(0), "effect\\폭염룡.wav"), Str(Every())}},
    {636, {Follow(At(0)), Sound(At(0), "effect\\빙정락.wav"), Str(Every())}},
    {637,
     {Follow(At(10)), Sound(At(10), "effect\\데스페라도.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 20})}},
    {638, {Call(Every(), ProcessSpriteEffect, {.i0 = 21})}},
    {639, {Call(Every(), ProcessSpriteEffect, {.i0 = 22})}},
    {640, {Call(Every(), ProcessSpriteEffect, {.i0 = 23})}},
    {641, {Call(Every(), ProcessSpriteEffect, {.i0 = 24})}},
    {642, {Call(Every(), ProcessSpriteEffect, {.i0 = 25})}},
    {643,
     {Follow(At(20)), Sound(At(20), "effect\\래피드샤워.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 26})}},
    {644,
     {Follow(At(0)), Sound(At(0), "effect\\매지컬블릿.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 27})}},
    {645, {Call(Every(), ProcessSpriteEffect, {.i0 = 28})}},
    {646, {Str(Every())}},
    {647, {Call(Every(), ProcessSpriteEffect, {.i0 = 29})}},
    {648,
     {Follow(At(25)), SoundListener(At(25), "effect\\트리플액션.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 30})}},
    {649, {Str(Every())}},
    {650,
     {Call(Every(), ProcessGroundCircle, {.t0 = "effect\\mjin2.tga", .i0 = 0}),
      Call(Every(), ProcessGroundCircle, {.t0 = "effect\\mjin.tga", .i0 = 1}),
      Call(Every(), ProcessTwinSparkle, {.t0 = "effect\\pikapika2.bmp"}),
      Call(Every(), ProcessTripleRingFast, {.t0 = "effect\\ring_blue.tga"})}},
    {651,
     {Call(Every(), ProcessGroundCircle, {.t0 = "effect\\mjin2.tga", .i0 = 2}),
      Call(Every(), ProcessGroundCircle, {.t0 = "effect\\mjin.tga", .i0 = 3}),
      Looped(Call(Every(), ProcessRisingMoteColumn, {.t0 = "effect\\mpa3.tga", .i0 = 0, .i1 = 0}),
             0, 2, 2, 10)}},
    {652,
     {Follow(At(0)), Sound(At(0), "effect\\EF_hit2.wav"),
      OwnerMsg(At(0), kMsgNumber, 1, kOpaqueRed, kNumberStyle)}},
    {653, {OwnerMsg(At(0), kMsgNumber, 1, kOpaqueRed, kNumberStyle)}},
    {654, {OwnerMsg(At(0), kMsgNumber, 1, kOpaqueMagenta, kNumberStyle)}},
    {655, {Companion(Every(), 0x80000, Field::CopyAlpha, Line(0, 199, 1, 0), Always(0, 200))}},
    {656, {Companion(Span(0, 39), 0x80000, Field::CopyAlpha, Always(-5, 200))}},
    {665, {Call(Every(), ProcessThunderStormParticle, {})}},
    {666,
     {Follow(At(0)), Sound(At(0), "effect\\earth_quake.wav"),
      Call(Every(), ProcessSpriteEffect, {.i0 = 31}), Shake(Steps(0, 70, 35))}},
    {667, {Companion(Every(), 2, Field::CopyAlpha, Line(0, 24, 8, 0), Always(0, 200))}},
    {668, {Follow(At(1)), Sound(At(1), "effect\\dragonfear.wav"), Shake(At(1)), Str(Every())}},
    {669,
     {Follow(At(1)), Sound(At(1), "effect\\wideb.wav"), Call(Every(), ProcessPoisonMist, {.i0 = 1}),
      Str(Every())}},
    {670, {Str(Every())}},
    {671, {Call(Every(), ProcessGroundDecal, {.t0 = "effect\\hanmoon1.tga", .i0 = 3})}},
    {672, {Call(Every(), ProcessGroundDecal, {.t0 = "effect\\hanmoon2.tga", .i0 = 3})}},
    {673, {Call(Every(), ProcessPoisonMist, {.i0 = 2})}},
    {674, {Call(Every(), ProcessFloatingIcon, {.t0 = "effect\\curse.bmp", .i0 = 6})}},
    {675, {Call(Every(), ProcessGuardShield, {.t0 = "effect\\guardK.tga", .i0 = 2})}},
    {676,
     {Call(Every(), ProcessStatusIcon, {.t0 = "effect\\blast_mine##clock.bmp", .i0 = 4}),
      Follow(At(10)), Sound(At(10), "effect\\EF_DecAgility.wav")}},
    {677, {Follow(At(1)), Sound(At(1), "effect\\wideb.wav"), Str(Every())}},
    {678, {Call(Every(), ProcessDropletBurst, {.i0 = 2})}},
    {679, {Call(Every(), ProcessTripleRing, {.t0 = "effect\\ring_white.tga", .i0 = 1})}},
    {680, {Call(Every(), ProcessTwinSparkleSized, {.t0 = "effect\\pikapika2.bmp", .i0 = 1})}},
    {681,
     {Call(Every(), ProcessStatusIcon, {.t0 = "effect\\구체2.bmp", .i0 = 12}),
      Call(Every(), ProcessStatusIcon, {.t0 = "effect\\구체3.bmp", .i0 = 13}),
      Call(Every(), ProcessStatusIcon, {.t0 = "effect\\구체4.bmp", .i0 = 11}),
      Call(Every(), ProcessStatusIcon, {.t0 = "effect\\구체5.bmp", .i0 = 10})}},
    {682, {Call(Every(), ProcessSpriteEffect, {.i0 = 32})}},
    {683, {Call(Every(), ProcessSpriteEffect, {.i0 = 33})}},
    {684, {Call(Every(), ProcessSpriteEffect, {.i0 = 34})}},
    {685, {Call(Every(), ProcessSpriteEffect, {.i0 = 35})}},
    {686, {Call(Every(), ProcessSpriteEffect, {.i0 = 36})}},
    {687,
     {Call(Every(), ProcessGroundCircle, {.t0 = "effect\\마법진1-1.bmp", .i0 = 4}),
      Call(Every(), ProcessGroundCircle, {.t0 = "effect\\마법진1-2.bmp", .i0 = 14}),
      Call(Every(), ProcessGroundCircle, {.t0 = "effect\\마법진1-3.bmp", .i0 = 4})}},
    {688,
     {Call(Every(), ProcessGroundCircle, {.t0 = "effect\\마법진2-1.bmp", .i0 = 4}),
      Call(Every(), ProcessGroundCircle, {.t0 = "effect\\마법진2-2.bmp", .i0 = 14}),
      Call(Every(), ProcessGroundCircle, {.t0 = "effect\\마법진2-3.bmp", .i0 = 4})}},
    {689, {Call(Every(), ProcessAnimatedFlame, {.i0 = 0})}},
    {690, {Call(Every(), ProcessAnimatedFlame, {.i0 = 1})}},
    {691, {Call(Every(), ProcessAnimatedFlame, {.i0 = 2})}},
    {692, {Call(Every(), ProcessDropletBurst, {.i0 = 3})}},
    {693, {Call(Every(), ProcessStatusIcon, {.t0 = "effect\\glow01.bmp", .i0 = 14})}},
    {694, {Call(Every(), ProcessStatusIcon, {.t0 = "effect\\glow02.bmp", .i0 = 14})}},
    {695,
     {Call(Every(), ProcessGroundCircle, {.t0 = "effect\\glow04.bmp", .i0 = 5}),
      Looped(Call(Every(), ProcessRisingMoteColumn, {.t0 = "effect\\mpa3.tga", .i0 = 0, .i1 = 2}),
             0, 2, 2, 10)}},
    {696, {Call(Every(), ProcessAnimatedFlame, {.i0 = 3})}},
    {697, {Call(Every(), ProcessSkyLayers, {.i0 = 7}, 80)}},
    {698, {Call(Every(), ProcessSkyLayers, {.i0 = 8}, 80)}},
    {699, {Str(Every())}},
};

constexpr bool InOrder() {
    // Compares neighbours only, which is enough: if each id is above the one before, the whole
    // table rises. A gap such as 656 to 665 passes, while two rows with the id 656 would return
    // false.
    for (size_t i = 1; i < sizeof kRows / sizeof kRows[0]; ++i)
        if (kRows[i - 1].id >= kRows[i].id)
            return false;
    return true;
}
// Evaluated by the compiler, so it costs nothing at run time. A new row goes in at its place by
// number and not at the end, unless its id is above 699.
static_assert(InOrder(), "the rows are looked up by halving: keep them in id order");

} // namespace

// Gives out the table itself and not a copy. The caller gets read-only rows that live as long as
// the program, and needs the count because the pointer alone does not tell where they end.
const ActionRow* OwnerMessageRows(size_t& count) {
    // Follows the array as rows are added or removed: 57 rows from 600 to 656 and 35 from 665 to
    // 699 make 92.
    count = sizeof kRows / sizeof kRows[0];
    return kRows;
}

} // namespace effect_rows
