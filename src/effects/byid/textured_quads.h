#pragma once
// The behaviours built on the textured quad: swelling marks rising over the owner, the lock-on
// pair, flashes and plasma balls, walls of light closing a square round the owner, and a ring of
// water surfaces.

namespace textured_quads {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace textured_quads
