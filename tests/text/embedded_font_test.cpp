/*
 * Writes EOT files into a temporary System/Font folder and checks which of them the loader
 * accepts, which code it returns for the others and which missing files it reports. The fixture
 * makes that folder's parent tree the current one and collects the reports, and its teardown
 * resets the process-wide font, language and service settings. Tests either let StartEmbeddedFonts
 * work through the configured names, or call CreateEmbedFont and SetEmbedFontReference and then
 * load files one by one.
 */
#include "text/embedded_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "platform/text/private_fonts.h"
#include "support/eot_writer.h"
#include "support/temp_folder.h"
#include "text/language_env.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh current folder holding "System/Font".
class EmbedFont : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved first, because TearDown returns here even when an assertion below ends the setup
        // early.
        previous = fs::current_path();
        ASSERT_FALSE(folder.empty());
        fs::create_directories(folder / "System" / "Font");
        fs::current_path(folder);
        ttf = ReadWholeFile(kTestTtfPath);
        ASSERT_FALSE(ttf.empty());
        SetLanguageEnv({949, false, nullptr});
        SetEmbedFontMissingHandler([this](const std::string& text) { missing.push_back(text); });
    }
    void TearDown() override {
        DestroyEmbedFont();
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        SetEmbedFontMissingHandler(nullptr);
        SetEmbedFontConfig({});
        SetLanguageEnv({});
        g_serviceType = kServiceKorea;
        fs::current_path(previous);
    }
    // The name may include a subfolder, but that must exist already: ofstream creates no folders.
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(folder / "System" / "Font" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    EmbedFontConfig Config(std::vector<std::string> names) {
        EmbedFontConfig config;
        // The reference equals the second allowed entry, so comparing with the first alone would
        // not be enough.
        config.fileNames = std::move(names);
        config.reference = "http://game.example/";
        config.allowedReferences = {"http://a.example/", "http://game.example/",
                                    "http://c.example/", "http://d.example/"};
        return config;
    }

    fs::path previous;
    TempFolder temp;
    // Must stay below temp: members are initialized in declaration order and this one reads
    // temp.Path().
    const fs::path folder{temp.Path()};
    std::vector<uint8_t> ttf;
    std::vector<std::string> missing;
};

TEST_F(EmbedFont, LoadsConfiguredFacesUnderTheirFileNames) {
    EotWriterOptions bound;
    bound.rootStrings = {u"http://game.example/"};
    Put("startup1.eot", WriteEot(ttf, bound));
    EotWriterOptions xored;
    xored.flags = 0x10000000;
    Put("startup2.eot", WriteEot(ttf, xored));
    SetEmbedFontConfig(Config({"startup1.eot", "startup2.eot"}));
    StartEmbeddedFonts();
    EXPECT_TRUE(missing.empty());
    ASSERT_NE(g_embedFont, nullptr);
    EXPECT_NE(g_embeddedFontRef, 0u);
    EXPECT_NE(private_fonts::Find("startup1.eot"), nullptr);
    EXPECT_NE(private_fonts::Find("startup2.eot"), nullptr);
}

TEST_F(EmbedFont, LoadResults) {
    Put("plain.eot", WriteEot(ttf, {}));
    EotWriterOptions compressed;
    compressed.flags = 0x4;
    Put("packed.eot", WriteEot(ttf, compressed));
    std::vector<uint8_t> junk(300, 7);
    Put("junk.eot", junk);
    SetEmbedFontConfig(Config({}));
    CreateEmbedFont();
    SetEmbedFontReference("http://game.example/");
    uint32_t handle = 99;
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "plain.eot"), 1);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "plain.eot"), 2);
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "packed.eot"), -1);
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "junk.eot"), -4);
    EXPECT_EQ(handle, 0u);
    // plain.eot has already loaded, yet the result is -3 and not 2, so an unlisted reference
    // outranks the earlier load.
    SetEmbedFontReference("http://elsewhere.example/");
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "plain.eot"), -3);
    // The reference is still the unlisted one, so -2 shows that this flag counts before it.
    g_embedFont->m_serviceLoaded = false;
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "plain.eot"), -2);
    DestroyEmbedFont();
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "plain.eot"), 0);
}

TEST_F(EmbedFont, NamesThatLeaveTheFontFolderAreNotOpened) {
    Put("kept.eot", WriteEot(ttf, {}));
    fs::create_directories(folder / "System" / "Font" / "sub");
    Put("sub/inner.eot", WriteEot(ttf, {}));
    SetEmbedFontConfig(Config({}));
    CreateEmbedFont();
    SetEmbedFontReference("http://game.example/");
    const std::string outside = (folder / "System" / "Font" / "kept.eot").string();
    // Files kept.eot and sub/inner.eot do exist, so -2 comes from the form of the name: a
    // separator, a parent step, a drive prefix or nothing at all.
    for (const char* name : {"../Font/kept.eot", "..\\Font\\kept.eot", "sub/inner.eot",
                             outside.c_str(), "..", "C:kept.eot", ""}) {
        uint32_t handle = 99;
        EXPECT_EQ(LoadEmbeddedFontFile(handle, name), -2) << name;
        EXPECT_EQ(handle, 0u) << name;
    }
    EXPECT_TRUE(missing.empty());
    uint32_t handle = 0;
    EXPECT_EQ(LoadEmbeddedFontFile(handle, "kept.eot"), 1);
}

TEST_F(EmbedFont, MissingFileIsReportedWithItsPath) {
    SetEmbedFontConfig(Config({"absent.eot"}));
    StartEmbeddedFonts();
    ASSERT_EQ(missing.size(), 1u);
    std::string utf8;
    // The report arrives in code page 949 and is converted before it is compared with the UTF-8
    // literal.
    code_page_convert::ToUtf8(949, missing[0], utf8);
    EXPECT_EQ(utf8, (folder / "System" / "Font" / "absent.eot").string() + " 파일 없음!");
}

TEST_F(EmbedFont, OtherServicesNeverLook) {
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, nullptr});
    // The file is absent on purpose: any attempt to open it would show up in missing.
    SetEmbedFontConfig(Config({"absent.eot"}));
    StartEmbeddedFonts();
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(g_embedFont, nullptr);
}

} // namespace
