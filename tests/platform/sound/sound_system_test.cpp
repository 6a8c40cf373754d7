/*
 * Plays generated tones and measures the mix that comes out. The loopback output renders only when
 * asked, so sound time advances with the frames a test requests and not with the clock. The
 * fixture prepares a tone of peak 0.5 and full volumes, Start brings the system up in a given
 * mode, and MixPeak moves time on and returns the loudest sample. Expected levels are therefore
 * fractions of 0.5, and the music tests add up the seconds they have mixed.
 */
#include "platform/sound/sound_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/sound/sound_data.h"
#include "platform/sound/sound_driver.h"
#include "support/settings_folder.h"
#include "support/sound_fixtures.h"

using platform::sound::SoundData;

namespace {

class SoundSystemTest : public testing::Test {
protected:
    // Changes settings that belong to the whole process: the working folder, the output and the
    // three volumes. The output is chosen before a test calls Start, and the volumes are put back
    // to 127 because tests lower them.
    void SetUp() override {
        // Music names are relative to the program's folder.
        m_oldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.Path());
        platform::sound::SetOutput(platform::sound::Output::Loopback);
        ASSERT_TRUE(MakeToneFile(m_folder.File("tone.wav"), 1.0, 22050, 1, 0.5));
        std::vector<uint8_t> bytes = ReadFileBytes(m_folder.File("tone.wav"));
        ASSERT_TRUE(platform::sound::DecodeSound(bytes.data(), bytes.size(), m_tone));
        SetSampleVolume(127);
        Set3DSampleVolume(127);
        SetStreamVolume(127);
    }
    // Shuts the sound down before leaving the folder its music came from. The provider flag is
    // restored as well, since one test turns it off, and the old folder is back in place before
    // m_folder is destroyed.
    void TearDown() override {
        SoundShutdown();
        g_isSoundReady = 0;
        platform::sound::SetPositionalProviderAvailable(true);
        std::filesystem::current_path(m_oldDir);
    }

    // Mode 1 gives 2D voices and mode 2 positional ones. The default count type 2 means 16 voices.
    // A failed ASSERT here returns from this helper only, which leaves g_isSoundReady unset while
    // the test goes on.
    void Start(int mode, int countType = 2) {
        SoundStartupSettings settings;
        settings.soundMode = mode;
        settings.sampleCountType = countType;
        ASSERT_TRUE(SoundStartup(settings));
        g_isSoundReady = mode;
    }

    // Peak of the mix over the given time, after a short settling time.
    float MixPeak(double seconds = 0.1) {
        SoundState st = GetSoundState();
        // The first 256 frames are thrown away, so that the change from the state before does not
        // show in the peak. They still use up sound time: about 0.012 s at 22050 Hz on top of the
        // seconds asked for.
        std::vector<float> settle(256 * st.channels);
        EXPECT_TRUE(RenderSound(settle.data(), 256));
        int frames = static_cast<int>(seconds * st.rate);
        std::vector<float> mix(static_cast<size_t>(frames) * st.channels);
        EXPECT_TRUE(RenderSound(mix.data(), frames));
        return Peak(mix);
    }

    TempFolder m_folder;
    std::filesystem::path m_oldDir;
    SoundData m_tone;
};

TEST_F(SoundSystemTest, AWaveMadeBySoxPlaysAndShowsInTheMix) {
    Start(1);
    SoundState st = GetSoundState();
    EXPECT_EQ(st.channels, 1);
    EXPECT_EQ(st.rate, 22050);
    EXPECT_EQ(st.voices2D, 16);
    EXPECT_EQ(m_tone.rate, 22050);
    EXPECT_EQ(m_tone.channels, 1);
    EXPECT_NEAR(static_cast<double>(m_tone.Frames()), 22050, 1);

    EXPECT_LT(MixPeak(), 1e-4f) << "silence before anything plays";
    ASSERT_TRUE(PlaySample2D(&m_tone, 0, 0, 0, 250, 40, 1.0f));
    EXPECT_NEAR(MixPeak(), 0.5f, 0.03f);
    StopAllSamples();
    EXPECT_LT(MixPeak(), 1e-4f);
}

