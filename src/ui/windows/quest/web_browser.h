#pragma once
// The in-game web browser host. Linux has no embedded browser control: pages open in the user's
// own browser. Until the host window of the navigation and web windows is built, no browser
// window can be made, so creating one fails and callers show no page.

#include <string>

#include "platform/win32_defs.h"

class CWebBrowser {
public:
    CWebBrowser() = default;
    ~CWebBrowser() { Close(); }
    // False: there is no browser window to embed.
    bool Create(HWND parent, void* instance, int width, int height);
    void Close() {}
    // Opens an "http" or "https" address in the user's browser; anything else is refused.
    bool Navigate(const char* address);
    void ShowAddressBar(bool show) { m_addressBar = show; }

    std::string m_address;
    bool m_addressBar = false;
};
