/*
 * Feeds a queue of expected login screens from the frame loop: AfterFrame waits for the front
 * entry's window and check, captures it, runs its action and moves on to the next. The methods for
 * the single screens only queue entries, and their lambdas run later, from inside AfterFrame.
 * Input goes straight into MainWndProc or a window's SendMsg, so an action has delivered its input
 * by the time it returns. An action must not queue further screens, because AfterFrame still holds
 * a reference into m_screens while it runs.
 */
#include "support/login_road_driver.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "app/app_globals.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "login/login_mode.h"
#include "platform/win32_defs.h"
#include "render/device/renderer.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Scan codes of the keys the road uses, for the key-data word.
int ScanCodeOf(int key) {
    switch (key) {
    case VK_RETURN:
        return 0x1C;
    case VK_TAB:
        return 0x0F;
    case VK_ESCAPE:
        return 0x01;
    case VK_BACK:
        return 0x0E;
    default:
        return 0;
    }
}

// A screen is captured once its window had this many frames to draw itself.
constexpr int kFramesToDraw = 2;

} // namespace

void LoginRoadDriver::Screen(const std::string& name, int windowId, Act act, Check ready) {
    m_screens.push_back({name, windowId, std::move(act), std::move(ready)});
}

std::string LoginRoadDriver::Waiting() const {
    return Finished() ? std::string() : m_screens[m_next].name;
}

bool LoginRoadDriver::AfterFrame() {
    if (Finished())
        return false;
    const auto now = std::chrono::steady_clock::now();
    // The clock starts with the first call, not when the screens were queued, so time spent before
    // the first frame does not count.
    if (m_waitingSince == std::chrono::steady_clock::time_point{})
        m_waitingSince = now;
    const Entry& screen = m_screens[m_next];
    UIWindow* window = Find(screen.windowId);
    const bool there = window && (!screen.ready || screen.ready());
    if (!there) {
        // The frames must be consecutive: a window that goes away, or a check that fails again,
        // starts the count anew.
        m_framesDrawn = 0;
        return now - m_waitingSince < std::chrono::seconds(m_secondsPerScreen);
    }
    if (++m_framesDrawn < kFramesToDraw)
        return true;
    // Captured before the action, which may close or change the window.
    m_shots.push_back({screen.name, ColoursUnder(window)});
    m_framesDrawn = 0;
    // Gives the next screen its full time-out, whatever this one used.
    m_waitingSince = now;
    ++m_next;
    if (screen.act)
        screen.act();
    return !Finished();
}

// As a keyboard delivers a character: the key goes down, its character follows, the key goes
// up. Letters and digits have their own keys; other characters come with no key of their own.
namespace {

// Without a login mode this is -1, as is the character count below, which keeps a missing mode
// from passing for an empty character list.
int CurrentLoginState() {
    CLoginMode* mode = g_modeMgr.GetLoginMode();
    return mode ? mode->m_state : -1;
}

int CharacterCount() {
    CLoginMode* mode = g_modeMgr.GetLoginMode();
    return mode ? mode->m_charCount : -1;
}

} // namespace

// Each list is looked for under the same window id, so the login state is what tells one list from
// the next.
void LoginRoadDriver::ChooseFromList(const std::string& name, int loginState) {
    Screen(
        name, kListWnd, [] { Press(kListWnd, kOk); },
        [loginState] { return CurrentLoginState() == loginState; });
}

void LoginRoadDriver::LogIn(const std::string& account, const std::string& password) {
    Screen("login", kLoginWnd, [account, password] {
        Type(account);
        Key(VK_TAB);
        Type(password);
        Key(VK_RETURN);
    });
}

void LoginRoadDriver::MakeCharacter(const std::string& name) {
    Screen(
        "character select, empty", kSelectWnd, [] { Press(kSelectWnd, kMake); },
        [] {
            return CurrentLoginState() == kLoginCharSelect && CharacterCount() == 0 &&
                   !Find(kSecondPasswordWnd);
        });
    Screen("character make", kMakeWnd, [name] {
        Type(name);
        Key(VK_RETURN);
    });
}

// The count must match exactly. After one character was made, passing 1 holds the road until the
// new character is listed.
void LoginRoadDriver::PlayCharacter(int characters) {
    Screen(
        "character select, " + std::to_string(characters) + " characters", kSelectWnd,
        [] { Press(kSelectWnd, kOk); },
        [characters] {
            return CurrentLoginState() == kLoginCharSelect && CharacterCount() == characters;
        });
}

void LoginRoadDriver::Type(const std::string& text) {
    for (unsigned char c : text) {
        // Upper and lower case share a key: 'a' and 'A' both send key 65, and the character
        // message carries the case. An underscore sends key 0. The unsigned char keeps isalnum
        // defined for bytes above 127.
        const int key = std::isalnum(c) ? std::toupper(c) : c == ' ' ? VK_SPACE : 0;
        MainWndProc(g_hMainWnd, WM_KEYDOWN, WPARAM(key), 1);
        MainWndProc(g_hMainWnd, WM_CHAR, c, 1);
        // Bits 30 and 31 mark a key that was down and is now released; the low 1 is the repeat
        // count.
        MainWndProc(g_hMainWnd, WM_KEYUP, WPARAM(key), 1 | LPARAM(3) << 30);
    }
}

void LoginRoadDriver::Key(int key) {
    // The scan code sits in bits 16 to 23, so Enter gives 0x1C0001. A key that ScanCodeOf does not
    // list goes out with scan code 0.
    const LPARAM data = 1 | LPARAM(ScanCodeOf(key)) << 16;
    MainWndProc(g_hMainWnd, WM_KEYDOWN, WPARAM(key), data);
    MainWndProc(g_hMainWnd, WM_KEYUP, WPARAM(key), data | LPARAM(3) << 30);
}

bool LoginRoadDriver::Press(int windowId, int code) {
    UIWindow* window = Find(windowId);
    if (!window)
        return false;
    window->SendMsg(nullptr, 6, code, 0, 0, 0);
    return true;
}

UIWindow* LoginRoadDriver::Find(int windowId) {
    return g_windowMgr.GetWindow(windowId);
}

int LoginRoadDriver::ColoursUnder(const UIWindow* window) {
    if (!g_renderer || !window || !g_renderer->LockBackBuffer() || !g_renderer->m_lockedPixels)
        return -1;
    int x0 = 0, y0 = 0;
    window->GetGlobalCoor(x0, y0);
    const int bytes = g_renderer->m_lockedBitsPerPixel == 16 ? 2 : 4;
    const int w = g_renderer->m_width, h = g_renderer->m_height;
    std::unordered_set<uint32_t> colours;
    // The rectangle is clipped to the back buffer, so a window wholly outside it counts 0 colours,
    // not -1.
    for (int y = std::max(y0, 0); y < std::min(y0 + window->m_h, h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + window->m_w, w); ++x) {
            // Starts at zero because a 16-bit pixel fills only two of the four bytes.
            uint32_t v = 0;
            std::memcpy(&v,
                        g_renderer->m_lockedPixels + size_t(y) * size_t(g_renderer->m_lockedPitch) +
                            size_t(x) * size_t(bytes),
                        size_t(bytes));
            // The top byte of a 32-bit pixel is ignored: 0xFF102030 and 0x00102030 count as one
            // colour.
            colours.insert(bytes == 4 ? v & 0xFFFFFF : v);
        }
    g_renderer->UnlockBackBuffer(false);
    return int(colours.size());
}
