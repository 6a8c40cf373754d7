#pragma once
// The behaviours that send fire balls, spears, a lightning bolt and a water ball from the effect
// to its target point, each aimed once when it leaves.

namespace projectiles {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace projectiles
