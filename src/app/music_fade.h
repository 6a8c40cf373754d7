#pragma once
// The short threads that fade the music in or out. Fade threads share a run counter so that a
// newer fade stops an older one at its next step.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct MusicFadeEnv {
    std::function<int()> musicVolumeOption; // the session's option, 0 switches fades off
    std::function<int()> getVolume;
    std::function<void(int)> setVolume;
    std::function<void(int)> pauseStream; // 1 pause, 0 resume
    std::function<void(unsigned ms)> sleep;
};

class CMusicFader {
public:
    explicit CMusicFader(MusicFadeEnv env);
    ~CMusicFader();

    // Starts a fade thread: target > 0 fades in to that volume, 0 fades out.
    void Start(int target);
    // Waits for every fade thread (shutdown and tests).
    void JoinAll();
    // Stops every fade at its next step and waits for it (shutdown).
    void StopAll();
    // The threads' shared run counter, for the tests of the fades' order.
    int RunCounter() const { return m_runCounter.load(); }

private:
    // The body of one fade thread, with the ticket Start took for it; -1 when fades are off,
    // else 0.
    int FadeMusicThread(int target, int ticket);
    // A newer fade has been asked for since the one holding ticket, or every fade is stopping.
    bool Superseded(int ticket) const;

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    MusicFadeEnv m_env;
    std::atomic<int> m_runCounter{0};
    std::atomic<int> m_generation{0};
    std::atomic<bool> m_stopping{false};
    std::mutex m_workersMutex;
    std::vector<Worker> m_workers;
};

// The fader of the program, over the music stream and the session's option.
CMusicFader& MusicFader();
