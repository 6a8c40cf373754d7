// Skins on disk: folder skins and zip skins made with the zip tool at test time, resolved
// through ResolveUIPath in the game mode; hostile archives written with python's zipfile are
// refused, and unzip's own listing checks what was unpacked.

#include "ui/framework/skin_mgr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/app_globals.h"
#include "app/mode_mgr.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "platform/files/zip_unpack.h"
#include "support/bitmap_writer.h"
#include "support/temp_data_folder.h"
#include "text/language.h"
#include "text/language_env.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"

namespace fs = std::filesystem;

namespace {

// Skins are built on disk in a temporary folder that serves as both current and base directory,
// then scanned and resolved to paths. Scanning alone is tested on the fixture's own manager; tests
// that call ResolveUIPath set up the global g_skinMgr instead. In both, the chosen name is set
// before ScanSkins, which picks the current skin by it. The tests run the external tools zip,
// unzip and python3.
std::string Output(const std::string& command) {
    std::string out;
    // If the pipe cannot be opened the result stays empty, which the listing test catches through
    // its minimum count.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

class Skins : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedCwd = fs::current_path();
        fs::current_path(m_folder.root);
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_folder.root.c_str());
        fs::create_directories(m_folder.root / "data" / "texture");
        RegisterPictureResources();
        m_language = std::make_unique<CLanguage>();
        // The environment keeps a plain pointer to the language object, so TearDown resets it
        // before the fixture's members are destroyed.
        SetLanguageEnv({949, false, m_language.get()});
        m_savedModeType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curModeType = 1;
        // As the start-up wires it: the paths follow the mode manager's current mode.
        SetUIPathGameModeQuery([] { return g_modeMgr.m_curModeType == 1; });
        m_path = std::string(CodePageLiteral("유저인터페이스\\", 949)) + "basic\\bg.bmp";
    }
    void TearDown() override {
        // Must come before the base and current directories are put back, while both still point
        // at the test's folder.
        m_skins.RemoveTempSkins();
        g_modeMgr.m_curModeType = m_savedModeType;
        SetUIPathGameModeQuery(nullptr);
        SetLanguageEnv({});
        GetResMgr().UnloadAll();
        g_baseDir[0] = '\0';
        fs::current_path(m_savedCwd);
    }
    void Put(const fs::path& relative, const std::string& bytes = "BM") {
        fs::create_directories((m_folder.root / relative).parent_path());
        std::ofstream(m_folder.root / relative, std::ios::binary) << bytes;
        // The file manager remembers directory listings; without this, a file written after a
        // listing was taken could go unseen.
        g_fileMgr.ForgetDiskListings();
    }
    // A zip skin made by the zip tool from a staging folder holding basic/bg.bmp.
    void ZipSkin(const std::string& archive) {
        Put("stage/basic/bg.bmp");
        fs::create_directories(m_folder.root / "skin");
        // Zipping from inside the staging folder makes the entries start with basic/, the layout
        // expected directly under a skin's name.
        const std::string command = "cd '" + (m_folder.root / "stage").string() + "' && zip -qr '" +
                                    (m_folder.root / "skin" / archive).string() + "' basic";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // An archive written by python's zipfile with one entry of the given name, or a link.
    std::string HostileZip(const std::string& entry, bool link) {
        // Every call overwrites the same hostile.zip, so use or copy the archive before making the
        // next one. The harmless ok.txt comes first, so a refusal must also cover an entry that
        // could have been unpacked already.
        const std::string path = (m_folder.root / "hostile.zip").string();
        std::ostringstream script;
        script << "import zipfile, stat\n"
               << "z = zipfile.ZipFile(r'" << path << "', 'w')\n"
               << "z.writestr('ok.txt', 'fine')\n";
        // Zip keeps the Unix file mode in the upper 16 bits of external_attr, and system 3 marks
        // it as Unix; the entry's content, /etc, is then the link's target.
        if (link)
            script << "i = zipfile.ZipInfo(r'" << entry << "')\n"
                   << "i.create_system = 3\n"
                   << "i.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
                   << "z.writestr(i, '/etc')\n";
        else
            script << "z.writestr(r'" << entry << "', 'escaped')\n";
        script << "z.close()\n";
        const std::string scriptPath = (m_folder.root / "make_zip.py").string();
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before python reads it.
        std::ofstream(scriptPath) << script.str();
        EXPECT_EQ(std::system(("python3 '" + scriptPath + "'").c_str()), 0);
        return path;
    }
    TempDataFolder m_folder;
    fs::path m_savedCwd;
    std::unique_ptr<CLanguage> m_language;
    int m_savedModeType = 0;
    std::string m_path;
    CSkinMgr m_skins;
};

TEST_F(Skins, ListsFoldersAndArchivesUnderTheirNames) {
    Put("skin/blue/readme.txt");
    // Empty archives are enough here, since scanning goes by name and does not need to unpack
    // them.
    Put("skin/blue.zip", "");
    Put("skin/RED.ZIP", "");
    Put("skin/notes.txt");
    m_skins.m_chosenName = "RED";
    m_skins.ScanSkins();
    ASSERT_EQ(m_skins.GetSkinCount(), 3);
    // Upper case sorts before lower case, and the folder blue comes before the archive blue. An
    // archive's path already points into _tmpskin_, where it will be unpacked.
    EXPECT_EQ(m_skins.GetSkinName(0), "RED");
    EXPECT_EQ(m_skins.GetSkinPath(0), "..\\..\\_tmpskin_\\RED\\");
    EXPECT_EQ(m_skins.GetSkinName(1), "blue");
    EXPECT_EQ(m_skins.GetSkinPath(1), "..\\..\\skin\\blue\\");
    EXPECT_EQ(m_skins.GetSkinName(2), "blue");
    EXPECT_EQ(m_skins.GetSkinPath(2), "..\\..\\_tmpskin_\\blue\\");
    EXPECT_EQ(m_skins.GetCurrentSkin(), 0); // the chosen name
    EXPECT_EQ(m_skins.GetSkinName(-1), "<Basic Skin>");
    EXPECT_EQ(m_skins.GetSkinPath(-1), "<Basic Skin>");
}

