/*
 * Holds a frame loop to a steady rate by sleeping off whatever is left of the current frame.
 * WaitForNextFrame picks the rate from the window's state and calls Wait on one shared pacer,
 * which sleeps through g_sleeper when that is set. The frame count and start time live in that
 * pacer between calls, and a changed rate starts them anew.
 */
#include "app/frame_pacing.h"

#include <atomic>

#include "app/app_globals.h"
#include "platform/clock.h"
#include "platform/window/window.h"

namespace {

std::atomic<CFramePacer::Sleeper> g_sleeper{nullptr};

void SleepThroughSeam(uint32_t ms) {
    CFramePacer::Sleeper sleeper = g_sleeper.load();
    if (sleeper)
        sleeper(ms);
    else
        platform::Sleep(ms);
}

CFramePacer g_pacer(platform::timeGetTime, SleepThroughSeam);

} // namespace

uint32_t CFramePacer::Due(uint32_t frames, int rate) const {
    // Computed from the total count, so rounding does not add up: at 60 a second the first three
    // frames are due at 16, 33 and 50 ms.
    return uint32_t(uint64_t(frames) * 1000u / uint64_t(rate));
}

void CFramePacer::Wait(int framesPerSecond) {
    const int rate = framesPerSecond > 0 ? framesPerSecond : kFramesPerSecond;
    uint32_t now = m_clock();
    if (!m_started || rate != m_rate) {
        m_started = true;
        m_rate = rate;
        m_start = now;
        m_frames = 0;
    }
    ++m_frames;
    const uint32_t due = Due(m_frames, rate);
    // Unsigned subtraction stays right when the millisecond clock wraps past zero.
    const uint32_t elapsed = now - m_start;
    if (elapsed < due) {
        m_sleeper(due - elapsed);
    } else if (elapsed - due > Due(1, rate)) {
        // Late by more than a frame (a load, a stall): count from now.
        m_start = now;
        m_frames = 0;
    }
    // Keep the count small: a second's worth of frames is exactly a thousand milliseconds.
    if (m_frames >= uint32_t(rate)) {
        m_start += 1000;
        m_frames -= uint32_t(rate);
    }
}

void WaitForNextFrame() {
    const bool minimised = g_hMainWnd && platform::IsIconic(g_hMainWnd);
    g_pacer.Wait(minimised ? CFramePacer::kMinimisedFramesPerSecond
                           : CFramePacer::kFramesPerSecond);
}

void SetFrameSleeper(CFramePacer::Sleeper sleeper) {
    g_sleeper.store(sleeper);
}
