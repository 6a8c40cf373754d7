#pragma once
// Drawing the modes and the main window share: the screen's size, whole-screen fills, the
// cursor, the logo bitmap and screenshots.

#include <cstdint>
#include <string>

// The device's screen; the window's client area while there is no device.
int ScreenWidth();
int ScreenHeight();
// A quad over the whole screen, blended over the frame.
void FillWholeScreen(uint32_t argb);
void DrawBitmapAt(const char* bitmap, int x, int y);
// Number of frames of a cursor action of "cursors.act"; 0 when the resource is not loaded.
int CursorFrameCount(int kind);
void DrawCursorSprite(int x, int y, int kind, int frame);
bool SaveScreenshot(const std::string& path, bool bmp);
// A mode ends: the renderer's lists are emptied and every sprite atlas goes.
void ResetRendererForModeExit();
