#pragma once
// The in-game web browser host. Linux has no embedded browser control: the user's own browser is
// the host, so there is no window to make and every page opens there.

#include <string>

#include "platform/win32_defs.h"

class CWebBrowser {
public:
    CWebBrowser() = default;
    ~CWebBrowser() { Close(); }
    // Always succeeds: the size is kept, but the user's browser picks its own window.
    bool Create(HWND parent, void* instance, int width, int height);
    void Close() {}
    // Opens an "http" or "https" address in the user's browser; anything else is refused.
    bool Navigate(const char* address);
    void ShowAddressBar(bool show) { m_addressBar = show; }

    std::string m_address;
    int m_width = 0;
    int m_height = 0;
    bool m_addressBar = false;
};
