#include "app/subsystem_seams.h"

#include <atomic>

#include "app/app_globals.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/window/window.h"
#include "session/game_session.h"

// No client information is read yet: the built-in defaults of service type 0 apply.
int ServiceType() {
    return 0;
}
int ServerType() {
    return 0;
}
const std::string& WindowName() {
    static const std::string name = "Velmoran";
    return name;
}

void ErrorMsg(const std::string& text) {
    platform::MessageBox(g_hMainWnd, text, "Error", MB_OK);
}

// No music stream exists yet; its volume is kept so that fades see what they set.
namespace {
int g_streamVolume = 0;
}
int GetStreamVolume() {
    return g_streamVolume;
}
void SetStreamVolume(int volume) {
    g_streamVolume = volume;
}
void PauseStream(int) {}

// Whole 16 ms periods since the last call, standing in for the frame timer.
namespace {
uint32_t g_frameTimerBase = 0;
bool g_frameTimerStarted = false;
} // namespace
void FrameTimerRestart() {
    g_frameTimerBase = platform::timeGetTime();
    g_frameTimerStarted = true;
}
int FrameTimerSteps() {
    uint32_t now = platform::timeGetTime();
    if (!g_frameTimerStarted)
        FrameTimerRestart();
    uint32_t steps = (now - g_frameTimerBase) / 16;
    g_frameTimerBase += steps * 16;
    return static_cast<int>(steps);
}

// No 3D device or renderer yet: the screen is the window's client area and nothing is drawn.
int ScreenWidth() {
    int w = 640, h = 480;
    platform::GetClientSize(g_hMainWnd, w, h);
    return w;
}
int ScreenHeight() {
    int w = 640, h = 480;
    platform::GetClientSize(g_hMainWnd, w, h);
    return h;
}
void FillScreenRect(uint32_t) {}
bool DrawScene() {
    return false;
}
void Flip() {}
void SaveRenderTarget() {}
void RestoreRenderTarget() {}
void PresentLastFrame() {}
bool IsDeviceFullScreen() {
    return g_session.m_isFullScreen != 0;
}
void DrawBitmapAt(const char*, int, int) {}
int CursorFrameCount(int) {
    return 0;
}
void DrawCursorSprite(int, int, int, int) {}
void TextOutBackBuffer(int, int, const std::string&, uint32_t) {}
bool SaveScreenshot(const std::string&, bool) {
    return false;
}

// No language object yet: no input method, and typed text goes nowhere.
LRESULT LanguageImeFilter(HWND, UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}
bool LanguageComposing() {
    return false;
}
int LanguageCandidateCount() {
    return 0;
}
int LanguageCandidateSelection() {
    return 0;
}
std::string LanguageCandidate(int) {
    return std::string();
}
void LanguageProcessKey(int) {}
void LanguageOnChar(int, LPARAM) {}
void LanguageOnKeyDown(int, LPARAM) {}

bool IntroMoviePlaying() {
    return false;
}
void IntroMovieKey(int) {}
void IntroMoviePause(bool) {}

bool IsWebBrowserWindow(HWND) {
    return false;
}
void OpenWebPage(const char*) {}
