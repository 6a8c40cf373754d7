/*
 * Tallies footprints in one shared log; the kind check keeps the array index in range.
 */
#include "effects/byid/footprint.h"

FootprintLog& GetFootprintLog() {
    static FootprintLog log;
    return log;
}

void LeaveFootprint(int kind, const Vector3d& pos) {
    if (kind != 1 && kind != 2)
        return;
    FootprintLog& log = GetFootprintLog();
    ++log.count[kind];
    log.last = pos;
}
