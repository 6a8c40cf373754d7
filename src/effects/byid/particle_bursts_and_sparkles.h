#pragma once
// The behaviours that throw sparks, coins and items at the target, raise motes at the owner,
// twinkle sparkles at the owner or the target, and burst light specks and pieces out of a point.

namespace particle_bursts_and_sparkles {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace particle_bursts_and_sparkles
