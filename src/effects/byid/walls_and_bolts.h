#pragma once
// The glass wall round the target, the spirit bolts flying to the target point and the ground
// burst of a heavy blow.

namespace walls_and_bolts {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace walls_and_bolts
