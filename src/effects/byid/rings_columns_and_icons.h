#pragma once
// The behaviours that raise ring columns and twirls, wave ring bands, float icons over heads,
// burn torch and dust flames, blow snow flakes, lay safe lines, ground decals, white flashes and
// footprints, and cross rings with their halo.

namespace rings_columns_and_icons {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace rings_columns_and_icons
