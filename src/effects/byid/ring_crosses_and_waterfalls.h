#pragma once
// The behaviours that stack and cross rings, scatter sparkles and glows, raise a cloud pillar
// and pour waterfalls with their spray, and the one that only plays the effect's animation.

namespace ring_crosses_and_waterfalls {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace ring_crosses_and_waterfalls
