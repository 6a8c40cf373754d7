/*
 * Declares the registry that ties a routine name to an entry whose function can be filled in
 * later. A single macro list is the source of the names: expanded here it declares the entries,
 * and expanded in the source file it defines them and builds the search table. Code can reach an
 * entry directly as a variable, by its name as text, or, for the own routines, by effect id. The
 * entries are shared, changeable globals, so setting a function through one route is visible
 * through the others.
 */
#pragma once
// The behaviour routines the rows call, one entry each, reached by name. Most belong to
// behaviours still to be built: their entries do nothing until then. The own routines of the
// ids below the middle range are entries of their own, by id.

#include <cstddef>

#include "effects/byid/row_actions.h"

// Takes another macro as X and applies it to each name, so the declarations, definitions and table
// stay in step. To add a routine, put its name here once; its entry then exists with no function
// until a SetRoutines assigns one. A name listed twice fails to compile, as it would define the
// same variable twice. Keep the backslash on each line but the last, and put no // comment inside:
// lines are joined before comments are removed, so it would swallow the names after it. The order
// is by character code, with capitals before small letters, so ProcTripleRings comes before
// ProcessAngels.
#define EFFECT_ROW_ROUTINES(X)                                                                     \
    X(ProcBlueBurstRings)                                                                          \
    X(ProcChimneySmoke)                                                                            \
    X(ProcCloaking)                                                                                \
    X(ProcConcentration)                                                                           \
    X(ProcCrashEarth)                                                                              \
    X(ProcEnchantPoisonSparks)                                                                     \
    X(ProcEnchantPoisonSpray)                                                                      \
    X(ProcFashashaMark)                                                                            \
    X(ProcGoldAura)                                                                                \
    X(ProcIceTrail)                                                                                \
    X(ProcSightOrbitFaint)                                                                         \
    X(ProcSpikeBurst)                                                                              \
    X(ProcStoneWall)                                                                               \
    X(ProcStrEndless)                                                                              \
    X(ProcThunderStormSprite)                                                                      \
    X(ProcTintHallu2Trail)                                                                         \
    X(ProcTintHalluOnce)                                                                           \
    X(ProcTintHalluTrail)                                                                          \
    X(ProcTriColourFireBalls)                                                                      \
    X(ProcTripleRings)                                                                             \
    X(ProcessAngels)                                                                               \
    X(ProcessAnimatedFlame)                                                                        \
    X(ProcessAnimatedPillar)                                                                       \
    X(ProcessAsuraRings)                                                                           \
    X(ProcessBeginSpell)                                                                           \
    X(ProcessBlackSpellRings)                                                                      \
    X(ProcessBlueAfterImage)                                                                       \
    X(ProcessBlueAfterImages)                                                                      \
    X(ProcessBlueRingColumn)                                                                       \
    X(ProcessBlueRingCross)                                                                        \
    X(ProcessBlueRingCrossFlat)                                                                    \
    X(ProcessBlueSpellRings)                                                                       \
    X(ProcessBoltSpokes)                                                                           \
    X(ProcessBoltSpokesEarly)                                                                      \
    X(ProcessBoomerangShield)                                                                      \
    X(ProcessBubbleRings)                                                                          \
    X(ProcessBubbleStream)                                                                         \
    X(ProcessBurstPieces)                                                                          \
    X(ProcessCameraFacingFlash)                                                                    \
    X(ProcessCastingCircle)                                                                        \
    X(ProcessCenterFlare)                                                                          \
    X(ProcessCharacterSprite)                                                                      \
    X(ProcessChargeGlow)                                                                           \
    X(ProcessCircleSprites)                                                                        \
    X(ProcessCircleWaves)                                                                          \
    X(ProcessCloak)                                                                                \
    X(ProcessCloudFan)                                                                             \
    X(ProcessCloudLink)                                                                            \
    X(ProcessCloudPillar)                                                                          \
    X(ProcessCloudRing)                                                                            \
    X(ProcessCloudStream)                                                                          \
    X(ProcessCoinShower)                                                                           \
    X(ProcessDebrisShower)                                                                         \
    X(ProcessDelayedBall)                                                                          \
    X(ProcessDemonstrationSprite)                                                                  \
    X(ProcessDoubleShockwave)                                                                      \
    X(ProcessDropletBurst)                                                                         \
    X(ProcessDustCloud)                                                                            \
    X(ProcessElectricWaves)                                                                        \
    X(ProcessEnergyTrail)                                                                          \
    X(ProcessExpandingGlassRings)                                                                  \
    X(ProcessExpandingRings)                                                                       \
    X(ProcessFallingLight)                                                                         \
    X(ProcessFallingRocks)                                                                         \
    X(ProcessFireIvy)                                                                              \
    X(ProcessFireWallCircle)                                                                       \
    X(ProcessFireballVolley)                                                                       \
    X(ProcessFireworksSound)                                                                       \
    X(ProcessFlareLinkNarrow)                                                                      \
    X(ProcessFlareLinkWide)                                                                        \
    X(ProcessFloatingIcon)                                                                         \
    X(ProcessFlyingIcon)                                                                           \
    X(ProcessFlyingItems)                                                                          \
    X(ProcessFootprint)                                                                            \
    X(ProcessFourRings)                                                                            \
    X(ProcessFreezeImage)                                                                          \
    X(ProcessFreezingSticks)                                                                       \
    X(ProcessFrostRings)                                                                           \
    X(ProcessGhostsAndBats)                                                                        \
    X(ProcessGlassWallRings)                                                                       \
    X(ProcessGreenRingCross)                                                                       \
    X(ProcessGreenRocketPunch)                                                                     \
    X(ProcessGroundCircle)                                                                         \
    X(ProcessGroundDecal)                                                                          \
    X(ProcessGroundRing)                                                                           \
    X(ProcessGroundTree)                                                                           \
    X(ProcessGuardShield)                                                                          \
    X(ProcessHealCircle)                                                                           \
    X(ProcessHealRing)                                                                             \
    X(ProcessHealRings)                                                                            \
    X(ProcessHealSparkle)                                                                          \
    X(ProcessIvyBurst)                                                                             \
    X(ProcessLateFlash)                                                                            \
    X(ProcessLensMotes)                                                                            \
    X(ProcessLightDroplets)                                                                        \
    X(ProcessLightOrb)                                                                             \
    X(ProcessLightOrbit)                                                                           \
    X(ProcessLightSpecks)                                                                          \
    X(ProcessLightSpray)                                                                           \
    X(ProcessLightStream)                                                                          \
    X(ProcessLightningSpokes)                                                                      \
    X(ProcessLineStreaks)                                                                          \
    X(ProcessMagicCircleBurst)                                                                     \
    X(ProcessMagicRodSound)                                                                        \
    X(ProcessMapleLeaves)                                                                          \
    X(ProcessMavkaFigures)                                                                         \
    X(ProcessMelodyNoteSpray)                                                                      \
    X(ProcessMelodyNotes)                                                                          \
    X(ProcessMonsterRing)                                                                          \
    X(ProcessPaleFireballVolley)                                                                   \
    X(ProcessParticleArcs)                                                                         \
    X(ProcessParticleFountain)                                                                     \
    X(ProcessPoisonMist)                                                                           \
    X(ProcessPokSparks)                                                                            \
    X(ProcessPortalReadyRings)                                                                     \
    X(ProcessPortalRings)                                                                          \
    X(ProcessPowerShield)                                                                          \
    X(ProcessRayBurst)                                                                             \
    X(ProcessRingArc)                                                                              \
    X(ProcessRingBurst)                                                                            \
    X(ProcessRingBurstToTarget)                                                                    \
    X(ProcessRingCircle)                                                                           \
    X(ProcessRingColumns)                                                                          \
    X(ProcessRingPulses)                                                                           \
    X(ProcessRingSpiral)                                                                           \
    X(ProcessRingStack)                                                                            \
    X(ProcessRingSwirl)                                                                            \
    X(ProcessRingTower)                                                                            \
    X(ProcessRisingGlow)                                                                           \
    X(ProcessRisingIcon)                                                                           \
    X(ProcessRisingMotes)                                                                          \
    X(ProcessRisingNote)                                                                           \
    X(ProcessRisingPicture)                                                                        \
    X(ProcessRisingRings)                                                                          \
    X(ProcessRisingSparks)                                                                         \
    X(ProcessRocketPunch)                                                                          \
    X(ProcessSakuraBurst)                                                                          \
    X(ProcessScatteredItems)                                                                       \
    X(ProcessScreenFlash)                                                                          \
    X(ProcessShockPulses)                                                                          \
    X(ProcessShockWave)                                                                            \
    X(ProcessShockwaveCross)                                                                       \
    X(ProcessShockwaveDiscs)                                                                       \
    X(ProcessShockwaveRays)                                                                        \
    X(ProcessShockwaveRings)                                                                       \
    X(ProcessSkyLayers)                                                                            \
    X(ProcessSlashFan)                                                                             \
    X(ProcessSlashStar)                                                                            \
    X(ProcessSlowBubbleRings)                                                                      \
    X(ProcessSnowFall)                                                                             \
    X(ProcessSnowFlakes)                                                                           \
    X(ProcessSonicWave)                                                                            \
    X(ProcessSoulLinkLetters)                                                                      \
    X(ProcessSoundLine)                                                                            \
    X(ProcessSparkCluster)                                                                         \
    X(ProcessSparkleRings)                                                                         \
    X(ProcessSparkleRise)                                                                          \
    X(ProcessSpellCircle)                                                                          \
    X(ProcessSpellRingPair)                                                                        \
    X(ProcessSpellRings)                                                                           \
    X(ProcessSpinRing)                                                                             \
    X(ProcessSpiritSpheres)                                                                        \
    X(ProcessSpriteEffect)                                                                         \
    X(ProcessSpriteSpark)                                                                          \
    X(ProcessSpriteSpiral)                                                                         \
    X(ProcessStarSphere)                                                                           \
    X(ProcessStatusIcon)                                                                           \
    X(ProcessStopSprite)                                                                           \
    X(ProcessStrAnimationOnly)                                                                     \
    X(ProcessStrAnimationRaised)                                                                   \
    X(ProcessStreakLines)                                                                          \
    X(ProcessSuperAura)                                                                            \
    X(ProcessSuperAuraLow)                                                                         \
    X(ProcessTargetLights)                                                                         \
    X(ProcessTargetMark)                                                                           \
    X(ProcessTargetSparks)                                                                         \
    X(ProcessTeleportColumn)                                                                       \
    X(ProcessTetraVortex)                                                                          \
    X(ProcessThrowStreaks)                                                                         \
    X(ProcessThrowToTarget)                                                                        \
    X(ProcessThrownItem)                                                                           \
    X(ProcessThrownSprite)                                                                         \
    X(ProcessThunderBallSparkles)                                                                  \
    X(ProcessThunderOrbs)                                                                          \
    X(ProcessThunderSparkles)                                                                      \
    X(ProcessThunderSparks)                                                                        \
    X(ProcessThunderStormParticle)                                                                 \
    X(ProcessTintedSparkleRise)                                                                    \
    X(ProcessTorchFlame)                                                                           \
    X(ProcessTripleRing)                                                                           \
    X(ProcessTripleRingFast)                                                                       \
    X(ProcessTwinSparkle)                                                                          \
    X(ProcessTwinSparkleSized)                                                                     \
    X(ProcessTwinkleRain)                                                                          \
    X(ProcessTwirl)                                                                                \
    X(ProcessValentineSprite)                                                                      \
    X(ProcessVioletRingBurst)                                                                      \
    X(ProcessWarpCircle)                                                                           \
    X(ProcessWaterCurtain)                                                                         \
    X(ProcessWaterDroplets)                                                                        \
    X(ProcessWaterSplash)                                                                          \
    X(ProcessWaterSpout)                                                                           \
    X(ProcessWaterSpray)                                                                           \
    X(ProcessWaterfall)                                                                            \
    X(ProcessWeddingSparkles)                                                                      \
    X(ProcessWhirlwind)                                                                            \
    X(ProcessWhiteFlash)                                                                           \
    X(ProcessWhiteHalo)                                                                            \
    X(ProcessWhiteRays)                                                                            \
    X(ProcessWhiteRingPulse)                                                                       \
    X(ProcessWhiteSpark)                                                                           \
    X(ProcessWhiteStreaks)                                                                         \
    X(ProcessWhiteYellowSpellRings)                                                                \
    X(ProcessWindBurst)                                                                            \
    X(ProcessWindGust)                                                                             \
    X(ProcessWindSpiral)                                                                           \
    X(ProcessWindWhirl)                                                                            \
    X(ProcessWings)                                                                                \
    X(ProcessYellowRingTower)                                                                      \
    X(ProcessYellowRingWave)

namespace effect_rows {

// Turns a name such as ProcCloaking into extern RoutineEntry ProcCloaking; which only announces
// the variable. Without extern, each source file including this header would define its own copy
// and the program would fail to link.
#define EFFECT_ROW_ROUTINE_DECLARE(name) extern RoutineEntry name;
// The semicolons come from the helper macro, so none is needed here. The helper is dropped right
// after use, but the list macro has to stay defined, because the source file expands it again with
// helpers of its own. These names are identifiers in effect_rows, so a misspelt one used directly
// is a compile error, whereas a misspelt text given to FindRoutineEntry shows up only as a null at
// run time.
EFFECT_ROW_ROUTINES(EFFECT_ROW_ROUTINE_DECLARE)
#undef EFFECT_ROW_ROUTINE_DECLARE

// Every entry, in name order.
RoutineEntry* const* AllRoutines(size_t& count);
// The entry of a name; null when there is none.
RoutineEntry* FindRoutineEntry(const char* name);
// The own routine of an effect id below the upper range (null past the table): the entry the
// rows that run another id's behaviour call.
RoutineEntry* OwnRoutine(int effectId);
// Puts every entry back to its built function or none (tests).
void ResetRoutines();

} // namespace effect_rows
