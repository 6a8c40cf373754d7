/*
 * Finds a heading by scanning the cosine table upward until an entry no longer exceeds x / length.
 */
#include "render/math/vector_angle.h"

#include "render/math/float_math.h"
#include "render/math/trig_tables.h"

int16_t VectorAngle(float x, float z) {
    const float length = FSqrt(x * x + z * z);
    // Written negated so that a length that is not a number also returns here.
    if (!(length > 0.0f))
        return 180;
    const float n = x / length;
    int i = 0;
    while (i <= 180 && g_cosTable[i] > n)
        ++i;
    if (i > 180)
        i = 180;
    return int16_t(z / length < 0.0f ? 360 - i : i);
}
