/*
 * Passes plain function calls on to the globals that hold the real state, among them the frame
 * timer, g_renderer, g_device, the session, the language object and the intro movie. The renderer
 * and the language object may be null; calls that go through them then do nothing or give false, 0
 * or an empty string, so callers need no check of their own. Within a frame, DrawScene belongs
 * between QueueGameOverlays and DrawGameOverlaysAfterScene.
 */
#include "app/subsystem_seams.h"

#include <ctime>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/device_settings.h"
#include "app/frame_res.h"
#include "app/frame_timer.h"
#include "app/intro_movie.h"
#include "app/mode.h"
#include "app/post_scene_drawer.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/window/window.h"
#include "render/device/device.h"
#include "render/device/device_start.h"
#include "render/device/post_scene.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/screenshot.h"
#include "render/device/text_dc_back_buffer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "ui/framework/language.h"
#include "ui/framework/language_env.h"

namespace {
constexpr const char* kCursorAct = "cursors.act";
constexpr const char* kCursorSpr = "cursors.spr";
constexpr const char* kScreenshotLogo = "scr_logo.bmp";
} // namespace

int ServiceType() {
    return g_serviceType;
}
int ServerType() {
    return g_serverType;
}
// Gives a reference to the global itself, so a caller that holds on to it sees later changes of
// the name.
const std::string& WindowName() {
    return g_windowName;
}

void FrameTimerRestart() {
    g_frameTimer.Start();
}
int FrameTimerSteps() {
    return static_cast<int>(g_frameTimer.Elapsed());
}

// The device settings' GUIDs and display mode, with the trilinear option.
HRESULT Start3dDevice(const uint8_t* driverGuid, const uint8_t* deviceGuid, int width, int height,
                      int bitsPerPixel, int flags) {
    // The trilinear option is read here, so changing it later does not alter a request already
    // made. The sizes become unsigned: a negative width would arrive as a huge number, so callers
    // must pass zero or more.
    DeviceStartRequest request;
    request.driverGuid = driverGuid;
    request.deviceGuid = deviceGuid;
    request.width = static_cast<uint32_t>(width);
    request.height = static_cast<uint32_t>(height);
    request.bitCount = static_cast<uint32_t>(bitsPerPixel);
    request.flags = static_cast<uint32_t>(flags);
    request.trilinearFilter = g_trilinearFilter != 0;
    return StartMainDevice(g_hMainWnd, request);
}
// The device's screen; the window's client area while there is no device.
int ScreenWidth() {
    // A width of 0 stands for no device. w and h start at 640 by 480 so that they hold a value
    // even if the client size call leaves them alone.
    if (g_device.m_width)
        return static_cast<int>(g_device.m_width);
    int w = 640, h = 480;
    platform::GetClientSize(g_hMainWnd, w, h);
    return w;
}
int ScreenHeight() {
    if (g_device.m_height)
        return static_cast<int>(g_device.m_height);
    int w = 640, h = 480;
    platform::GetClientSize(g_hMainWnd, w, h);
    return h;
}
// A quad over the whole screen, blended over the frame.
void FillScreenRect(uint32_t argb) {
    ::FillScreenRect(0, 0, ScreenWidth(), ScreenHeight(), argb);
}
void BeginFrame() {
    if (g_renderer)
        g_renderer->BeginFrame();
}
bool DrawScene() {
    return g_renderer && g_renderer->DrawScene();
}
// No map is loaded by the game mode yet, so no map asks for the battle scores.
void QueueGameOverlays() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, not the library's shared one. Minute and second
    // are all that is taken from it: at 14:05:30 local time the state gets 5 and 30.
    localtime_r(&now, &local);
    SceneOverlayState state;
    state.serviceType = ServiceType();
    state.mapAttackFlag2 = 0;
    state.minute = local.tm_min;
    state.second = local.tm_sec;
    state.screenWidth = ScreenWidth();
    QueueSceneOverlays(GameModeOverlayDrawer(), state);
}
void DrawGameOverlaysAfterScene() {
    if (g_renderer)
        DrawPostSceneOverlays(*g_renderer);
}
void Flip() {
    if (g_renderer)
        g_renderer->Flip(true);
}
void PurgeSpriteCache() {
    if (g_renderer)
        g_renderer->PurgeSpriteCache();
}
void ResetRendererForModeExit() {
    if (g_renderer) {
        // The lists are emptied before the cache, so that nothing queued for drawing can still
        // refer to an atlas when it goes.
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
    }
}
void SaveRenderTarget() {
    g_device.SaveRenderTarget();
}
void RestoreRenderTarget() {
    g_device.RestoreRenderTarget();
}
// The window was uncovered: the last finished frame is shown again.
void PresentLastFrame() {
    // The renderer is only tested here; the present goes straight to the device, so the renderer's
    // own Flip does not run again for an old frame.
    if (g_renderer)
        g_device.Present(false);
}
bool IsDeviceFullScreen() {
    // Reports the session's setting, not the state of g_device, so the answer does not depend on a
    // device having been started.
    return g_session.m_isFullScreen != 0;
}
void DrawBitmapAt(const char* bitmap, int x, int y) {
    // The bitmap is drawn at its used size, which leaves out any padding of the texture. When the
    // cache gives no texture, nothing is drawn.
    if (CTexture* texture = g_textureCache.GetTexture(bitmap, false))
        texture->DrawSurface(x, y, static_cast<int>(texture->m_usedWidth),
                             static_cast<int>(texture->m_usedHeight), 0xFFFFFFFF);
}
// Without readable cursor files the frame goes on without a cursor, and without an error box.
int CursorFrameCount(int kind) {
    if (!GetResMgr().Exists(kCursorSpr))
        return 0;
    // The cast gives null for a resource of another type as well as for a null one, and both count
    // as 0 frames.
    const CActRes* act = dynamic_cast<CActRes*>(GetFrameRes(kCursorAct));
    return act ? act->GetMotionCount(kind) : 0;
}
void DrawCursorSprite(int x, int y, int kind, int frame) {
    CMode::DrawSprite(static_cast<float>(x), static_cast<float>(y), kCursorAct, kCursorSpr, kind,
                      frame, 1.0f, 0, 0xFAFFFFFF);
}
void TextOutBackBuffer(int x, int y, const std::string& text, uint32_t colorRef) {
    ::TextOutBackBuffer(x, y, text.c_str(), colorRef);
}
// The corner picture is optional: without it the screen is saved as it is.
bool SaveScreenshot(const std::string& path, bool bmp) {
    if (!g_renderer)
        return false;
    // Exists is asked first, so a missing logo is never requested. A resource of another type
    // casts to null, and the save then runs without a logo too.
    const CBitmapRes* logo = GetResMgr().Exists(kScreenshotLogo)
                                 ? dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(kScreenshotLogo))
                                 : nullptr;
    return bmp ? SaveScreenshotBmp(*g_renderer, path.c_str(), logo)
               : SaveScreenshotJpg(*g_renderer, path.c_str(), logo);
}

// The current language object; before the client information has chosen one there is no input
// method and typed text goes nowhere.
LRESULT LanguageImeFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Cleared before the lookup, so that without a language object the caller reads false and
    // knows the message is still its own to deal with.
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
    // The result is a separate string, which stays valid when the language object's candidates
    // change. index goes on unchecked; LanguageCandidateCount gives the number of candidates.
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
