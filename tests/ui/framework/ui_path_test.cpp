/*
 * Checks which file ResolveUIPath picks for a UI picture: a copy in the current skin, in the
 * language folder or in the UI folder, or else the path it was given. The fakes decide which files
 * exist and what the skin state is. The language environment and the service type are globals that
 * the tests set and the fixture puts back.
 */
#include "ui/framework/ui_path.h"

#include <gtest/gtest.h>

#include <string>

#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "support/fake_language_host.h"
#include "support/fake_text_files.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

// Registers itself as the path host for exactly its own lifetime. The prepared counter lets a test
// tell whether the skin was used at all.
class FakeSkin final : public CUIPathHost {
public:
    FakeSkin() { SetUIPathHost(this); }
    ~FakeSkin() override { SetUIPathHost(nullptr); }
    bool HasSelectedSkin() override { return selected; }
    void PrepareCurrentSkin() override { ++prepared; }
    std::string GetCurrentSkinPath() override { return "skin\\blue\\"; }
    bool IsGameMode() override { return gameMode; }
    bool selected = true;
    bool gameMode = true;
    int prepared = 0;
};

class UIPath : public ::testing::Test {
protected:
    void SetUp() override {
        host.userLangId = 0x0409;
        language = std::make_unique<CLanguage>();
        // The folder name is in code page 949 bytes, so paths are compared in that encoding and
        // not as UTF-8.
        path = std::string(CodePageLiteral("유저인터페이스\\", 949)) + "basic\\bg.bmp";
    }
    void TearDown() override {
        // The environment holds a raw pointer to the language object, so it is reset here, before
        // the fixture's members are destroyed.
        SetLanguageEnv({});
        g_serviceType = kServiceKorea;
    }

    // Members are destroyed in reverse order, so the language object goes while the fakes still
    // exist.
    FakeLanguageHost host;
    FakeTextFiles files;
    FakeSkin skin;
    std::unique_ptr<CLanguage> language;
    std::string path;
};

TEST_F(UIPath, EmptyPathComesBack) {
    EXPECT_STREQ(ResolveUIPath(""), "");
}

TEST_F(UIPath, SkinCopyInTheGameMode) {
    SetLanguageEnv({949, false, language.get()});
    files.AddResource("skin\\blue\\basic\\bg.bmp");
    EXPECT_STREQ(ResolveUIPath(path.c_str()), "skin\\blue\\basic\\bg.bmp");
    EXPECT_EQ(skin.prepared, 1);
}

TEST_F(UIPath, NoSkinOnTheLoginScreensOrWithoutSelection) {
    SetLanguageEnv({949, false, language.get()});
    files.AddResource("skin\\blue\\basic\\bg.bmp");
    skin.gameMode = false;
    // Comparing pointers, not texts, shows that the caller's own string comes back when no
    // replacement is found.
    EXPECT_EQ(ResolveUIPath(path.c_str()), path.c_str());
    skin.gameMode = true;
    skin.selected = false;
    EXPECT_EQ(ResolveUIPath(path.c_str()), path.c_str());
    EXPECT_EQ(skin.prepared, 0);
}

TEST_F(UIPath, LanguageFolderThenUIFolder) {
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, language.get()});
    files.AddResource("UI\\basic\\bg.bmp");
    EXPECT_STREQ(ResolveUIPath(path.c_str()), "UI\\basic\\bg.bmp");
    // The UI copy is still there, so this result shows that the language folder comes before it.
    files.AddResource("english\\" + path);
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), "english\\" + path);
}

TEST_F(UIPath, KoreanServiceSkipsLanguageAndUIFolders) {
    SetLanguageEnv({949, false, language.get()});
    // With the skin switched off, only the language and UI folders could replace the path.
    skin.selected = false;
    files.AddResource("UI\\basic\\bg.bmp");
    EXPECT_EQ(ResolveUIPath(path.c_str()), path.c_str());
}

TEST_F(UIPath, ShortPathsGetNoSkinOrUICandidate) {
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, language.get()});
    // The bare folder names exist as resources, so a path too short to hold the prefix would match
    // one of them if it were cut down to nothing and joined.
    files.AddResource("skin\\blue\\");
    files.AddResource("UI\\");
    const char* shortPath = "short.bmp";
    EXPECT_EQ(ResolveUIPath(shortPath), shortPath);
    EXPECT_EQ(skin.prepared, 0);
}

} // namespace
