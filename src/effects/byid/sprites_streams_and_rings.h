#pragma once
// The streams, spheres and owner visuals; the sprite projectiles, after-images and monster
// rings; the sprite effects that face the camera: each family puts its routines in their
// entries.

class CVelEffect;

namespace streams_and_spheres {
void SetRoutines();
// The effect's position set to the colour, the owner tinted with it, and every period frames a
// blurred copy of a player owner in that colour; the count starts over at 9998.
void AfterImages(CVelEffect& effect, int red, int green, int blue, int period);
} // namespace streams_and_spheres

namespace sprite_projectiles {
void SetRoutines();
} // namespace sprite_projectiles

namespace sprite_effects {
void SetRoutines();
} // namespace sprite_effects
