#pragma once
// What the mouse rules ask of the keyboard and the mouse at the moment of each test: the
// modifiers through a seam that tests replace, and the buttons in the player's order.

#include <cstdint>

#include "app/mouse_device.h"

namespace input {

// Reads a key's asynchronous state; the platform's by default.
extern int16_t (*g_keyStateReader)(int virtualKey);

// The high byte of the key's state is set while it is held.
bool IsKeyHeld(int virtualKey);
bool IsShiftHeld();
bool IsCtrlHeld();
bool IsAltHeld();

// The primary button is the left one unless the system swaps the buttons.
inline int PrimaryState() {
    return g_mouse.m_buttonsSwapped ? g_mouse.m_rightState : g_mouse.m_leftState;
}
inline int SecondaryState() {
    return g_mouse.m_buttonsSwapped ? g_mouse.m_leftState : g_mouse.m_rightState;
}

} // namespace input
