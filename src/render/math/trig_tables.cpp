/*
 * Fills three tables with one entry per whole degree; the getters reduce an angle to an index and
 * serve negative angles by symmetry.
 */
#include "render/math/trig_tables.h"

#include <cmath>

float g_radianTable[kTrigTableSize];
float g_sinTable[kTrigTableSize];
float g_cosTable[kTrigTableSize];

void InitTrigTables() {
    for (int d = 0; d < kTrigTableSize; ++d) {
        float radian = static_cast<float>(d / 180.0 * static_cast<double>(3.141592f));
        g_radianTable[d] = radian;
        g_sinTable[d] = static_cast<float>(std::sin(static_cast<double>(radian)));
        g_cosTable[d] = static_cast<float>(std::cos(static_cast<double>(radian)));
    }
}

namespace {

int32_t ReduceDegrees(int32_t d) {
    // Exactly 360 and -360 stay as they are, since the tables hold an entry for 360; 725 becomes 5
    // and -725 becomes -5.
    if (d > 360 || d < -360)
        d %= 360;
    return d;
}

} // namespace

float GetRadian(int32_t d) {
    d = ReduceDegrees(d);
    return d >= 0 ? g_radianTable[d] : -g_radianTable[-d];
}

float GetSin(int32_t d) {
    d = ReduceDegrees(d);
    return d >= 0 ? g_sinTable[d] : -g_sinTable[-d];
}

float GetCos(int32_t d) {
    d = ReduceDegrees(d);
    // Cosine is even, so a negative angle keeps the sign.
    return d >= 0 ? g_cosTable[d] : g_cosTable[-d];
}

float DegreeToRadian(float d) {
    return d / 180.0f * 3.141592f;
}
