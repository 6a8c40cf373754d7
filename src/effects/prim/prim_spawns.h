#pragma once
// Effects that primitive draws start on actors. The draw pass walks the world's object list, so
// a start asked for during it is queued and made right after the pass, in order.

#include "render/math/vector.h"

class CAbleToMakeEffect;

// Starts the effect on the owner with a zero offset and sends it the target point (message 14),
// and the second target point when one is given.
void QueueEffectStart(CAbleToMakeEffect* owner, int effectId, const Vector3d& target,
                      const Vector3d* second = nullptr);
// Makes the queued starts, in order; called after every object was drawn.
void FlushEffectStarts();
