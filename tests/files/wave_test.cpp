/*
 * Tests loading, decoding and playing of wave files, directly through CWave and through the
 * resource manager. Tones are written into the temporary data folder, and sound goes to a loopback
 * output, so a test renders the mix itself and judges by its peak whether something was heard.
 * File errors are gathered in a global list by a handler that the fixture installs and later puts
 * back.
 */
#include "files/wave.h"

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "files/file_error.h"
#include "files/res_mgr.h"
#include "platform/sound/sound_driver.h"
#include "platform/sound/sound_system.h"
#include "support/sound_fixtures.h"

namespace {

// Global because the handler is a plain function and has no object to write to.
std::vector<std::string> g_errors;
void CollectError(const char* text) {
    g_errors.push_back(text);
}

class WaveTest : public FileFolderTest {
protected:
    void SetUp() override {
        FileFolderTest::SetUp();
        g_errors.clear();
        m_oldHandler = SetFileErrorHandler(CollectError);
        platform::sound::SetOutput(platform::sound::Output::Loopback);
    }
    void TearDown() override {
        // Also runs when a failed assertion ends a test early, so sound never stays started for
        // the next one.
        SoundShutdown();
        g_isSoundReady = 0;
        SetFileErrorHandler(m_oldHandler);
        FileFolderTest::TearDown();
    }
    std::string MakeTone(const std::string& relative) {
        std::filesystem::create_directories((m_root / relative).parent_path());
        // Half a second at 22050 samples a second is 11025 frames, the count the loading test
        // expects.
        EXPECT_TRUE(MakeToneFile((m_root / relative).string(), 0.5, 22050, 1, 0.5));
        return relative;
    }
    float MixPeak() {
        // The buffer size depends on the channel count, so sound must be started first.
        std::vector<float> mix(4410 * static_cast<size_t>(GetSoundState().channels));
        EXPECT_TRUE(RenderSound(mix.data(), 4410));
        return Peak(mix);
    }
    FileErrorHandler m_oldHandler = nullptr;
};

TEST_F(WaveTest, LoadsAndDecodesAWaveFromTheDataFolder) {
    MakeTone("data/wav/hit.wav");
    CWave wave;
    ASSERT_TRUE(wave.Load("wav\\hit.wav"));
    ASSERT_NE(wave.GetData(), nullptr);
    EXPECT_EQ(wave.GetData()->channels, 1);
    EXPECT_NEAR(static_cast<double>(wave.GetData()->Frames()), 11025, 1);
    EXPECT_TRUE(g_errors.empty());
    wave.Reset();
    EXPECT_EQ(wave.GetData(), nullptr);
    EXPECT_FALSE(wave.IsDecoded());
}

TEST_F(WaveTest, AMissingFileIsReportedAndFails) {
    CWave wave;
    EXPECT_FALSE(wave.Load("wav\\nothing.wav"));
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], "Wave :: Cannot find File : wav\\nothing.wav");
}

TEST_F(WaveTest, AFileThatDoesNotDecodeLoadsButPlaysNothing) {
    Put("data/wav/bad.wav", "RIFF....WAVEnot really");
    CWave wave;
    ASSERT_TRUE(wave.Load("wav\\bad.wav"));
    // Decoded means that decoding was tried; the null data shows that it gave nothing.
    EXPECT_TRUE(wave.IsDecoded());
    EXPECT_EQ(wave.GetData(), nullptr);
    SoundStartupSettings settings;
    settings.soundMode = 1;
    ASSERT_TRUE(SoundStartup(settings));
    // Opens the way for playing, so the silence below can come only from the missing data.
    g_isSoundReady = 1;
    wave.Play(nullptr, nullptr, nullptr, 250, 40, 1.0f);
    EXPECT_LT(MixPeak(), 1e-4f);
}

TEST_F(WaveTest, PlaysByTheSoundMode) {
    MakeTone("data/wav/hit.wav");
    CWave wave;
    ASSERT_TRUE(wave.Load("wav\\hit.wav"));
    struct Case {
        int mode;
        bool heard;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SoundStartupSettings settings;
        // Mode 3 starts the system as mode 1 does, so its silence is due to g_isSoundReady and not
        // to a system that never started.
        settings.soundMode = c.mode == 3 ? 1 : c.mode;
        ASSERT_TRUE(SoundStartup(settings));
        g_isSoundReady = c.mode;
        float x = 0, y = 0, z = 10;
        wave.Play(&x, &y, &z, 250, 40, 1.0f);
        EXPECT_EQ(MixPeak() > 0.1f, c.heard);
        // Stops the tone, which would otherwise still sound in the next case's mix.
        SoundShutdown();
    }
}

TEST_F(WaveTest, TheResourceManagerBuildsWaves) {
    MakeTone("data/wav/hit.wav");
    RegisterWaveResources();
    // Asked for in capitals and without a folder; the stored name below is lower case and has
    // both.
    CRes* res = GetResMgr().GetRes("HIT.WAV");
    ASSERT_NE(res, nullptr);
    EXPECT_NE(dynamic_cast<CWave*>(res), nullptr);
    EXPECT_STREQ(res->GetName(), "wav\\hit.wav");
    GetResMgr().UnloadAll();
}

} // namespace
