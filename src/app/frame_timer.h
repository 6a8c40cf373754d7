#pragma once
// Counts the fixed 16 ms periods of the world steps between frames.

#include <cstdint>
#include <functional>

// While set (the default) a frame runs every world step that fell due since the last one;
// otherwise every frame runs exactly one. A chat command toggles it.
extern int g_frameSkip;

class FrameTimer {
public:
    // A long stall (a modal box, a map load) runs at most this many steps at once; the time
    // beyond it is dropped rather than caught up.
    static constexpr uint32_t kMaxCatchUpSteps = 10;

    using Clock = std::function<uint32_t()>;
    // Null uses the program's millisecond clock.
    explicit FrameTimer(Clock clock = nullptr);

    void Start();
    void SetRate(int framesPerSecond);
    // Whole periods since the last call; the remainder carries over.
    uint32_t Elapsed();

private:
    uint32_t Now() const;

    Clock m_clock;
    uint32_t m_lastTick = 0;
    int m_msPerFrame = 1000 / 60;
};

extern FrameTimer g_frameTimer;

// Always true: the modes draw only while it is.
bool CanDrawFrame();
