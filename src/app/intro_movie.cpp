/*
 * Plays the opening movie in a blocking loop and keeps the player's skip choice in the registry.
 * PlayIntro reads the setting, opens the movie, then alternates between pumping messages and
 * waiting on the movie. IntroKeyDown and IntroPause act on the same m_movie and m_skip while that
 * loop runs, and the setting is written back once the loop ends.
 */
#include "app/intro_movie.h"

#include <chrono>
#include <thread>

#include "app/sound_seams.h"
#include "platform/registry/registry.h"

CIntroMovie g_introMovie;

CIntroMovie::CIntroMovie(Clock clock, Sleeper sleeper)
    : m_clock(std::move(clock)), m_sleeper(std::move(sleeper)) {}

CIntroMovie::~CIntroMovie() = default;

uint64_t CIntroMovie::Now() const {
    if (m_clock)
        return m_clock();
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void CIntroMovie::LoadIntroSetting() {
    uint32_t v = 0;
    if (platform::RegQueryDword(platform::RegHive::LocalMachine, GetSoundSeams().clientRegKeyPath(),
                                "BINKMODE", v)) {
        // Reached only when the value could be read; otherwise m_skip keeps what it had.
        m_skip = static_cast<int>(v);
    }
}

void CIntroMovie::SaveIntroSetting() {
    const std::string key = GetSoundSeams().clientRegKeyPath();
    if (!platform::RegCreateKey(platform::RegHive::LocalMachine, key))
        return;
    platform::RegSetDword(platform::RegHive::LocalMachine, key, "BINKMODE",
                          static_cast<uint32_t>(m_skip));
}

void CIntroMovie::PlayIntro(int startup) {
    LoadIntroSetting();
    // The stored choice counts only for startup == 1; a call with another value plays the movie
    // regardless.
    if (m_skip == 1 && startup == 1)
        return;
    m_movie = platform::Movie::Open(kMovieFile, m_clock);
    if (!m_movie)
        return;
    m_playing = 1;
    SoundSeams& seams = GetSoundSeams();
    while (true) {
        int message = seams.pumpOneMessage();
        if (message == 2)
            break; // quit
        if (message == 1)
            continue;
        // One short wait at a time: a paused movie is resumed by a message (the focus
        // coming back), so messages must keep being handled while it waits.
        if (!m_movie->Wait())
            break;
        IntroWait(500);
    }
    m_playing = 0;
    m_movie.reset();
    SaveIntroSetting();
}

int CIntroMovie::IntroKeyDown(int key) {
    if (!m_playing)
        return 1;
    if (key == VK_NUMPAD7) {
        if (m_movie)
            m_movie->Goto(kSkipFrame);
        m_skip = 1;
    } else {
        m_playing = 0;
        // 'R' clears the choice, so the next start plays the movie again.
        m_skip = key == 'R' ? 0 : 1;
    }
    return 0;
}

void CIntroMovie::IntroPause(int flag) {
    if (m_movie)
        m_movie->Pause(flag != 0);
}

void CIntroMovie::IntroWait(uint32_t microseconds) {
    m_debt += microseconds;
    // Short waits are saved up until they exceed a millisecond. From a fresh start, two calls of
    // 500 return at once; the third makes the debt 1500, sleeps 1 ms and leaves 500.
    if (m_debt - m_overshoot <= 1000)
        return;
    m_debt -= m_overshoot;
    uint64_t start = Now();
    uint32_t ms = static_cast<uint32_t>(m_debt / 1000);
    if (m_sleeper) {
        m_sleeper(ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    int64_t slept = static_cast<int64_t>(Now() - start);
    m_overshoot = slept - m_debt;
    m_debt %= 1000;
}
