#pragma once
// Sets of rings on the ground round the owner: portal rings, pulses, cloud rings, magic circle
// bursts, sparkling and dark rings, glass walls, the yellow ring wave, and the spell rings laid
// over two casting circles.

namespace ring_sets_and_spell_rings {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace ring_sets_and_spell_rings
