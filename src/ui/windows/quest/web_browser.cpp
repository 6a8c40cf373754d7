/*
 * Creating reports failure at once and leaves the object untouched, whatever arguments come in.
 */
#include "ui/windows/quest/web_browser.h"

bool CWebBrowser::Create(HWND, void*, int, int) {
    return false;
}
