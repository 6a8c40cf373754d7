#pragma once
// Platform-internal: the SDL window behind a window handle, for the layers that draw into it.
// Only files under src/platform/ include this header.

#include <SDL.h>

#include "platform/win32_defs.h"

namespace platform {

SDL_Window* NativeWindowOf(HWND window);
HWND WindowOfNative(SDL_Window* native);
// The first window created and not yet destroyed.
HWND MainWindow();

} // namespace platform
