#pragma once
// A flat 10 x 10 ground of 10-unit cubes around the origin with its 20 x 20 altitude grid, made
// with the map writers, for the tests that draw on a ground.

#include "files/altitude.h"
#include "files/ground.h"

class C3dGround15;

// Loads the two into the given resources and builds the ground on them; null when a load fails.
// The ground reads the altitude grid: both must outlive it.
C3dGround15* MakeFlatGround(CGndRes& gnd, C3dAttr& attr);
