#pragma once
// The system mouse, read once per frame: movement and wheel since the last read and the state
// of five buttons.

#include <deque>
#include <memory>

#include "platform/win32_defs.h"

namespace platform {

inline constexpr int kMouseButtons = 5;
// One wheel notch, as the wheel value counts it.
inline constexpr int kWheelNotch = 120;

struct MouseReading {
    int dx = 0;
    int dy = 0;
    int wheel = 0;
    bool buttons[kMouseButtons] = {};
    // Where the pointer last was in the window, when it moved since the last read.
    bool hasPosition = false;
    int x = 0;
    int y = 0;
};

// Collects mouse events between two reads. A read applies at most one change per button, so a
// press and a release that both fall between two frames are seen in two successive reads
// instead of cancelling out.
class MouseEventQueue {
public:
    void AddMotion(int dx, int dy);
    void AddPosition(int x, int y);
    void AddWheel(int delta);
    void AddButton(int button, bool down);
    MouseReading Take();
    void Clear();

private:
    int m_dx = 0;
    int m_dy = 0;
    bool m_hasPosition = false;
    int m_x = 0;
    int m_y = 0;
    int m_wheel = 0;
    bool m_down[kMouseButtons] = {};
    std::deque<bool> m_pending[kMouseButtons];
};

// The mouse as a device that is held (acquired) by the program while it is active.
class MouseDevice {
public:
    virtual ~MouseDevice() = default;
    // Exclusive: the system cursor is held inside the window while the device is acquired.
    virtual bool SetExclusive(bool exclusive) = 0;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // Fails while the device is not acquired.
    virtual bool GetState(MouseReading& out) = 0;
};

// Null when the window system is not up or the window is not one of ours.
std::unique_ptr<MouseDevice> CreateSystemMouse(HWND window);

// Whether the user swapped the primary and secondary buttons. The desktops we run on swap
// buttons below us, so the buttons we see are already in the user's order.
bool AreMouseButtonsSwapped();

} // namespace platform
