#pragma once
// The behaviours that throw objects and item pictures at the target, raise pictures and flares
// above the owner, link the owner with another actor, and lay out ring sets, auras, ground
// circles and twin sparkles. Each launches one primitive on its acting frames.

namespace thrown_and_linked {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace thrown_and_linked
