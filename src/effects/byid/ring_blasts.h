#pragma once
// The behaviours of flat rings widening on the ground, cylinders growing upwards or standing in
// the owner's facing, and blast shells, some with sprite sparks.

namespace ring_blasts {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace ring_blasts
