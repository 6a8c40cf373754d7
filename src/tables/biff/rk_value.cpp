/*
 * Converts RK numbers by testing the two low flag bits and treating the upper 30 as the payload.
 */
#include "tables/biff/rk_value.h"

#include <cstring>

namespace YExcel {

bool RkIsInteger(uint32_t rk) {
    return (rk & 2) != 0;
}

bool RkIsDouble(uint32_t rk) {
    return (rk & 2) == 0;
}

double DoubleFromRk(uint32_t rk) {
    uint64_t bits = static_cast<uint64_t>(rk & ~3u) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (rk & 1)
        value *= 0.01;
    return value;
}

int32_t IntegerFromRk(uint32_t rk) {
    // The signed shift keeps the sign. 402 gives 100; 603 has bit 0 set as well, so 150 becomes
    // 1.5 and is cut to 1.
    int32_t value = static_cast<int32_t>(rk) >> 2;
    if (rk & 1)
        value = static_cast<int32_t>(value * 0.01);
    return value;
}

// Drops the low 34 bits of the double: 1.0 survives exactly, 0.1 does not.
uint32_t RkFromDouble(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<uint32_t>(bits >> 32) & ~3u;
}

uint32_t RkFromInteger(int32_t v) {
    return static_cast<uint32_t>(v) * 4u + 2u;
}

} // namespace YExcel
