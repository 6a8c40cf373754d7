#pragma once

// The player's hand for tests that run the whole client: mouse moves and left clicks queued as
// the system delivers them to the main window, one event pushed into SDL a frame.

#include <SDL.h>

#include <vector>

#include "app/main_window.h"
#include "app/mouse_device.h"
#include "platform/window/native_window.h"
#include "ui/framework/ui_window.h"

class QueuedMouseHand {
public:
    void MoveTo(int x, int y) { m_events.push_back({x, y, kMove}); }
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        m_events.push_back({x, y, kDown});
        m_events.push_back({x, y, kUp});
    }
    // A left click in the middle of the control.
    void Click(const UIWindow* control) {
        if (!control)
            return;
        int x = 0, y = 0;
        control->GetGlobalCoor(x, y);
        ClickAt(x + control->m_w / 2, y + control->m_h / 2);
    }
    // Pressed at one point, moved in steps and let go at another.
    void Drag(int x0, int y0, int x1, int y1) {
        MoveTo(x0, y0);
        m_events.push_back({x0, y0, kDown});
        for (int i = 1; i <= 8; ++i)
            MoveTo(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
        m_events.push_back({x1, y1, kUp});
    }
    bool Idle() const { return m_events.empty(); }
    void Forget() { m_events.clear(); }
    // At the start of each frame, before the frame reads its input.
    void Step() {
        if (m_events.empty())
            return;
        const Event e = m_events.front();
        m_events.erase(m_events.begin());
        SDL_Event event{};
        const Uint32 window = SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd));
        if (e.kind == kMove) {
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = window;
            event.motion.x = e.x;
            event.motion.y = e.y;
            event.motion.xrel = e.x - g_mouse.m_x;
            event.motion.yrel = e.y - g_mouse.m_y;
        } else {
            event.type = e.kind == kDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = window;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = e.kind == kDown ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = e.x;
            event.button.y = e.y;
        }
        SDL_PushEvent(&event);
    }

private:
    enum Kind { kMove, kDown, kUp };
    struct Event {
        int x, y;
        Kind kind;
    };
    std::vector<Event> m_events;
};
