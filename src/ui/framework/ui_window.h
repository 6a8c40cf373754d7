#pragma once
// The base of every window. Only position, size and the message operation exist so far.

#include <cstdint>

class UIWindow {
public:
    virtual ~UIWindow() = default;
    virtual void Create(int width, int height) {
        m_w = width;
        m_h = height;
    }
    virtual void Move(int x, int y) {
        m_x = x;
        m_y = y;
    }
    virtual intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
        (void)sender, (void)message, (void)a, (void)b, (void)c, (void)d;
        return 0;
    }
    int m_x = 0;
    int m_y = 0;
    int m_w = 0;
    int m_h = 0;
    int m_id = -1;
};
