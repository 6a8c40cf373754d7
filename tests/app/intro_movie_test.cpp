/*
 * Plays the intro movie on a false clock with a scripted message pump, and checks which keys end
 * it and what is saved as BINKMODE. PlayIntro pumps messages and sleeps until the movie ends; the
 * pump feeds queued keys to IntroKeyDown, and the sleep moves the clock, so no real time passes. A
 * saved 1 makes the next start-up show skip the movie, a 0 lets it play.
 */
#include "app/intro_movie.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>

#include "app/sound_seams.h"
#include "platform/registry/registry.h"
#include "support/movie_writer.h"
#include "support/settings_folder.h"

namespace {

const std::string kKey = "Software\\Dunmere Soft\\Velmoran";

// Runs each test in its own working folder, because the movie is opened by a relative name.
class IntroMovieTest : public testing::Test {
protected:
    void SetUp() override {
        m_oldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_work.Path());
        ResetSoundSeams();
        // Each waiting key goes to the movie the way the window procedure hands it on.
        GetSoundSeams().pumpOneMessage = [this] {
            // Returns 0 when nothing waits, 1 when a message was handled and 2 for quit, which a
            // negative number in m_keys stands for.
            ++m_pumps;
            if (m_keys.empty())
                return 0;
            int key = m_keys.front();
            m_keys.pop_front();
            if (key < 0)
                return 2;
            m_results.push_back(m_intro.IntroKeyDown(key));
            return 1;
        };
    }
    void TearDown() override {
        std::filesystem::current_path(m_oldDir);
        // The pump callback holds this, so it must not outlive the fixture.
        ResetSoundSeams();
    }
    void PutMovie() {
        ASSERT_TRUE(WriteTextFile("openning.bik", BinkHeader(2000, 640, 480, 15, 1)));
    }
    bool ReadSetting(uint32_t& v) {
        return platform::RegQueryDword(platform::RegHive::LocalMachine, kKey, "BINKMODE", v);
    }

    SettingsFolder m_settings;
    TempFolder m_work;
    std::filesystem::path m_oldDir;
    // In microseconds, while the sleep callback is given milliseconds, hence the factor of 1000.
    uint64_t m_now = 0;
    CIntroMovie m_intro{[this] { return m_now; }, [this](uint32_t ms) { m_now += ms * 1000; }};
    std::deque<int> m_keys;
    std::vector<int> m_results;
    int m_pumps = 0;
};

TEST_F(IntroMovieTest, WithSkipSetTheMovieIsNotOpenedAndTheSettingNotWrittenAgain) {
    // The movie is there, so only the skip setting can be the reason that nothing is pumped.
    PutMovie();
    ASSERT_TRUE(platform::RegCreateKey(platform::RegHive::LocalMachine, kKey));
    ASSERT_TRUE(platform::RegSetDword(platform::RegHive::LocalMachine, kKey, "BINKMODE", 1));
    // The whole settings file is compared, so rewriting the same value in another form would show
    // too.
    std::string before = ReadTextFile(platform::RegSettingsFile());
    m_keys = {'X'};
    m_intro.PlayIntro(1);
    EXPECT_EQ(m_pumps, 0);
    EXPECT_EQ(ReadTextFile(platform::RegSettingsFile()), before);
    EXPECT_EQ(m_intro.IntroKeyDown('X'), 1) << "no movie plays: the key goes on";
}

TEST_F(IntroMovieTest, KeysDuringTheMovieDecideTheNextStart) {
    struct Case {
        int key;
        uint32_t saved;
    } cases[] = {{'R', 0}, {'X', 1}, {VK_ESCAPE, 1}, {VK_NUMPAD7, 1}};
    PutMovie();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(platform::RegCreateKey(platform::RegHive::LocalMachine, kKey));
        // 7 is neither result in the table and does not skip the movie, so reading 0 or 1
        // afterwards proves that this run wrote it.
        ASSERT_TRUE(platform::RegSetDword(platform::RegHive::LocalMachine, kKey, "BINKMODE", 7));
        m_keys = {c.key};
        m_results.clear();
        m_intro.PlayIntro(1);
        ASSERT_EQ(m_results.size(), 1u);
        EXPECT_EQ(m_results[0], 0) << "the movie took the key";
        EXPECT_FALSE(m_intro.IsPlaying());
        uint32_t v = 99;
        EXPECT_TRUE(ReadSetting(v));
        EXPECT_EQ(v, c.saved);
    }
}

