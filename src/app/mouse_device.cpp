/*
 * Turns one device reading per poll into a pointer position, the movement of the frame and a state
 * for each button. Init creates the system device and passes it to InitWith, which sets the
 * starting state whether or not there is a device. Poll has to run once per frame, because the
 * pressed, released and double-click states last for a single poll.
 */
#include "app/mouse_device.h"

#include <algorithm>

#include "app/app_globals.h"
#include "app/error_msg.h"
#include "app/frame_drawing.h"
#include "app/session_seams.h"
#include "platform/clock.h"

CMouseDevice g_mouse;

CMouseDevice::CMouseDevice() = default;
CMouseDevice::~CMouseDevice() = default;

void CMouseDevice::Init() {
    std::unique_ptr<platform::MouseDevice> device = platform::CreateSystemMouse(g_hMainWnd);
    if (!device) {
        ErrorMsg("ErrorMsg :: CreateDevice(SysMouse)");
        InitWith(nullptr, SessionSeams().MouseExclusive());
        return;
    }
    InitWith(std::move(device), SessionSeams().MouseExclusive());
}

void CMouseDevice::InitWith(std::unique_ptr<platform::MouseDevice> device, bool exclusive) {
    m_device = std::move(device);
    m_exclusive = exclusive;
    m_cooperative = false;
    if (m_device) {
        if (m_device->SetExclusive(exclusive)) {
            m_cooperative = true;
            m_device->Acquire();
        } else {
            ErrorMsg("ErrorMsg :: SetCooperativeLevel(SysMouse)");
        }
    }
    m_x = 320;
    m_y = 240;
    m_leftDown = m_rightDown = 0;
    m_leftState = m_rightState = kButtonIdle;
    m_doubleClickTime = 500;
    // Our clock starts near 0, so a zero time would make the first press a double click.
    m_leftTime = m_rightTime = platform::timeGetTime() - m_doubleClickTime;
    m_buttonsSwapped = platform::AreMouseButtonsSwapped() ? 1 : 0;
}

// Presses at 1000 and 1300 ms, with a limit of 500, give pressed and then double-click.
void CMouseDevice::StepButton(bool downNow, int& downBefore, int& state, uint32_t& time,
                              uint32_t now) {
    if (!downNow) {
        state = downBefore ? kButtonReleased : kButtonIdle;
    } else if (downBefore) {
        state = kButtonHeld;
    } else if (now - time < m_doubleClickTime) {
        // Unsigned difference: the 32-bit clock may wrap between the two presses.
        state = kButtonDoubleClick;
        // Moves the time back so that a third quick press starts afresh: after a double click at
        // 1300 it is 800, and a press at 1400 is 600 later, a plain press.
        time = now - m_doubleClickTime;
    } else {
        state = kButtonPressed;
        time = now;
    }
    downBefore = downNow ? 1 : 0;
}

void CMouseDevice::Poll() {
    m_dx = m_dy = 0;
    m_wheel = 0;
    platform::MouseReading reading;
    bool ok = m_device && m_device->GetState(reading);
    // A device can lose its acquisition, so an active program takes it again and retries once.
    if (!ok && m_device && g_isAppActive && m_cooperative) {
        m_device->Acquire();
        ok = m_device->GetState(reading);
    }
    // If the reading fails, the last known buttons stand, and a held button is not reported as
    // released.
    bool leftNow = m_leftDown != 0;
    bool rightNow = m_rightDown != 0;
    if (ok) {
        m_dx = reading.dx;
        m_dy = reading.dy;
        // The window's own position of the pointer wins over the sum of its movements.
        if (m_exclusive && reading.hasPosition) {
            m_x = reading.x;
            m_y = reading.y;
        } else if (m_exclusive) {
            m_x += m_dx;
            m_y += m_dy;
        }
        m_wheel = reading.wheel;
        leftNow = reading.buttons[0];
        rightNow = reading.buttons[1];
    }
    if (m_exclusive) {
        // The inner max keeps the upper bound from falling below 0 at a screen width of 0, as
        // std::clamp needs ordered bounds.
        m_x = std::clamp(m_x, 0, std::max(0, ScreenWidth() - 1));
        m_y = std::clamp(m_y, 0, std::max(0, ScreenHeight() - 1));
    }
    uint32_t now = platform::timeGetTime();
    // Movement cancels a pending double click: the difference becomes exactly the limit, which is
    // not below it. It must come before StepButton.
    if (m_dx != 0 || m_dy != 0)
        m_leftTime = now - m_doubleClickTime;
    StepButton(leftNow, m_leftDown, m_leftState, m_leftTime, now);
    if (m_dx != 0 || m_dy != 0)
        m_rightTime = now - m_doubleClickTime;
    StepButton(rightNow, m_rightDown, m_rightState, m_rightTime, now);
}

void CMouseDevice::Reset() {
    m_x = ScreenWidth() / 2;
    m_y = ScreenHeight() / 2;
    m_dx = m_dy = m_wheel = 0;
    ClearButtons();
}

void CMouseDevice::ClearButtons() {
    m_leftDown = m_rightDown = 0;
    m_leftState = m_rightState = kButtonIdle;
    m_leftTime = m_rightTime = platform::timeGetTime() - m_doubleClickTime;
}

void CMouseDevice::Release() {
    if (m_device)
        m_device->Unacquire();
    m_device.reset();
    m_cooperative = false;
}

// Succeeds with 0 even when exclusive mode was refused and nothing is acquired.
int CMouseDevice::Acquire(bool acquire) {
    if (!m_device)
        return 1;
    if (acquire) {
        if (m_cooperative)
            m_device->Acquire();
    } else {
        m_device->Unacquire();
    }
    return 0;
}

int AcquireMouse(bool acquire) {
    return g_mouse.Acquire(acquire);
}
