#pragma once

#include <gtest/gtest.h>

#include "render/math/mesh_data.h"

// Runs a test body at each width the mesh passes can take: eight lanes where the processor has
// them (else four again), and four; the passes are let take eight again after.
template <class Body> void AtEachWidth(Body body) {
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "four lanes" : "widest lanes");
        HoldMeshPassesToFourLanes(four);
        body();
    }
    HoldMeshPassesToFourLanes(false);
}
