#pragma once
// Paces the frame loops at sixty frames a second: after a frame the loop sleeps until the next
// one is due. The dues are counted from a start, so that frames of 16 and 17 ms make exactly
// sixty a second; a loop that fell behind by more than a frame starts counting again instead of
// running frames back to back to catch up (the world's steps catch up by the frame timer).

#include <cstdint>

class CFramePacer {
public:
    using Clock = uint32_t (*)();
    using Sleeper = void (*)(uint32_t ms);
    static constexpr int kFramesPerSecond = 60;
    // While the main window is minimised nobody sees the frames: ten a second keep the network
    // and the world going.
    static constexpr int kMinimisedFramesPerSecond = 10;

    CFramePacer(Clock clock, Sleeper sleeper) : m_clock(clock), m_sleeper(sleeper) {}

    // Sleeps until the next frame is due at the given rate.
    void Wait(int framesPerSecond = kFramesPerSecond);
    void Restart() { m_started = false; }

private:
    uint32_t Due(uint32_t frames, int rate) const;

    Clock m_clock;
    Sleeper m_sleeper;
    bool m_started = false;
    int m_rate = kFramesPerSecond;
    uint32_t m_start = 0;  // when frame 0 was due
    uint32_t m_frames = 0; // frames due since then
};

// The program's pacer on the program's clock, at the minimised rate while the main window is.
void WaitForNextFrame();
// Tests replace the sleep (for one that moves a fake clock); null restores the real one.
void SetFrameSleeper(CFramePacer::Sleeper sleeper);
