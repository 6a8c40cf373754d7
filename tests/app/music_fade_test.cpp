/*
 * Checks the volume steps that CMusicFader's threads make on a music stream, and how a newer fade
 * or a stop ends a running one. The fader reaches the stream only through the callbacks in
 * MusicFadeEnv, which here write to a log. Tests start fades, wait for the threads with JoinAll or
 * StopAll, and only then read the log without its lock.
 */
#include "app/music_fade.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A music stream that records what the fade threads do to it.
struct RecordingStream {
    // Guards volume and log, which the fade threads write while a test polls Volume.
    std::mutex mutex;
    std::vector<std::string> log;
    int volume = 0;
    int option = 100;

    // The callbacks capture this, so the stream must stay in place and outlive the fader; each
    // test declares it first.
    MusicFadeEnv Env() {
        return MusicFadeEnv{[this] { return option; },
                            [this] {
                                std::lock_guard<std::mutex> l(mutex);
                                return volume;
                            },
                            [this](int v) {
                                std::lock_guard<std::mutex> l(mutex);
                                volume = v;
                                log.push_back("v" + std::to_string(v));
                            },
                            [this](int p) {
                                std::lock_guard<std::mutex> l(mutex);
                                log.push_back(p ? "pause" : "resume");
                            },
                            [](unsigned ms) {
                                // A tenth of the real steps keeps the test short.
                                std::this_thread::sleep_for(std::chrono::microseconds(ms * 100));
                            }};
    }
    int Volume() {
        std::lock_guard<std::mutex> l(mutex);
        return volume;
    }
};

TEST(MusicFade, FadeInRaisesTheVolumeFromZero) {
    RecordingStream s;
    CMusicFader fader(s.Env());
    fader.Start(4);
    fader.JoinAll();
    // Start(4) sets 0 to 3: the target itself is not reached.
    EXPECT_EQ(s.log, (std::vector<std::string>{"resume", "v0", "v1", "v2", "v3"}));
    EXPECT_EQ(fader.RunCounter(), 0);
}

TEST(MusicFade, FadeOutLowersThenPauses) {
    RecordingStream s;
    s.volume = 3;
    CMusicFader fader(s.Env());
    fader.Start(0);
    fader.JoinAll();
    // A fade-out begins by setting the current volume again and pauses after 1, without setting 0.
    EXPECT_EQ(s.log, (std::vector<std::string>{"v3", "v2", "v1", "pause"}));
}

TEST(MusicFade, NothingWhenTheMusicOptionIsOff) {
    RecordingStream s;
    s.option = 0;
    CMusicFader fader(s.Env());
    fader.Start(50);
    fader.JoinAll();
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(fader.RunCounter(), 0);
}

TEST(MusicFade, NewerFadeStopsTheOlderAtItsNextStep) {
    RecordingStream s;
    s.volume = 120;
    CMusicFader fader(s.Env());
    fader.Start(0);
    // Waits until the fade-out is well under way, so the log already holds steps when the second
    // fade starts.
    while (s.Volume() > 110 || s.Volume() == 0)
        std::this_thread::yield();
    fader.Start(5);
    fader.JoinAll();

    // The fade-out never paused; the fade-in resumed and counted up from 0.
    size_t resume = 0;
    for (size_t i = 0; i < s.log.size(); ++i) {
        EXPECT_NE(s.log[i], "pause");
        if (s.log[i] == "resume")
            resume = i;
    }
    // An index of 0 would mean no "resume" was found, or no fade-out step came before it.
    ASSERT_GT(resume, 0u);
    std::vector<std::string> after(s.log.begin() + resume + 1, s.log.end());
    EXPECT_EQ(after, (std::vector<std::string>{"v0", "v1", "v2", "v3", "v4"}));
    // Before it only descending fade-out steps.
    for (size_t i = 1; i < resume; ++i)
        EXPECT_LT(std::stoi(s.log[i].substr(1)), std::stoi(s.log[i - 1].substr(1)));
    EXPECT_EQ(fader.RunCounter(), 0);
}

TEST(MusicFade, ThreeFadesCloseTogetherDoNotWaitForEachOther) {
    RecordingStream s;
    s.volume = 200;
    CMusicFader fader(s.Env());
    fader.Start(0);
    // The first step sets 200 again, so the wait ends at the second, 199.
    while (s.Volume() == 200)
        std::this_thread::yield();
    fader.Start(0);
    fader.Start(3);
    fader.JoinAll(); // returns: nobody waits for ever
    EXPECT_EQ(fader.RunCounter(), 0);
    ASSERT_GE(s.log.size(), 3u);
    EXPECT_EQ(s.log.back(), "v2");
}

TEST(MusicFade, StopAllEndsAFadeAtItsNextStep) {
    RecordingStream s;
    CMusicFader fader(s.Env());
    fader.Start(100000);
    while (s.Volume() < 3)
        std::this_thread::yield();
    fader.StopAll();
    // A complete fade would have ended at 99999. No JoinAll is needed, as StopAll returns with the
    // run counter at 0.
    EXPECT_LT(s.Volume(), 100000 - 1);
    EXPECT_EQ(fader.RunCounter(), 0);
}

} // namespace
