#include "app/web_browser.h"

bool IsWebBrowserWindow(HWND) {
    return false;
}
void OpenWebPage(const char*) {}