TEST_F(SoundSystemTest, CompressedWavesAndOggDecode) {
    struct Case {
        const char* name;
        const char* options;
    } cases[] = {{"ima.wav", "-e ima-adpcm"}, {"ms.wav", "-e ms-adpcm"}, {"tone.ogg", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeToneFile(m_folder.File(c.name), 0.5, 22050, 2, 0.5, c.options));
        std::vector<uint8_t> bytes = ReadFileBytes(m_folder.File(c.name));
        SoundData data;
        ASSERT_TRUE(platform::sound::DecodeSound(bytes.data(), bytes.size(), data));
        EXPECT_EQ(data.channels, 2);
        // Half a second at 22050 Hz is 11025 frames. Block-based formats may round the length up,
        // hence the wide margin.
        EXPECT_NEAR(static_cast<double>(data.Frames()), 11025, 600);
    }
    ASSERT_TRUE(MakeMp3ToneFile(m_folder.File("tone.mp3"), 0.5, 22050, 1, 0.5));
    std::vector<uint8_t> mp3 = ReadFileBytes(m_folder.File("tone.mp3"));
    SoundData decoded;
    ASSERT_TRUE(platform::sound::DecodeSound(mp3.data(), mp3.size(), decoded));
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_NEAR(static_cast<double>(decoded.Frames()), 11025, 2000); // encoder padding

    SoundData none;
    // The RIFF and WAVE tags are right, but no format chunk follows, so the tags alone must not be
    // enough.
    const uint8_t junk[] = "RIFF\x10\0\0\0WAVEjunkjunk";
    EXPECT_FALSE(platform::sound::DecodeSound(junk, sizeof junk, none));
    EXPECT_FALSE(platform::sound::DecodeSound(nullptr, 0, none));
}

