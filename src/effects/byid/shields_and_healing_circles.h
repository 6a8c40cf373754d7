#pragma once
// What stays at the owner: the target mark, spiralling rings and discs, glows and mists, the
// teleport column, wings and ivy leaves, orbiting lights, shields and the healing circles with
// their twinkles.

namespace shields_and_healing_circles {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace shields_and_healing_circles
