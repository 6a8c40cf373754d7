#include "app/self_update.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/sound_seams.h"
#include "support/settings_folder.h"

namespace fs = std::filesystem;

namespace {

class SelfUpdateTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSoundSeams();
        SoundSeams& seams = GetSoundSeams();
        seams.messageBox = [this](const std::string& text, const std::string& caption, UINT type) {
            m_asked.push_back(text);
            m_caption = caption;
            m_type = type;
            return m_answer;
        };
        seams.runProgram = [this](const std::string& path) {
            m_started.push_back(path);
            return m_startWorks;
        };
    }
    void TearDown() override { ResetSoundSeams(); }

    void Put(const std::string& relative, const std::string& text) {
        fs::create_directories(fs::path(m_dir.File(relative)).parent_path());
        ASSERT_TRUE(WriteTextFile(m_dir.File(relative), text));
    }
    std::string Get(const std::string& relative) { return ReadTextFile(m_dir.File(relative)); }
    bool Exists(const std::string& relative) { return fs::exists(m_dir.File(relative)); }

    TempFolder m_dir;
    int m_answer = IDOK;
    bool m_startWorks = true;
    std::vector<std::string> m_asked;
    std::vector<std::string> m_started;
    std::string m_caption;
    UINT m_type = 0;
};

TEST_F(SelfUpdateTest, ThePatchedAiFolderTakesThePlaceOfTheOld) {
    Put("AI/a.lua", "old");
    Put("AI_patch/a.lua", "new");
    Put("AI_backup/stale.lua", "stale");
    ApplyAiPatch(m_dir.Path());
    EXPECT_EQ(Get("AI/a.lua"), "new");
    EXPECT_EQ(Get("AI_backup/a.lua"), "old");
    EXPECT_FALSE(Exists("AI_backup/stale.lua"));
    EXPECT_FALSE(Exists("AI_patch"));
}

TEST_F(SelfUpdateTest, APatchWithoutAnAiFolderMovesNothing) {
    Put("AI_patch/a.lua", "new");
    Put("AI_backup/stale.lua", "stale");
    ApplyAiPatch(m_dir.Path());
    EXPECT_TRUE(Exists("AI_patch/a.lua"));
    EXPECT_TRUE(Exists("AI_backup/stale.lua"));
    EXPECT_FALSE(Exists("AI"));
}

TEST_F(SelfUpdateTest, TheUpdatedLauncherReplacesTheOldAndStarts) {
    Put("Velmoran_RF.exe", "old launcher");
    fs::permissions(m_dir.File("Velmoran_RF.exe"), fs::perms::owner_read);
    Put("Velmoran_RF.new", "new launcher");
    EXPECT_TRUE(ApplySelfUpdate("Velmoran_RF.exe", "Velmoran_RF.new", m_dir.Path()));
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], "Velmoran_RF.exe is changed. Press ok to restart");
    EXPECT_EQ(m_caption, "Alert");
    EXPECT_EQ(m_type, MB_OKCANCEL | MB_ICONINFORMATION);
    EXPECT_EQ(Get("Velmoran_RF.exe"), "new launcher");
    EXPECT_FALSE(Exists("Velmoran_RF.new"));
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0], m_dir.File("Velmoran_RF.exe"));
    auto perms = fs::status(m_dir.File("Velmoran_RF.exe")).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(SelfUpdateTest, CancelLeavesBothFilesUntouched) {
    Put("VelGuild.exe", "old");
    Put("VelGuild.new", "new");
    m_answer = IDCANCEL;
    EXPECT_FALSE(ApplySelfUpdate("VelGuild.exe", "VelGuild.new", m_dir.Path()));
    EXPECT_EQ(Get("VelGuild.exe"), "old");
    EXPECT_EQ(Get("VelGuild.new"), "new");
    EXPECT_TRUE(m_started.empty());
}

TEST_F(SelfUpdateTest, NoUpdateFileMeansNoQuestionButTheAiSwapStillHappens) {
    Put("AI/a.lua", "old");
    Put("AI_patch/a.lua", "new");
    EXPECT_FALSE(ApplySelfUpdate("VelIndoor.exe", "VelIndoor.new", m_dir.Path()));
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(Get("AI/a.lua"), "new");
}

TEST_F(SelfUpdateTest, TheBrazilianServiceAsksInPortuguese) {
    GetSoundSeams().serviceType = [] { return 12; };
    Put("x.new", "new");
    m_answer = IDCANCEL;
    ApplySelfUpdate("x.exe", "x.new", m_dir.Path());
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], "x.exe foi modificada. Clique em Ok para continuar.");
}

TEST_F(SelfUpdateTest, NamesThatLeaveTheProgramFolderAreRefused) {
    Put("inner/x.new", "new");
    Put("x.new", "new");
    const char* bad[] = {"../x.exe", "/tmp/x.exe", "inner/x.new", "..", "", "a\\b", "c:x"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ApplySelfUpdate(name, "x.new", m_dir.Path()));
        EXPECT_FALSE(ApplySelfUpdate("x.exe", name, m_dir.Path()));
    }
    EXPECT_TRUE(m_asked.empty());
    EXPECT_TRUE(Exists("x.new"));
    EXPECT_TRUE(IsPlainFileName("Velmoran_RF.exe"));
}

TEST_F(SelfUpdateTest, ALauncherThatDoesNotStartDoesNotEndTheProgram) {
    Put("x.exe", "old");
    Put("x.new", "new");
    m_startWorks = false;
    EXPECT_FALSE(ApplySelfUpdate("x.exe", "x.new", m_dir.Path()));
    EXPECT_EQ(Get("x.exe"), "new") << "the new launcher is in place for the next start";
}

} // namespace