TEST_F(IntroMovieTest, WithoutAKeyTheMovieEndsWhenItsFrameIsDueAndSavesTheSetting) {
    PutMovie();
    m_intro.PlayIntro(1);
    EXPECT_GE(m_pumps, 1);
    uint32_t v = 99;
    EXPECT_TRUE(ReadSetting(v));
    EXPECT_EQ(v, 0u);
    // A show that is not the start-up one plays even with skip set.
    ASSERT_TRUE(platform::RegSetDword(platform::RegHive::LocalMachine, kKey, "BINKMODE", 1));
    m_pumps = 0;
    // The argument 0 marks a show other than the start-up one, for which the saved 1 is not
    // heeded.
    m_intro.PlayIntro(0);
    EXPECT_GE(m_pumps, 1);
}

// In both cases PlayIntro returns before its first pump and creates no BINKMODE value, so a later
// start with a good movie still plays it.
TEST_F(IntroMovieTest, AMissingOrBrokenMovieLeavesTheSettingUnchanged) {
    m_intro.PlayIntro(1);
    uint32_t v = 0;
    EXPECT_FALSE(ReadSetting(v));
    ASSERT_TRUE(WriteTextFile("openning.bik", "not a movie"));
    m_intro.PlayIntro(1);
    EXPECT_FALSE(ReadSetting(v));
    EXPECT_EQ(m_pumps, 0);
}

TEST_F(IntroMovieTest, QuitEndsTheMovie) {
    PutMovie();
    // The quit comes first, so the X behind it is never delivered; the setting is still saved, as
    // 0 because no key asked for a skip.
    m_keys = {-1, 'X'};
    m_intro.PlayIntro(1);
    EXPECT_TRUE(m_results.empty());
    uint32_t v = 99;
    EXPECT_TRUE(ReadSetting(v));
    EXPECT_EQ(v, 0u);
}

TEST_F(IntroMovieTest, MessagesAreHandledWhileAPausedMovieWaits) {
    PutMovie();
    int sleeps = 0;
    // The sleep callback refers to intro inside its own initialiser, which works because it is not
    // called until PlayIntro runs.
    CIntroMovie intro([this] { return m_now; },
                      [&](uint32_t ms) {
                          m_now += ms * 1000;
                          // Never handing messages on would wait for ever: give up.
                          if (++sleeps == 10000)
                              intro.IntroPause(0);
                      });
    int pumps = 0;
    int pumpsWhilePaused = 0;
    // Replaces the fixture's pump with one that pauses on call 1 and resumes on call 20, as losing
    // and regaining the focus would.
    GetSoundSeams().pumpOneMessage = [&] {
        ++pumps;
        if (pumps == 1) {
            intro.IntroPause(1); // the focus goes away before the first frame is shown
            return 1;
        }
        if (pumps < 20) {
            ++pumpsWhilePaused;
            return 0;
        }
        if (pumps == 20) {
            intro.IntroPause(0); // and comes back
            return 1;
        }
        return 0;
    };
    intro.PlayIntro(1);
    // Calls 2 to 19 fall in the pause, which makes 18; call 21 is the one after the resume, and
    // then the movie ends.
    EXPECT_EQ(pumpsWhilePaused, 18);
    EXPECT_EQ(pumps, 21);
    // Reaching 10000 would mean the callback's own way out ended the pause, not the pump.
    EXPECT_LT(sleeps, 10000);
    EXPECT_FALSE(intro.IsPlaying());
}

// IntroWait takes microseconds but can only sleep whole milliseconds, so it adds up what is owed
// and corrects for how long each sleep really took.
TEST(IntroWait, SleepsWholeMillisecondsAndCarriesTheRest) {
    uint64_t now = 0;
    std::vector<uint32_t> sleeps;
    // Each real sleep runs 300 us longer than asked.
    CIntroMovie intro([&] { return now; },
                      [&](uint32_t ms) {
                          sleeps.push_back(ms);
                          now += ms * 1000 + 300;
                      });
    intro.IntroWait(500);
    intro.IntroWait(500);
    EXPECT_TRUE(sleeps.empty()) << "1000 us of debt is not yet worth a sleep";
    intro.IntroWait(500);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], 1u); // 1500 us: 1 ms slept, 500 us kept; 1300 - 1500 = -200 over
    intro.IntroWait(500);     // 1000 + 200 > 1000: the short sleep is made up
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[1], 1u);
    intro.IntroWait(2500);
    ASSERT_EQ(sleeps.size(), 3u);
    EXPECT_EQ(sleeps[2], 2u);
}

} // namespace
