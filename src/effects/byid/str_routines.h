#pragma once
// The animation-driven behaviours: effects that are their animation plus sounds at fixed
// frames, a few with camera shakes, one anchored at the target point, one looping, one that
// lives on until its animation ends. One table holds them all, by routine: its ids, its sounds
// by frame and its shake frames.

#include <cstddef>
#include <cstdint>

class CVelEffect;

namespace str_routines {

enum class Extra : uint8_t {
    None,
    AtTarget,    // the animation anchored above the target point
    Endless,     // the animation restarts at its end
    HoldForAnim, // frame 0 raises the lifetime so that only the animation ends the effect
    RareSound,   // the sounds play on one start in twelve, from above
    FireHit,     // frame 0 plays one of the session's fire-hit waves
};

struct FrameSound {
    int16_t frame = -1;
    const char* wave = nullptr;
};

struct IdSpan {
    int16_t first = -1;
    int16_t last = -1;
};

struct Routine {
    const char* name;
    IdSpan ids[3];
    FrameSound sounds[12];
    int16_t shakeFrames[5];
    Extra extra;
    // Further ids beyond the three spans.
    const IdSpan* moreIds = nullptr;
    size_t moreCount = 0;
};

// The routine of an id, or null.
const Routine* FindRoutine(int effectId);
// The whole table, for its test to check against the id index built from it.
const Routine* Routines(size_t& count);
// One frame of the routine on the effect: sounds and shakes due at its frame, then the
// animation step. Its result is the step's (the looping one's is always true).
bool RunRoutine(const Routine& routine, CVelEffect& effect);

// The fire-hit wave (the session's random pick of its two).
const char* FireHitWave();

} // namespace str_routines
