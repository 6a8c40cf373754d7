#pragma once
// The main window and its message pump. Events of the window system arrive as window messages
// (win32_defs.h numbers) for the program's window procedure: keys as virtual-key codes with the
// key-data word, mouse moves and buttons, activation and focus, close requests.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32_defs.h"

namespace platform {

using WindowProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WindowMessage {
    HWND hwnd = nullptr;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Messages of this layer that carry text. wParam points at a zero-terminated UTF-8 text that
// stays valid until the next PeekMessage.
inline constexpr UINT WM_APP = 0x8000;
// Committed text input.
inline constexpr UINT WM_UTF8_TEXT = WM_APP + 1;
// Text being composed by an input method; lParam is the caret position in characters.
inline constexpr UINT WM_UTF8_EDITING = WM_APP + 2;

// Turns committed UTF-8 text into code-page bytes; TranslateMessage posts one WM_CHAR per byte
// (lead byte first, as a double-byte code page delivers them). The default keeps ASCII only.
using TextInputConverter = std::function<std::string(const char* utf8)>;
void SetTextInputConverter(TextInputConverter converter);

// Reading the screen size opens the window system, and the next CreateWindow goes on with it.
bool GetScreenSize(int& width, int& height);
// Why the window system or the last window could not be opened.
const std::string& LastVideoError();

// Creates a top-level window with the given client size at (x, y) in screen coordinates.
// Null when the window system is not available or refuses the window.
HWND CreateWindow(const std::string& title, int x, int y, int clientWidth, int clientHeight,
                  WindowProc proc);
void DestroyWindow(HWND window);
bool IsWindow(HWND window);
void ShowWindow(HWND window, int command);
bool IsIconic(HWND window);
bool IsWindowFocused(HWND window);
void SetFocus(HWND window);
bool GetClientSize(HWND window, int& width, int& height);
// The window's top-left corner in screen coordinates.
bool GetWindowPosition(HWND window, int& x, int& y);

// Pump: takes the next message, reading the window system's events when none is queued.
bool PeekMessage(WindowMessage& out);
// Posts the characters that belong to a key press or a text event.
void TranslateMessage(const WindowMessage& msg);
LRESULT DispatchMessage(const WindowMessage& msg);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Tests post here as the system would; the program's messages come from the desktop's events.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Text input for the input-method layer: on while an edit control has the focus.
void EnableTextInput(bool enable);

// Asks for the main window to close, like its close button. Safe to call from a signal handler.
void RequestClose();
// SIGINT and SIGTERM become RequestClose.
void InstallCloseSignals();
void RemoveCloseSignals();
// One of those signals came since the handlers were installed: unlike the close button, it asks
// the program to end even before its main window or its modes are there.
bool CloseSignalled();

// System cursor.
void ShowCursor(bool show);
bool GetCursorPos(HWND window, POINT& clientPos);
// Puts the system cursor at a point of the window's client area; false without the window.
bool SetCursorPos(HWND window, const POINT& clientPos);

// Bit 15 set while the key is down; bit 0 set when it went down since the previous call.
int16_t GetAsyncKeyState(int virtualKey);
// Key state as the pump has seen it (for tests and key-data words).
bool IsKeyDown(int virtualKey);

} // namespace platform
