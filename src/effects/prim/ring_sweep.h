#pragma once
// The sweep that the ring walls and bands share: an element's span is walked in steps of
// span / divisor, each point gives an inner and an outer point, and each pair of neighbouring
// points makes one segment with its texture column. A routine supplies its points and its
// emitter; the sweep keeps no state.

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"

struct RingSweep {
    int divisor;       // step = span / divisor
    bool belowSpan;    // walk while a < span (else a <= span)
    bool closeOnAngle; // a full ring closes at a = 360 (else at segment index closeIndex)
    int closeIndex;
    int cap; // the segment index stops here
};

// points(theta, k, inner, outer) fills the two points of the point at angle theta with segment
// index k; emit(prevInner, inner, outer, prevOuter, k) files the segment that ends there. A span
// too small to give a step is skipped: its sweep would never end.
template <typename Points, typename Emit>
void SweepRing(const RingSweep& sweep, int span, int start, Points points, Emit emit) {
    const int step = span / sweep.divisor;
    if (step <= 0)
        return;
    int k = 0;
    Vector3d prevInner, prevOuter;
    for (int a = 0; sweep.belowSpan ? a < span : a <= span; a += step) {
        int theta = WrapDegree(start + a);
        if (span == 360 && (sweep.closeOnAngle ? a == 360 : k == sweep.closeIndex))
            theta = WrapDegree(start);
        Vector3d inner, outer;
        points(theta, k, inner, outer);
        if (k > 0)
            emit(prevInner, inner, outer, prevOuter, k);
        prevInner = inner;
        prevOuter = outer;
        if (k < sweep.cap)
            ++k;
    }
}
