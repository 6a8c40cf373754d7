#pragma once
// Platform-internal: physical keys to virtual-key codes and PC scan codes.

#include <SDL.h>

namespace platform {

struct KeyCodes {
    int virtualKey = 0;    // 0: no virtual key
    unsigned scanCode = 0; // set-1 make code
    bool extended = false; // an E0-prefixed key
};

KeyCodes KeyCodesOf(SDL_Scancode scancode);

} // namespace platform
