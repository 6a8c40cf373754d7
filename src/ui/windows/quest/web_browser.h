#pragma once
// Least body of the in-game web browser host. Linux has no embedded browser control: pages are
// to open in the user's own browser through the browser host of the navigation and web windows.
// Until that host is built, no browser window can be made, so creating one fails and callers
// show no page.

#include "platform/win32_defs.h"

class CWebBrowser {
public:
    CWebBrowser() = default;
    ~CWebBrowser() { Close(); }
    // False: there is no browser window to embed.
    bool Create(HWND parent, void* instance, int width, int height);
    void Close() {}
};
