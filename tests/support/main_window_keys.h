#pragma once

// The keyboard as SDL delivers it to the client's main window: a test types through the same
// events a player's keys make.

#include <SDL.h>

#include <string>

#include "app/main_window.h"
#include "platform/window/native_window.h"

inline Uint32 MainWindowSdlId() {
    return SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd));
}

inline void PushMainWindowKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = MainWindowSdlId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

inline void PressMainWindowKey(SDL_Scancode code) {
    PushMainWindowKey(code, true);
    PushMainWindowKey(code, false);
}

// Each letter as a keyboard gives it: its key goes down, the text it types, the key goes up.
inline void TypeIntoMainWindow(const std::string& text) {
    for (char c : text) {
        const SDL_Scancode code = SDL_GetScancodeFromKey(SDL_Keycode(c));
        PushMainWindowKey(code, true);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = MainWindowSdlId();
        e.text.text[0] = c;
        SDL_PushEvent(&e);
        PushMainWindowKey(code, false);
    }
}
