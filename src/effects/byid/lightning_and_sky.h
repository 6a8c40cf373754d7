#pragma once
// The behaviours that strike lightning bolts and light rays from the owner, swarm petals,
// leaves, ghosts, bats, angels and particle sprites round it, hang fog, clouds and stars round
// the player, scatter item pictures and pok bursts at the player's feet, and let fireworks
// sound.

namespace lightning_and_sky {

// Puts the behaviours in their routine entries.
void SetRoutines();
// The swarms' part of it.
void SetSwarmRoutines();

} // namespace lightning_and_sky