TEST_F(Skins, NoSkinFolderMeansTheBasicSkin) {
    m_skins.m_chosenName = "blue";
    m_skins.ScanSkins();
    EXPECT_EQ(m_skins.GetSkinCount(), 0);
    // A chosen name that is not found gives -1, the index that stands for the basic skin.
    EXPECT_EQ(m_skins.GetCurrentSkin(), -1);
}

TEST_F(Skins, AFolderSkinIsResolvedInTheGameModeOnly) {
    Put("skin/blue/basic/bg.bmp");
    g_skinMgr.m_chosenName = "blue";
    g_skinMgr.ScanSkins();
    EXPECT_STREQ(ResolveUIPath(m_path.c_str()), "..\\..\\skin\\blue\\basic\\bg.bmp");
    g_modeMgr.m_curModeType = 0;
    // Compares pointers, not text: outside the game mode the caller's own string comes back.
    EXPECT_EQ(ResolveUIPath(m_path.c_str()), m_path.c_str());
    // The global manager outlives the fixture, so the basic skin is chosen again for later tests.
    g_skinMgr.m_chosenName = "<Basic Skin>";
    g_skinMgr.ScanSkins();
}

TEST_F(Skins, AZipSkinIsUnpackedOnFirstUseAndMatchesUnzipsListing) {
    ZipSkin("green.zip");
    g_skinMgr.m_chosenName = "green";
    g_skinMgr.ScanSkins();
    ASSERT_EQ(g_skinMgr.GetCurrentSkinName(), "green");
    // Resolving the path is what unpacks the archive, so the files can be checked only after this
    // line.
    EXPECT_STREQ(ResolveUIPath(m_path.c_str()), "..\\..\\_tmpskin_\\green\\basic\\bg.bmp");
    std::istringstream names(
        Output("unzip -Z1 '" + (m_folder.root / "skin" / "green.zip").string() + "'"));
    int listed = 0;
    for (std::string name; std::getline(names, name);) {
        ++listed;
        EXPECT_TRUE(fs::exists(m_folder.root / "_tmpskin_" / "green" / name)) << name;
    }
    // Without this, an empty listing would pass the loop unchecked.
    EXPECT_GE(listed, 2); // the folder and the bitmap
    g_skinMgr.RemoveTempSkins();
    EXPECT_FALSE(fs::exists(m_folder.root / "_tmpskin_"));
    g_skinMgr.m_chosenName = "<Basic Skin>";
    g_skinMgr.ScanSkins();
}

TEST_F(Skins, HostileArchivesAreRefusedAndNothingLeavesTheFolder) {
    const struct {
        const char* entry;
        bool link;
    } cases[] = {{"../x", false}, {"/x", false},       {"a/../../x", false},
                 {"c:x", false},  {"a\\..\\x", false}, {"link", true}};
    for (const auto& c : cases) {
        const std::string archive = HostileZip(c.entry, c.link);
        const fs::path target = m_folder.root / "_tmpskin_" / "evil";
        // The target exists beforehand, so its absence afterwards shows that a refusal removes the
        // whole folder, ok.txt included.
        fs::create_directories(target);
        EXPECT_FALSE(platform::UnpackZipInto(archive, target.string())) << c.entry;
        EXPECT_FALSE(fs::exists(target)) << c.entry;
        // From evil, both ../x and a/../../x would land here; the next two checks cover one level
        // higher and the file system's root.
        EXPECT_FALSE(fs::exists(m_folder.root / "_tmpskin_" / "x")) << c.entry;
        EXPECT_FALSE(fs::exists(m_folder.root / "x")) << c.entry;
        EXPECT_FALSE(fs::exists("/x")) << c.entry;
    }
    // A good archive unpacks.
    const std::string fine = HostileZip("sub/ok2.txt", false);
    const fs::path target = m_folder.root / "_tmpskin_" / "fine";
    fs::create_directories(target);
    EXPECT_TRUE(platform::UnpackZipInto(fine, target.string()));
    EXPECT_TRUE(fs::exists(target / "sub" / "ok2.txt"));
    // A skin whose archive is refused stays packed: the basic bitmap is used.
    fs::create_directories(m_folder.root / "skin");
    fs::copy_file(HostileZip("../x", false), m_folder.root / "skin" / "bad.zip");
    g_skinMgr.m_chosenName = "bad";
    g_skinMgr.ScanSkins();
    EXPECT_EQ(ResolveUIPath(m_path.c_str()), m_path.c_str());
    // The failed attempt to unpack during ResolveUIPath must not leave a partly filled skin folder
    // behind.
    EXPECT_FALSE(fs::exists(m_folder.root / "_tmpskin_" / "bad"));
    g_skinMgr.RemoveTempSkins();
    g_skinMgr.m_chosenName = "<Basic Skin>";
    g_skinMgr.ScanSkins();
}

} // namespace
