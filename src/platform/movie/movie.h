#pragma once
// The intro movie file. Its frames are never drawn, so no decoder is needed: the layer opens a
// Bink file, reads its frame rate from the header and says when the current frame is due.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Movie {
public:
    // Microseconds of a steady clock.
    using Clock = std::function<uint64_t()>;

    // Null when the file is missing or is no Bink movie. Null clock: the steady clock.
    static std::unique_ptr<Movie> Open(const std::string& path, Clock clock = nullptr);

    // True while the current frame is not yet due (also while paused).
    bool Wait();
    void Pause(bool paused);
    // Jumps to a frame (kept within the movie), due at once.
    void Goto(uint32_t frame);

    uint32_t FrameCount() const { return m_frames; }
    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    // The start-up waits only for the first frame: these two are for the tests of the decoding.
    uint32_t CurrentFrame() const { return m_frame; }
    double FramesPerSecond() const { return static_cast<double>(m_rateNum) / m_rateDen; }

private:
    Movie() = default;
    uint64_t Now() const;

    Clock m_clock;
    uint32_t m_frames = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_rateNum = 1;
    uint32_t m_rateDen = 1;
    uint32_t m_frame = 0;
    uint32_t m_baseFrame = 0;
    uint64_t m_baseTime = 0; // when m_baseFrame was due
    bool m_paused = false;
    uint64_t m_pausedAt = 0;
};

} // namespace platform
