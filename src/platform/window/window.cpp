#include "platform/window/window.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "platform/window/key_map.h"
#include "platform/window/message_box.h"
#include "platform/window/mouse_feed.h"
#include "platform/window/native_window.h"

struct HWND__ {
    SDL_Window* native = nullptr;
    platform::WindowProc proc = nullptr;
    bool destroyed = false;
};

namespace platform {
namespace {

struct QueuedMessage {
    WindowMessage msg;
    std::string text; // payload of the text messages
    int keyChar = 0;  // the control character a key press types, taken when the key went down
};

std::vector<std::unique_ptr<HWND__>> g_windows;
std::deque<QueuedMessage> g_queue;
std::string g_currentText;
// The last message PeekMessage handed out and the control character its key types.
WindowMessage g_currentKey;
int g_currentKeyChar = 0;
TextInputConverter g_textConverter;
std::atomic<int> g_closeRequests{0};
std::atomic<int> g_closeSignals{0};
int g_closeRequestsSeen = 0;
bool g_keyDown[256] = {};
bool g_keyPressedSince[256] = {};

std::string g_videoError;
// The screen size is read with the video layer that the main window then uses: closing the
// display connection and opening it again at once sometimes fails on a busy X server.
bool g_screenSizeHoldsVideo = false;

constexpr int kVideoAttempts = 3;
constexpr Uint32 kVideoRetryMs = 100;

// SDL's drivers that draw nowhere; SDL falls back on them when no window system answers.
bool IsStandInDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string NoDisplayText() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string text = "cannot open the display";
    if (x11 && *x11)
        text += std::string(" \"") + x11 + "\"";
    if (wayland && *wayland)
        text += std::string(" (Wayland \"") + wayland + "\")";
    return text;
}

// A window that nobody sees is worse than none: the stand-in drivers are used only when asked
// for by name (the tests do).
bool InitVideo() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool standInAsked = asked && *asked;
    for (int attempt = 0; attempt < kVideoAttempts; ++attempt) {
        if (attempt > 0)
            SDL_Delay(kVideoRetryMs);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            g_videoError = SDL_GetError();
            if (standInAsked)
                return false;
            continue;
        }
        if (standInAsked || !IsStandInDriver(SDL_GetCurrentVideoDriver()))
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        g_videoError = NoDisplayText();
    }
    return false;
}

HWND Live(HWND window) {
    for (auto& w : g_windows) {
        if (w.get() == window && !w->destroyed)
            return window;
    }
    return nullptr;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::string text = {}) {
    g_queue.push_back(
        QueuedMessage{WindowMessage{window, message, wParam, lParam}, std::move(text)});
}

void PostFront(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_queue.push_front(QueuedMessage{WindowMessage{window, message, wParam, lParam}, {}});
}

// The buttons as the events seen so far left them: the system's own state is already that of
// the end of the batch being translated.
WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    if (g_keyDown[VK_LBUTTON])
        flags |= MK_LBUTTON;
    if (g_keyDown[VK_RBUTTON])
        flags |= MK_RBUTTON;
    if (g_keyDown[VK_MBUTTON])
        flags |= MK_MBUTTON;
    if (g_keyDown[VK_XBUTTON1])
        flags |= MK_XBUTTON1;
    if (g_keyDown[VK_XBUTTON2])
        flags |= MK_XBUTTON2;
    if (g_keyDown[VK_SHIFT])
        flags |= MK_SHIFT;
    if (g_keyDown[VK_CONTROL])
        flags |= MK_CONTROL;
    return flags;
}

void SetKey(int vk, bool down) {
    if (vk <= 0 || vk > 255)
        return;
    if (down && !g_keyDown[vk])
        g_keyPressedSince[vk] = true;
    g_keyDown[vk] = down;
}

int SideKey(SDL_Scancode sc) {
    switch (sc) {
    case SDL_SCANCODE_LSHIFT:
        return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
        return VK_RSHIFT;
    case SDL_SCANCODE_LCTRL:
        return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL:
        return VK_RCONTROL;
    case SDL_SCANCODE_LALT:
        return VK_LMENU;
    case SDL_SCANCODE_RALT:
        return VK_RMENU;
    default:
        return 0;
    }
}

// Keys that type a control character, by the modifiers held when the key went down; printable
// text comes from the text events.
int ControlCharOf(int vk) {
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE)
        return vk;
    // Ctrl with Alt is AltGr: its characters come from the text events.
    if (g_keyDown[VK_CONTROL] && !g_keyDown[VK_MENU] && vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 1;
    return 0;
}

