#include "ui/framework/ui_window_mgr.h"

#include <algorithm>

#include "ui/framework/ui_window.h"

UIWindowMgr::UIWindowMgr() = default;
UIWindowMgr::~UIWindowMgr() = default;

void UIWindowMgr::SetSize(int width, int height) {
    m_w = width;
    m_h = height;
}

void UIWindowMgr::AddWindow(UIWindow* window) {
    if (window && !HasWindow(window))
        m_windows.emplace_back(window);
}

void UIWindowMgr::RemoveWindow(UIWindow* window) {
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [&](const std::unique_ptr<UIWindow>& w) { return w.get() == window; });
    if (it != m_windows.end())
        m_windows.erase(it);
}

void UIWindowMgr::BringToTop(UIWindow* window) {
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [&](const std::unique_ptr<UIWindow>& w) { return w.get() == window; });
    if (it == m_windows.end())
        return;
    std::unique_ptr<UIWindow> held = std::move(*it);
    m_windows.erase(it);
    m_windows.push_back(std::move(held));
}

bool UIWindowMgr::HasWindow(const UIWindow* window) const {
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [&](const std::unique_ptr<UIWindow>& w) { return w.get() == window; });
}

void UIWindowMgr::RemoveAllWindows() {
    m_windows.clear();
}

void UIWindowMgr::DeleteWallPaper() {
    m_wallPaper = nullptr;
}

// The window catalogue is not built yet: no window id can be made.
UIWindow* UIWindowMgr::MakeWindow(int) {
    return nullptr;
}
void UIWindowMgr::DeleteWindow(int) {}

bool UIWindowMgr::ProcessKeyboard(int, LPARAM, int) {
    return false;
}
void UIWindowMgr::ProcessBattleKey(int, LPARAM) {}
void UIWindowMgr::ClearChatEdit() {}
bool UIWindowMgr::IsChatEditFocused() const {
    return false;
}

intptr_t UIWindowMgr::SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == 15)
        m_cursorKind = static_cast<int>(a);
    if (message == 16)
        m_cursorFrame = static_cast<int>(a);
    return 0;
}
