/*
 * Turns window messages into program state and input. CreateMainWindow chooses the size and place
 * of the window and records the working folder. PumpMessages then takes the waiting messages one
 * by one and dispatches them to MainWndProc, where the input-method filter sees each message first
 * and may keep it. What passes the filter goes to the key and system-command helpers or changes
 * shared globals: the active flag, the quit flag, the restore request and the mouse position.
 * WM_CLOSE does not destroy the window: it sets the quit flag, which loops elsewhere test, and
 * DestroyMainWindow is a separate step.
 */
#include "app/main_window.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/frame_timer.h"
#include "app/intro_movie.h"
#include "app/language_input.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/session_seams.h"
#include "app/web_browser.h"
#include "app/window_seams.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "text/candidate_page.h"

namespace {

constexpr int kCandidateWindowId = 51;
constexpr int kKeyStrokeWindowId = 85;
// Also the client size of every full-screen start: CreateMainWindow reads the saved size only for
// a windowed one.
constexpr int kDefaultClientWidth = 640;
constexpr int kDefaultClientHeight = 480;

// Sends the current page of input-method candidates to the candidate window, or removes the
// window when no list is open.
void ShowCandidates() {
    int total = LanguageCandidateCount();
    if (total <= 0) {
        WindowSeams().DeleteWindow(kCandidateWindowId);
        return;
    }
    CandidatePage page = MakeCandidatePage(LanguageCandidateSelection(), total);
    std::vector<std::string> texts;
    for (int i = page.first; i < page.first + page.count; ++i)
        texts.push_back(LanguageCandidate(i));
    // Both the texts and this record are locals handed over by address, so the receiver may use
    // them only during the call and must copy what it wants to keep.
    int record[4] = {page.selectedOnPage, page.pageIndex, page.lastPageIndex, page.count};
    WindowSeams().SendToNewWindow(kCandidateWindowId, 65, reinterpret_cast<intptr_t>(&texts),
                                  reinterpret_cast<intptr_t>(record));
}

// Offers a key to one consumer after another, and the order is the priority: a playing intro takes
// every key, then the windows' own shortcuts, and only then text editing. An auto-repeated key
// still passes through, but with firstPress 0.
LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam) {
    int key = static_cast<int>(wParam);
    if (g_introMovie.IsPlaying()) {
        g_introMovie.IntroKeyDown(key);
        return 0;
    }
    int firstPress = KeyIsFirstPress(lParam) ? 1 : 0;
    CAppWindowSeams& windows = WindowSeams();
    if (windows.ProcessKeyboard(key, lParam, firstPress))
        return 0;
    // With no edit to type into, the key ends here and the chat edit is emptied, so no stray text
    // waits there.
    if (!windows.KeyToEdit()) {
        windows.ClearChatEdit();
        return 0;
    }
    if (windows.IsChatEditFocused() && g_serviceType != kServiceVietnam)
        windows.ProcessBattleKey(key, lParam);
    if (windows.HasFocusEdit()) {
        // An answer of 3 from the focused edit keeps the key from the language input; after any
        // other answer the language input gets it as well.
        if (windows.SendToFocusEdit(WM_KEYDOWN, key, lParam) != 3)
            LanguageOnKeyDown(key, lParam);
    } else {
        LanguageOnKeyDown(key, lParam);
    }
    if (SessionSeams().BattleModeWithoutChat())
        windows.ClearChatEdit();
    return 0;
}

LRESULT OnSysCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows uses the low four bits of a system command internally, so they are masked off before
    // the compare: 0xF012 becomes 0xF010, which is SC_MOVE.
    UINT command = static_cast<UINT>(wParam) & 0xFFF0;
    bool fullScreen = SessionSeams().FullScreen();
    switch (command) {
    case SC_CLOSE:
        return platform::DefWindowProc(window, message, wParam, lParam);
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MOUSEMENU:
    case SC_RESTORE:
    case SC_MONITORPOWER:
        // Full screen swallows these commands, so the window can't be moved, minimized or restored
        // by them and the monitor power command gets no default handling.
        return fullScreen ? 0 : platform::DefWindowProc(window, message, wParam, lParam);
    case SC_KEYMENU:
        // Alt alone must not open the window menu; Alt+Space may.
        return lParam == 32 ? platform::DefWindowProc(window, message, wParam, lParam) : 0;
    // Commands not listed, such as SC_SIZE and SC_MAXIMIZE, are dropped in both modes, so the
    // client size stays as created.
    default:
        return 0;
    }
}

} // namespace

