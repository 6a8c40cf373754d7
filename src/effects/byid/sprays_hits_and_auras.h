#pragma once
// The sprite particle sprays, the hit flashes, the casting circle table, the rings and ground
// marks, and the auras round the owner: each family puts its routines in their entries.

class CVelEffect;

namespace sprite_sprays {
void SetRoutines();
} // namespace sprite_sprays

namespace hit_effects {
void SetRoutines();
// The lens burst of a hit, with the streaks tinted blue (red and green 120) when tinted.
void HitLens(CVelEffect& effect, bool tinted);
} // namespace hit_effects

namespace casting_circle_table {
void SetRoutines();
} // namespace casting_circle_table

namespace rings_and_marks {
void SetRoutines();
// A ring that rises from the owner's feet and fades in, then out over its last 10 frames.
void FadingRing(CVelEffect& effect, float heightSpeed, int lifetime);
} // namespace rings_and_marks

namespace auras {
void SetRoutines();
} // namespace auras
