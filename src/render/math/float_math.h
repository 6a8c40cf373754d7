#pragma once

#include <cmath>

// Single-precision forms of the few functions all 3D code uses, so that intermediate results
// stay in float as the rest of the math does.
inline float FSqrt(float v) {
    return std::sqrt(v);
}
inline float FSin(float a) {
    return std::sin(a);
}
inline float FCos(float a) {
    return std::cos(a);
}
inline float FAbs(float v) {
    return std::fabs(v);
}
