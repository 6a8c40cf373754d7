#pragma once
// A mode whose frame runs what the test asks, counting the frames. It is the mode manager's
// current mode while it lives.

#include <functional>

#include "app/mode.h"
#include "app/mode_mgr.h"

class StepMode : public CMode {
public:
    StepMode() : m_saved(g_modeMgr.m_curMode) { g_modeMgr.m_curMode = this; }
    ~StepMode() override { g_modeMgr.m_curMode = m_saved; }
    StepMode(const StepMode&) = delete;
    StepMode& operator=(const StepMode&) = delete;

    void OnUpdate() override {
        ++m_frames;
        if (m_step)
            m_step(m_frames);
    }
    std::function<void(int)> m_step;
    int m_frames = 0;

private:
    CMode* m_saved;
};
