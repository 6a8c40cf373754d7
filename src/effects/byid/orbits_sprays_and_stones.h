#pragma once
// The sight flames that circle the owner, the particle sprays and the snow round the player, the
// arrows that rain from the sky with the beat rings, and the ice and stone pieces raised out of
// the ground: each family puts its routines in their entries.

namespace sight_orbits {
void SetRoutines();
} // namespace sight_orbits

namespace particle_sprays {
void SetRoutines();
} // namespace particle_sprays

namespace arrow_rains {
void SetRoutines();
// The rings every beat effect has launched since any of them began: one count for them all.
extern int g_blitzBeatRingCount;
} // namespace arrow_rains

namespace ice_and_stone {
void SetRoutines();
} // namespace ice_and_stone
