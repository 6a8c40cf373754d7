#pragma once
// The program's mouse state, read from the system mouse once per frame: position, movement and
// wheel of the frame, and a five-value state for each of the two buttons.

#include <cstdint>
#include <memory>

#include "platform/window/mouse.h"

enum MouseButtonState {
    kButtonIdle = 0,
    kButtonPressed = 1,
    kButtonHeld = 2,
    kButtonReleased = 3,
    kButtonDoubleClick = 4,
};

class CMouseDevice {
public:
    CMouseDevice();
    ~CMouseDevice();

    // Starts with the system mouse of the main window.
    void Init();
    // Starts with a given device (tests); null leaves the mouse without one.
    void InitWith(std::unique_ptr<platform::MouseDevice> device, bool exclusive);
    void Poll();
    void Reset();
    void ClearButtons();
    void Release();
    // Acquires (true) or lets go of the device; returns 1 when there is no device, else 0.
    int Acquire(bool acquire);

    bool HasDevice() const { return m_device != nullptr; }

    int m_dx = 0;
    int m_dy = 0;
    int m_x = 0;
    int m_y = 0;
    int m_wheel = 0;
    int m_leftDown = 0;
    int m_rightDown = 0;
    int m_leftState = kButtonIdle;
    int m_rightState = kButtonIdle;
    uint32_t m_leftTime = 0;
    uint32_t m_rightTime = 0;
    uint32_t m_doubleClickTime = 500;
    int m_buttonsSwapped = 0;

private:
    void StepButton(bool downNow, int& downBefore, int& state, uint32_t& time, uint32_t now);

    std::unique_ptr<platform::MouseDevice> m_device;
    bool m_exclusive = true;
    bool m_cooperative = false;
};

extern CMouseDevice g_mouse;

// Used on activation changes.
int AcquireMouse(bool acquire);