void OnKey(HWND window, const SDL_KeyboardEvent& k) {
    KeyCodes codes = KeyCodesOf(k.keysym.scancode);
    if (codes.virtualKey == 0)
        return;
    bool down = k.type == SDL_KEYDOWN;
    bool wasDown = down ? (k.repeat != 0 || g_keyDown[codes.virtualKey]) : true;
    int side = SideKey(k.keysym.scancode);
    SetKey(side, down);
    // Shift, Ctrl and Alt stay down while the key of the other side is still held.
    SetKey(codes.virtualKey, down || (side != 0 && g_keyDown[side ^ 1]));
    bool alt = g_keyDown[VK_MENU];
    LPARAM data = MakeKeyData(1, codes.scanCode, codes.extended, alt, wasDown, !down);
    // Alt, F10 and keys pressed with Alt are system keys; Alt+Ctrl (AltGr) is not.
    bool system = codes.virtualKey == VK_F10 || (alt && !g_keyDown[VK_CONTROL]) ||
                  (codes.virtualKey == VK_MENU && !down && !g_keyDown[VK_CONTROL]);
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The system keeps Print Screen's press to itself: a window hears only its release, and the
    // game takes its picture then, once.
    if (codes.virtualKey == VK_SNAPSHOT && message == WM_KEYDOWN)
        return;
    Post(window, message, static_cast<WPARAM>(codes.virtualKey), data);
    if (message == WM_KEYDOWN)
        g_queue.back().keyChar = ControlCharOf(codes.virtualKey);
}

void OnMouseButton(HWND window, const SDL_MouseButtonEvent& b) {
    bool down = b.type == SDL_MOUSEBUTTONDOWN;
    UINT message = 0;
    WPARAM extra = 0;
    int vk = 0;
    switch (b.button) {
    case SDL_BUTTON_LEFT:
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        vk = VK_LBUTTON;
        break;
    case SDL_BUTTON_RIGHT:
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        vk = VK_RBUTTON;
        break;
    case SDL_BUTTON_MIDDLE:
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        vk = VK_MBUTTON;
        break;
    case SDL_BUTTON_X1:
        message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
        extra = WPARAM(1) << 16;
        vk = VK_XBUTTON1;
        break;
    case SDL_BUTTON_X2:
        message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
        extra = WPARAM(2) << 16;
        vk = VK_XBUTTON2;
        break;
    default:
        return;
    }
    SetKey(vk, down);
    Post(window, message, MouseKeyFlags() | extra, MAKELPARAM(b.x, b.y));
}

