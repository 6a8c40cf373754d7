#pragma once
// The program's one top-level window, its window procedure and the per-frame message pump.

#include "platform/win32_defs.h"

// Returns 1 on success, 0 after showing "Window Creation Failed".
int CreateMainWindow(void* instance, int showCommand);
void DestroyMainWindow();
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PumpMessages();
// Handles one waiting message: 0 when none was waiting, 1 when handled, 2 when it asked the
// program to quit.
int PumpOneMessage();
void SetAppActive(int flag);
bool IsAppActive();

// One axis of the saved window place: the centre when missing or too far, 0 when negative.
int PlaceWindowAxis(int saved, int screenSize, int clientSize);
