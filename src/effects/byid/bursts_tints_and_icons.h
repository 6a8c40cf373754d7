#pragma once
// The bursts anchored at the owner's place on the screen, the textured bursts, the owner's tint
// with its after-images, and the player's column of status icons: each family puts its
// routines in their entries.

namespace screen_bursts {
void SetRoutines();
} // namespace screen_bursts

namespace textured_bursts {
void SetRoutines();
} // namespace textured_bursts

namespace owner_tints {
void SetRoutines();
} // namespace owner_tints

namespace status_icon_column {
void SetRoutines();
// Most icons the column shows: the places the game mode's hover can tell, less one kept free.
constexpr int kMostIcons = 99;
} // namespace status_icon_column