// With a screen of 1920 and a client of 640 the last place that fits is 1280: a saved 1500 gives
// the centre 640, a saved -20 gives 0, and 1280 itself is kept. The upper limit is tested first,
// so a client larger than the screen can get a negative centre.
int PlaceWindowAxis(int saved, int screenSize, int clientSize) {
    int centre = (screenSize - clientSize) / 2;
    if (saved > screenSize - clientSize)
        return centre;
    if (saved < 0)
        return 0;
    return saved;
}

int CreateMainWindow(void* instance, int showCommand) {
    (void)showCommand;
    g_hInstance = instance;
    int clientW = kDefaultClientWidth, clientH = kDefaultClientHeight;
    // GetScreenSize fills these in; the result is checked below before they are relied on.
    int screenW = clientW, screenH = clientH;
    const bool screenKnown = platform::GetScreenSize(screenW, screenH);
    // A saved size the display cannot show would fail at every start: the default replaces it,
    // and is what the options save.
    if (screenKnown &&
        (SessionSeams().ScreenWidth() > screenW || SessionSeams().ScreenHeight() > screenH))
        SessionSeams().SetScreenSize(kDefaultClientWidth, kDefaultClientHeight);
    if (!SessionSeams().FullScreen()) {
        clientW = SessionSeams().ScreenWidth();
        clientH = SessionSeams().ScreenHeight();
    }
    // With an unknown display the screen counts as exactly the client size. The centre and the
    // upper limit are then both 0, so whatever place was saved, the window opens at 0, 0.
    if (!screenKnown) {
        screenW = clientW;
        screenH = clientH;
    }
    int x = PlaceWindowAxis(SessionSeams().GetOptionValue("Window_XPos", (screenW - clientW) / 2),
                            screenW, clientW);
    int y = PlaceWindowAxis(SessionSeams().GetOptionValue("Window_YPos", (screenH - clientH) / 2),
                            screenH, clientH);
    g_hMainWnd = platform::CreateWindow(g_windowName, x, y, clientW, clientH, MainWndProc);
    if (!g_hMainWnd) {
        // Without a display the box below may have nowhere to show: the reason goes to stderr.
        std::fprintf(stderr, "Window Creation Failed: %s\n", platform::LastVideoError().c_str());
        platform::MessageBox(nullptr, "Window Creation Failed", "ERROR", MB_OK);
        return 0;
    }
    platform::ShowWindow(g_hMainWnd, SW_SHOW);
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing. The size test
    // below uses >= because the terminating zero needs a place too.
    std::string cwd = std::filesystem::current_path(ec).string();
    // A cut path would name some other folder; "." names this one as long as nobody changes it.
    const char* base = ec || cwd.size() >= sizeof g_baseDir ? "." : cwd.c_str();
    std::snprintf(g_baseDir, sizeof g_baseDir, "%s", base);
    return 1;
}

void DestroyMainWindow() {
    // Messages still waiting are handled while g_hMainWnd is valid; the handle is cleared only
    // after the window is gone.
    PumpMessages();
    platform::DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
}

int PumpOneMessage() {
    platform::WindowMessage msg;
    if (!platform::PeekMessage(msg))
        return 0;
    // VK_PROCESSKEY marks a key the input method has taken. The language input hears of it before
    // the message is translated and dispatched.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_PROCESSKEY)
        LanguageProcessKey(static_cast<int>(msg.wParam));
    platform::TranslateMessage(msg);
    platform::DispatchMessage(msg);
    // The quit flag is read after the dispatch, so the message that sets it already returns 2, and
    // so does each one handled later.
    return g_isQuitting ? 2 : 1;
}

void PumpMessages() {
    // Runs until nothing waits: a 2 does not stop it, so the messages behind a WM_CLOSE are still
    // dispatched.
    while (PumpOneMessage() != 0) {
    }
}

// Pass 0 or 1: IsAppActive compares with exactly 1. The mouse is acquired or released together
// with the flag, so the two stay in step.
void SetAppActive(int flag) {
    g_isAppActive = flag;
    // The process priority is left alone: an unprivileged process that lowered it could not
    // raise it again.
    AcquireMouse(flag != 0);
}

