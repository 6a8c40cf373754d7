#include "app/subsystem_seams.h"

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/frame_timer.h"
#include "app/intro_movie.h"
#include "platform/window/window.h"
#include "session/game_session.h"
#include "ui/framework/language.h"
#include "ui/framework/language_env.h"

int ServiceType() {
    return g_serviceType;
}
int ServerType() {
    return g_serverType;
}
const std::string& WindowName() {
    return g_windowName;
}

void FrameTimerRestart() {
    g_frameTimer.Start();
}
int FrameTimerSteps() {
    return static_cast<int>(g_frameTimer.Elapsed());
}

// No 3D device or renderer yet: the screen is the window's client area and nothing is drawn.
HRESULT Start3dDevice(const uint8_t*, const uint8_t*, int, int, int, int) {
    return S_FALSE;
}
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

// The current language object; before the client information has chosen one there is no input
// method and typed text goes nowhere.
LRESULT LanguageImeFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    CLanguage* language = LangCurrent();
    return language ? language->HandleImeMessage(window, message, wParam, lParam, handled) : 0;
}
bool LanguageComposing() {
    const CLanguage* language = LangCurrent();
    return language && language->IsComposing();
}
int LanguageCandidateCount() {
    const CLanguage* language = LangCurrent();
    return language ? language->GetCandidateCount() : 0;
}
int LanguageCandidateSelection() {
    const CLanguage* language = LangCurrent();
    return language ? language->GetCandidateSelection() : 0;
}
std::string LanguageCandidate(int index) {
    CLanguage* language = LangCurrent();
    return language ? std::string(language->GetCandidate(index)) : std::string();
}
void LanguageProcessKey(int virtualKey) {
    if (CLanguage* language = LangCurrent())
        language->OnImeKey(virtualKey);
}
void LanguageOnChar(int character, LPARAM keyData) {
    if (CLanguage* language = LangCurrent())
        language->OnChar(static_cast<uint32_t>(character), keyData);
}
void LanguageOnKeyDown(int key, LPARAM keyData) {
    if (CLanguage* language = LangCurrent())
        language->OnKeyDown(key, keyData);
}

bool IntroMoviePlaying() {
    return g_introMovie.IsPlaying();
}
void IntroMovieKey(int key) {
    g_introMovie.IntroKeyDown(key);
}
void IntroMoviePause(bool pause) {
    g_introMovie.IntroPause(pause ? 1 : 0);
}

bool IsWebBrowserWindow(HWND) {
    return false;
}
void OpenWebPage(const char*) {}
