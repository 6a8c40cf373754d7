/*
 * Gives the process-wide variables their storage and start-up values; the character buffers start
 * zeroed and the login state at kLoginWindow.
 */
#include "app/app_globals.h"

#include "app/login_state.h"

uint8_t g_isReplayMode = 0;
uint8_t g_isTokenLogin = 0;
char g_launchToken[500] = {};
char g_launchAccount[24] = {};
uint8_t g_pcSwitch = 0;
int g_loginStartState = kLoginWindow;

HWND g_hMainWnd = nullptr;
void* g_hInstance = nullptr;
char g_baseDir[128] = {};
int g_isAppActive = 1;
int g_needRestore = 0;
int g_isQuitting = 0;