void OnWindowEvent(HWND window, const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(window, WM_NCACTIVATE, 1, 0);
        Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
        Post(window, WM_SETFOCUS, 0, 0);
        MouseFocusChanged(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        MouseFocusChanged(false);
        // Keys held when the focus goes are not seen again: forget them.
        for (int vk = 0; vk < 256; ++vk)
            g_keyDown[vk] = false;
        Post(window, WM_NCACTIVATE, 0, 0);
        Post(window, WM_ACTIVATE, MAKELONG(WA_INACTIVE, IsIconic(window) ? 1 : 0), 0);
        Post(window, WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_MOVED:
        Post(window, WM_MOVE, 0, MAKELPARAM(w.data1, w.data2));
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Post(window, WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        Post(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
             MAKELPARAM(HTNOWHERE, WM_MOUSEMOVE));
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& e) {
    FeedMouseEvent(e);
    HWND window = nullptr;
    auto windowOf = [](Uint32 id) { return WindowOfNative(SDL_GetWindowFromID(id)); };
    switch (e.type) {
    case SDL_QUIT:
        if (HWND main = MainWindow())
            Post(main, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        if ((window = windowOf(e.window.windowID)))
            OnWindowEvent(window, e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if ((window = windowOf(e.key.windowID)) || (window = MainWindow()))
            OnKey(window, e.key);
        break;
    case SDL_TEXTINPUT:
        // A letter pressed with Alt is a system key and types nothing; X reports AltGr as the
        // right Alt alone, so only the left one is taken for Alt here.
        if (g_keyDown[VK_LMENU] && !g_keyDown[VK_CONTROL])
            break;
        if ((window = windowOf(e.text.windowID)) || (window = MainWindow()))
            Post(window, WM_UTF8_TEXT, 0, 0, e.text.text);
        break;
    case SDL_TEXTEDITING:
        if ((window = windowOf(e.edit.windowID)) || (window = MainWindow()))
            Post(window, WM_UTF8_EDITING, 0, e.edit.start, e.edit.text);
        break;
    case SDL_MOUSEMOTION:
        if ((window = windowOf(e.motion.windowID))) {
            Post(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            Post(window, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(e.motion.x, e.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if ((window = windowOf(e.button.windowID)))
            OnMouseButton(window, e.button);
        break;
    case SDL_MOUSEWHEEL:
        if ((window = windowOf(e.wheel.windowID))) {
            int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            int x = 0, yPos = 0;
            SDL_GetGlobalMouseState(&x, &yPos);
            WPARAM wp =
                MouseKeyFlags() | (static_cast<WPARAM>(static_cast<WORD>(y * WHEEL_DELTA)) << 16);
            Post(window, WM_MOUSEWHEEL, wp, MAKELPARAM(x, yPos));
        }
        break;
    default:
        break;
    }
}

extern "C" void OnCloseSignal(int) {
    const int savedErrno = errno;
    g_closeSignals.fetch_add(1);
    RequestClose();
    // A system box would keep the request from being read until someone answered it.
    CloseBoxesForSignal();
    errno = savedErrno;
}

} // namespace

SDL_Window* NativeWindowOf(HWND window) {
    HWND live = Live(window);
    return live ? live->native : nullptr;
}

HWND WindowOfNative(SDL_Window* native) {
    if (!native)
        return nullptr;
    for (auto& w : g_windows) {
        if (w->native == native && !w->destroyed)
            return w.get();
    }
    return nullptr;
}

HWND MainWindow() {
    for (auto& w : g_windows) {
        if (!w->destroyed)
            return w.get();
    }
    return nullptr;
}

void SetTextInputConverter(TextInputConverter converter) {
    g_textConverter = std::move(converter);
}

const std::string& LastVideoError() {
    return g_videoError;
}

bool GetScreenSize(int& width, int& height) {
    if (!g_screenSizeHoldsVideo) {
        if (!InitVideo())
            return false;
        g_screenSizeHoldsVideo = true;
    }
    SDL_DisplayMode mode;
    bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (ok) {
        width = mode.w;
        height = mode.h;
    }
    return ok;
}

HWND CreateWindow(const std::string& title, int x, int y, int clientWidth, int clientHeight,
                  WindowProc proc) {
    // The screen size's hold on the video layer passes to the window.
    if (g_screenSizeHoldsVideo)
        g_screenSizeHoldsVideo = false;
    else if (!InitVideo())
        return nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    SDL_Window* native = SDL_CreateWindow(title.c_str(), x, y, clientWidth, clientHeight, flags);
    if (!native)
        native =
            SDL_CreateWindow(title.c_str(), x, y, clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
    if (!native) {
        g_videoError = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto handle = std::make_unique<HWND__>();
    handle->native = native;
    handle->proc = proc;
    HWND window = handle.get();
    g_windows.push_back(std::move(handle));
    SendMessage(window, WM_CREATE, 0, 0);
    return window;
}

void DestroyWindow(HWND window) {
    HWND live = Live(window);
    if (!live)
        return;
    SendMessage(live, WM_DESTROY, 0, 0);
    live->destroyed = true;
    SDL_DestroyWindow(live->native);
    live->native = nullptr;
    for (auto& q : g_queue) {
        if (q.msg.hwnd == live)
            q.msg.hwnd = nullptr;
    }
    for (auto it = g_windows.begin(); it != g_windows.end(); ++it) {
        if (it->get() == live) {
            g_windows.erase(it);
            break;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool IsWindow(HWND window) {
    return Live(window) != nullptr;
}

void ShowWindow(HWND window, int command) {
    SDL_Window* native = NativeWindowOf(window);
    if (!native)
        return;
    switch (command) {
    case SW_HIDE:
        SDL_HideWindow(native);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        SDL_MinimizeWindow(native);
        break;
    case SW_SHOWMAXIMIZED:
        SDL_ShowWindow(native);
        SDL_MaximizeWindow(native);
        break;
    case SW_RESTORE:
        SDL_RestoreWindow(native);
        SDL_ShowWindow(native);
        break;
    default:
        SDL_ShowWindow(native);
        break;
    }
}

bool IsIconic(HWND window) {
    SDL_Window* native = NativeWindowOf(window);
    return native && (SDL_GetWindowFlags(native) & SDL_WINDOW_MINIMIZED) != 0;
}

bool IsWindowFocused(HWND window) {
    SDL_Window* native = NativeWindowOf(window);
    return native && (SDL_GetWindowFlags(native) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SetFocus(HWND window) {
    SDL_Window* native = NativeWindowOf(window);
    if (!native)
        return;
    SDL_RaiseWindow(native);
    SDL_SetWindowInputFocus(native);
    SDL_StartTextInput();
}

bool GetClientSize(HWND window, int& width, int& height) {
    SDL_Window* native = NativeWindowOf(window);
    if (!native)
        return false;
    SDL_GetWindowSize(native, &width, &height);
    return true;
}

bool GetWindowPosition(HWND window, int& x, int& y) {
    SDL_Window* native = NativeWindowOf(window);
    if (!native)
        return false;
    SDL_GetWindowPosition(native, &x, &y);
    return true;
}

bool PeekMessage(WindowMessage& out) {
    g_currentText.clear();
    // A request that comes before the main window waits for it.
    int requests = g_closeRequests.load();
    HWND main = MainWindow();
    if (requests != g_closeRequestsSeen && main) {
        g_closeRequestsSeen = requests;
        Post(main, WM_CLOSE, 0, 0);
    }
    // One event at a time: the keys held, as the program asks for them while it handles a
    // message, are then those of that message's moment, not of events still waiting behind it.
    if (g_queue.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (g_queue.empty() && SDL_PollEvent(&e))
            Translate(e);
    }
    if (g_queue.empty())
        return false;
    QueuedMessage q = std::move(g_queue.front());
    g_queue.pop_front();
    out = q.msg;
    g_currentKey = q.msg;
    g_currentKeyChar = q.keyChar;
    if (out.message == WM_UTF8_TEXT || out.message == WM_UTF8_EDITING) {
        g_currentText = std::move(q.text);
        out.wParam = reinterpret_cast<WPARAM>(g_currentText.c_str());
    }
    return true;
}

void TranslateMessage(const WindowMessage& msg) {
    if (msg.message == WM_UTF8_TEXT) {
        const char* utf8 = reinterpret_cast<const char*>(msg.wParam);
        std::string bytes;
        if (g_textConverter) {
            bytes = g_textConverter(utf8);
        } else {
            for (const char* p = utf8; *p; ++p) {
                if (static_cast<unsigned char>(*p) < 0x80)
                    bytes.push_back(*p);
            }
        }
        // The characters come next, before anything queued after the text event.
        for (size_t i = bytes.size(); i-- > 0;)
            PostFront(msg.hwnd, WM_CHAR, static_cast<unsigned char>(bytes[i]), 1);
        return;
    }
    if (msg.message != WM_KEYDOWN)
        return;
    // A key press from the queue types what its modifiers made of it then; one made up by the
    // caller is taken with the keys held now.
    bool fromQueue = msg.hwnd == g_currentKey.hwnd && msg.message == g_currentKey.message &&
                     msg.wParam == g_currentKey.wParam && msg.lParam == g_currentKey.lParam;
    int ch = fromQueue ? g_currentKeyChar : ControlCharOf(static_cast<int>(msg.wParam));
    if (ch)
        PostFront(msg.hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg.lParam);
}

LRESULT DispatchMessage(const WindowMessage& msg) {
    HWND live = Live(msg.hwnd);
    if (!live)
        return 0;
    if (!live->proc)
        return DefWindowProc(live, msg.message, msg.wParam, msg.lParam);
    return live->proc(live, msg.message, msg.wParam, msg.lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessage(WindowMessage{window, message, wParam, lParam});
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !Live(window))
        return false;
    Post(window, message, wParam, lParam);
    if (message == WM_KEYDOWN)
        g_queue.back().keyChar = ControlCharOf(static_cast<int>(wParam));
    return true;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            return SendMessage(window, WM_CLOSE, 0, 0);
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            ShowWindow(window, SW_MINIMIZE);
        if ((wParam & 0xFFF0) == SC_RESTORE)
            ShowWindow(window, SW_RESTORE);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Space asks for the window menu, Alt+F4 closes.
        if (wParam == VK_SPACE && KeyAltDown(lParam))
            return SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
        if (wParam == VK_F4 && KeyAltDown(lParam))
            return SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSKEYUP:
        // Alt pressed and released alone asks for the menu bar.
        if (wParam == VK_MENU)
            return SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCACTIVATE:
        return 1;
    default:
        return 0;
    }
}

void EnableTextInput(bool enable) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (enable)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void RequestClose() {
    g_closeRequests.fetch_add(1);
}

void InstallCloseSignals() {
    g_closeSignals.store(0);
    std::signal(SIGINT, OnCloseSignal);
    std::signal(SIGTERM, OnCloseSignal);
}

void RemoveCloseSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_closeSignals.store(0);
}

bool CloseSignalled() {
    return g_closeSignals.load() != 0;
}

void ShowCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool GetCursorPos(HWND window, POINT& clientPos) {
    SDL_Window* native = NativeWindowOf(window);
    if (!native)
        return false;
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(native, &wx, &wy);
    clientPos.x = gx - wx;
    clientPos.y = gy - wy;
    return true;
}

bool SetCursorPos(HWND window, const POINT& clientPos) {
    SDL_Window* native = NativeWindowOf(window);
    if (!native)
        return false;
    SDL_WarpMouseInWindow(native, int(clientPos.x), int(clientPos.y));
    return true;
}

int16_t GetAsyncKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255)
        return 0;
    int16_t state = g_keyDown[virtualKey] ? static_cast<int16_t>(0x8000) : 0;
    if (g_keyPressedSince[virtualKey])
        state |= 1;
    g_keyPressedSince[virtualKey] = false;
    return state;
}

bool IsKeyDown(int virtualKey) {
    return virtualKey > 0 && virtualKey <= 255 && g_keyDown[virtualKey];
}

} // namespace platform
