// The program's own start-up in a folder with data: the archives, the client information and the
// text tables it reads, seen through what the program holds after it has run and stopped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/device_settings.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/time_scheduler.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/wave.h"
#include "first_login_state_probe.h"
#include "platform/crash/crash_handler.h"
#include "platform/registry/registry.h"
#include "platform/text/private_fonts.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "render/world/light_fade.h"
#include "render/world/model_node.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/archive_writer.h"
#include "support/empty_folder_boxes.h"
#include "support/eot_writer.h"
#include "support/movie_writer.h"
#include "support/settings_folder.h"
#include "support/sound_fixtures.h"
#include "support/temp_data_folder.h"
#include "text/embedded_font.h"
#include "text/language_env.h"
#include "text/msg_string.h"

namespace {

namespace fs = std::filesystem;

// The two words go between the tags unescaped, so callers pass plain text without markup
// characters. ClientInfoXml("thai", "primary") gives a servicetype of thai and a servertype of
// primary.
std::string ClientInfoXml(const char* service, const char* server) {
    return std::string("<clientinfo><servicetype>") + service + "</servicetype><servertype>" +
           server + "</servertype></clientinfo>";
}

// Runs start-up to the login loop and shutdown in a fresh current folder. The close request is
// made before start-up, so the first frame sees it and the run ends without waiting on time.
class StartupInFolder : public ::testing::Test {
protected:
    // The old current folder is remembered before anything can fail, because TearDown goes back to
    // it. The assertion then leaves before the switch if no folder could be made, so a run never
    // writes into the folder the tests were started from.
    void SetUp() override {
        m_old = fs::current_path();
        ASSERT_FALSE(m_folder.root.empty());
        m_dir = m_folder.root;
        fs::current_path(m_dir);
        // The client information sits in globals that outlive a test, so it is dropped before
        // start-up fills it again.
        ClearClientInfo();
        ::setenv("GC_CRASH_DIR", m_crashFolder.Path().c_str(), 1);
        // The handler holds this fixture's pointer, which is why TearDown takes it out before the
        // fixture goes away.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            // The missing data scripts' functions are reported once per script state, which
            // lives across the runs of one test; the client run test counts them.
            if (r.text == "attempt to call a nil value\n")
                return IDOK;
            // Boxes are kept in the order shown as "caption|text", so one vector comparison checks
            // texts, captions, number and order together.
            m_boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
    }
    // A run leaves its results in globals so that the tests can look at them after WinMain has
    // returned. They are put back here, or the next test in the process would start from them.
    // Tests that change further globals reset those themselves at their end.
    void TearDown() override {
        platform::SetMessageBoxHandler(nullptr);
        ClearClientInfo();
        SetLanguageEnv({});
        LoadMsgStringTable();
        g_lightFade.m_weatherTable.clear();
        g_isQuitting = 0;
        // A factory set by a test would otherwise go on supplying its probe mode to later runs.
        g_modeMgr.SetModeFactory(nullptr);
        g_modeMgr.m_running = 1;
        ::unsetenv("GC_CRASH_DIR");
        // Members are destroyed after TearDown, so the process has left the temporary folder by
        // the time m_folder goes.
        fs::current_path(m_old);
    }

    void Put(const std::string& relative, const std::string& bytes) {
        m_folder.Put(relative, bytes);
    }

    // Returns WinMain's exit code. Both flags keep the end of an earlier run and must be reset
    // first, which is what lets one test call this several times. Boxes are not cleared here, so
    // they add up over the runs of a test.
    int Run(const std::string& commandLine) {
        g_isQuitting = 0;
        g_modeMgr.m_running = 1; // a login mode that ended the program last time stopped it

        platform::RequestClose();
        std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
        return WinMain(*steps, commandLine);
    }

