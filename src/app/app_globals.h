#pragma once
// Process-wide values of the entry point and the main window.

#include <cstdint>

#include "platform/win32_defs.h"

extern uint8_t g_isReplayMode;
extern uint8_t g_isTokenLogin;
extern char g_launchToken[500];
extern char g_launchAccount[24];
extern uint8_t g_pcSwitch;
extern int g_loginStartState;

extern HWND g_hMainWnd;
extern void* g_hInstance;
extern char g_baseDir[128];
extern int g_isAppActive;
extern int g_needRestore;
extern int g_isQuitting;
