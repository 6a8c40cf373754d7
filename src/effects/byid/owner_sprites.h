#pragma once
// The behaviours that put one animated sprite, or a few, on the effect's owner.

namespace owner_sprites {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace owner_sprites
