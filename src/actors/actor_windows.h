#pragma once
// What the actors ask of the window manager: a place under every window for the gauges, balloons
// and signs they make, their removal, the windows an actor opens or closes by id, and the manager's
// messages (app/window_mgr_messages.h). The window manager implements it; start-up installs it, so
// that the actors never include the windows.

#include <cstdint>

class UIWindow;

class CActorWindows {
public:
    virtual ~CActorWindows() = default;

    virtual void AddWindowBottom(UIWindow* window) = 0;
    // The window goes at the next safe moment, deleted by the manager.
    virtual void RemoveWindow(UIWindow* window) = 0;
    // Null when the id makes no window.
    virtual UIWindow* MakeWindow(int windowId) = 0;
    virtual bool DeleteWindow(int windowId) = 0;
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;
};

// The installed window manager; before start-up installs it, one that drops every call.
CActorWindows& ActorWindows();
// Null takes the manager away.
void SetActorWindows(CActorWindows* windows);
