/*
 * Hands page addresses to the platform's opener and remembers the last one accepted; a null
 * address becomes empty text.
 */
#include "ui/framework/web_browser.h"

#include "platform/shell/process.h"

bool CWebBrowser::Create(HWND, void*, int width, int height) {
    m_width = width;
    m_height = height;
    return true;
}

bool CWebBrowser::Navigate(const char* address) {
    const std::string text = address ? address : "";
    if (!platform::OpenWebAddress(text))
        return false;
    m_address = text;
    return true;
}
