/*
 * Maps a primitive's kind number to the member functions that update and draw it, along with three
 * flags that steer how the kind is run. The number is simply the row's position in one constant
 * table, so the numbers in the row comments bind nothing: a row inserted or removed in the middle
 * shifts every later kind onto its neighbour's routines. Kinds may share a routine: 35 and 99 both
 * step with UpdatePulsingSparks and differ only in their draw, plain blue for one and the
 * three-pass glow for the other. GetKindRow is the way into the table from outside, since the
 * table itself is local to this translation unit.
 */
#include "effects/prim/effect_prim.h"

namespace {

using P = CEffectPrim;

// The kind index: update routine, draw routine, whether a false update ends the primitive,
// whether the kind moves onto its owner before the world-step gate, and whether the kind exists
// at all. A null routine named in a comment comes with a later family of kinds; until then that
// kind only counts its frames (or draws nothing).
const P::KindRow kKinds[P::kKindCount] = {
    /*   0 */ {&P::UpdateScreenMover, &P::RenderScreenQuad, true, false, true},
    /*   1 */ {&P::UpdateScreenOrbit, &P::RenderScreenQuad, true, false, true},
    /*   2 */ {&P::UpdateScreenMover, &P::RenderScreenKite, true, false, true},
    /*   3 */ {&P::UpdateScreenWedge, &P::RenderScreenWedge, false, false, true},
    /*   4 */ {&P::UpdateScreenRing, &P::RenderScreenRing, false, false, true},
    /*   5 */ {&P::UpdateSpriteFlight, &P::RenderSprites, true, false, true},
    /*   6 */ {&P::UpdateSpriteBounce, &P::RenderSprites, true, false, true},
    /*   7 */ {&P::UpdateSpriteOrbit, &P::RenderSprites, true, false, true},
    /*   8 */ {&P::UpdateSpriteSpin, &P::RenderSprites, false, false, true},
    /*   9 */ {&P::UpdateSpike, &P::RenderSpike, false, false, true},
    /*  10 */ {&P::UpdateHelixWall, &P::RenderCornerQuads, false, false, true},
    /*  11 */ {&P::UpdateHelixWall, &P::RenderCornerQuads, false, false, true},
    /*  12 */ {&P::UpdateRingTrail, &P::RenderFlatRings, false, false, true},
    /*  13 */ {&P::UpdateCylinder, &P::RenderCylinder, false, false, true},
    /*  14 */ {&P::UpdateGlobe, &P::RenderGlobe, false, false, true},
    /*  15 */ {&P::UpdateBillboard, &P::RenderBillboard, true, false, true},
    /*  16 */ {&P::UpdateBillboard, &P::RenderCrossQuads, true, false, true},
    /*  17 */ {nullptr, nullptr, false, false, true},
    /*  18 */ {&P::UpdateCylinderHidden, nullptr, false, false, true},
    /*  19 */ {&P::UpdateScreenWedge2, &P::RenderScreenWedge2, false, false, true},
    /*  20 */ {&P::UpdateRainStreak, &P::RenderStreak, false, false, true},
    /*  21 */ {&P::UpdateSpriteFlightFixed, &P::RenderSprites, true, false, true},
    /*  22 */ {&P::UpdateBillboardFixed, &P::RenderScreenSprite, true, false, true},
    /*  23 */ {&P::UpdateDomeRings, &P::RenderRingWall, false, true, true},
    /*  24 */ {&P::UpdatePulsingRings, &P::RenderRingWall, false, false, true},
    /*  25 */ {&P::UpdatePulsingDomeRings, &P::RenderRingWall, false, false, true},
    /*  26 */
    {&P::UpdateTurningSquare, &P::RenderPulseSquare, false, false, true},
    /*  27 */
    {&P::UpdateCirclingQuads, &P::RenderFacingQuadsFading, false, false, true},
    /*  28 */ {&P::UpdateTwinSquares, &P::RenderPulseSquare, false, true, true},
    /*  29 */
    {&P::UpdateDriftingQuads, &P::RenderFacingQuadsByHeight, false, true, true},
    /*  30 */ {&P::UpdateRekindlingRings, &P::RenderRingWall, false, true, true},
    /*  31 */ {&P::UpdateSettlingRings, &P::RenderRingWall, false, false, true},
    /*  32 */ {&P::UpdateOrbitingGlow, &P::RenderGlowSquares, true, true, true},
    /*  33 */ {&P::UpdateGroundCritters, &P::RenderFacingSquare, false, false, true},
    /*  34 */ {&P::UpdateSkewedRingWall, &P::RenderSkewedRingWall, false, false, true},
    /*  35 */
    {&P::UpdatePulsingSparks, &P::RenderOrbitSpritesBlue, false, true, true},
    /*  36 */
    {&P::UpdateQuickRekindleRings, &P::RenderRingWallShifted, false, false, true},
    /*  37 */ {&P::UpdateOpenBoxes, &P::RenderOpenBox, false, false, true},
    /*  38 */ {&P::UpdateBeamLink, &P::RenderBeamTube, false, false, true},
    /*  39 */ {&P::UpdateSquarePair, &P::RenderPulseSquare, false, false, true},
    /*  40 */ {&P::UpdateSpriteFall, &P::RenderSprites, false, false, true},
    /*  41 */ {&P::UpdateDelayedRings, &P::RenderRingWall, false, false, true},
    /*  42 */ {&P::UpdateBoomerang, &P::RenderFacingSquare, false, false, true},
    /*  43 */ {&P::UpdateOrbitQuads, &P::RenderOrbitQuad, false, false, true},
    /*  44 */
    {&P::UpdatePointerBoards, &P::RenderPointerBoard, false, false, true},
    /*  45 */ {&P::UpdateAimedSpray, &P::RenderFacingSquare, false, false, true},
    /*  46 */ {&P::UpdateSpriteAtPoint, &P::RenderSprites, false, false, true},
    /*  47 */ {&P::UpdateBobbingSprite, &P::RenderFacingSquare, false, false, true},
    /*  48 */ {&P::UpdateWaveWalls, &P::RenderWall, false, false, true},
    /*  49 */ {&P::UpdateRisingPuffs, &P::RenderFacingSquare, false, false, true},
    /*  50 */ {&P::UpdateBobbingRings, &P::RenderRingWall, false, false, true},
    /*  51 */ {&P::UpdateSpriteAtElement, &P::RenderSprites, false, false, true},
    /*  52 */ {&P::UpdateRocketSpark, &P::RenderSquarePair, false, false, true},
    /*  53 */ {&P::UpdateLobbedShot, &P::RenderFacingSquare, false, false, true},
    /*  54 */ {&P::UpdateNeedles, &P::RenderNeedle, false, false, true},
    /*  55 */
    {&P::UpdateGroundStrips, &P::RenderGroundStrip, false, false, true},
    /*  56 */
    {&P::UpdateSlidingStrips, &P::RenderSlidingStrip, false, false, true},
    /*  57 */ {&P::UpdateSwellingRings, &P::RenderRingWall, false, false, true},
    /*  58 */ {&P::UpdateTurningGlow, &P::RenderFacingSquare, false, false, true},
    /*  59 */ {&P::UpdateFountainSparks, &P::RenderFacingSquare, false, false, true},
    /*  60 */ {&P::UpdateShapedRings, &P::RenderRingWall, false, true, true},
    /*  61 */
    {&P::UpdateTangentShell, &P::RenderTangentShell, false, false, true},
    /*  62 */ {&P::UpdateStoredRingWall, &P::RenderRingWallLowered, false, false, true},
    /*  63 */ {&P::UpdateRecurringRings, &P::RenderRingWall, false, false, true},
    /*  64 */ {&P::UpdateBoxWalls, &P::RenderBoxWalls, false, false, true},
    /*  65 */ {&P::UpdateShrinkingRings, &P::RenderRingWall, false, false, true},
    /*  66 */ {&P::UpdatePentaPrisms, &P::RenderPentaPrism, false, false, true},
    /*  67 */
    {&P::UpdateFadingSquare, &P::RenderPulseSquare, false, false, true},
    /*  68 */ {&P::UpdateHaloLayers, &P::RenderHaloLayers, false, true, true},
    /*  69 */ {&P::UpdateDoubleTubes, &P::RenderDoubleTube, false, false, true},
    /*  70 */ {&P::UpdateBounceTube, &P::RenderBounceTube, false, false, true},
    /*  71 */
    {&P::UpdateFramedSquares, &P::RenderFramedSquare, false, false, true},
    /*  72 */ {&P::UpdateGridMosaic, &P::RenderGridMosaic, false, false, true},
    /*  73 */ {&P::UpdateElementFlashes, &P::RenderCrownRing, false, false, true},
    /*  74 */ {&P::UpdateCrownRings, &P::RenderCrownRings, false, false, true},
    /*  75 */ {&P::UpdateFins, &P::RenderFin, false, false, true},
    /*  76 */ {&P::UpdateRayFan, &P::RenderRayFan, false, false, true},
    /*  77 */ {&P::UpdateTiltedRingBand, &P::RenderTiltedRingBand, false, false, true},
    /*  78 */
    {&P::UpdateFallingSquares, &P::RenderTiltedSquare, false, false, true},
    /*  79 */
    {&P::UpdateScrollRibbon, &P::RenderScrollRibbon, false, false, true},
    /*  80 */
    {&P::UpdateRisingSparkQuads, &P::RenderFacingQuadsByHeight, false, false, true},
    /*  81 */
    {&P::UpdateCrossedSpikes, &P::RenderCrossedSpike, false, false, true},
    /*  82 */ {&P::UpdateModedRect, &P::RenderFacingRect, false, false, true},
    /*  83 */ {nullptr, nullptr, false, false, false},
    /*  84 */ {&P::UpdateSpriteCircler, &P::RenderSprites, false, false, true},
    /*  85 */ {&P::UpdateRisingSprite, &P::RenderSprites, false, false, true},
    /*  86 */ {&P::UpdateAimedTiles, &P::RenderGroundTile, false, false, true},
    /*  87 */ {&P::UpdateFallingObject, &P::RenderFacingSquare, false, false, true},
    /*  88 */
    {&P::UpdateSwellingSquares, &P::RenderPulseSquare, false, false, true},
    /*  89 */ {&P::UpdateDoubleRays, &P::RenderDoubleRay, false, false, true},
    /*  90 */
    {&P::UpdateFenceRunners, &P::RenderFenceRunner, false, false, true},
    /*  91 */ {&P::UpdateGrowingRingBand, &P::RenderTiltedRingBand, false, false, true},
    /*  92 */
    {&P::UpdateSlidingTiles, &P::RenderGroundTile, false, false, true},
    /*  93 */ {&P::UpdateRainbow, &P::RenderRainbow, false, false, true},
    /*  94 */ {&P::UpdateHoppingQuad, &P::RenderFacingQuad, false, false, true},
    /*  95 */ {&P::UpdateFadingRect, &P::RenderFacingRect, false, false, true},
    /*  96 */
    {&P::UpdateRisingQuad, &P::RenderFacingQuadAbove, false, false, true},
    /*  97 */ {&P::UpdateEffectDropper, &P::RenderFacingSquare, false, false, true},
    /*  98 */
    {&P::UpdateGrowingDiamond, &P::RenderUprightDiamond, false, false, true},
    /*  99 */
    {&P::UpdatePulsingSparks, &P::RenderOrbitSpritesGlow, false, true, true},
    /* 100 */ {&P::UpdateArcTube, &P::RenderArcTube, false, false, true},
    /* 101 */
    {&P::UpdateJitterArcTube, &P::RenderJitterArcTube, false, false, true},
    /* 102 */
    {&P::UpdateJitterWaveTube, &P::RenderJitterWaveTube, false, false, true},
    /* 103 */
    {&P::UpdateSquareStack, &P::RenderSquareStack, false, false, true},
    /* 104 */ {&P::UpdateSphere, &P::RenderSphere, false, true, true},
    /* 105 */ {&P::UpdateStandingRing, &P::RenderStandingRing, false, true, true},
    /* 106 */ {&P::UpdateConeBand, &P::RenderConeBand, false, true, true},
    /* 107 */ {&P::UpdateRipples, &P::RenderRingWall, false, false, true},
    /* 108 */ {&P::UpdateBreathingDomes, &P::RenderRingWall, false, true, true},
    /* 109 */
    {&P::UpdateArcingQuad, &P::RenderFacingQuadSpawn, false, true, true},
    /* 110 */ {&P::UpdateShapedRings, &P::RenderRingWallShifted, false, false, true},
    /* 111 */
    {&P::UpdateSparkTrio, &P::RenderFacingQuadsTinted, false, true, true},
    /* 112 */
    {&P::UpdateTargetDecal, &P::RenderTargetDecal, false, false, true},
    /* 113 */ {&P::UpdateSinkingDomes, &P::RenderRingWall, false, false, true},
    /* 114 */ {&P::UpdatePulseBox, &P::RenderPulseBox, false, false, true},
    /* 115 */
    {&P::UpdateBurstTrio, &P::RenderFacingQuadsTinted, false, false, true},
    /* 116 */ {&P::UpdateSpinningFlyer, &P::RenderFacingSquare, false, false, true},
    /* 117 */ {&P::UpdateSpikePulse, &P::RenderSpike, false, false, true},
    /* 118 */ {&P::UpdateSwirlDomes, &P::RenderRingWall, false, false, true},
    /* 119 */
    {&P::UpdateHomingTiles, &P::RenderGroundTileTinted, false, false, true},
    /* 120 */
    {&P::UpdateStraightMover, &P::RenderEffectSpawner, false, false, true},
    /* 121 */ {&P::UpdateWorldDomes, &P::RenderWorldRingWall, false, false, true},
    /* 122 */
    {&P::UpdateSeekingTile, &P::RenderGroundTileTinted, false, false, true},
    /* 123 */ {&P::UpdateWanderingSquares, &P::RenderFacingSquare, false, false, true},
    /* 124 */ {&P::UpdateSpriteRise, &P::RenderSprites, false, false, true},
    /* 125 */
    {&P::UpdateVeeringTile, &P::RenderGroundTileTinted, false, false, true},
    /* 126 */
    {&P::UpdateHomingPanels, &P::RenderUprightSquare, false, false, true},
    /* 127 */ {&P::UpdateDroppingObject, &P::RenderFacingSquare, false, false, true},
    /* 128 */ {&P::UpdateAnimatedRect, &P::RenderFacingRect, false, false, true},
    /* 129 */ {&P::UpdateFunnel, &P::RenderFunnel, false, false, true},
    /* 130 */
    {&P::UpdateFireflyQuads, &P::RenderFacingQuadsByBytes, false, true, true},
    /* 131 */
    {&P::UpdateHaloLayersBlue, &P::RenderHaloLayersBlue, false, true, true},
    /* 132 */ {&P::UpdateColorPanels, &P::RenderColorPanel, false, true, true},
    /* 133 */ {&P::UpdateRectCone, &P::RenderRectCone, false, false, true},
    /* 134 */ {&P::UpdateRectTrail, &P::RenderRectTrail, false, false, true},
    /* 135 */
    {&P::UpdateWebbedArcTube, &P::RenderWebbedArcTube, false, false, true},
    /* 136 */
    {&P::UpdateSpiralColumn, &P::RenderSpiralColumn, false, false, true},
    /* 137 */ {&P::UpdateBladeRing, &P::RenderBladeRings, false, false, true},
    /* 138 */ {&P::UpdateWanderingOrb, &P::RenderHaloOrb, true, true, true},
    /* 139 */ {&P::UpdateCyclingWall, &P::RenderRingWall, false, true, true},
    /* 140 */ {&P::UpdateTextureStep, &P::RenderFacingRect, false, false, true},
    /* 141 */
    {&P::UpdateScreenStreak, &P::RenderScreenStreak, false, false, true},
    /* 142 */ {&P::UpdateWaterfall, &P::RenderWaterfall, false, false, true},
    /* 143 */
    {&P::UpdateSpinningDisc, &P::RenderGroundDisc, false, false, true},
    /* 144 */
    {&P::UpdateBreathingWall, &P::RenderTiltedWall, false, true, true},
    /* 145 */ {&P::UpdateRingedOrb, &P::RenderRingedOrb, true, true, true},
    /* 146 */ {&P::UpdateDriftWall, &P::RenderDriftWall, false, true, true},
    /* 147 */ {&P::UpdateHaloSteps, &P::RenderHaloLayers, false, true, true},
    /* 148 */
    {&P::UpdateCrossfadeDisc, &P::RenderCrossfadeDisc, false, false, true},
    /* 149 */ {&P::UpdateSpinningWall, &P::RenderDoubleWall, false, true, true},
    /* 150 */
    {&P::UpdateRisingMotes, &P::RenderRisingMotes, false, false, true},
    /* 151 */ {&P::UpdateBeamAnchor, &P::RenderBeamAnchor, false, true, true},
    /* 152 */
    {&P::UpdateDriftingImages, &P::RenderDriftingImages, false, false, true},
    /* 153 */
    {&P::UpdateFadingElementSprite, &P::RenderOutlinedSprite, false, false, true},
    /* 154 */
    {&P::UpdateFlatChevron, &P::RenderFlatChevron, false, false, true},
    /* 155 */
    {&P::UpdateWanderingSparkPair, &P::RenderSparkPairSquares, false, false, true},
    /* 156 */
    {&P::UpdateHoveringFlicker, &P::RenderJaggedFacingSquare, false, false, true},
    /* 157 */
    {&P::UpdateFallingGlows, &P::RenderGlowSquareWithHalo, false, false, true},
    /* 158 */ {&P::UpdateSunkenWall, &P::RenderSunkenWall, false, true, true},
    /* 159 */
    {&P::UpdateSwirlingStreaks, &P::RenderStreakNeedles, false, false, true},
    /* 160 */
    {&P::UpdateAnchoredGlow, &P::RenderAnchoredFacingRect, false, false, true},
    /* 161 */
    {&P::UpdateTurningPulseSquares, &P::RenderPulseSquare, false, true, true},
    /* 162 */
    {&P::UpdateTiltedSliver, &P::RenderTiltedSliver, false, false, true},
    /* 163 */
    {&P::UpdateTiltedBlade, &P::RenderTiltedBlade, false, false, true},
    /* 164 */ {&P::UpdateTileRay, &P::RenderTileRay, false, false, true},
    /* 165 */
    {&P::UpdateBentTileStreams, &P::RenderBentTileStreams, false, false, true},
    /* 166 */
    {&P::UpdateScrollingBand, &P::RenderCurvedBand, false, false, true},
    /* 167 */
    {&P::UpdateDriftingSprite, &P::RenderHaloSprite, true, false, true},
    /* 168 */
    {&P::UpdateOwnerSprite, &P::RenderElementSprite, false, false, true},
    /* 169 */
    {&P::UpdateBoundedRekindleRings, &P::RenderRingWallShifted, false, false, true},
    /* 170 */
    {&P::UpdateRoamingSparkPair, &P::RenderSparkPairSquares, false, false, true},
};

} // namespace

// Gives a pointer straight into the constant table, so nothing is copied, the row stays valid for
// the whole run and the caller must neither free nor change it. A null result means only that the
// number lies outside the table. A row that does come back can still lack routines: kind 83 has
// its last flag false and both routines null, kind 17 has that flag true with both null, and kind
// 18 has an update but no draw. A caller therefore has to check the pointer, then the flag, then
// each routine before calling it through an element's primitive.
const CEffectPrim::KindRow* CEffectPrim::GetKindRow(int kind) {
    // Both bounds are needed because the kind is a signed int: -1 fails the first test and
    // kKindCount itself fails the second, and either gives null. The row's address is formed only
    // after both tests pass, so a bad number never indexes the table. Kind 138, for example,
    // passes and yields the row of UpdateWanderingOrb and RenderHaloOrb. If kKindCount is raised
    // without adding rows, the new numbers pass as well and reach zero-filled rows, with null
    // routines and all flags false, which look just like kind 83.
    return kind >= 0 && kind < kKindCount ? &kKinds[kind] : nullptr;
}