bool IsAppActive() {
    return g_isAppActive == 1;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT filtered = LanguageImeFilter(window, message, wParam, lParam, handled);
    if (handled) {
        // The candidate and key-stroke windows follow the input method's state.
        ShowCandidates();
        if (LanguageComposing()) {
            WindowSeams().MakeWindow(kKeyStrokeWindowId);
            WindowSeams().RedrawWindow(kKeyStrokeWindowId);
        } else {
            WindowSeams().DeleteWindow(kKeyStrokeWindowId);
        }
        return filtered;
    }

    bool fullScreen = SessionSeams().FullScreen();
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY: {
        // The text is kept in a local because OpenWebPage gets a pointer into it.
        const std::string homePage = WindowSeams().HomePage();
        if (!homePage.empty())
            OpenWebPage(homePage.c_str());
        return 0;
    }
    case WM_MOVE:
        if (!IsAppActive() && !fullScreen)
            if (g_renderer)
                g_device.Present(false); // the last finished frame again
        return 0;
    case WM_ACTIVATE:
        // The active flag as it stands decides here. An active full-screen window is shown
        // maximized and asks for a restore; an inactive one is minimized, unless the other window
        // named in lParam is the web browser's, in which case the program counts as active again.
        if (fullScreen) {
            if (IsAppActive()) {
                g_needRestore = 1;
                platform::ShowWindow(window, SW_SHOWMAXIMIZED);
            } else if (IsWebBrowserWindow(reinterpret_cast<HWND>(lParam))) {
                SetAppActive(1);
            } else {
                platform::ShowWindow(window, SW_MINIMIZE);
            }
        } else if (IsAppActive()) {
            g_needRestore = 1;
        }
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (g_introMovie.IsPlaying())
            g_introMovie.IntroPause(message == WM_KILLFOCUS ? 1 : 0);
        return platform::DefWindowProc(window, message, wParam, lParam);
    case WM_PAINT:
        // The window lost what it showed: the next frame is drawn again, even if it repeats.
        if (g_renderer)
            g_renderer->ForgetLastFrame();
        return 0;
    case WM_CLOSE:
        g_isQuitting = 1;
        OpenQuitPage();
        return 0;
    case WM_ERASEBKGND:
        // A nonzero answer says the background is erased already, so Windows does not paint over
        // the last frame.
        return 1;
    case WM_SETCURSOR:
        if (!fullScreen) {
            // Over the client area the system pointer is hidden, because the mode draws its own
            // cursor. Elsewhere the system pointer shows, and the position of -100, -100 moves the
            // drawn one out of view.
            if (SessionSeams().MouseExclusive() ||
                LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT) {
                platform::ShowCursor(false);
            } else {
                platform::ShowCursor(true);
                g_mouse.m_x = -100;
                g_mouse.m_y = -100;
            }
        }
        return 0;
    case WM_NCACTIVATE:
        SetAppActive(LOWORD(wParam));
        if (LOWORD(wParam))
            g_frameTimer.Start();
        return platform::DefWindowProc(window, message, wParam, lParam);
    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    case WM_KEYUP:
        // Windows reports Print Screen only on release, so that key is passed on from here as a
        // first press; other releases are ignored.
        if (wParam == VK_SNAPSHOT)
            WindowSeams().ProcessKeyboard(VK_SNAPSHOT, lParam, 1);
        return 0;
    case WM_CHAR:
        if (WindowSeams().KeyToEdit())
            LanguageOnChar(static_cast<int>(wParam), lParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (WindowSeams().ProcessKeyboard(static_cast<int>(wParam), lParam,
                                          KeyIsFirstPress(lParam) ? 1 : 0))
            return 0;
        return platform::DefWindowProc(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
        return OnSysCommand(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
        // With an exclusive mouse, an active or full-screen program leaves the position alone
        // here. Otherwise it comes from the message, read as signed values since it can be
        // negative.
        if (!SessionSeams().MouseExclusive() || (!IsAppActive() && !fullScreen)) {
            g_mouse.m_x = GET_X_LPARAM(lParam);
            g_mouse.m_y = GET_Y_LPARAM(lParam);
        }
        return platform::DefWindowProc(window, message, wParam, lParam);
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        // While a menu is open or the window is dragged, the user needs the pointer, so the
        // program counts as inactive and lets go of the mouse until the matching exit message.
        g_isAppActive = 0;
        AcquireMouse(false);
        return platform::DefWindowProc(window, message, wParam, lParam);
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
        // Only a window that is both unfocused and minimized stays inactive; a focused or merely
        // visible one becomes active again.
        SetAppActive(!platform::IsWindowFocused(window) && platform::IsIconic(window) ? 0 : 1);
        return platform::DefWindowProc(window, message, wParam, lParam);
    case WM_IME_SETCONTEXT:
        // The zero lParam clears every show flag, so the system does not draw its own composition
        // and candidate windows beside the program's.
        return platform::DefWindowProc(window, message, 1, 0);
    default:
        return platform::DefWindowProc(window, message, wParam, lParam);
    }
}
