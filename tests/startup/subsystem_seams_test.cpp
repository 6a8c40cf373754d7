/*
 * Checks that installing the subsystem seams connects the lower layers (files, network, sound,
 * text, scripts, effects) to the program's own services, and that removing them cuts most of those
 * links again. The tests call a lower layer's entry point and watch the far end: a message box
 * handler that records, a replaced time source, captured error output or a Lua state. The seams,
 * the language settings and the session are process-wide, so a test that changes them has to put
 * them back, either itself or through the fixture. The effect services are the exception and stay
 * in place after removal.
 */
#include "startup/subsystem_seams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <lua.hpp>

#include "actors/effect_services.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/error_msg.h"
#include "app/lua_host.h"
#include "app/lua_host_seams.h"
#include "app/mode_mgr.h"
#include "app/sound_seams.h"
#include "effects/particles/emitter_info.h"
#include "effects/scene_effect_services.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/res.h"
#include "net/net_seams.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "render/world/model_node.h"
#include "session/game_session.h"
#include "session/script_seams.h"
#include "startup/client_info_seams.h"
#include "support/temp_data_folder.h"
#include "text/embedded_font.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/framework/ui_path.h"
#include "ui/windows/quest/map/map_service_routes.h"

namespace {

class SubsystemSeams : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler reads "answer" through the fixture at the time of the call, so a test can
        // choose the button after SetUp has run.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.caption + "|" + r.text);
            return answer;
        });
        InstallSubsystemSeams();
    }
    // Some tests have already removed the seams when this runs, so removing them a second time has
    // to be harmless.
    void TearDown() override {
        RemoveSubsystemSeams();
        platform::SetMessageBoxHandler(nullptr);
        platform::SetTimeSource(nullptr);
        ClearClientInfo();
        SetLanguageEnv({});
    }

    std::vector<std::string> boxes;
    int answer = IDOK;
};

// The second report comes after the removal and must not reach the dialog, so the count stays at
// 1.
TEST_F(SubsystemSeams, FileLayerErrorsShowTheErrorBox) {
    ReportFileError("Cannot find File : a.spr");
    EXPECT_EQ(boxes, std::vector<std::string>{"Error|Cannot find File : a.spr"});
    RemoveSubsystemSeams();
    ReportFileError("after");
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SubsystemSeams, NetworkErrorsShowTheErrorBoxAndReturnItsButton) {
    answer = IDCANCEL;
    EXPECT_EQ(NetErrorMsg("Failed to setup select mode"), IDCANCEL);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error|Failed to setup select mode"});
}

// 0xFFFFFF00 lies 256 below the point where 32 bits wrap. A clock passed on through a signed or
// narrower type would not compare equal to it.
uint32_t FixedTime() {
    return 0xFFFFFF00u;
}

TEST(SubsystemClocks, ResourcesAndNetworkReadTheProgramClock) {
    platform::SetTimeSource(FixedTime);
    EXPECT_EQ(ResTimeNow(), 0xFFFFFF00u);
    EXPECT_EQ(NetTimeGetTime(), 0xFFFFFF00u);
    platform::SetTimeSource(nullptr);
}

// The name handed in is code page bytes with a backslash, the file on disk has a UTF-8 name, and
// the hook that start-up installs bridges the two.
TEST_F(SubsystemSeams, NameInTheCodePageFindsItsUtf8FileOnDisk) {
    TempDataFolder folder; // forgets the hooks of the file manager
    // Creating the folder dropped the hooks that SetUp had installed, so they are put in again
    // before the first lookup.
    InstallSubsystemSeams();
    folder.Put("data/유저인터페이스/basic.bmp", "BM");
    std::string name = std::string(CodePageLiteral("유저인터페이스\\", 949)) + "basic.bmp";
    const int savedCodePage = g_codePage;
    g_codePage = 949;
    EXPECT_TRUE(FileExists(name.c_str(), false));
    // A name of a Western page is read in the page the client information chose.
    folder.Put("data/caf\xC3\xA9.bmp", "BM");
    // In code page 1252 the single byte E9 is é, which UTF-8 writes as C3 A9. Only a conversion
    // through the chosen page makes the two names meet.
    g_codePage = 1252;
    EXPECT_TRUE(FileExists("caf\xE9.bmp", false));
    // Without the hook only the name's own bytes and the Korean reading of the program's own
    // names are tried.
    RemoveSubsystemSeams();
    // The file was found a moment ago, so what the file manager remembers is dropped and the next
    // lookups have to search again.
    g_fileMgr.ForgetDiskListings();
    EXPECT_FALSE(FileExists("caf\xE9.bmp", false));
    EXPECT_TRUE(FileExists(name.c_str(), false));
    g_codePage = savedCodePage;
}

