#pragma once
// What runs out from the owner: shock waves and slashes in fixed directions or towards the
// target, streak lines, sonic and wind waves, the untextured energy trail and the arc of rings
// between two points.

namespace ground_waves_and_wind {

// Puts the behaviours in their routine entries.
void SetRoutines();

} // namespace ground_waves_and_wind
