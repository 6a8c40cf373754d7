/*
 * Answers whether a key is held, with each modifier test going through one replaceable reader.
 */
#include "gamemode/input/input_keys.h"

#include "platform/win32_defs.h"
#include "platform/window/window.h"

namespace input {

int16_t (*g_keyStateReader)(int virtualKey) = platform::GetAsyncKeyState;

bool IsKeyHeld(int virtualKey) {
    if (!g_keyStateReader)
        return false;
    // A state of 0x8000 counts as held, 0x0001 does not.
    return (uint16_t(g_keyStateReader(virtualKey)) & 0xFF00u) != 0;
}

bool IsShiftHeld() {
    return IsKeyHeld(VK_SHIFT);
}

bool IsCtrlHeld() {
    return IsKeyHeld(VK_CONTROL);
}

bool IsAltHeld() {
    return IsKeyHeld(VK_MENU);
}

} // namespace input
