#pragma once
// Text drawn straight onto the back buffer of the finished frame (the screenshot stamp, the
// login screen's build serial) and measured in the fonts it would be drawn in.

#include <cstddef>

#include "platform/win32_defs.h"

// Font kind 0, height 12, not bold, the whole zero-terminated text. Returns 0.
int TextOutBackBuffer(int x, int y, const char* text, COLORREF colour);
// length 0 measures the whole zero-terminated text; a null or empty text has no size.
SIZE MeasureTextBackBuffer(const char* text, size_t length, int kind, int height, bool bold);
