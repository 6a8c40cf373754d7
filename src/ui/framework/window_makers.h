#pragma once
// The window manager makes and keeps windows whose classes live with the window families above
// it: the boxes it runs, the whisper and sub chat windows it keeps by partner and by index, and
// the web browser; it saves the chat logs and lets the item windows note a drop for a recording
// replay. It reaches them through these, which RegisterWindowFactories fills in. An empty entry
// makes nothing and does nothing.

#include <string>

class CWebBrowser;
class UIFrameWnd;
class UISubChatHisWnd;
class UIWhisperWnd;
class UIWindow;
struct GameDragInfo;

struct WindowMakers {
    // ---- the boxes ErrorMsg, ErrorMsgAutoreturn and EmailAddressBox run: set up, not shown
    UIFrameWnd* (*messageBox)(const char* text, int buttonKind, int flag, int timeoutMs,
                              const char* title) = nullptr;
    UIFrameWnd* (*countdownBox)(const char* text, int timeoutMs) = nullptr;
    UIFrameWnd* (*emailAddressBox)() = nullptr;

    // ---- whisper and sub chat windows, not yet created
    UIWhisperWnd* (*whisperWnd)(const std::string& partner, const std::string& title) = nullptr;
    UISubChatHisWnd* (*subChatWnd)(int index) = nullptr;
    // The frame a kept one is: the manager sees their classes only by name.
    UIFrameWnd* (*whisperFrame)(UIWhisperWnd* window) = nullptr;
    UIFrameWnd* (*subChatFrame)(UISubChatHisWnd* window) = nullptr;
    // The sub chat window shows entry index of the session's list from now on.
    void (*setSubChatIndex)(UISubChatHisWnd* window, int index) = nullptr;

    // ---- chat logs: the main chat's tabs and sub windows; the chat room's log and report
    int (*saveChatLog)() = nullptr;
    bool (*saveRoomLog)(UIWindow* room) = nullptr;
    bool (*saveRoomReport)(UIWindow* room) = nullptr;

    // ---- the web browser: made and created at a size (null when it cannot be), its per-frame
    // check, and its close and deletion
    CWebBrowser* (*openWebBrowser)(int width, int height) = nullptr;
    void (*checkWebBrowser)(CWebBrowser* browser) = nullptr;
    void (*closeWebBrowser)(CWebBrowser* browser) = nullptr;

    // ---- the replay's note of an item or skill dropped on a window (x, y inside it)
    void (*recordDrop)(UIWindow* target, int x, int y, const GameDragInfo& drag) = nullptr;
};

WindowMakers& GetWindowMakers();
