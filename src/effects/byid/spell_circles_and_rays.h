#pragma once
// The behaviours that lay spell circles and rings of rings round the owner, fly pictures, icons
// and letters up from it, turn a whirlwind, cast light streaks, rays and electric spokes, and
// the sprite sparks, spirals, the blue ring column and the screen flash.

class CVelEffect;

namespace spell_circles_and_rays {

// Puts the behaviours in their routine entries.
void SetRoutines();
// The sparks, the spiral, the ring column and the screen flash (part of SetRoutines).
void SetSparkRoutines();

// The spell circle under the owner: three turning rings and an outer one, the variant choosing
// how they turn. Its callers call it once, on their first frame.
void SpellCircle(CVelEffect& effect, const char* texture, int variant);

} // namespace spell_circles_and_rays
