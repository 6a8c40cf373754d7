#pragma once
// The window manager. So far it owns the windows added to it and keeps the screen size; the
// windows, their input dispatch and drawing come with the UI framework.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32_defs.h"

class UIWindow;

class UIWindowMgr {
public:
    UIWindowMgr();
    ~UIWindowMgr();

    void SetSize(int width, int height);
    // Takes ownership; the window goes on top.
    void AddWindow(UIWindow* window);
    // Deletes the window.
    void RemoveWindow(UIWindow* window);
    void BringToTop(UIWindow* window);
    bool HasWindow(const UIWindow* window) const;
    size_t WindowCount() const { return m_windows.size(); }
    void RemoveAllWindows();
    void DeleteWallPaper();

    UIWindow* MakeWindow(int windowId);
    void DeleteWindow(int windowId);

    // Keyboard: true when a window took the key.
    bool ProcessKeyboard(int key, LPARAM keyData, int firstPress);
    void ProcessBattleKey(int key, LPARAM keyData);
    void ClearChatEdit();
    bool IsChatEditFocused() const;
    UIWindow* GetFocusEdit() const { return nullptr; }

    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d);

    int m_w = 640;
    int m_h = 480;
    UIWindow* m_modalBox = nullptr;
    int m_modalResult = 0;
    int m_keyToEdit = 1;
    char m_homePage[259] = {};
    void* m_wallPaper = nullptr;
    // Last cursor kind and frame told by the mode (messages 15 and 16).
    int m_cursorKind = 0;
    int m_cursorFrame = 0;

private:
    std::vector<std::unique_ptr<UIWindow>> m_windows; // back is on top
};
