#pragma once
// What the drawing-layer tests that open their own window and device share: a window procedure
// that handles nothing itself, and the pre-transformed vertex as the device takes it.

#include <cstdint>

#include "platform/window/window.h"

inline LRESULT TestProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return platform::DefWindowProc(w, m, wp, lp);
}

struct TLV {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
