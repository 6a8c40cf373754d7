#pragma once
// Web pages from the game: links in texts and the "/web" command. Linux has no browser control
// to embed, so the user's own browser is the page's component: an address that passes the check
// is handed to the desktop's opener as one argument, and this host keeps the sizes, the address
// bar flag and the mouse hand-over that the window manager reads. It owns no window of its own.

#include <string>

#include "platform/win32_defs.h"

// The most characters an address may have: the wide buffer a page address is copied into holds
// 248 with its terminator.
inline constexpr int kMaxWebAddressChars = 247;

// True for an "http://" or "https://" address (letters of the scheme in any case) of at most
// kMaxWebAddressChars characters in the active code page, with no control byte and no blank.
bool IsWebPageAddress(const char* address);

class CWebBrowser {
public:
    CWebBrowser();
    ~CWebBrowser();
    CWebBrowser(const CWebBrowser&) = delete;
    CWebBrowser& operator=(const CWebBrowser&) = delete;

    // The page's host is the user's browser: nothing to make, so this keeps the host size and
    // succeeds; a page that cannot be handed over fails in Navigate.
    bool Create(HWND mainWindow, void* instance, int width, int height);
    // Hands a checked address to the user's browser. False for a refused address or when the
    // opener did not start.
    bool Navigate(const char* url);
    void ShowAddressBar(bool show);
    bool Close();
    // The page size from the host size: one pixel less where it equals the screen, less the
    // address bar's height.
    void Resize(int cx, int cy);
    // Sizes the page again when its size is no longer the one it was given.
    void CheckSize();
    // No window of the game hosts a page, so none is the browser's.
    bool IsBrowserWindow(HWND window) const;
    // Per frame: the game takes its exclusive mouse back once its window had lost the focus to
    // the browser and has it again.
    void CheckFocus();

    // The address bar's height while it is shown: its band's least height and the border.
    static constexpr int kAddressBarHeight = 22 + 4;

    // Tests answer whether the game's main window has the focus; null asks the window system.
    static bool (*s_gameHasFocus)();

    bool m_hasBrowser = false;
    bool m_addressBar = false;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_hostWidth = 0;
    int m_hostHeight = 0;
    int m_addressBarHeight = 0;
    // The size last given to the page, and the size the page reports.
    int m_width = 0;
    int m_height = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    std::string m_address;
    bool m_mouseReleased = false;
    bool m_focusLeft = false;

private:
    void ReleaseGameMouse();
    void RestoreGameMouse();
};

// What a server text's link does: the address is shown in a yes/no box first, and only Yes
// opens it (at the given size, with the bar when addressBar > 0).
void OpenServerWebLink(const std::string& address, int width, int height, int addressBar);
// Makes the text viewers' links open through OpenServerWebLink.
void InstallWebLinks();
