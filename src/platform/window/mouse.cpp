/*
 * Turns SDL mouse events into readings for a device that the program acquires and releases.
 * FeedMouseEvent passes each event to the registered SystemMouse, which drops it unless acquired
 * and otherwise adds it to its MouseEventQueue; GetState drains that queue. Losing the focus
 * releases an exclusive device, and regaining it does not take it back: Acquire must be called
 * again. Nothing here locks, so feeding and reading belong on one thread.
 */
#include "platform/window/mouse.h"

#include "platform/window/mouse_feed.h"
#include "platform/window/native_window.h"

namespace platform {

void MouseEventQueue::AddMotion(int dx, int dy) {
    m_dx += dx;
    m_dy += dy;
}

void MouseEventQueue::AddPosition(int x, int y) {
    m_hasPosition = true;
    m_x = x;
    m_y = y;
}

void MouseEventQueue::AddWheel(int delta) {
    m_wheel += delta;
}

void MouseEventQueue::AddButton(int button, bool down) {
    // ButtonIndex gives -1 for a button it does not know; such events end here.
    if (button < 0 || button >= kMouseButtons)
        return;
    std::deque<bool>& pending = m_pending[button];
    // Compared with the state the button will have once its queue is drained, not the one last
    // read. With m_down false and a press pending, a release differs from that press and is
    // queued, while a second press is dropped.
    bool last = pending.empty() ? m_down[button] : pending.back();
    if (last != down)
        pending.push_back(down);
}

MouseReading MouseEventQueue::Take() {
    MouseReading r;
    r.dx = m_dx;
    r.dy = m_dy;
    r.wheel = m_wheel;
    r.hasPosition = m_hasPosition;
    r.x = m_x;
    r.y = m_y;
    m_dx = m_dy = m_wheel = 0;
    m_hasPosition = false;
    for (int b = 0; b < kMouseButtons; ++b) {
        // Later changes stay queued: press, release, press between two reads come out as down, up,
        // down over three reads.
        if (!m_pending[b].empty()) {
            m_down[b] = m_pending[b].front();
            m_pending[b].pop_front();
        }
        r.buttons[b] = m_down[b];
    }
    return r;
}

void MouseEventQueue::Clear() {
    m_dx = m_dy = m_wheel = 0;
    m_hasPosition = false;
    for (int b = 0; b < kMouseButtons; ++b) {
        // A button still held is forgotten too: it reads as up until its next press, and its
        // release, being no change, is dropped.
        m_down[b] = false;
        m_pending[b].clear();
    }
}

namespace {

class SystemMouse;
SystemMouse* g_systemMouse = nullptr;

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

class SystemMouse final : public MouseDevice {
public:
    explicit SystemMouse(SDL_Window* window) : m_window(window) { g_systemMouse = this; }
    ~SystemMouse() override {
        Unacquire();
        // A newer device may have registered itself since; it must keep receiving events.
        if (g_systemMouse == this)
            g_systemMouse = nullptr;
    }

    bool SetExclusive(bool exclusive) override {
        // Unacquire looks at m_exclusive to decide whether to drop the grab, so the mode must not
        // change in between.
        if (m_acquired)
            return false;
        m_exclusive = exclusive;
        return true;
    }

    bool Acquire() override {
        bool focused = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
        // An exclusive device can only be held by the window in the foreground.
        if (m_exclusive && !focused && SDL_GetKeyboardFocus() != nullptr)
            return false;
        // Acquiring again while held keeps the input not yet read and only renews the grab.
        if (!m_acquired) {
            m_queue.Clear();
            m_acquired = true;
        }
        ApplyCapture();
        return true;
    }

    void Unacquire() override {
        if (!m_acquired)
            return;
        m_acquired = false;
        if (m_exclusive)
            SDL_SetWindowMouseGrab(m_window, SDL_FALSE);
        m_queue.Clear();
    }

    bool GetState(MouseReading& out) override {
        if (!m_acquired)
            return false;
        out = m_queue.Take();
        return true;
    }

    void Feed(const SDL_Event& e) {
        if (!m_acquired)
            return;
        switch (e.type) {
        case SDL_MOUSEMOTION:
            m_queue.AddMotion(e.motion.xrel, e.motion.yrel);
            m_queue.AddPosition(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL: {
            // Flipped scrolling arrives with its sign reversed: a flipped y of -1 becomes 1 and
            // adds 120.
            int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            m_queue.AddWheel(y * kWheelNotch);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            m_queue.AddButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        default:
            break;
        }
    }

    void FocusChanged(bool focused) {
        // A device that is not exclusive stays acquired without the focus.
        if (!focused && m_exclusive && m_acquired)
            Unacquire();
    }

private:
    // A grab rather than relative mode: the cursor stays in the window and every motion keeps
    // its position, so a tablet, a virtual machine's pointer or a warp is followed as well.
    void ApplyCapture() {
        if (m_exclusive)
            SDL_SetWindowMouseGrab(m_window, SDL_TRUE);
    }

    SDL_Window* m_window;
    bool m_exclusive = false;
    bool m_acquired = false;
    MouseEventQueue m_queue;
};

} // namespace

void FeedMouseEvent(const SDL_Event& event) {
    if (g_systemMouse)
        g_systemMouse->Feed(event);
}

void MouseFocusChanged(bool focused) {
    if (g_systemMouse)
        g_systemMouse->FocusChanged(focused);
}

std::unique_ptr<MouseDevice> CreateSystemMouse(HWND window) {
    SDL_Window* native = NativeWindowOf(window);
    if (!native)
        return nullptr;
    return std::make_unique<SystemMouse>(native);
}

bool AreMouseButtonsSwapped() {
    return false;
}

} // namespace platform
