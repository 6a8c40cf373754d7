#include "app/music_fade.h"

#include "app/session_seams.h"
#include "platform/clock.h"
#include "platform/sound/sound_system.h"

CMusicFader::CMusicFader(MusicFadeEnv env) : m_env(std::move(env)) {}

CMusicFader::~CMusicFader() {
    JoinAll();
}

void CMusicFader::Start(int target) {
    std::lock_guard<std::mutex> lock(m_workersMutex);
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The ticket is taken here, on the caller's thread, so that start order decides who is newer.
    int ticket = m_generation.fetch_add(1) + 1;
    m_workers.push_back(Worker{std::thread([this, target, ticket, done] {
                                   FadeMusicThread(target, ticket);
                                   done->store(true);
                               }),
                               done});
}

void CMusicFader::StopAll() {
    m_stopping.store(true);
    JoinAll();
    m_stopping.store(false);
}

void CMusicFader::JoinAll() {
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(m_workersMutex);
        workers.swap(m_workers);
    }
    for (Worker& w : workers)
        w.thread.join();
}

bool CMusicFader::Superseded(int ticket) const {
    return m_generation.load() != ticket || m_stopping.load();
}

int CMusicFader::FadeMusicThread(int target, int ticket) {
    int previous = m_runCounter.fetch_add(1);
    if (m_env.musicVolumeOption() == 0) {
        m_runCounter.fetch_sub(1);
        return -1;
    }
    // Newer is whoever was asked for later, not whichever thread happens to run first: a
    // fade whose thread comes to run only after a newer one has begun, or even finished, gives
    // up at once instead of undoing it. So the steps below stop on a newer ticket rather than
    // on the counter, which such a late thread raises for a moment.
    if (Superseded(ticket)) {
        m_runCounter.fetch_sub(1);
        return 0;
    }
    if (previous != 0) {
        // Wait for the older fade to notice us. A yet newer fade makes this one pointless;
        // without giving up here two waiting fades would wait for each other for ever.
        while (m_runCounter.load() != 1) {
            if (Superseded(ticket)) {
                m_runCounter.fetch_sub(1);
                return 0;
            }
            m_env.sleep(5);
        }
    }
    if (target > 0) {
        m_env.pauseStream(0);
        for (int i = 0; i < target && !Superseded(ticket); ++i) {
            m_env.setVolume(i);
            m_env.sleep(10);
        }
    } else {
        for (int n = m_env.getVolume(); n >= 1; --n) {
            if (Superseded(ticket)) {
                m_runCounter.fetch_sub(1);
                return 0;
            }
            m_env.setVolume(n);
            m_env.sleep(10);
        }
        m_env.pauseStream(1);
    }
    m_runCounter.fetch_sub(1);
    return 0;
}

CMusicFader& MusicFader() {
    static CMusicFader fader(
        MusicFadeEnv{[] { return SessionSeams().MusicVolume(); }, [] { return GetStreamVolume(); },
                     [](int v) { SetStreamVolume(v); }, [](int p) { PauseStream(p); },
                     [](unsigned ms) { platform::Sleep(ms); }});
    return fader;
}
