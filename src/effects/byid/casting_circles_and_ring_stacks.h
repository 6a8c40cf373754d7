#pragma once
// The behaviours that lay casting circles, stacks of rings, spinning and expanding rings,
// ground rings, shock pulses, heal rings and the delayed ball round the owner.

namespace casting_circles_and_ring_stacks {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace casting_circles_and_ring_stacks
