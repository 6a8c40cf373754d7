#pragma once
// Calls from the main window, the modes and the mouse into other subsystems. Each is one function
// here; subsystem_seams.cpp is the one place where they meet the real ones, or keep the least
// body that lets the program run while that subsystem is not built yet.

#include <cstdint>
#include <string>

#include "platform/win32_defs.h"

// client information
int ServiceType();
int ServerType();
const std::string& WindowName();

// music stream of the sound layer

// frame timer
void FrameTimerRestart();
int FrameTimerSteps();

// renderer and 3D device
// Starts the 3D device on the main window in a display mode; negative on failure.
HRESULT Start3dDevice(const uint8_t* driverGuid, const uint8_t* deviceGuid, int width, int height,
                      int bitsPerPixel, int flags);
int ScreenWidth();
int ScreenHeight();
void FillScreenRect(uint32_t argb);
// Clears the frame before its parts are drawn.
void BeginFrame();
bool DrawScene();
// The game mode's overlays: queued before DrawScene, and drawn into the finished scene after it.
void QueueGameOverlays();
void DrawGameOverlaysAfterScene();
void Flip();
// Sprite atlases idle for the purge time go.
void PurgeSpriteCache();
// A mode ends: the renderer's lists are emptied and every sprite atlas goes.
void ResetRendererForModeExit();
void SaveRenderTarget();
void RestoreRenderTarget();
void PresentLastFrame();
bool IsDeviceFullScreen();
void DrawBitmapAt(const char* bitmap, int x, int y);
// Number of frames of a cursor action of "cursors.act"; 0 when the resource is not loaded.
int CursorFrameCount(int kind);
void DrawCursorSprite(int x, int y, int kind, int frame);
void TextOutBackBuffer(int x, int y, const std::string& text, uint32_t colorRef);
bool SaveScreenshot(const std::string& path, bool bmp);

// language object (text editing and input method)
LRESULT LanguageImeFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
bool LanguageComposing();
int LanguageCandidateCount();
int LanguageCandidateSelection();
// A candidate converted to the active code page.
std::string LanguageCandidate(int index);
void LanguageProcessKey(int virtualKey);
void LanguageOnChar(int character, LPARAM keyData);
void LanguageOnKeyDown(int key, LPARAM keyData);

// intro movie
bool IntroMoviePlaying();
void IntroMovieKey(int key);
void IntroMoviePause(bool pause);

// in-game web browser window and the shell
bool IsWebBrowserWindow(HWND window);
void OpenWebPage(const char* url);
