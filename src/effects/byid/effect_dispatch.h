#pragma once
// The per-id rows of the per-frame step: which ids pass the gate of a frame without a due world
// step, and what each id below the middle range runs: its animation routine, a bare animation
// step, a behaviour routine with its arguments (an entry that does nothing until that behaviour
// is built), its inline body, or nothing. The middle and upper ranges run their rows of
// actions. Ids are read from server packets: every look-up is bounded.

#include <cstddef>
#include <cstdint>

class CVelEffect;

namespace effect_dispatch {

// Ids routed past the row table: the middle range and everything from the upper range on.
constexpr int kMiddleFirst = 300;
constexpr int kMiddleLast = 373;
constexpr int kUpperFirst = 491;
// Ids above the effect table (up to the launcher's limit) have no behaviour at all.
constexpr int kLastBehaviourId = 1006;

enum class RowKind : uint8_t {
    Idle,    // counts frames only
    Anim,    // the id's animation routine
    StrStep, // the animation step at an offset
    Routine, // a behaviour routine of its own or shared, through its routine entry
    Inline,  // a body of its own among the inline rows
};

struct RowArgs {
    const char* texture = nullptr;
    int a = 0;
    int b = 0;
    float f = 0.0f;
};

struct IdBehaviour {
    RowKind kind = RowKind::Idle;
    bool decides = false; // a false result ends the effect without advancing its frame
    float strOffsetY = -80.0f;
    const char* routine = nullptr; // a named shared routine; null: the id's own
    int16_t sharedWith = -1;       // the id whose routine runs, or -1
    RowArgs args;
    uint8_t calls = 1; // the routine runs this many times a frame; the last result counts
};

struct IdRow {
    int16_t id;
    IdBehaviour behaviour;
};

// The row of an id below the upper range outside the middle range; null when the id has none
// (an invalid id).
const IdBehaviour* FindRow(int effectId);
// The rows, in id order, for tests and the table checks.
const IdRow* Rows(size_t& count);

// Whether an id runs even in a frame without a due world step.
bool IsAlwaysRun(int effectId);

// Runs the row of the effect's id; false ends the effect at once. Invalid ids are logged once
// each and end their effect.
bool RunRow(CVelEffect& effect);
// The middle and upper ranges: each id's row of actions, or nothing for the ids without one;
// their results are not used.
void ProcessIdsMiddleRange(CVelEffect& effect);
void ProcessIdsUpperRange(CVelEffect& effect);

// Where an invalid id is told, once per id (stderr unless a test puts in its own); null keeps
// them silent.
extern void (*g_invalidEffectIdLog)(const char* text);
// Forgets which invalid ids were told, for tests.
void ForgetToldInvalidIds();

} // namespace effect_dispatch