// One committed UTF-8 character has to arrive as one WM_CHAR for each code page byte, lead byte
// first: 가 is B0 A1 in page 949, so two messages are expected.
TEST_F(SubsystemSeams, CommittedTextIsTypedInTheCodePage) {
    SetLanguageEnv({949, false, nullptr});
    platform::WindowMessage text;
    text.message = platform::WM_UTF8_TEXT;
    // The message carries only a pointer to the text, so the text must live until it has been
    // translated. A string literal does.
    text.wParam = reinterpret_cast<WPARAM>("가");
    platform::TranslateMessage(text);
    std::vector<WPARAM> chars;
    platform::WindowMessage m;
    // Takes everything off the queue, which also leaves nothing behind for later tests. Messages
    // of other kinds are passed over.
    while (platform::PeekMessage(m)) {
        if (m.message == WM_CHAR)
            chars.push_back(m.wParam);
    }
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xB0, 0xA1}));
}

// The client information, the scripts and the UI paths reach the layers above the application
// only once the start-up has wired them, and lose them again when it is undone.
TEST(SubsystemSeamsLinksUp, StartUpWiresTheClientInformationScriptsAndPaths) {
    const int savedType = g_modeMgr.m_curModeType;
    // With mode type 1 the wired path host reports game mode. The type stays the same in both
    // passes, so the false of the second pass can only come from the removed wiring.
    g_modeMgr.m_curModeType = 1;
    // The installed pass comes first, so the second one checks the undoing and not just a state
    // that was never wired.
    for (bool installed : {true, false}) {
        if (installed)
            InstallSubsystemSeams();
        else
            RemoveSubsystemSeams();
        EXPECT_EQ(dynamic_cast<CProgramClientInfoSeams*>(&ClientInfoSeams()) != nullptr, installed);
        // Each pass opens a host of its own after the seams have changed, since the functions a
        // script sees are looked up in a fresh Lua state.
        CLuaHost host;
        host.Open();
        lua_getglobal(host.GetState(), "SetEffectInfo");
        // lua_tocfunction gives null for a global that is nil or no C function, so the comparison
        // is simply false once the seams are gone.
        EXPECT_EQ(lua_tocfunction(host.GetState(), -1) == &LuaSetEffectInfo, installed);
        lua_pop(host.GetState(), 1);
        // The world map's route functions fill its table only once they are installed.
        ASSERT_EQ(luaL_dostring(host.GetState(), "AddItmeTokafraServiceMapList('a.rsw', 'b.rsw')"),
                  0);
        // The script call succeeds in both passes, as the assertion above requires. Only the table
        // shows whether the real route function ran.
        EXPECT_EQ(g_mapMoveServices.count("a.rsw"), installed ? 1u : 0u);
        // Without this the first pass's entry would still be counted in the second.
        g_mapMoveServices.clear();
        host.Close();
        EXPECT_EQ(UIPathHost().IsGameMode(), installed);
    }
    g_modeMgr.m_curModeType = savedType;
}

