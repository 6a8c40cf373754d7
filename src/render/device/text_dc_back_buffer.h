#pragma once
// Text drawn straight onto the back buffer of the finished frame (the screenshot stamp, the
// login screen's build serial) and measured in the fonts it would be drawn in.

#include <cstddef>

#include "platform/win32_defs.h"

// Font kind 0, height 12, not bold, the whole zero-terminated text. Returns 0.
int TextOutBackBuffer(int x, int y, const char* text, COLORREF colour);
// The same text drawn at (x, y) with each offset in its colour, in order, through one reading of
// the back buffer: what TextOutBackBuffer once per offset draws.
struct TextPass {
    int dx = 0;
    int dy = 0;
    COLORREF colour = 0;
};
int TextOutBackBufferPasses(int x, int y, const char* text, const TextPass* passes, size_t count);
// length 0 measures the whole zero-terminated text; a null or empty text has no size.
SIZE MeasureTextBackBuffer(const char* text, size_t length, int kind, int height, bool bold);
