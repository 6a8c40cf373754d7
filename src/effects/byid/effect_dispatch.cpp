#include "effects/byid/effect_dispatch.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "common/format.h"
#include "effects/byid/common_frame.h"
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

// A row of the middle or upper range: its result is never used.
constexpr IdBehaviour Range(RowKind kind) {
    IdBehaviour s;
    s.kind = kind;
    return s;
}

// The middle and upper ranges' rows built so far; their other ids do nothing yet.
constexpr IdRow kRangeRows[] = {
    {305, Range(RowKind::Anim)},    {369, Range(RowKind::StrStep)}, {371, Range(RowKind::Anim)},
    {372, Range(RowKind::Anim)},    {491, Range(RowKind::StrStep)}, {492, Range(RowKind::StrStep)},
    {507, Range(RowKind::StrStep)}, {508, Range(RowKind::StrStep)}, {569, Range(RowKind::Anim)},
    {603, Range(RowKind::Anim)},    {608, Range(RowKind::Anim)},    {646, Range(RowKind::StrStep)},
    {649, Range(RowKind::StrStep)}, {669, Range(RowKind::StrStep)}, {670, Range(RowKind::StrStep)},
    {699, Range(RowKind::StrStep)}, {704, Range(RowKind::StrStep)}, {705, Range(RowKind::StrStep)},
    {706, Range(RowKind::StrStep)}, {709, Range(RowKind::StrStep)}, {717, Range(RowKind::Anim)},
    {721, Range(RowKind::StrStep)}, {731, Range(RowKind::StrStep)}, {750, Range(RowKind::Anim)},
    {795, Range(RowKind::Anim)},    {926, Range(RowKind::Anim)},    {959, Range(RowKind::Anim)},
    {960, Range(RowKind::Anim)},    {964, Range(RowKind::Anim)},    {965, Range(RowKind::Anim)},
    {966, Range(RowKind::Anim)},    {967, Range(RowKind::Anim)},    {975, Range(RowKind::Anim)},
    {987, Range(RowKind::StrStep)}, {988, Range(RowKind::StrStep)}, {1006, Range(RowKind::StrStep)},
};

template <size_t N> const IdBehaviour* FindIn(const IdRow (&rows)[N], int id) {
    const IdRow* end = rows + N;
    const IdRow* it =
        std::lower_bound(rows, end, id, [](const IdRow& row, int key) { return row.id < key; });
    return it != end && it->id == id ? &it->behaviour : nullptr;
}

const IdBehaviour* FindInRows(int id) {
    size_t count = 0;
    const IdRow* rows = Rows(count);
    const IdRow* end = rows + count;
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
    if (ToldIds().insert(id).second && g_invalidEffectIdLog)
        g_invalidEffectIdLog(FormatString("Invalid Effect Id %d", id).c_str());
    return false;
}

// What a row does on one frame; true keeps the effect whatever the row's result rule.
bool RunBehaviour(const IdBehaviour& row, CVelEffect& effect) {
    switch (row.kind) {
    case RowKind::Anim:
        if (const str_routines::Routine* routine = str_routines::FindRoutine(effect.m_effectId))
            return str_routines::RunRoutine(*routine, effect);
        return true;
    case RowKind::StrStep:
        return effect.UpdateStrAnimation(0.0f, row.strOffsetY, 0.0f);
    case RowKind::Idle:
    case RowKind::Routine:
    case RowKind::Inline:
        return true;
    }
    return true;
}

void RunRangeRow(CVelEffect& effect) {
    if (const IdBehaviour* row = FindIn(kRangeRows, effect.m_effectId))
        (void)RunBehaviour(*row, effect);
}

} // namespace

void (*g_invalidEffectIdLog)(const char* text) = &LogToStderr;

void ForgetToldInvalidIds() {
    ToldIds().clear();
}

bool IsAlwaysRun(int effectId) {
    return std::binary_search(std::begin(kAlwaysRun), std::end(kAlwaysRun), effectId);
}

const int16_t* AlwaysRunIds(size_t& count) {
    count = sizeof kAlwaysRun / sizeof kAlwaysRun[0];
    return kAlwaysRun;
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
    const bool result = RunBehaviour(*row, effect);
    return result || !row->decides;
}

} // namespace effect_dispatch
