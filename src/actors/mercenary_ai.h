#pragma once
// Least body of the host of a companion's AI script until the AI subsystem lands: whether its
// script state is open, and closing it.

class CMercenaryAI {
public:
    virtual ~CMercenaryAI() = default;
    bool IsOpen() const { return m_open; }
    void Close() { m_open = false; }

    bool m_open = false;
};
