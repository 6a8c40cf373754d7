// The visual effects an appearance packet asks for: the level aura, the effects of the visual
// flag bits and the darkening, for player characters and for other actors.

#include <algorithm>
#include <iterator>

#include "actors/game_actor.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "world/world.h"

namespace {

constexpr int kAuraLevel = 99;
constexpr int kHighAuraLevel = 150;
constexpr int kHiddenBit1 = 1, kHiddenBit2 = 2, kNoAuraBit = 6;
constexpr int kDarkenBit = 5;
constexpr int kDarkenAlpha = -1, kDarkenShade = 64;

bool Bit(uint32_t word, int n) {
    return (word >> n & 1) != 0;
}

// Player characters: the first of these bits that is set attaches its effect, which when it was
// started now gets message 44 with the value (none for 0).
struct FirstFlagEffect {
    int bit, effect, countValue;
};
constexpr FirstFlagEffect kPcFirstFlag[] = {
    {0, 166, 130}, {1, 166, 128}, {2, 166, 169}, {14, 617, 0}};

// Then each of these, in this order; the follow-up starts with its effect when that was
// started now.
struct FlagEffect {
    int bit, effect, followUp;
};
constexpr FlagEffect kPcFlagEffects[] = {
    {3, 203, -1},  {4, 254, -1}, {12, 418, 544}, {13, 419, -1}, {15, 424, -1}, {17, 586, -1},
    {16, 655, -1}, {6, 474, -1}, {8, 382, -1},   {7, 368, -1},  {9, 394, -1},  {10, 396, -1},
};
constexpr FlagEffect kPcLastFlag = {11, 375, -1};
constexpr int kPcHiddenDetach[] = {203, 254, 418, 586};
// Jobs that darken with a held pose instead of the first darkening flag.
constexpr int kPoseDarkenJobs[] = {15, 4016, 4038, 4070, 4077};

// Other actors: set attaches, clear detaches every instance (the follow-up starts after each).
constexpr FlagEffect kOtherFlagEffects[] = {
    {1, 420, 540}, {2, 427, -1}, {4, 254, -1}, {16, 655, 656}, {15, 667, -1},
};
constexpr int kOtherHiddenDetach[] = {203, 254, 418};

// The effect when it was started now; null when one was attached already or none could start.
CVelEffect* Attach(CGameActor* actor, int effect) {
    if (actor->HasEffect(effect))
        return nullptr;
    return actor->StartEffectById(effect, 0, 0, 0, 0);
}

void Detach(CGameActor* actor, int effect) {
    actor->SendMsg(nullptr, AM_END_EFFECT, effect, 0, 0, 0);
}

bool AuraLevel(int job, int level) {
    if (IsThirdJob(job) || IsExpandedSuperNoviceJob(job))
        return level == kHighAuraLevel;
    return level == kAuraLevel || level == kHighAuraLevel;
}

void DarkenPc(CGameActor* actor, int job) {
    if (std::find(std::begin(kPoseDarkenJobs), std::end(kPoseDarkenJobs), job) !=
        std::end(kPoseDarkenJobs))
        actor->SetAction(96, 4, 4, 96, 4, 1, 99999999, 0);
    else
        actor->m_isDarkened = 1;
    actor->m_isDarkenedLook = 1;
    actor->SetColor(kDarkenAlpha, kDarkenShade, kDarkenShade, kDarkenShade);
}

void ApplyPcFlags(CGameActor* actor, uint32_t flags) {
    if (Bit(actor->m_effectState, kHiddenBit1) || Bit(actor->m_effectState, kHiddenBit2)) {
        for (int effect : kPcHiddenDetach)
            Detach(actor, effect);
        return;
    }
    for (const FirstFlagEffect& f : kPcFirstFlag) {
        if (!Bit(flags, f.bit))
            continue;
        CVelEffect* started = Attach(actor, f.effect);
        if (started && f.countValue != 0)
            started->SendMsg(nullptr, kEffectMsgCount, kEffectPresetByValue, f.countValue, 0, 0);
        break;
    }
    for (const FlagEffect& f : kPcFlagEffects)
        if (Bit(flags, f.bit) && Attach(actor, f.effect) && f.followUp >= 0)
            actor->StartEffectById(f.followUp, 0, 0, 0, 0);
    if (Bit(flags, kDarkenBit))
        DarkenPc(actor, actor->SpriteJobOf());
    if (Bit(flags, kPcLastFlag.bit))
        Attach(actor, kPcLastFlag.effect);
}

// Every attached instance ends; a bound keeps an effect that will not end from holding us.
void DetachAll(CGameActor* actor, const FlagEffect& f) {
    for (size_t tries = actor->m_effectList.size(); tries > 0 && actor->HasEffect(f.effect);
         --tries) {
        Detach(actor, f.effect);
        if (f.followUp >= 0)
            actor->StartEffectById(f.followUp, 0, 0, 0, 0);
    }
}

void ApplyOtherFlags(CGameActor* actor, uint32_t flags) {
    if (Bit(actor->m_effectState, kHiddenBit1) || Bit(actor->m_effectState, kHiddenBit2)) {
        for (int effect : kOtherHiddenDetach)
            Detach(actor, effect);
        return;
    }
    if (Bit(flags, kDarkenBit)) {
        actor->m_isDarkened = 1;
        actor->m_isDarkenedLook = 1;
        actor->SetColor(kDarkenAlpha, kDarkenShade, kDarkenShade, kDarkenShade);
    }
    for (const FlagEffect& f : kOtherFlagEffects) {
        if (Bit(flags, f.bit))
            Attach(actor, f.effect);
        else
            DetachAll(actor, f);
    }
}

} // namespace

void CGameMode::ApplyAppearanceEffects(int id, uint32_t effectState, int level, uint32_t flags) {
    CGameActor* actor = m_world ? m_world->GetActor(uint32_t(id)) : nullptr;
    if (!actor)
        return;
    const int job = actor->SpriteJobOf();
    if (AuraLevel(job, level) && !Bit(effectState, kNoAuraBit))
        actor->SendMsg(nullptr, AM_AURA, 0, 0, 0, 0);
    if (IsPcJob(job))
        ApplyPcFlags(actor, flags);
    else
        ApplyOtherFlags(actor, flags);
}
