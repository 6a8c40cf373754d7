// The window manager's web browser: one at a time, made on demand and closed with the page.

#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_makers.h"

CWebBrowser* UIWindowMgr::OpenWebBrowser(int width, int height) {
    if (m_webBrowser)
        return m_webBrowser;
    auto open = GetWindowMakers().openWebBrowser;
    m_webBrowser = open ? open(width, height) : nullptr;
    return m_webBrowser;
}

void UIWindowMgr::CloseWebBrowser() {
    if (!m_webBrowser)
        return;
    if (auto close = GetWindowMakers().closeWebBrowser)
        close(m_webBrowser);
    m_webBrowser = nullptr;
}

void UIWindowMgr::CheckWebBrowser() {
    if (!m_webBrowser)
        return;
    if (auto check = GetWindowMakers().checkWebBrowser)
        check(m_webBrowser);
}