// The saved option file switches chat commands through these two functions: once start-up has
// wired them, a switch set by a script is the game's own and reads back.
TEST(SubsystemSeamsLinksUp, OptionScriptsSwitchTheChatCommands) {
    g_session.BuildSlashCommandTable();
    const int savedBgm = g_session.isBgmOn;
    // Keeps the address of the seams in force, so that exactly those can go back at the end.
    CLuaHostSeams* const savedLinks = &LuaHostSeams();
    SetLuaHostSeams(&SessionScriptSeams());
    InstallSubsystemSeams();
    CLuaHost host;
    host.Open();
    // The rows run in order on one session. The last two change nothing, so their bgm value of 1
    // is what the second row left, and -1 is the answer for a name that is no command.
    struct Case {
        const char* script;
        int result;
        int bgm;
    } const cases[] = {
        {"c_SetCmdOnOffList('/bgm', 0) return c_GetCmdOnOffValue('/bgm')", 0, 0},
        {"c_SetCmdOnOffList('/bgm', 1) return c_GetCmdOnOffValue('/bgm')", 1, 1},
        {"return c_GetCmdOnOffValue('/nosuchcommand')", -1, 1},
        {"return c_GetCmdOnOffValue('')", -1, 1},
    };
    g_session.m_switchedCommands.clear();
    for (const Case& c : cases) {
        ASSERT_EQ(luaL_dostring(host.GetState(), c.script), 0) << c.script;
        EXPECT_EQ(static_cast<int>(lua_tonumber(host.GetState(), -1)), c.result) << c.script;
        // Empties the Lua stack, so that index -1 in the next row is that row's own result.
        lua_settop(host.GetState(), 0);
        EXPECT_EQ(g_session.isBgmOn, c.bgm) << c.script;
    }
    // The two switching rows name the same command, yet two entries are expected. The rows that
    // only ask add none.
    EXPECT_EQ(g_session.m_switchedCommands.size(), 2u);
    host.Close();
    RemoveSubsystemSeams();
    SetLuaHostSeams(savedLinks);
    g_session.m_switchedCommands.clear();
    g_session.isBgmOn = savedBgm;
}

TEST(ErrorMsgOwner, TheErrorBoxBelongsToTheMainWindow) {
    HWND owner = nullptr;
    platform::SetMessageBoxHandler([&owner](const platform::MessageBoxRequest& r) {
        owner = r.owner;
        return IDOK;
    });
    // The address of a local serves as a window handle that no real window has. It is only
    // compared, never used as a window.
    int standIn = 0;
    const HWND saved = g_hMainWnd;
    g_hMainWnd = reinterpret_cast<HWND>(&standIn);
    ErrorMsg("x");
    EXPECT_EQ(owner, g_hMainWnd);
    g_hMainWnd = saved;
    // The handler refers to the local "owner", so it must be gone before the test returns.
    platform::SetMessageBoxHandler(nullptr);
}

TEST(SubsystemSeamsDefaultBox, TextOfTheCodePageReachesTheDialogAsUtf8) {
    // With no handler set, the box is written to the error output, where the test can read it
    // back.
    platform::SetMessageBoxHandler(nullptr);
    InstallSubsystemSeams();
    SetLanguageEnv({949, false, nullptr});
    testing::internal::CaptureStderr();
    platform::MessageBox(nullptr, CodePageLiteral("파일 없음", 949), "Error", MB_OK);
    std::string out = testing::internal::GetCapturedStderr();
    RemoveSubsystemSeams();
    SetLanguageEnv({});
    EXPECT_NE(out.find("[Error] 파일 없음"), std::string::npos) << out;
}

// The program's own file names are Korean text whatever the service type; a name of the
// language's page that is no Korean text shows in that page.
TEST(SubsystemSeamsDefaultBox, MissingFileNamesShowAsTheyAreOnEveryServiceType) {
    // The page is the language's, the name is raw bytes, and the last field is the UTF-8 expected.
    // Korean bytes are read as Korean under each page listed. In "caf\xE9.bmp" the byte E9 is
    // followed by a dot, which cannot be the second half of a Korean character, so the name falls
    // back to page 1252 and shows é.
    struct Case {
        int codePage;
        std::string name;
        const char* shown;
    };
    const std::string korean = std::string(CodePageLiteral("유저인터페이스\\", 949)) + "basic.bmp";
    const Case cases[] = {
        {1252, korean, "유저인터페이스\\basic.bmp"},
        {949, korean, "유저인터페이스\\basic.bmp"},
        {1251, korean, "유저인터페이스\\basic.bmp"},
        {1252, "caf\xE9.bmp", "café.bmp"},
        {1252, "plain.bmp", "plain.bmp"},
    };
    platform::SetMessageBoxHandler(nullptr);
    InstallSubsystemSeams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        SetLanguageEnv({c.codePage, false, nullptr});
        testing::internal::CaptureStderr();
        ReportFileError(("Spr :: Cannot find File : " + c.name).c_str());
        const std::string out = testing::internal::GetCapturedStderr();
        // The newline closes the expected text, so a name with something extra after it does not
        // match.
        EXPECT_NE(out.find(std::string("[Error] Spr :: Cannot find File : ") + c.shown + "\n"),
                  std::string::npos)
            << out;
    }
    RemoveSubsystemSeams();
    SetLanguageEnv({});
}

