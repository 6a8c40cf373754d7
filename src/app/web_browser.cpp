#include "app/web_browser.h"

#include "platform/shell/process.h"

bool IsWebBrowserWindow(HWND) {
    return false;
}
// No embedded browser here: pages open in the user's own browser.
void OpenWebPage(const char* url) {
    if (url && *url)
        platform::OpenWebAddress(url);
}
