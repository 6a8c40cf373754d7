/*
 * Turns elapsed clock time into a number of world steps, carrying the unused remainder in
 * m_lastTick.
 */
#include "app/frame_timer.h"

#include "app/sound_seams.h"

int g_frameSkip = 1;

FrameTimer g_frameTimer;

FrameTimer::FrameTimer(Clock clock) : m_clock(std::move(clock)) {}

uint32_t FrameTimer::Now() const {
    return m_clock ? m_clock() : GetSoundSeams().tickCount();
}

void FrameTimer::Start() {
    m_lastTick = Now();
}

void FrameTimer::SetRate(int framesPerSecond) {
    m_lastTick = Now();
    // A rate above 1000 would make the period zero, and Elapsed divides by it.
    if (framesPerSecond > 0 && framesPerSecond <= 1000)
        m_msPerFrame = 1000 / framesPerSecond;
}

uint32_t FrameTimer::Elapsed() {
    const uint32_t period = static_cast<uint32_t>(m_msPerFrame);
    uint32_t n = (Now() - m_lastTick) / period;
    // After 40 ms with a 16 ms period, n is 2 and 8 ms carry over.
    m_lastTick += n * period;
    if (!g_frameSkip)
        return 1;
    return n > kMaxCatchUpSteps ? kMaxCatchUpSteps : n;
}

bool CanDrawFrame() {
    return true;
}