    // The settings and crash reports of these runs stay in folders of their own.
    SettingsFolder m_settings;
    TempFolder m_crashFolder;
    TempDataFolder m_folder;
    fs::path m_old;
    fs::path m_dir;
    std::vector<std::string> m_boxes;
};

// Each row writes one file, runs the program and compares the globals. The rows separate the two
// inputs: the service word alone gives the service type (japan 2, indonesia 6, taiwan 4), while
// the first login state is 2 for the first two rows and 1 for the row whose command line also has
// "pc".
TEST_F(StartupInFolder, ClientInformationOnDiskChoosesServiceAndFirstLoginState) {
    struct Row {
        const char* commandLine;
        const char* file;
        const char* service;
        const char* server;
        int serviceType;
        int loginState;
    };
    const Row rows[] = {
        {"", "clientinfo.xml", "japan", "primary", 2, 2},
        {"/account:other.xml", "other.xml", "indonesia", "pk", 6, 2},
        {"/account:other.xml pc", "other.xml", "taiwan", "morvet", 4, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.commandLine);
        Put(std::string("data/") + row.file, ClientInfoXml(row.service, row.server));
        m_boxes.clear();
        ProbeFirstLoginState();
        EXPECT_EQ(Run(row.commandLine), 0);
        EXPECT_EQ(g_serviceType, row.serviceType);
        EXPECT_EQ(g_firstLoginState, row.loginState);
        EXPECT_EQ(m_boxes, EmptyFolderBoxes());
        // The file goes before the next row, so that a row can only get its values from the file
        // it wrote itself. The first row's clientinfo.xml, for one, is gone when the second names
        // other.xml.
        fs::remove(m_dir / "data" / row.file);
        ClearClientInfo();
    }
}

// Both files are present and differ in service: reading the default one would give 2 for japan,
// the named one gives 5 for thai. The code page 874 shows that the language settings followed the
// same choice.
TEST_F(StartupInFolder, NamedClientInformationFileIsTheOneRead) {
    Put("data/clientinfo.xml", ClientInfoXml("japan", "primary"));
    Put("data/mine.xml", ClientInfoXml("thai", "primary"));
    EXPECT_EQ(Run("/account:mine.xml"), 0);
    EXPECT_EQ(g_serviceType, 5);
    EXPECT_EQ(LangCodePage(), 874);
}

// The same path is stored in both archives with different services, so the number tells which copy
// won: 5 would be thai from data.dnf, 4 is taiwan from rdata.dnf, the one start-up adds last.
TEST_F(StartupInFolder, ArchivesAreRegisteredAndTheLaterOneIsSearchedFirst) {
    CArchiveWriter data;
    data.Add("data\\clientinfo.xml", ClientInfoXml("thai", "primary"));
    ASSERT_TRUE(data.WriteTo((m_dir / "data.dnf").string()));
    CArchiveWriter rdata;
    rdata.Add("data\\clientinfo.xml", ClientInfoXml("taiwan", "primary"));
    ASSERT_TRUE(rdata.WriteTo((m_dir / "rdata.dnf").string()));

    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(g_serviceType, 4);
    EXPECT_EQ(m_boxes, EmptyFolderBoxes());
}

// With neither archive usable, the loose file under data still supplies the client information, so
// the service type becomes 2.
TEST_F(StartupInFolder, MissingOrDamagedArchiveDoesNotStopStartup) {
    // data.dnf is no archive at all; rdata.dnf does not exist.
    Put("data.dnf", "not an archive");
    Put("data/clientinfo.xml", ClientInfoXml("japan", "primary"));
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(g_serviceType, 2);
    // The folder is made late in start-up, so finding it shows that the run went on well past the
    // archives.
    EXPECT_TRUE(fs::is_directory(m_dir / "Replay"));
    EXPECT_EQ(m_boxes, EmptyFolderBoxes());
}

// The fields of these tables end in '#'. The weather row is stored in lower case, "Prontera" as
// "prontera", and message numbers count from zero, so GetMsgStr(1) is the second line.
TEST_F(StartupInFolder, ExtraSettingsAndMessageTextsAreRead) {
    Put("data/clientinfo.xml", ClientInfoXml("japan", "primary"));
    Put("data/etcinfo.txt", "weather#Prontera#Snow#\r\n");
    Put("data/msgStringTable.txt", "first text#\r\nsecond text#\r\n");
    EXPECT_EQ(Run(""), 0);
    // An assertion and not an expectation, since the next lines index the first element and an
    // empty table would be read out of bounds.
    ASSERT_EQ(g_lightFade.m_weatherTable.size(), 1u);
    EXPECT_EQ(g_lightFade.m_weatherTable[0].map, "prontera");
    EXPECT_EQ(g_lightFade.m_weatherTable[0].weather, "snow");
    EXPECT_STREQ(GetMsgStr(1), "second text");
}

TEST_F(StartupInFolder, KoreanFacesAndOperatorAccountsComeFromTheSettings) {
    Put("data/clientinfo.xml", ClientInfoXml("korea", "primary"));
    const std::string service = "Software\\Dunmere Soft\\Velmoran\\Service";
    ASSERT_TRUE(platform::RegCreateKey(platform::RegHive::LocalMachine, service));
    // A failed assertion inside the lambda only leaves the lambda. The test itself goes on and
    // fails later at the checks that need the value.
    auto text = [&](const char* name, const char* value) {
        ASSERT_TRUE(platform::RegSetString(platform::RegHive::LocalMachine, service, name, value));
    };
    text("EmbedFont1", "startupface1.eot");
    text("EmbedFont4", "startupface4.eot"); // the numbers between are left out
    text("EmbedFontReference", "http://fonts.example/");
    text("EmbedFontAllowed3", "http://fonts.example/");
    // There is no Gm2Account1, so the account is found only if reading goes on past an absent
    // number, as with the fonts.
    ASSERT_TRUE(platform::RegSetDword(platform::RegHive::LocalMachine, service, "Gm2Account2", 55));
    // The face is bound to the same address that the settings name as reference and as allowed,
    // and both files get the same bytes.
    EotWriterOptions bound;
    bound.rootStrings = {u"http://fonts.example/"};
    const std::vector<uint8_t> face = WriteEot(ReadWholeFile(kTestTtfPath), bound);
    for (const char* name : {"startupface1.eot", "startupface4.eot"})
        Put(std::string("System/Font/") + name, std::string(face.begin(), face.end()));

    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(g_serviceType, kServiceKorea);
    EXPECT_NE(private_fonts::Find("startupface1.eot"), nullptr);
    EXPECT_NE(private_fonts::Find("startupface4.eot"), nullptr);
    EXPECT_TRUE(IsGm2Aid(55));
    EXPECT_FALSE(IsGm2Aid(56));
    // TearDown does not touch the fonts' configuration or the operator accounts, so they are
    // emptied here.
    SetEmbedFontConfig({});
    SetGm2AccountIds({});
}

// An unknown service word leaves the type at 0 and shows one box besides those of an empty folder,
// yet the exit code is still 0.
TEST_F(StartupInFolder, BadServiceTypeIsReportedInTheErrorBoxAndStartupGoesOn) {
    Put("data/clientinfo.xml", ClientInfoXml("atlantis", "primary"));
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(g_serviceType, 0);
    EXPECT_EQ(m_boxes, WithEmptyFolderBoxes({"Error|ServiceType Error !!"}));
}

TEST_F(StartupInFolder, FirstRunWritesTheDefaultSettingsAndTheNextReadsThem) {
    EXPECT_EQ(Run(""), 0);
    ASSERT_TRUE(fs::exists(m_settings.File("settings.txt")));
    // Reloading makes the following checks look at the settings as they were stored, not as the
    // run left them in memory.
    platform::RegReload();
    const std::string key = "Software\\Dunmere Soft\\Velmoran";
    EXPECT_TRUE(platform::RegKeyExists(platform::RegHive::LocalMachine, g_setupKeyPath));
    // Both start at 0, which differs from the expected defaults 2 and 1, so a query that wrote
    // nothing could not pass.
    uint32_t samples = 0, tips = 0;
    EXPECT_TRUE(
        platform::RegQueryDword(platform::RegHive::LocalMachine, key, "NUMSAMPLETYPE", samples));
    EXPECT_EQ(samples, 2u);
    EXPECT_TRUE(
        platform::RegQueryDword(platform::RegHive::LocalMachine, key, "SHOWTIPSATSTARTUP", tips));
    EXPECT_EQ(tips, 1u);
    EXPECT_EQ(g_modelVoodooFlag, 0);
    uint32_t seen = 0;
    EXPECT_FALSE(platform::RegQueryDword(platform::RegHive::LocalMachine, key, "BINKMODE", seen))
        << "no intro movie, nothing recorded";

    // The player's own choices are what the second start reads.
    ASSERT_TRUE(platform::RegSetDword(platform::RegHive::LocalMachine, key, "ISVOODOO", 1));
    ASSERT_TRUE(
        platform::RegSetDword(platform::RegHive::LocalMachine, key, "SHOWTIPSATSTARTUP", 0));
    platform::RegReload();
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(g_isVoodoo, 1);
    EXPECT_EQ(g_modelVoodooFlag, 1);
    EXPECT_EQ(g_showTipsAtStartup, 0);
    // m_boxes was not cleared between the two runs, so the boxes of an empty folder are expected
    // twice.
    EXPECT_EQ(m_boxes, WithEmptyFolderBoxes({}, 2));

    // The second run took the changed settings into these globals, and the fixture leaves them
    // alone, so they are reset by hand.
    g_isVoodoo = 0;
    g_modelVoodooFlag = 0;
    g_showTipsAtStartup = 1;
}

TEST_F(StartupInFolder, IntroMovieLoopEndsOnTheCloseRequestAndRecordsTheSetting) {
    Put("openning.bik", BinkHeader(2000, 640, 480, 15, 1));
    // The close request is the first message the movie's loop sees; it ends the movie.
    EXPECT_EQ(Run(""), 0);
    platform::RegReload();
    // Starts at a value other than the expected 0, so that the 0 checked below must have come from
    // the stored setting.
    uint32_t skip = 7;
    EXPECT_TRUE(platform::RegQueryDword(platform::RegHive::LocalMachine,
                                        "Software\\Dunmere Soft\\Velmoran", "BINKMODE", skip));
    EXPECT_EQ(skip, 0u);
}

// A login mode that asks the resource manager for a sound in its first frame and ends the run.
class WaveProbeMode : public CMode {
public:
    int Run() override { return RunLoop(false); }
    // Runs as the first frame, while everything start-up created is still alive, and notes what it
    // sees. Quit then ends the run, so one frame is enough. The name is in upper case while the
    // file on disk is beep.wav, so the lookup must ignore case.
    void OnUpdate() override {
        auto* wave = dynamic_cast<CWave*>(GetResMgr().GetRes("BEEP.WAV"));
        s_loaded = wave != nullptr;
        // A missing wave, or one without data, counts as 0 frames, so the test fails on its
        // expectation and not on a null pointer.
        s_frames = wave && wave->GetData() ? wave->GetData()->Frames() : 0;
        s_crashReportOn = platform::crash::IsInstalled();
        s_timedTasksOn = CTimeScheduler::GetInstance() != nullptr;
        g_modeMgr.Quit();
    }
    // The results are static because the mode object belongs to the mode manager, while the test
    // reads them after WinMain has returned.
    static bool s_loaded;
    static size_t s_frames;
    static bool s_crashReportOn;
    static bool s_timedTasksOn;
};
bool WaveProbeMode::s_loaded = false;
size_t WaveProbeMode::s_frames = 0;
bool WaveProbeMode::s_crashReportOn = false;
bool WaveProbeMode::s_timedTasksOn = false;

TEST_F(StartupInFolder, RunningProgramLoadsWavesHasItsCrashReportAndTimedTasks) {
    fs::create_directories(m_dir / "data" / "wav");
    // A twentieth of a second at 22050 frames a second is about 1102 frames, hence the bound of
    // 1000 below.
    ASSERT_TRUE(MakeToneFile((m_dir / "data" / "wav" / "beep.wav").string(), 0.05, 22050, 1, 0.5));
    // The wave was written straight to disk and not through Put, so remembered folder listings may
    // not know it yet.
    g_fileMgr.ForgetDiskListings();
    g_modeMgr.SetModeFactory(
        [](int) -> std::unique_ptr<CMode> { return std::make_unique<WaveProbeMode>(); });
    // This run ends itself from its first frame, so no close request is made.
    g_isQuitting = 0;
    // The same preparation as in Run, which cannot be used here because it also asks for the
    // close.
    g_modeMgr.m_running = 1;
    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    EXPECT_EQ(WinMain(*steps, ""), 0);
    EXPECT_TRUE(WaveProbeMode::s_loaded);
    EXPECT_GT(WaveProbeMode::s_frames, 1000u);
    EXPECT_TRUE(WaveProbeMode::s_crashReportOn);
    EXPECT_TRUE(WaveProbeMode::s_timedTasksOn);
    // Shutdown takes them down again.
    EXPECT_FALSE(platform::crash::IsInstalled());
    EXPECT_EQ(CTimeScheduler::GetInstance(), nullptr);
}

// The server type "local" decides which pending file is taken: that one replaces the old program
// and its .new name disappears, while the other .new file stays untouched.
TEST_F(StartupInFolder, LauncherUpdateOfTheServerTypeIsPutInPlace) {
    Put("data/clientinfo.xml", ClientInfoXml("japan", "local"));
    Put("VelIndoor.exe", "old launcher");
    Put("VelIndoor.new", "new launcher");
    Put("Velmoran_RF.new", "not this server's");
    // Starting the new launcher is not possible here, so this program goes on.
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(m_folder.Get("VelIndoor.exe"), "new launcher");
    EXPECT_FALSE(m_folder.Has("VelIndoor.new"));
    EXPECT_TRUE(m_folder.Has("Velmoran_RF.new"));
    EXPECT_EQ(m_boxes,
              WithEmptyFolderBoxes({"Alert|VelIndoor.exe is changed. Press ok to restart"}));
}

} // namespace
