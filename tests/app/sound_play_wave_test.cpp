#include "app/sound_play_wave.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/sound_seams.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/wave.h"
#include "platform/sound/sound_driver.h"
#include "platform/sound/sound_system.h"
#include "support/settings_folder.h"
#include "support/sound_fixtures.h"

namespace {

int g_errorCount = 0;
void CountError(const char*) {
    ++g_errorCount;
}

class PlayWaveTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSoundSeams();
        GetSoundSeams().effectSoundsOn = [this] { return m_soundOn; };
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(m_folder.Path());
        std::filesystem::create_directories(m_folder.File("data/wav"));
        ASSERT_TRUE(MakeToneFile(m_folder.File("data/wav/hit.wav"), 0.5, 22050, 1, 0.5));
        ASSERT_TRUE(MakeToneFile(m_folder.File("data/wav/버튼소리.wav"), 0.5, 22050, 1, 0.5));
        RegisterWaveResources();
        GetResMgr().UnloadAll();
        g_errorCount = 0;
        m_oldHandler = SetFileErrorHandler(CountError);
        g_buttonSoundOnly = 0;
        platform::sound::SetOutput(platform::sound::Output::Loopback);
    }
    void TearDown() override {
        SoundShutdown();
        g_isSoundReady = 0;
        g_buttonSoundOnly = 0;
        GetResMgr().UnloadAll();
        SetFileErrorHandler(m_oldHandler);
        g_fileMgr.Clear();
        ResetSoundSeams();
    }
    void StartSound(int mode) {
        SoundStartupSettings settings;
        settings.soundMode = mode;
        ASSERT_TRUE(SoundStartup(settings));
        g_isSoundReady = mode;
    }
    bool Heard() {
        std::vector<float> mix(4410 * 2);
        EXPECT_TRUE(RenderSound(mix.data(), 4410));
        StopAllSamples();
        return Peak(mix) > 0.1f;
    }
    size_t LoadedWaves() { return GetResMgr().GetLoadedCount(GetResMgr().GetTypeIndex("wav")); }

    TempFolder m_folder;
    bool m_soundOn = true;
    FileErrorHandler m_oldHandler = nullptr;
};

// A resource of another type whose bytes would make no sense read as a wave.
class NotAWave : public CRes {
public:
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<NotAWave>(); }
    bool Load(const char*) override {
        ++loads;
        return true;
    }
    static int loads;
};
int NotAWave::loads = 0;

TEST_F(PlayWaveTest, ANameOfAnotherResourceTypePlaysNothing) {
    ASSERT_TRUE(GetResMgr().SetPrototype("rma", std::make_unique<NotAWave>()));
    std::filesystem::create_directories(m_folder.File("data/model"));
    ASSERT_TRUE(WriteTextFile(m_folder.File("data/model/other.rma"), "x"));
    StartSound(1);
    NotAWave::loads = 0;
    PlayWave("other.rma");
    EXPECT_EQ(NotAWave::loads, 1);
    EXPECT_FALSE(Heard());
    PlayWave("hit.wav");
    EXPECT_TRUE(Heard()) << "the sound system is fine";
}

TEST_F(PlayWaveTest, PlaysAWaveByName) {
    StartSound(1);
    PlayWave("hit.wav", 0, 0, 0, 250, 40, 1.0f);
    EXPECT_TRUE(Heard());
    PlayWave("hit.wav", 0, 0, 300);
    EXPECT_FALSE(Heard()) << "beyond the far distance";
    EXPECT_EQ(LoadedWaves(), 1u);
}

TEST_F(PlayWaveTest, WithoutSoundTheFileIsNotEvenLoaded) {
    PlayWave("hit.wav");
    PlayWave("missing.wav");
    EXPECT_EQ(LoadedWaves(), 0u);
    EXPECT_EQ(g_errorCount, 0);
}

TEST_F(PlayWaveTest, EffectSoundsSwitchedOffPlayNothing) {
    StartSound(1);
    m_soundOn = false;
    PlayWave("hit.wav");
    EXPECT_FALSE(Heard());
    EXPECT_EQ(LoadedWaves(), 0u);
}

TEST_F(PlayWaveTest, ButtonSoundOnlyLetsOnlyTheButtonSoundThrough) {
    StartSound(1);
    g_buttonSoundOnly = 1;
    struct Case {
        const char* name;
        bool heard;
    } cases[] = {{"버튼소리.wav", true}, {"버튼소리.WAV", false}, {"hit.wav", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWave(c.name);
        EXPECT_EQ(Heard(), c.heard);
    }
    g_buttonSoundOnly = 0;
    PlayWave("hit.wav");
    EXPECT_TRUE(Heard());
}

TEST_F(PlayWaveTest, AnotherSoundModeLoadsButPlaysNothing) {
    StartSound(1);
    g_isSoundReady = 5;
    PlayWave("hit.wav");
    EXPECT_FALSE(Heard());
    EXPECT_EQ(LoadedWaves(), 1u);
}

// Looked for under its name and its alias (the same name here), and played again: one report.
TEST_F(PlayWaveTest, AMissingWaveIsReportedOnce) {
    StartSound(1);
    PlayWave("missing.wav");
    PlayWave("missing.wav");
    EXPECT_EQ(g_errorCount, 1);
    EXPECT_FALSE(Heard());
}

} // namespace
