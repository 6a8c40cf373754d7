/*
 * Starts the effects that go with the statuses running on the player's own character.
 * ApplyOwnStatusVisuals ends any darkening, then looks up each running timer in kRows, where the
 * look chooses the action and the two numbers feed it; a status without a row is passed over. The
 * aura for the top level comes last. Effects go to the actor passed in, while skill, job, level
 * and name are read from the session.
 */
#include "actors/own_status_visuals.h"

#include <cstring>
#include <iterator>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/status_timers.h"

namespace {

enum class Look {
    kEffect,       // start the effect
    kEffectValue,  // start it and send it message 44 with (0xffff, value)
    kEffectPair,   // start the effect, then the value as a second one
    kReplaceValue, // remove every one of the effect first, then as kEffectValue
    kReplaceScale, // remove every one first, start it and send it message 14 with (value, 0, 0)
    kDarken,
    kDarkenEffect,
    kSound, // the manhole sound at the listener, then the effect
    kStatus,
    kStatusValue,
    kStatus673,
    kAlternateBody,
    kCounted, // value 1..10 starts effect + value
    kOrbs,
    kMarks152,
};

// What the numbers mean depends on the look: for kEffectPair the value is a second effect, for
// kReplaceScale a scale, and the kStatus looks use neither.
struct Row {
    int status;
    Look look;
    int effect;
    int value;
};

// FindRow returns the first match, so a second row for the same status would never be reached.
// Different statuses may share a look, as 2 and 161 do.
constexpr Row kRows[] = {
    {2, Look::kEffectValue, 166, 130},   {161, Look::kEffectValue, 166, 130},
    {25, Look::kEffectValue, 166, 128},  {188, Look::kEffectValue, 166, 128},
    {31, Look::kEffectValue, 166, 169},  {68, Look::kEffectValue, 166, 250},
    {86, Look::kEffect, 203, 0},         {87, Look::kEffect, 254, 0},
    {235, Look::kEffect, 254, 0},        {97, Look::kEffect, 655, 0},
    {103, Look::kEffect, 474, 0},        {105, Look::kEffect, 369, 0},
    {107, Look::kEffect, 368, 0},        {464, Look::kEffect, 368, 0},
    {110, Look::kEffect, 375, 0},        {473, Look::kEffect, 375, 0},
    {113, Look::kEffect, 382, 0},        {123, Look::kEffect, 394, 0},
    {149, Look::kDarkenEffect, 424, 0},  {152, Look::kMarks152, 0, 0},
    {153, Look::kEffect, 419, 0},        {160, Look::kDarken, 0, 0},
    {165, Look::kEffectPair, 418, 544},  {166, Look::kEffectPair, 418, 544},
    {167, Look::kEffectPair, 418, 544},  {232, Look::kEffectPair, 418, 544},
    {207, Look::kEffectValue, 617, 617}, {263, Look::kEffect, 586, 0},
    {266, Look::kEffect, 673, 0},        {328, Look::kEffect, 788, 0},
    {330, Look::kEffect, 755, 0},        {334, Look::kReplaceValue, 792, 792},
    {339, Look::kCounted, 757, 0},       {350, Look::kReplaceScale, 833, 2},
    {351, Look::kEffect, 789, 0},        {360, Look::kEffect, 744, 0},
    {379, Look::kEffect, 744, 0},        {363, Look::kOrbs, 735, 0},
    {364, Look::kOrbs, 735, 0},          {365, Look::kOrbs, 735, 0},
    {366, Look::kOrbs, 735, 0},          {367, Look::kOrbs, 735, 0},
    {394, Look::kEffect, 809, 0},        {422, Look::kSound, 823, 0},
    {437, Look::kEffect, 940, 0},        {445, Look::kReplaceValue, 925, 925},
    {571, Look::kStatusValue, 0, 0},     {648, Look::kStatus, 0, 0},
    {649, Look::kStatus, 0, 0},          {613, Look::kAlternateBody, 0, 0},
    {673, Look::kStatus673, 0, 0},
};

const Row* FindRow(int status) {
    for (const Row& row : kRows)
        if (row.status == status)
            return &row;
    return nullptr;
}

bool IsExcludedName(const char* name) {
    const auto& fixed = GetOwnStatusVisualSettings().status152Name;
    if (fixed[0] == 0)
        return false;
    // A name of 12 bytes fills the array without a terminator, so the length is bounded by the
    // array size. Comparing lengths first means a mere prefix does not match.
    const size_t length = strnlen(reinterpret_cast<const char*>(fixed.data()), fixed.size());
    return std::strlen(name) == length && std::memcmp(name, fixed.data(), length) == 0;
}

void ShowMarks152(CGameActor* actor) {
    const int level = g_session.GetPlayerSkillInfo(441).m_level;
    // The skill level picks the effect: level 3 starts 477, with 487 beside it. The HasEffect test
    // keeps a refresh from starting the pair twice.
    if (level < 1 || level > 10 || actor->HasEffect(474 + level))
        return;
    if (IsExcludedName(g_session.GetCharName()))
        return;
    actor->StartEffectById(474 + level, 0, 0, 0, 0);
    actor->StartEffectById(487, 0, 0, 0, 0);
}

bool IsHighAuraJob(int job) {
    return IsThirdJob(job) || IsExpandedSuperNoviceJob(job) || IsKagerouOboroJob(job);
}

} // namespace

