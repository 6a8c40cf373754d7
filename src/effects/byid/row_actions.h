#pragma once
// The rows of effect ids with a body of their own, as data: each row is a short list of actions
// run in order on every frame that passes the action's frame test. Actions follow the owner,
// sound, shake the camera, flag, tint, blink and spin the owner, write the companion values the
// owner's drawing reads with a flag, step the animation, message the owner, copy it, and call
// behaviour routines with their arguments, repeats and loops.

#include <cstddef>
#include <cstdint>

class CVelEffect;

namespace effect_rows {

constexpr int32_t kNoEnd = 0x7FFFFFFF;

// Which frames an action runs on: first to last (both included) and, with a modulus, only the
// frames whose remainder has its bit set in the mask.
struct When {
    int32_t first = 0;
    int32_t last = kNoEnd;
    uint8_t mod = 0;
    uint64_t mask = 0;
};

// The arguments a routine is called with; which of them it reads is the routine's own matter.
struct CallArgs {
    const char* texture = nullptr;
    const char* texture2 = nullptr;
    int i[3] = {};
    float f[2] = {};
};

// A routine's result is used only by the rows that say so.
using RoutineFn = bool (*)(CVelEffect& effect, const CallArgs& args);

// A behaviour routine reached through the table; an entry without a function does nothing
// until its behaviour is built (tests put spies in).
struct RoutineEntry {
    const char* name;
    RoutineFn fn;
};

// One element of a call's list: a texture and the value that goes with it.
struct ListItem {
    const char* texture; // null keeps the call's own
    float value;
    float value2;
};

enum class Op : uint8_t {
    None,
    Follow,         // the owner's position onto the effect
    Sound,          // at the effect's place, vertical offset v[0]
    SoundListener,  // at the listener
    SoundFalling,   // vertical offset 5 - frame, at most down to -50
    Shake,          // the game mode's camera shake
    Flag,           // owner flag bits, added while clear
    OrFlag,         // owner flag bits ORed in
    Tint,           // owner colour (v[0], v[1], v[2])
    TintLine,       // red and green v[0] * frame + v[1], blue v[2]
    TintPulse,      // grey v[0] when frame % 6 < 3, else v[1]
    TintRandom,     // red, green, blue each a draw modulo v[0], drawn blue first
    Blink,          // even frames: flag 1 and the tint; odd frames: white
    BlinkNoFlag,    // even frames: the tint; odd frames: white
    Companion,      // while the flag is clear (or ORed): set it and write the companion field
    Spin,           // v[0] degrees onto the owner's facing, with the states allowed in bits
    Call,           // a routine with its arguments, repeats and loop
    CallOwnRoutine, // the own routine of effect id v[0] with the argument v[1]
    Repeat,         // the next v[1] actions v[0] times
    Str,            // the animation step, result not used
    StrResult,      // the animation step, whose result is the row's
    OwnerMsg,       // message v[0] to the owner with bits, v[1], v[2] (no sender)
    MotionSet,      // the owner actor's motion state v[0], then its action by v[1]
    MotionIf,       // the owner actor's motion state v[1] when it is v[0]
    HalluCopy,      // a fading copy of the owner player 5 units along its facing
    AsRow,          // the whole row of effect id v[0]
};

// The owner field a companion action writes.
enum class Field : uint8_t {
    None,
    PulseA,    // read with flag 0x10
    PulseB,    // read with flag 0x400
    CopyAlpha, // read with flags 0x80000 and 2 (and 0x800 for some rows)
    TintFade,  // read with flags 0x4000 and 0x40000
    Footstep,  // read with flag 0x8000
    Timer,     // the 16-bit counter
};

// value = (frame * mul + add) / div on the frames first to last; no write outside both pieces.
struct Piece {
    int32_t first = 1;
    int32_t last = 0;
    int16_t mul = 0;
    int16_t add = 0;
    int16_t div = 1;
};

// A loop over one integer argument: count values start, start + step, ...; taken modulo mod
// when mod is set; the count from the effect's level when fromLevel is set.
struct Loop {
    int8_t slot = -1;
    bool fromLevel = false;
    int16_t start = 0;
    int16_t step = 0;
    int16_t count = 1;
    int16_t mod = 0;
};

// Where a list item's value goes: an integer or a float argument.
enum class ListTo : uint8_t { None, Int0, Float0 }; // Float0 also puts value2 in f[1]

struct Action {
    When when;
    Op op = Op::None;
    Field field = Field::None;
    uint32_t bits = 0;
    int32_t v[3] = {};
    const char* wave = nullptr;
    RoutineEntry* routine = nullptr;
    CallArgs args;
    int16_t repeat = 1;
    bool decides = false; // the call's result is the row's
    Loop loop;
    const ListItem* list = nullptr;
    uint8_t listCount = 0;
    ListTo listTo = ListTo::None;
    // A texture name made from a pattern and the effect id less v[2] (bounded).
    const char* texturePattern = nullptr;
    Piece pieces[2];
};

constexpr int kMaxActions = 8;

struct ActionRow {
    int16_t id;
    Action actions[kMaxActions];
};

// Runs a row's actions on the effect; false when a result step or routine reported false.
bool RunActions(const ActionRow& row, CVelEffect& effect);

// The tables of rows, each in id order: the bodies below the upper range outside the middle
// range, the middle range, and the upper range in five tables by what their ids show.
const ActionRow* InlineRows(size_t& count);
const ActionRow* MiddleRangeRows(size_t& count);
const ActionRow* CastAndStatusRows(size_t& count);
const ActionRow* OwnerMessageRows(size_t& count);
const ActionRow* IconAndCounterRows(size_t& count);
const ActionRow* RingAndBubbleRows(size_t& count);
const ActionRow* SphereAndCopyRows(size_t& count);
// The row of an id among all of them; null when it has none.
const ActionRow* FindActionRow(int effectId);

} // namespace effect_rows