// The gain is 40 / distance, held at 1 inside the near distance, and from 250 on the sound is not
// started. The point (48, 0, 64) is 80 away, so the tone of 0.5 should peak at 0.5 * 40 / 80 =
// 0.25.
TEST_F(SoundSystemTest, TwoDimensionalVolumeFallsWithDistanceAsNearOverDistance) {
    Start(1);
    struct Case {
        float x, y, z;
        float expected; // of the full sample volume
        bool plays;
    } cases[] = {
        {0, 0, 30, 1.0f, true},   // nearer than the near distance: full volume
        {0, 40, 0, 1.0f, true},   // at the near distance
        {48, 0, 64, 0.5f, true},  // 80 away: 40 / 80
        {0, 0, 160, 0.25f, true}, // 160 away
        {0, 0, 250, 0, false},    // exactly at the far distance: not played
        {0, 300, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        EXPECT_EQ(PlaySample2D(&m_tone, c.x, c.y, c.z, 250, 40, 1.0f), c.plays);
        if (c.plays) {
            EXPECT_NEAR(MixPeak(), 0.5f * c.expected, 0.02f);
        }
        // Frees the voice, so that the next case does not measure two tones at once.
        StopAllSamples();
    }
    ASSERT_TRUE(PlaySample2D(&m_tone, 0, 0, 0, 250, 40, 0.5f)); // the scale multiplies
    EXPECT_NEAR(MixPeak(), 0.25f, 0.02f);
}

TEST_F(SoundSystemTest, ASeventeenthSoundIsDroppedWhenSixteenVoicesPlay) {
    Start(1, 2);
    // At full volume sixteen tones of peak 0.5 could add up to 8, far beyond full scale.
    SetSampleVolume(4); // sixteen tones must not clip the mix
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(PlaySample2D(&m_tone, 0, 0, 0, 250, 40, 1.0f));
    EXPECT_FALSE(PlaySample2D(&m_tone, 0, 0, 0, 250, 40, 1.0f));
    StopAllSamples();
    EXPECT_TRUE(PlaySample2D(&m_tone, 0, 0, 0, 250, 40, 1.0f)) << "stopped voices are free";
}

// Each type needs a fresh start, because the pool is sized at startup. TearDown shuts down once
// more after the last round, so a second shutdown has to be harmless.
TEST_F(SoundSystemTest, SampleCountSettingPicksThePoolSize) {
    const int expected[] = {48, 32, 16, 16};
    for (int type = 0; type < 4; ++type) {
        Start(1, type);
        EXPECT_EQ(GetSoundState().voices2D, expected[type]);
        SoundShutdown();
    }
}

TEST_F(SoundSystemTest, AThreeDimensionalSampleIsQuieterAtDistance) {
    Start(2);
    SoundState st = GetSoundState();
    ASSERT_TRUE(st.hasProvider);
    EXPECT_EQ(st.voices3D, 16);
    EXPECT_EQ(st.voices2D, 0);
    EXPECT_EQ(st.channels, 2);
    // The three sounds lie in the same direction from the listener, so distance alone makes the
    // difference between them.
    SetListenerOrientation(180);

    ASSERT_TRUE(PlaySample3D(&m_tone, 0, 0, 20, 250, 40, 1.0f));
    float near = MixPeak();
    StopAllSamples();
    ASSERT_TRUE(PlaySample3D(&m_tone, 0, 0, 80, 250, 40, 1.0f));
    float mid = MixPeak();
    StopAllSamples();
    ASSERT_TRUE(PlaySample3D(&m_tone, 0, 0, 160, 250, 40, 1.0f));
    float far = MixPeak();
    StopAllSamples();
    ASSERT_GT(near, 0.05f);
    // Ratios are compared because placing a sound in stereo changes its absolute level. At 20 it
    // is inside the near distance of 40 and has full gain, at 80 it has 40 / 80 and at 160 it has
    // 40 / 160.
    EXPECT_NEAR(mid / near, 0.5f, 0.03f); // near distance / distance
    EXPECT_NEAR(far / near, 0.25f, 0.03f);

    Set3DSampleVolume(0);
    ASSERT_TRUE(PlaySample3D(&m_tone, 0, 0, 20, 250, 40, 1.0f));
    EXPECT_LT(MixPeak(), 1e-4f);
}

// At angle 0 a sound at x = -60 is on the left, and half a turn puts it on the right. 360 must act
// like 0 and -180 like 180.
TEST_F(SoundSystemTest, TurningTheListenerMovesASoundToTheOtherSide) {
    Start(2);
    struct Case {
        int angle;
        bool rightLouder; // for a sound at x = -60
    } cases[] = {{0, false}, {180, true}, {360, false}, {-180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SetListenerOrientation(c.angle);
        ASSERT_TRUE(PlaySample3D(&m_tone, -60, 0, 0, 250, 40, 1.0f));
        // Mode 2 mixes in stereo, with left and right samples in turn, so 4410 frames need twice
        // as many floats.
        std::vector<float> mix(2 * 4410);
        ASSERT_TRUE(RenderSound(mix.data(), 4410));
        float left = 0, right = 0;
        for (size_t i = 0; i < mix.size(); i += 2) {
            left = std::max(left, std::fabs(mix[i]));
            right = std::max(right, std::fabs(mix[i + 1]));
        }
        // One side must be at least half as loud again as the other. A centred sound would fail
        // one of the two checks whichever side is expected.
        EXPECT_EQ(right > left * 1.5f, c.rightLouder) << left << " " << right;
        EXPECT_EQ(left > right * 1.5f, !c.rightLouder) << left << " " << right;
        StopAllSamples();
    }
}

TEST_F(SoundSystemTest, WithoutThePositionalProviderSoundsPlayUnpositioned) {
    // Set before Start, because startup decides whether there are positional voices.
    platform::sound::SetPositionalProviderAvailable(false);
    Start(2);
    SoundState st = GetSoundState();
    EXPECT_FALSE(st.hasProvider);
    EXPECT_EQ(st.voices2D, 16);
    ASSERT_TRUE(PlaySample3D(&m_tone, 0, 0, 80, 100, 10, 1.0f));
    // Played as a 2D sound with the default distances: 40 / 80 of the 2D volume.
    float peak = MixPeak();
    // Tells which near distance was used: the 10 passed in would give 0.5 * 10 / 80 = 0.06, the
    // default of 40 gives 0.25.
    EXPECT_GT(peak, 0.1f);
    EXPECT_FALSE(PlaySample3D(&m_tone, 0, 0, 250, 1000, 10, 1.0f)) << "default far distance";
}

// Values outside 0 to 127 are moved to the nearer end, and the getter returns the value after
// that.
TEST_F(SoundSystemTest, VolumesClampToTheirRange) {
    struct Case {
        int in, out;
    } cases[] = {{200, 127}, {128, 127}, {127, 127}, {0, 0}, {-5, 0}, {64, 64}};
    for (const Case& c : cases) {
        SetStreamVolume(c.in);
        EXPECT_EQ(GetStreamVolume(), c.out);
        SetSampleVolume(c.in);
        EXPECT_EQ(GetSampleVolume(), c.out);
        Set3DSampleVolume(c.in);
        EXPECT_EQ(Get3DSampleVolume(), c.out);
    }
}

TEST_F(SoundSystemTest, MusicStreamsFromItsFileAndAskingAgainKeepsItPlaying) {
    Start(1);
    std::string music = "music.ogg";
    ASSERT_TRUE(MakeToneFile(m_folder.File(music), 0.5, 22050, 2, 0.5));
    PlayStream(music.c_str(), 1);
    EXPECT_EQ(GetSoundState().streamName, music);
    EXPECT_GT(MixPeak(0.2), 0.2f);
    PlayStream(music.c_str(), 1); // same name: not restarted
    // Together with the 0.2 s above this passes the end of the 0.5 s file, so the second
    // PlayStream cannot have started it again.
    MixPeak(0.35);
    EXPECT_TRUE(IsStreamDone()) << "0.5 s of music after 0.5 s of mixing";
    EXPECT_LT(MixPeak(0.05), 1e-4f);

    PlayStream(music.c_str(), 1);
    EXPECT_TRUE(IsStreamDone()) << "the same name again does not restart it";
    StopStream();
    EXPECT_EQ(GetSoundState().streamName, "");

    PlayStream(music.c_str(), 2); // twice through
    // Two passes last 1.0 s. After about 0.7 s the second is still playing, and the 0.4 s below go
    // past its end.
    MixPeak(0.7);
    EXPECT_FALSE(IsStreamDone());
    MixPeak(0.4);
    EXPECT_TRUE(IsStreamDone());
    StopStream();

    PlayStream(music.c_str(), 0); // forever
    PauseStream(1);
    EXPECT_LT(MixPeak(0.1), 1e-4f);
    PauseStream(0);
    // Three times the length of the file, so the stream must have looped to stay audible and not
    // be done.
    EXPECT_GT(MixPeak(1.5), 0.2f);
    EXPECT_FALSE(IsStreamDone());
    SetStreamVolume(0);
    EXPECT_LT(MixPeak(0.1), 0.01f);
}

TEST_F(SoundSystemTest, ALongMusicNameAskedForAgainIsNotRestarted) {
    Start(1);
    const std::string folder(120, 'f');
    std::filesystem::create_directories(m_folder.File(folder + "/" + folder));
    const std::string music = folder + "\\" + folder + "\\" + std::string(40, 'm') + ".ogg";
    // Two folders of 120, two separators, 40 letters and ".ogg" make 286 characters. A name cut to
    // a 256-byte buffer would never equal the one asked for, and the music would restart.
    ASSERT_GT(music.size(), 256u);
    ASSERT_TRUE(
        MakeToneFile(m_folder.File(folder + "/" + folder + "/" + std::string(40, 'm') + ".ogg"),
                     0.3, 22050, 1, 0.5));
    PlayStream(music.c_str(), 1);
    EXPECT_GT(MixPeak(0.1), 0.2f);
    MixPeak(0.4);
    ASSERT_TRUE(IsStreamDone());
    PlayStream(music.c_str(), 1);
    EXPECT_TRUE(IsStreamDone()) << "the same name again does not restart it";
    EXPECT_EQ(GetSoundState().streamName, music);
}

TEST_F(SoundSystemTest, Mp3MusicStreams) {
    Start(1);
    std::filesystem::create_directories(m_folder.File("bgm"));
    ASSERT_TRUE(MakeMp3ToneFile(m_folder.File("bgm/01.mp3"), 0.5, 22050, 2, 0.5));
    std::string name = "bgm\\01.mp3";
    PlayStream(name.c_str(), 0);
    // Goes past the 0.5 s of the file, so what is heard next comes from a later pass.
    MixPeak(0.7);
    EXPECT_GT(MixPeak(0.1), 0.2f) << "looped past its end";
    EXPECT_FALSE(IsStreamDone());
}

TEST_F(SoundSystemTest, MusicNamesWithBackslashesAndOtherCaseAreFound) {
    Start(1);
    std::filesystem::create_directories(m_folder.File("BGM"));
    ASSERT_TRUE(MakeToneFile(m_folder.File("BGM/Track.ogg"), 0.3, 22050, 1, 0.5));
    // Both the folder and the file differ in case from what is on disk, and the separator is a
    // backslash.
    PlayStream("bgm\\track.OGG", 1);
    EXPECT_GT(MixPeak(0.1), 0.2f);
    StopStream();
    PlayStream("missing.ogg", 1);
    // Done means that a stream was opened and has ended, so a missing file does not count as done.
    EXPECT_FALSE(IsStreamDone()) << "no stream opened";
    EXPECT_LT(MixPeak(0.05), 1e-4f);
}

TEST_F(SoundSystemTest, MusicNamesThatLeaveTheProgramFolderAreRefused) {
    Start(1);
    TempFolder outside;
    ASSERT_TRUE(MakeToneFile(outside.File("x.ogg"), 0.3, 22050, 1, 0.5));
    // Leads up and back down into the other temporary folder. Where both share a parent, this
    // names a real, playable file, so silence means refusal and not a failed search.
    std::string up = "..\\" + std::filesystem::path(outside.Path()).filename().string() + "\\x.ogg";
    for (const std::string& name : {outside.File("x.ogg"), up, std::string("c:\\x.ogg")}) {
        SCOPED_TRACE(name);
        PlayStream(name.c_str(), 1);
        EXPECT_LT(MixPeak(0.05), 1e-4f);
        StopStream();
    }
}

// Volume and pause are changed from a second thread while this one opens, mixes and stops streams.
TEST_F(SoundSystemTest, AFadeThreadMayTurnTheMusicWhileItChanges) {
    Start(1);
    ASSERT_TRUE(MakeToneFile(m_folder.File("a.ogg"), 0.3, 22050, 1, 0.5));
    ASSERT_TRUE(MakeToneFile(m_folder.File("b.ogg"), 0.3, 22050, 1, 0.5));
    std::atomic<bool> stop{false};
    std::thread fade([&] {
        for (int i = 0; !stop; ++i) {
            SetStreamVolume(GetStreamVolume() + (i % 2 ? 5 : -5));
            PauseStream(i % 3 == 0);
        }
    });
    for (int i = 0; i < 50; ++i) {
        // The name alternates, so each call replaces the stream under the other thread and is not
        // ignored as a repeat.
        PlayStream(i % 2 ? "a.ogg" : "b.ogg", 1);
        MixPeak(0.01);
        if (i % 7 == 0)
            StopStream();
    }
    stop = true;
    fade.join();
    // The thread may have stopped with the music paused. After the join its last volume must still
    // lie within the range.
    PauseStream(0);
    EXPECT_GE(GetStreamVolume(), 0);
    EXPECT_LE(GetStreamVolume(), 127);
}

TEST_F(SoundSystemTest, TheSystemOutputServicesItsStreamsOnItsOwn) {
    // OpenAL Soft's null back end as the system output; it reads the choice once, when the
    // process first opens a device.
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    platform::sound::SetOutput(platform::sound::Output::System);
    SoundStartupSettings settings;
    settings.soundMode = 1;
    // Calls SoundStartup directly, because Start would report a failure where this test should be
    // skipped.
    if (!SoundStartup(settings))
        GTEST_SKIP() << "OpenAL was set up before without a device";
    g_isSoundReady = 1;
    ASSERT_TRUE(MakeToneFile(m_folder.File("a.ogg"), 0.3, 22050, 1, 0.5));
    PlayStream("a.ogg", 0);
    EXPECT_TRUE(PlaySample2D(&m_tone, 0, 0, 0, 250, 40, 1.0f));
    float out[8];
    EXPECT_FALSE(RenderSound(out, 4)) << "only the loopback output renders on request";
    // Real time has to pass here, since this output mixes by itself and nothing can be rendered on
    // request.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(IsStreamDone()) << "a looping stream never ends";
    SoundShutdown();
}

// Start is not called, so every call must come back without a device: players and renderer report
// false, the null sample included, and the asked-for music name is not kept.
TEST_F(SoundSystemTest, NothingHappensWhileSoundIsOff) {
    EXPECT_FALSE(PlaySample2D(&m_tone, 0, 0, 0, 250, 40, 1.0f));
    EXPECT_FALSE(PlaySample3D(&m_tone, 0, 0, 0, 250, 40, 1.0f));
    EXPECT_FALSE(PlaySample2D(nullptr, 0, 0, 0, 250, 40, 1.0f));
    PlayStream("x.ogg", 1);
    EXPECT_EQ(GetSoundState().streamName, "");
    EXPECT_FALSE(IsStreamDone());
    PauseStream(1);
    StopAllSamples();
    SetListenerOrientation(90);
    Set3DRoomType(1);
    float out[4];
    EXPECT_FALSE(RenderSound(out, 2));
}

} // namespace