OwnStatusVisualSettings& GetOwnStatusVisualSettings() {
    static OwnStatusVisualSettings settings;
    return settings;
}

void ApplyOwnStatusVisuals(CGameActor* actor) {
    if (!actor)
        return;
    // Darkening is cleared first, so that it does not outlive its status; the rows for 149 and 160
    // begin it again if they still run.
    g_lightFade.EndDarken();
    // Read once before the walk, so orbs started during this walk do not count as already seen.
    const bool seen = actor->HasEffect(735) || actor->HasEffect(736) || actor->HasEffect(737) ||
                      actor->HasEffect(738);
    // A copy: the messages sent below may reach code that changes the list.
    const std::vector<StatusTimer> timers = g_statusTimers;
    for (const StatusTimer& timer : timers) {
        const Row* row = FindRow(timer.statusId);
        if (!row)
            continue;
        const int v = timer.value;
        // This leaves the loop over the timers, so the timers after this one get nothing in this
        // walk either.
        if (row->look == Look::kOrbs && seen)
            break;
        switch (row->look) {
        case Look::kEffect:
            actor->StartEffect(row->effect);
            break;
        case Look::kEffectValue:
            actor->StartCountedEffect(row->effect, 0xffff, row->value);
            break;
        case Look::kEffectPair:
            actor->StartEffect(row->effect);
            actor->StartEffect(row->value);
            break;
        case Look::kReplaceValue:
            // Removing first means that a refresh leaves one effect with the row's value instead
            // of stacking another.
            actor->RemoveAllEffects(row->effect);
            actor->StartCountedEffect(row->effect, 0xffff, row->value);
            break;
        case Look::kReplaceScale:
            actor->RemoveAllEffects(row->effect);
            actor->StartEffectAt(row->effect, float(row->value), 0.0f, 0.0f);
            break;
        case Look::kDarken:
            g_lightFade.BeginDarken();
            break;
        case Look::kDarkenEffect:
            g_lightFade.BeginDarken();
            actor->StartEffect(row->effect);
            break;
        case Look::kSound:
            g_actorWavePlayer("effect\\manhole.wav", 0, 0, 0, 250, 40, 1.0f);
            actor->StartEffect(row->effect);
            break;
        case Look::kStatus:
            // The look is left to the actor's own status handler, to which the status is sent as
            // switched on.
            actor->SendMsg(actor, AM_STATUS, timer.statusId, 1, 0, 0);
            break;
        case Look::kStatusValue:
            actor->SendMsg(actor, AM_STATUS, timer.statusId, 1, v, 0);
            break;
        case Look::kStatus673:
            actor->SendMsg(actor, AM_STATUS, timer.statusId, 1, g_session.m_status673Value, 0);
            break;
        case Look::kAlternateBody:
            // The style must be set before the sprite is rebuilt, because BodyJobOf reads it to
            // choose the alternate body.
            actor->m_bodyStyle = 1;
            actor->SetBodySprite(actor->SpriteJobOf());
            break;
        // The value is added to the effect number: 0 starts 757 and 9 starts 766.
        case Look::kCounted:
            // Only the values up to 9 come back after a map change; none below 0 has a mark.
            if (v >= 0 && v <= 9)
                actor->StartEffect(row->effect + v);
            break;
        // Values 0 to 3 start effects 735 to 738, the same four looked for before the walk.
        case Look::kOrbs:
            if (v >= 0 && v <= 3)
                actor->StartEffectAt(row->effect + v, 1.0f, 0.0f, 0.0f);
            break;
        case Look::kMarks152:
            ShowMarks152(actor);
            break;
        }
    }
    const int job = g_session.m_job;
    // The level must match exactly, so a job outside the high group gets the aura at 99 and not at
    // 100.
    const int topLevel = IsHighAuraJob(job) ? 150 : 99;
    if (g_session.m_baseLevel == topLevel)
        actor->SendMsg(actor, AM_AURA, 0, 0, 0, 0);
}
