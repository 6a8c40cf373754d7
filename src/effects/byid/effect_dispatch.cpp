/*
 * Decides what an effect does on one frame from its id alone. RunRow sends the middle range and
 * the upper ids to their action rows and always keeps those effects; any other id goes through
 * FindRow to a row whose kind selects an animation, a routine, an inline body or nothing. The
 * routine's result is then weighed against the row's rule to keep or end the effect. An id without
 * a row is reported once and ended.
 */
#include "effects/byid/effect_dispatch.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "common/format.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/row_actions.h"
#include "effects/byid/str_routines.h"
#include "effects/byid/vel_effect.h"

namespace effect_dispatch {

namespace {

// Ids that pass the gate of a frame without a due world step.
constexpr int16_t kAlwaysRun[] = {
    25,  37,  49,  51,  52,  53,  147, 152, 200, 201, 202, 203, 228, 254, 312, 313, 320,
    325, 328, 362, 397, 398, 418, 436, 437, 438, 441, 454, 467, 468, 469, 470, 471, 472,
    473, 488, 489, 490, 503, 504, 506, 523, 524, 525, 526, 527, 528, 529, 530, 531, 532,
    533, 534, 535, 536, 590, 603, 629, 678, 679, 680, 755, 757, 788, 789, 790, 826, 833,
    837, 850, 861, 865, 867, 871, 873, 875, 877, 881, 911, 920, 932, 940,
};

const IdBehaviour* FindInRows(int id) {
    size_t count = 0;
    const IdRow* rows = Rows(count);
    const IdRow* end = rows + count;
    // Halving search, so Rows() must be in ascending id order; an id between two rows lands on the
    // next one and fails the equality test.
    const IdRow* it =
        std::lower_bound(rows, end, id, [](const IdRow& row, int key) { return row.id < key; });
    return it != end && it->id == id ? &it->behaviour : nullptr;
}

void LogToStderr(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

std::set<int>& ToldIds() {
    static std::set<int> told;
    return told;
}

// The id is told once; the effect ends either way.
bool EndInvalid(int id) {
    // The id is recorded even while the log pointer is null, so a logger put in later does not
    // hear of it until ForgetToldInvalidIds runs.
    if (ToldIds().insert(id).second && g_invalidEffectIdLog)
        g_invalidEffectIdLog(FormatString("Invalid Effect Id %d", id).c_str());
    return false;
}

// An id's own routine (or the one it shares), or the named routine, with the row's arguments;
// entries whose behaviour is not built yet do nothing.
bool RunOwnRoutine(const IdBehaviour& row, CVelEffect& effect) {
    // A routine name wins over sharedWith, and sharedWith wins over the effect's own id.
    effect_rows::RoutineEntry* entry =
        row.routine
            ? effect_rows::FindRoutineEntry(row.routine)
            : effect_rows::OwnRoutine(row.sharedWith >= 0 ? row.sharedWith : effect.m_effectId);
    if (!entry || !entry->fn)
        return true;
    effect_rows::CallArgs args;
    args.texture = row.args.texture;
    args.i[0] = row.args.a;
    args.i[1] = row.args.b;
    args.f[0] = row.args.f;
    // Starting from true keeps the effect when calls is 0. With several calls, an earlier false is
    // overwritten by the last result.
    bool result = true;
    for (int n = 0; n < row.calls; ++n)
        result = entry->fn(effect, args);
    return result;
}

// What a row does on one frame; true keeps the effect whatever the row's result rule.
bool RunBehaviour(const IdBehaviour& row, CVelEffect& effect) {
    switch (row.kind) {
    case RowKind::Anim:
        // Looked up by the effect's own id; sharedWith and args play no part here.
        if (const str_routines::Routine* routine = str_routines::FindRoutine(effect.m_effectId))
            return str_routines::RunRoutine(*routine, effect);
        return true;
    case RowKind::StrStep:
        return effect.UpdateStrAnimation(0.0f, row.strOffsetY, 0.0f);
    case RowKind::Routine:
        return RunOwnRoutine(row, effect);
    case RowKind::Inline:
        if (const effect_rows::ActionRow* body = effect_rows::FindActionRow(effect.m_effectId))
            return effect_rows::RunActions(*body, effect);
        return true;
    case RowKind::Idle:
        return true;
    }
    return true;
}

void RunRangeRow(CVelEffect& effect) {
    if (const effect_rows::ActionRow* row = effect_rows::FindActionRow(effect.m_effectId))
        (void)effect_rows::RunActions(*row, effect);
}

} // namespace

void (*g_invalidEffectIdLog)(const char* text) = &LogToStderr;

void ForgetToldInvalidIds() {
    ToldIds().clear();
}

bool IsAlwaysRun(int effectId) {
    // Needs kAlwaysRun in ascending order, or ids in it can be missed.
    return std::binary_search(std::begin(kAlwaysRun), std::end(kAlwaysRun), effectId);
}

const IdBehaviour* FindRow(int effectId) {
    if (effectId < 0 || effectId >= kUpperFirst ||
        (effectId >= kMiddleFirst && effectId <= kMiddleLast))
        return nullptr;
    return FindInRows(effectId);
}

void ProcessIdsMiddleRange(CVelEffect& effect) {
    RunRangeRow(effect);
}

void ProcessIdsUpperRange(CVelEffect& effect) {
    // Ids from 1007 up do nothing here, yet RunRow still returns true for them, so they are
    // neither logged nor ended.
    if (effect.m_effectId <= kLastBehaviourId)
        RunRangeRow(effect);
}

bool RunRow(CVelEffect& effect) {
    const int id = effect.m_effectId;
    if (id >= kMiddleFirst && id <= kMiddleLast) {
        ProcessIdsMiddleRange(effect);
        return true;
    }
    if (id >= kUpperFirst) {
        ProcessIdsUpperRange(effect);
        return true;
    }
    const IdBehaviour* row = FindRow(id);
    if (!row)
        return EndInvalid(id);
    // A StrStep row that reports false is still kept unless its decides flag is set.
    const bool result = RunBehaviour(*row, effect);
    // An inline body's result is its own: only its deciding steps report false.
    return result || (!row->decides && row->kind != RowKind::Inline);
}

} // namespace effect_dispatch
