/*
 * Looks up an effect's routine by id and runs it one frame at a time, with everything that differs
 * between routines held as rows of one constant table. FindRoutine goes through an index built
 * from that table on first use, and the row it returns is meant for RunRoutine. RunRoutine plays
 * the sounds due at the effect's m_frame, then shakes the camera, then advances the animation. The
 * table never changes; what a running effect remembers lies in the CVelEffect itself, so one row
 * can serve many effects at once.
 */
#include "effects/byid/str_routines.h"

#include <array>

#include "effects/byid/common_frame.h"
#include "effects/byid/vel_effect.h"
#include "session/game_session.h"
#include "session/hit_sound_tables.h"

namespace str_routines {

namespace {

// Written to m_lifetime on frame 0 of the HoldForAnim rows, in place of the lifetime the effect
// had.
constexpr int kHoldLifetime = 9999;
constexpr int kRareSoundOdds = 12;
constexpr float kRareSoundHeight = -100.0f;
constexpr int kFireHitKind = 3;

constexpr const char* kMeteo = "effect\\wizard_meteo.wav";
constexpr const char* kBlastMine = "effect\\hunter_blastmine.wav";
constexpr const char* kPillarB = "effect\\wizard_fire_pillar_b.wav";
constexpr const char* kLexDivina = "effect\\priest_lexdivina.wav";
constexpr const char* kMaxPowerSword = "effect\\black_maximize_power_sword.wav";

// The plain animation's ids beyond its first spans.
constexpr IdSpan kPlainIds[] = {
    {29, 29},   {52, 52},   {64, 64},   {70, 70},   {109, 110}, {126, 126}, {133, 135}, {139, 139},
    {141, 141}, {143, 144}, {146, 152}, {156, 158}, {167, 169}, {181, 182}, {186, 194}, {197, 197},
    {199, 199}, {213, 214}, {235, 235}, {244, 244}, {268, 268}, {273, 273}, {305, 305}, {371, 372},
    {569, 569}, {603, 603}, {608, 608}, {717, 717}, {959, 960}, {964, 967}, {975, 975},
};

// clang-format off
constexpr Routine kRoutines[] = {
    {"ProcStr", {{23, 23}, {195, 195}, {25, 25}}, {}, {}, Extra::None, kPlainIds,
     sizeof kPlainIds / sizeof kPlainIds[0]},
    {"ProcStrAtTarget", {{185, 185}}, {}, {}, Extra::AtTarget},
    {"ProcThunderStorm", {{30, 30}}, {{0, "effect\\magician_thunderstorm.wav"}}, {}, Extra::None},
    {"ProcAngelus", {{41, 41}}, {{0, "effect\\EF_Angelus.wav"}}, {}, Extra::None},
    {"ProcGloria", {{75, 75}}, {{0, "effect\\priest_gloria.wav"}}, {}, Extra::None},
    {"ProcMvp", {{68, 68}}, {{0, "effect\\st_mvp.wav"}}, {}, Extra::None},
    {"ProcCure", {{66, 66}}, {{0, "effect\\Acolyte_cure.wav"}}, {}, Extra::None},
    {"ProcInvenom", {{65, 65}}, {{0, "effect\\thief_invenom.wav"}}, {}, Extra::None},
    {"ProcProvoke", {{67, 67}},
     {{5, "effect\\swordman_provoke.wav"}, {30, "effect\\swordman_provoke.wav"}}, {}, Extra::None},
    {"ProcSkidTrap", {{69, 69}}, {{0, "effect\\hunter_skidtrap.wav"}}, {}, Extra::None},
    {"ProcMagnificat", {{76, 76}}, {{0, "effect\\priest_magnificat.wav"}}, {}, Extra::None},
    {"ProcResurrection", {{77, 77}}, {{0, "effect\\priest_resurrection.wav"}}, {}, Extra::None},
    {"ProcRecovery", {{78, 78}}, {{0, "effect\\priest_recovery.wav"}}, {}, Extra::None},
    {"ProcSanctuary", {{83, 83}}, {{0, "effect\\priest_sanctuary.wav"}}, {}, Extra::None},
    {"ProcLord", {{90, 90}},
     {{0, kMeteo}, {0, kBlastMine}, {10, kBlastMine}, {20, kMeteo}, {50, kMeteo}, {80, kMeteo},
      {100, kMeteo}, {130, kMeteo}, {140, kMeteo}, {180, kMeteo}, {200, kMeteo}},
     {50, 100, 150, 200, 250}, Extra::None},
    {"ProcImpositio", {{84, 84}}, {{60, "effect\\priest_impositio.wav"}}, {}, Extra::None},
    {"ProcSuffragium", {{88, 88}}, {{0, "effect\\priest_suffragium.wav"}}, {}, Extra::None},
    {"ProcLexDivina", {{87, 87}},
     {{0, kLexDivina}, {20, kLexDivina}, {35, kLexDivina}, {60, kLexDivina}, {70, kLexDivina}},
     {}, Extra::None},
    {"ProcLexAeterna", {{85, 85}}, {{15, "effect\\priest_lexaeterna.wav"}}, {}, Extra::None},
    {"ProcBenedictio", {{91, 91}}, {{0, "effect\\priest_benedictio.wav"}}, {}, Extra::None},
    {"ProcQuagmire", {{95, 95}}, {{0, "effect\\wizard_quagmire.wav"}}, {}, Extra::RareSound},
    {"ProcMeteor", {{92, 92}}, {{0, "effect\\wizard_meteor.wav"}}, {40}, Extra::None},
    {"ProcFirePillar", {{96, 96}}, {{75, "effect\\wizard_fire_pillar_a.wav"}}, {}, Extra::None},
    {"ProcFirePillarBomb", {{97, 97}}, {{0, kPillarB}}, {}, Extra::None},
    {"ProcRepairWeapon", {{101, 101}},
     {{20, "effect\\black_weapon_repair_a.wav"}, {55, "effect\\black_weapon_repair_a.wav"}}, {},
     Extra::None},
    {"ProcCrashEarth", {{102, 102}, {795, 795}}, {{30, kPillarB}}, {35}, Extra::None},
    {"ProcWeaponPerfection", {{103, 103}}, {{0, "effect\\black_weapon_perfection.wav"}}, {},
     Extra::None},
    {"ProcMaximizePower", {{104, 104}},
     {{0, "effect\\black_maximize_power_circle.wav"}, {40, kMaxPowerSword}, {47, kMaxPowerSword},
      {65, "effect\\black_maximize_power_sword_bic.wav"}},
     {}, Extra::None},
    {"ProcMagnus", {{113, 113}}, {{0, "effect\\priest_magnus.wav"}}, {}, Extra::None},
    {"ProcBlastMine", {{106, 106}}, {{20, kBlastMine}}, {}, Extra::None},
    {"ProcClaymore", {{107, 107}}, {{0, "effect\\hunter_claymoretrap.wav"}}, {}, Extra::None},
    {"ProcFreezing", {{108, 108}}, {{0, "effect\\hunter_freezingtrap.wav"}}, {}, Extra::None},
    {"ProcSpring", {{111, 111}}, {{0, "effect\\hunter_springtrap.wav"}}, {}, Extra::None},
    {"ProcKyrie", {{112, 112}},
     {{0, "effect\\priest_kyrie_eleison_b.wav"}, {15, "effect\\priest_kyrie_eleison_a.wav"}}, {},
     Extra::None},
    {"ProcPoisonReact", {{124, 124}, {127, 127}}, {{0, "effect\\assasin_poisonreact.wav"}}, {},
     Extra::None},
    {"ProcAutoCounter", {{131, 131}}, {{0, "effect\\knight_autocounter.wav"}}, {}, Extra::None},
    {"ProcVenomSplasher", {{129, 129}}, {{10, "effect\\assasin_venomsplasher.wav"}}, {},
     Extra::None},
    {"ProcFireHit", {{49, 49}}, {}, {}, Extra::FireHit},
    {"ProcStrEndless", {{145, 145}, {926, 926}}, {}, {}, Extra::Endless},
    {"ProcTwoHand", {{130, 130}, {250, 250}}, {{0, "effect\\knight_twohandquicken.wav"}}, {},
     Extra::HoldForAnim},
    {"ProcConcentration", {{153, 153}, {750, 750}}, {{0, "effect\\ac_concentration.wav"}}, {},
     Extra::None},
    {"ProcRefineSuccess", {{154, 154}}, {{15, "effect\\bs_refinesuccess.wav"}}, {}, Extra::None},
    {"ProcRefineFailed", {{155, 155}}, {{5, "effect\\bs_refinefailed.wav"}}, {}, Extra::None},
};
// clang-format on

constexpr size_t kRoutineCount = sizeof kRoutines / sizeof kRoutines[0];
// Size of the id index, so ids 0 to 1023 can be found. A span added to the table at 1024 or above
// would be left out of the index, and FindRoutine would return null for it.
constexpr int kIndexedIds = 1024;

// Both ends count: {109, 110} covers 109 and 110. A span left out of a row keeps its default of -1
// and is turned away by the first test.
bool InSpan(const IdSpan& span, int id) {
    return span.first >= 0 && id >= span.first && id <= span.last;
}

// Routine by id, built once: one look-up per frame of a running effect.
struct RoutineIndex {
    // Row numbers are kept in a signed byte, so the table can hold at most 128 rows; -1 marks an
    // id that no row claims.
    std::array<int8_t, kIndexedIds> routine{};
    RoutineIndex() {
        // The braces above give zeros, and 0 is the number of the first row, so the slots must be
        // set to -1 before the rows are entered.
        routine.fill(-1);
        for (size_t r = 0; r < kRoutineCount; ++r) {
            const Routine& row = kRoutines[r];
            for (int id = 0; id < kIndexedIds; ++id) {
                bool found = false;
                for (const IdSpan& span : row.ids)
                    found = found || InSpan(span, id);
                // A row without further ids has moreCount 0, so its null moreIds is never read.
                for (size_t k = 0; k < row.moreCount && !found; ++k)
                    found = InSpan(row.moreIds[k], id);
                // Rows are entered in table order, so if two of them claimed the same id the later
                // one would win.
                if (found)
                    routine[size_t(id)] = int8_t(r);
            }
        }
    }
};

// The index is built on the first call and then reused; C++ constructs a local static once even if
// several threads arrive together.
const RoutineIndex& Index() {
    static const RoutineIndex index;
    return index;
}

// A sound is heard only if the routine is run on exactly its frame. Entries may share a frame, as
// the two at frame 0 in ProcLord do, and both then play.
void PlayDueSounds(const Routine& routine, CVelEffect& effect) {
    if (routine.extra == Extra::FireHit) {
        if (effect.m_frame == 0)
            effect_frame::PlayEffectSound(effect, FireHitWave());
        return;
    }
    bool rareChecked = false, rarePlays = false;
    for (const FrameSound& sound : routine.sounds) {
        // Unfilled entries of the array have a null wave and are skipped here.
        if (!sound.wave || sound.frame != effect.m_frame)
            continue;
        if (routine.extra != Extra::RareSound) {
            effect_frame::PlayEffectSound(effect, sound.wave);
            continue;
        }
        // The draw is made at the first due sound and kept for the rest of the frame, so sounds
        // that share a frame play together or not at all. On frames with nothing due no random
        // number is used up.
        if (!rareChecked) {
            rarePlays = effect_frame::R(kRareSoundOdds) == 0;
            rareChecked = true;
        }
        if (rarePlays)
            effect_frame::PlayEffectSound(effect, sound.wave, kRareSoundHeight);
    }
}

// Moves the owner to the target point for the length of one StrStep and then puts it back. The
// true position waits in m_endPos, which is overwritten on each call, so these effects cannot keep
// anything else there. Without an owner the plain step is run.
bool StepAtTarget(CVelEffect& effect) {
    CRenderObject* owner = effect.OwnerObject();
    if (!owner)
        return effect_frame::StrStep(effect);
    effect.m_endPos = owner->m_pos;
    owner->m_pos = effect.m_targetPos;
    const bool running = effect_frame::StrStep(effect);
    // Must come after the step and before the return, or the owner itself would be left standing
    // at the target.
    owner->m_pos = effect.m_endPos;
    return running;
}

} // namespace

const char* FireHitWave() {
    return GetEnemyHitSoundName(kFireHitKind);
}

const Routine* FindRoutine(int effectId) {
    if (effectId < 0 || effectId >= kIndexedIds)
        return nullptr;
    const int r = Index().routine[size_t(effectId)];
    return r < 0 ? nullptr : &kRoutines[r];
}

const Routine* Routines(size_t& count) {
    count = kRoutineCount;
    return kRoutines;
}

bool RunRoutine(const Routine& routine, CVelEffect& effect) {
    PlayDueSounds(routine, effect);
    // Unused places in the list are zeros, and the test for frame > 0 keeps them from shaking the
    // camera at the start: ProcMeteor's {40} is stored as 40, 0, 0, 0, 0. A shake on frame 0
    // therefore cannot be written in the table.
    for (int16_t frame : routine.shakeFrames)
        if (frame > 0 && frame == effect.m_frame)
            effect_frame::ShakeCamera();
    // Done before the step below, so the step on frame 0 already finds the raised lifetime.
    if (routine.extra == Extra::HoldForAnim && effect.m_frame == 0)
        effect.m_lifetime = kHoldLifetime;
    switch (routine.extra) {
    case Extra::AtTarget:
        return StepAtTarget(effect);
    case Extra::Endless:
        // When the step reports the end, the animation is only reset here; its next step comes
        // with the next call.
        if (!effect_frame::StrStep(effect))
            effect.ResetStrAnimation();
        return true;
    // HoldForAnim, RareSound and FireHit have had their special part above and step like a plain
    // row.
    default:
        return effect_frame::StrStep(effect);
    }
}

} // namespace str_routines
