#pragma once
// The rings, water and orbs; the streaks, bursts, notes and sparkles: each family puts its
// routines in their entries.

namespace rings_water_and_orbs {
void SetRoutines();
} // namespace rings_water_and_orbs

namespace streaks_and_notes {
void SetRoutines();
} // namespace streaks_and_notes
