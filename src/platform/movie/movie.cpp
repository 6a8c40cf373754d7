/*
 * Reads the fixed header at the start of a Bink file for the picture size, frame count and frame
 * rate, then tells from a clock whether the current frame is still to come. Open refuses zero
 * counts and rates, which the later divisions and the last-frame limit in Goto rely on. Goto and
 * Pause move the base time that Wait measures from; no picture data is read.
 */
#include "platform/movie/movie.h"

#include <chrono>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

// Lowest byte first, whatever the machine's own order: 1E 00 00 00 gives 30.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t SteadyMicros() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// The fixed header of a Bink file.
constexpr size_t kHeaderSize = 44;
constexpr uint32_t kMaxSide = 16384;

} // namespace

std::unique_ptr<Movie> Movie::Open(const std::string& path, Clock clock) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    uint8_t h[kHeaderSize];
    if (!in.read(reinterpret_cast<char*>(h), kHeaderSize))
        return nullptr;
    if (std::memcmp(h, "BIK", 3) != 0 && std::memcmp(h, "KB2", 3) != 0)
        return nullptr;
    std::unique_ptr<Movie> movie(new Movie());
    movie->m_frames = U32(h + 8);
    movie->m_width = U32(h + 20);
    movie->m_height = U32(h + 24);
    movie->m_rateNum = U32(h + 28);
    movie->m_rateDen = U32(h + 32);
    if (movie->m_frames == 0 || movie->m_width == 0 || movie->m_width > kMaxSide ||
        movie->m_height == 0 || movie->m_height > kMaxSide || movie->m_rateNum == 0 ||
        movie->m_rateDen == 0) {
        return nullptr;
    }
    movie->m_clock = std::move(clock);
    movie->m_baseTime = movie->Now();
    return movie;
}

uint64_t Movie::Now() const {
    return m_clock ? m_clock() : SteadyMicros();
}

bool Movie::Wait() {
    if (m_paused)
        return true;
    // Multiplying before the division keeps rates that are not whole: at 30000/1001 one frame
    // lasts 1001000000 / 30000 = 33366 microseconds.
    uint64_t since = static_cast<uint64_t>(m_frame - m_baseFrame) * 1000000ull * m_rateDen;
    uint64_t due = m_baseTime + since / m_rateNum;
    return Now() < due;
}

void Movie::Pause(bool paused) {
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        m_pausedAt = Now();
    } else {
        m_baseTime += Now() - m_pausedAt; // the paused time does not count
    }
}

void Movie::Goto(uint32_t frame) {
    m_frame = frame < m_frames ? frame : m_frames - 1;
    m_baseFrame = m_frame;
    m_baseTime = Now();
}

} // namespace platform
