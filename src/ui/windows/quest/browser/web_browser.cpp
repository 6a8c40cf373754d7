#include "ui/windows/quest/browser/web_browser.h"

#include <algorithm>

#include "app/app_globals.h"
#include "app/mouse_device.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "platform/shell/process.h"
#include "platform/window/mouse.h"
#include "platform/window/window.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/text_viewer_links.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kYesNoBox = 2;

bool WindowSystemFocus() {
    return platform::IsWindowFocused(g_hMainWnd);
}

bool GameHasFocus() {
    return CWebBrowser::s_gameHasFocus ? CWebBrowser::s_gameHasFocus() : WindowSystemFocus();
}

// The mouse device made again in the given mode, the game cursor where it was.
void RemakeMouse(bool exclusive) {
    const int x = g_mouse.m_x, y = g_mouse.m_y;
    g_mouse.Release();
    g_mouse.InitWith(platform::CreateSystemMouse(g_hMainWnd), exclusive);
    g_mouse.m_x = x;
    g_mouse.m_y = y;
}

// The address as the opener takes it: UTF-8, or empty when it does not convert.
std::string OpenerForm(const std::string& address) {
    std::string utf8;
    if (!code_page_convert::ToUtf8(g_codePage, address, utf8))
        return {};
    return utf8;
}

} // namespace

bool IsWebPageAddress(const char* address) {
    if (!address || !platform::IsWebAddress(address))
        return false;
    // Counted as the wide buffer counts them: one unit per character of the code page.
    std::u16string wide;
    if (!code_page_convert::ToUtf16(g_codePage, address, wide))
        return false;
    return wide.size() <= size_t(kMaxWebAddressChars);
}

bool (*CWebBrowser::s_gameHasFocus)() = nullptr;

CWebBrowser::CWebBrowser() {
    const bool drawn = g_renderer && g_renderer->m_width > 0 && g_renderer->m_height > 0;
    m_screenWidth = drawn ? g_renderer->m_width : g_windowMgr.m_width;
    m_screenHeight = drawn ? g_renderer->m_height : g_windowMgr.m_height;
}

CWebBrowser::~CWebBrowser() {
    RestoreGameMouse();
}

bool CWebBrowser::Create(HWND, void*, int width, int height) {
    m_hasBrowser = true;
    m_hostWidth = width;
    m_hostHeight = height;
    Resize(width, height);
    return true;
}

bool CWebBrowser::Navigate(const char* url) {
    if (!m_hasBrowser || !IsWebPageAddress(url))
        return false;
    const std::string address = url;
    const std::string handed = OpenerForm(address);
    if (handed.empty() || !platform::OpenWebAddress(handed))
        return false;
    m_address = address;
    // The page is the user's browser's now: the game's cursor must not hold the mouse.
    ReleaseGameMouse();
    return true;
}

void CWebBrowser::ShowAddressBar(bool show) {
    if (!m_hasBrowser)
        return;
    m_addressBar = show;
    m_addressBarHeight = show ? kAddressBarHeight : 0;
    Resize(m_hostWidth, m_hostHeight);
}

bool CWebBrowser::Close() {
    m_hasBrowser = false;
    m_address.clear();
    return true;
}

void CWebBrowser::Resize(int cx, int cy) {
    if (!m_hasBrowser)
        return;
    int width = cx, height = cy;
    if (width == m_screenWidth)
        --width;
    if (height == m_screenHeight)
        --height;
    height -= m_addressBarHeight;
    m_width = m_pageWidth = width;
    m_height = m_pageHeight = height;
}

void CWebBrowser::CheckSize() {
    if (m_pageWidth != m_width || m_pageHeight != m_height)
        Resize(m_width, m_height);
}

bool CWebBrowser::IsBrowserWindow(HWND) const {
    return false;
}

void CWebBrowser::CheckFocus() {
    if (!m_mouseReleased)
        return;
    if (!GameHasFocus())
        m_focusLeft = true;
    else if (m_focusLeft)
        RestoreGameMouse();
}

void CWebBrowser::ReleaseGameMouse() {
    if (m_mouseReleased || !g_session.MouseExclusive)
        return;
    g_session.MouseExclusive = 0;
    RemakeMouse(false);
    m_mouseReleased = true;
    m_focusLeft = !GameHasFocus();
    // The system cursor appears where the game's was.
    platform::SetCursorPos(g_hMainWnd, POINT{g_mouse.m_x, g_mouse.m_y});
}

void CWebBrowser::RestoreGameMouse() {
    if (!m_mouseReleased)
        return;
    // The game's cursor goes on from where the system cursor came back in.
    POINT cursor{};
    if (platform::GetCursorPos(g_hMainWnd, cursor)) {
        g_mouse.m_x = int(cursor.x);
        g_mouse.m_y = int(cursor.y);
    }
    g_session.MouseExclusive = 1;
    RemakeMouse(true);
    m_mouseReleased = false;
    m_focusLeft = false;
}

void OpenServerWebLink(const std::string& address, int width, int height, int addressBar) {
    // Server text decides the address, so the player sees it and agrees first.
    if (!IsWebPageAddress(address.c_str()))
        return;
    if (g_windowMgr.ErrorMsg(address.c_str(), kYesNoBox, 1, 0, 0, CodePageLiteral("메시지", 949)) !=
        kYes)
        return;
    CWebBrowser* browser = g_windowMgr.OpenWebBrowser(width, height);
    if (!browser)
        return;
    browser->Navigate(address.c_str());
    browser->ShowAddressBar(addressBar > 0);
}

void InstallWebLinks() {
    g_openWebLink = OpenServerWebLink;
}