TEST_F(SubsystemSeams, SoundSideReachesTheProgramsServices) {
    SoundSeams& seams = GetSoundSeams();
    g_regKeyPath = "Software\\Elsewhere";
    g_serviceType = 12;
    EXPECT_EQ(seams.clientRegKeyPath(), "Software\\Elsewhere");
    EXPECT_EQ(seams.serviceType(), 12);
    // Compares the pointers and not the letters: the seam has to hand out the very string that
    // GetMsgStr returns.
    EXPECT_EQ(seams.getMsgStr(3), GetMsgStr(3));
    g_codePage = 949;
    EXPECT_STREQ(seams.codePageLiteral("가"), "\xB0\xA1");
    seams.setModelVoodooFlag(1);
    EXPECT_EQ(g_modelVoodooFlag, 1);
    seams.setModelVoodooFlag(0);
    platform::SetTimeSource(FixedTime);
    EXPECT_EQ(seams.tickCount(), 0xFFFFFF00u);

    answer = IDYES;
    EXPECT_EQ(seams.messageBox("Restart?", "Alert", MB_YESNO), IDYES);
    seams.errorMsg("Audio System Init Failed");
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Alert|Restart?", "Error|Audio System Init Failed"}));

    // The device start is the real one: without a main window to start on it fails.
    DisplayOptions mode;
    // A negative result is a failure, as with an HRESULT.
    EXPECT_LT(seams.init3dDevice(nullptr, nullptr, mode, 6), 0);

    // Removed, the stand-ins are back: nothing reaches the dialog.
    RemoveSubsystemSeams();
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetSoundSeams().messageBox("Restart?", "Alert", MB_YESNO), IDNO);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.size(), 2u);
}

// The actors and the world reach the effects through what start-up puts in, and keep reaching
// them after the other seams are gone, so that an owner that goes later still tells its effects.
TEST_F(SubsystemSeams, TheEffectServicesAreTheEffectsAndStayInstalled) {
    // Cleared first, so that the match below is the work of the installation and not left over
    // from SetUp or an earlier test.
    SetEffectServices(nullptr);
    InstallSubsystemSeams();
    EXPECT_EQ(&EffectServices(), &SceneEffectServices());
    EXPECT_EQ(EffectServices().Lifetime(605), 2);
    RemoveSubsystemSeams();
    EXPECT_EQ(&EffectServices(), &SceneEffectServices());
}

using SubsystemSeamsDeathTest = SubsystemSeams;

TEST_F(SubsystemSeamsDeathTest, MissingEmbeddedFontShowsTheErrorBoxAndEndsTheProgram) {
    // In this style the test program is started afresh for the child process, which then runs only
    // this test up to the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells the outcomes apart: 0 is the program ending itself after the box, while
    // 3 is reached only if StartEmbeddedFonts returns.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& r) {
                // The box text arrives in code page 949. It is turned into UTF-8 so that the
                // pattern, written in UTF-8, can match the child's error output.
                std::string utf8;
                code_page_convert::ToUtf8(949, r.text, utf8);
                std::fprintf(stderr, "box %s|%s\n", r.caption.c_str(), utf8.c_str());
                return IDOK;
            });
            SetLanguageEnv({949, false, nullptr});
            EmbedFontConfig config;
            config.fileNames = {"absent-face.eot"};
            SetEmbedFontConfig(config);
            StartEmbeddedFonts();
            std::exit(3);
        },
        testing::ExitedWithCode(0), "box Error\\|.*absent-face.eot 파일 없음!");
}

} // namespace
