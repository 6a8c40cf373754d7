#pragma once
// The intro movie "openning.bik" before the login screens: the player can skip it, and the
// choice is kept in the setting "BINKMODE" (1: skip it at start-up).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/movie/movie.h"

class CIntroMovie {
public:
    using Clock = std::function<uint64_t()>; // microseconds
    using Sleeper = std::function<void(uint32_t ms)>;
    // Null: the steady clock and a real sleep.
    explicit CIntroMovie(Clock clock = nullptr, Sleeper sleeper = nullptr);
    ~CIntroMovie();

    void PlayIntro(int startup);
    // 1 when the movie does not play (the key goes on), 0 when the movie took the key.
    int IntroKeyDown(int key);
    void IntroPause(int flag);
    void LoadIntroSetting();
    void SaveIntroSetting();
    void IntroWait(uint32_t microseconds);

    bool IsPlaying() const { return m_playing != 0; }

    static constexpr const char* kMovieFile = "openning.bik";
    static constexpr uint32_t kSkipFrame = 1500;

private:
    uint64_t Now() const;

    std::unique_ptr<platform::Movie> m_movie;
    int m_reserved = 0;
    uint8_t m_playing = 0;
    int m_skip = 0;

    Clock m_clock;
    Sleeper m_sleeper;
    int64_t m_debt = 0;      // microseconds asked for and not yet slept
    int64_t m_overshoot = 0; // how much the last sleep ran over
};

extern CIntroMovie g_introMovie;
