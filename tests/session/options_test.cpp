#include "session/game_session.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/device_settings.h"
#include "app/display_options.h"
#include "app/lua_host_sandbox.h"
#include "app/lua_host_seams.h"
#include "files/sprite.h"
#include "gamemode/drag_record.h"
#include "platform/sound/sound_system.h"
#include "render/device/texture_manager.h"
#include "session/session_fixture.h"
#include "support/forked_run.h"
#include "support/lua_tools.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"

namespace {

// The installed option script as the game's data defines it, reduced to what the program asks.
const char kOptionScript[] = R"(
OptionInfoList = {}
function l_GetOptionValue(key)
  local v = OptionInfoList[key]
  if v == nil then return -1 end
  return v
end
function SetCmdOnOffList() cmdListSet = true end
function SaveToFileCmdOnOffValueEx(n)
  if beforeSave then beforeSave() end
  local f = io.open("SaveData\\OptionInfo.lua", "w")
  f:write("OptionInfoList = {}\r\n-- commands\r\n")
  f:close()
end
)";

// What a crash while the script writes would leave on the disk.
int ReadOptionFile(lua_State* L) {
    std::ifstream in(luaL_checkstring(L, 1), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

class Options : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        folder.Put("System/LuaFiles514/OptionInfo.lua", kOptionScript);
    }
    void TearDown() override {
        g_skinMgr.m_chosenName = "<Basic Skin>";
        g_spriteReduce1 = g_spriteReduce2 = 0;
        g_textureScale = 1;
        SessionTest::TearDown();
    }
    // Runs the option scripts the way the data load does and applies the options.
    void Load() {
        g_session.LoadScriptDataFiles();
        g_session.LoadOptions();
    }
    std::string Saved() const { return folder.Get("SaveData/OptionInfo.lua"); }
    // Starts from this saved option file as the data load does, with a fresh state. A copy of
    // the process starts first and must end within a bound, so that a start that would hang
    // fails here (false) instead of holding the test.
    bool StartFrom(const std::string& file) {
        auto start = [&] {
            std::filesystem::remove(folder.root / "SaveData/OptionInfo.lua.damaged");
            folder.Put("SaveData/OptionInfo.lua", file);
            boxes.clear();
            host.Open();
        };
        start();
        // Within a small fraction of this, even in a sanitizer build.
        if (!EndsWithin(std::chrono::seconds(20), [this] { Load(); }))
            return false;
        start();
        Load();
        return true;
    }
};

TEST_F(Options, ASavedFileReadsBackTheSameValues) {
    const std::string skin = "my \"skin\" ]] [[ \\ end\nsecond line\r";
    Load();
    g_session.Bgm_Volume = 300;
    g_session.ChannelCopID = 12;
    g_outdoorViewLatitude = -45.0f;
    g_indoorViewDistance = 250.5f;
    g_skinMgr.m_chosenName = skin;
    g_screenWidth = 1024;
    ASSERT_TRUE(g_session.SaveOptions());
    const std::string text = Saved();
    EXPECT_EQ(text.rfind("OptionInfoList = {}\r\n-- commands\r\n", 0), 0u);
    EXPECT_NE(text.find("OptionInfoList[\"Outdoor_ViewLatitude\"] = -45.000000\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("OptionInfoList[\"Bgm_Volume\"] = 300\r\n"), std::string::npos);

    std::string printed;
    ASSERT_TRUE(RunWithLua(text + "\nio.write(OptionInfoList.Bgm_Volume, '|', "
                                  "OptionInfoList.ChannelCopID, '|', "
                                  "OptionInfoList.Indoor_ViewDistance, '|', "
                                  "OptionInfoList.WIDTH, '|', OptionInfoList.SkinName)",
                           printed));
    EXPECT_EQ(printed, "300|12|250.5|1024|" + skin);
    EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.tmp"));

    // The next start reads them back through the scripts.
    g_session.Bgm_Volume = 0;
    g_skinMgr.m_chosenName = "";
    host.Open();
    Load();
    EXPECT_EQ(g_session.Bgm_Volume, 300);
    EXPECT_EQ(GetStreamVolume(), 127);
    EXPECT_EQ(g_skinMgr.m_chosenName, skin);
    EXPECT_EQ(g_screenWidth, 1024);
    EXPECT_EQ(Text("tostring(cmdListSet)"), "true");
}

TEST_F(Options, CameraValuesAreClampedAndModesSetTheirFlags) {
    folder.Put("SaveData/OptionInfo.lua",
               "OptionInfoList[\"Indoor_ViewLatitude\"] = -70.000000\r\n"
               "OptionInfoList[\"Outdoor_ViewDistance\"] = 1000.000000\r\n"
               "OptionInfoList[\"Indoor_ViewDistance\"] = 100.000000\r\n"
               "OptionInfoList[\"Outdoor_ViewLatitude\"] = -20.000000\r\n"
               "OptionInfoList[\"SkinName\"] = \"-1\"\r\n"
               "OptionInfoList[\"SPRITEMODE\"] = 1\r\n"
               "OptionInfoList[\"TEXTUREMODE\"] = 0\r\n"
               "OptionInfoList[\"MouseExclusive\"] = 5\r\n");
    g_spriteReduce1 = 1; // left from an earlier mode 0 of this run
    Load();
    EXPECT_FLOAT_EQ(g_indoorViewLatitude, -55.0f);
    EXPECT_FLOAT_EQ(g_outdoorViewDistance, 400.0f);
    EXPECT_FLOAT_EQ(g_indoorViewDistance, 230.0f);
    EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -25.0f);
    EXPECT_EQ(g_skinMgr.m_chosenName, "<Basic Skin>");
    EXPECT_EQ(g_spriteReduce1, 1);
    EXPECT_EQ(g_spriteReduce2, 1);
    EXPECT_EQ(g_textureScale, 4);
    EXPECT_EQ(g_session.MouseExclusive, 1);
    EXPECT_EQ(g_session.AutoOpen1to1Window, 1); // absent: the default
    EXPECT_EQ(g_session.m_monsterSnapOn, g_session.m_monsterSnapOn_NoSkill != 0);
}

TEST_F(Options, TheSnapFlagFollowsTheAimedSkill) {
    g_session.m_monsterSnapOn_Skill = 1;
    g_session.m_monsterSnapOn_NoSkill = 0;
    g_session.SelectMonsterSnap(1);
    EXPECT_EQ(g_session.m_monsterSnapOn, 1);
    g_session.SelectMonsterSnap(0);
    EXPECT_EQ(g_session.m_monsterSnapOn, 0);
}

TEST_F(Options, AFailingScriptPartLeavesTheOldFileAsItWas) {
    const std::string old = "OptionInfoList[\"Bgm_Volume\"] = 40\r\n";
    folder.Put("SaveData/OptionInfo.lua", old);
    Load();
    Run("function SaveToFileCmdOnOffValueEx() error('disk full') end");
    EXPECT_FALSE(g_session.SaveOptions());
    EXPECT_EQ(Saved(), old);
    EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.tmp"));
}

TEST_F(Options, AScriptThatWritesNothingKeepsTheOldFileAndAppends) {
    const std::string old = "OptionInfoList = {}\r\nOptionInfoList[\"Bgm_Volume\"] = 40\r\n";
    folder.Put("SaveData/OptionInfo.lua", old);
    Load();
    Run("function SaveToFileCmdOnOffValueEx(n) end");
    g_session.Bgm_Volume = 60;
    ASSERT_TRUE(g_session.SaveOptions());
    const std::string text = Saved();
    EXPECT_EQ(text.rfind(old, 0), 0u);
    EXPECT_NE(text.find("OptionInfoList[\"Bgm_Volume\"] = 60\r\n", old.size()), std::string::npos);
    EXPECT_NE(text.find("OptionInfoList[\"bLockItemDropFromItemWnd\"] = "), std::string::npos);
    EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.tmp"));
}

TEST_F(Options, UntilTheRenameTheOldFileStaysWhole) {
    const std::string old = "OptionInfoList[\"Bgm_Volume\"] = 40\r\n";
    folder.Put("SaveData/OptionInfo.lua", old);
    Load();
    lua_register(host.GetState(), "ReadOptionFile", ReadOptionFile);
    const std::string path = (folder.root / "SaveData/OptionInfo.lua").string();
    Run("function beforeSave() during = ReadOptionFile('" + path +
        "') "
        "local f = io.open('SaveData\\\\OptionInfo.lua') seen = f:read('*a') f:close() end");
    ASSERT_TRUE(g_session.SaveOptions());
    EXPECT_EQ(Text("during"), old);
    EXPECT_EQ(Text("seen"), old); // the script reads the file it is about to replace
    EXPECT_NE(Saved().find("Bgm_Volume\"] = 40"), std::string::npos);
}

TEST_F(Options, AnOptionFileThatDoesNotRunIsKeptAside) {
    folder.Put("SaveData/OptionInfo.lua", "OptionInfoList[\"Bgm_Volume\"] = = 7");
    g_session.Bgm_Volume = 0;
    Load();
    EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua"));
    EXPECT_EQ(folder.Get("SaveData/OptionInfo.lua.damaged"),
              "OptionInfoList[\"Bgm_Volume\"] = = 7");
    EXPECT_EQ(g_session.Bgm_Volume, 100);
    // The scripts of this folder define no hot keys; the option file's error is the other box.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "ResetTheHotKey|attempt to call a nil value\n");
    EXPECT_EQ(boxes[1].rfind("SaveData\\OptionInfo|", 0), 0u);
}

// Files that would stop the start, each with what it ends on: the option file is kept aside, every
// option takes its default, and the start goes on at once.
TEST_F(Options, ASavedFilePastALimitIsKeptAsideWithEveryOptionAtItsDefault) {
    struct Case {
        const char* name;
        std::string file;
        const char* error;
    } cases[] = {
        {"a loop", "OptionInfoList[\"Bgm_Volume\"] = 7\r\nwhile true do end", "budget"},
        {"a loop that swallows its errors",
         "OptionInfoList[\"Bgm_Volume\"] = 7\r\n"
         "while true do pcall(function() while true do end end) end",
         "budget"},
        {"a loop in a coroutine",
         "OptionInfoList[\"Bgm_Volume\"] = 7\r\n"
         "coroutine.wrap(function() while true do end end)()",
         "budget"},
        {"memory eaten",
         "OptionInfoList[\"Bgm_Volume\"] = 7\r\nlocal s = 'x' while true do s = s .. s end",
         "not enough memory"},
        {"memory kept in the options",
         "OptionInfoList[\"Bgm_Volume\"] = 7\r\nOptionInfoList.junk = {'x'}\r\n"
         "for i = 2, 64 do local s = OptionInfoList.junk[i - 1] OptionInfoList.junk[i] = s .. s "
         "end",
         "not enough memory"},
    };
    // Lower limits of the same kind keep the table quick.
    SetUserScriptLimits(1000000, size_t(16) << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        host.Open();
        std::filesystem::remove(folder.root / "SaveData/OptionInfo.lua.damaged");
        folder.Put("SaveData/OptionInfo.lua", c.file);
        g_session.Bgm_Volume = 0;
        const auto start = std::chrono::steady_clock::now();
        Load();
        // The limits stop it within a small fraction of this, even in a sanitizer build.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua"));
        EXPECT_EQ(folder.Get("SaveData/OptionInfo.lua.damaged"), c.file);
        EXPECT_EQ(g_session.Bgm_Volume, 100);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].rfind("SaveData\\OptionInfo|", 0), 0u);
        EXPECT_NE(boxes[1].find(c.error), std::string::npos) << boxes[1];
        // The state goes on serving the data scripts without the limits.
        Run("local s = 'y' for i = 1, 25 do s = s .. s end");
    }
    SetUserScriptLimits(0, 0);
}

// The string library works in C, out of the instruction budget's reach: each of these would hold
// the start for hours or without end. The call is refused at once, the file is kept aside with
// the box of any file that does not run, and every option takes its default.
TEST_F(Options, ASavedFileThatTripsABoundOfTheStringLibraryIsKeptAside) {
    const std::string backtracking = "string.rep('a', 200000), '.-.-.-.-.-.-.-.-b'";
    struct Case {
        const char* name;
        std::string code;
        const char* error;
    } cases[] = {
        {"a backtracking find", "string.find(" + backtracking + ")", "pattern"},
        {"a backtracking method", "local s = string.rep('a', 200000) s:match('.-.-.-.-.-.-.-.-b')",
         "pattern"},
        {"a backtracking gmatch", "for w in string.gmatch(" + backtracking + ") do end", "pattern"},
        {"a backtracking gsub", "string.gsub(" + backtracking + ", '')", "pattern"},
        {"a plain find of a long needle",
         "string.find(string.rep('a', 4000000), string.rep('a', 100000) .. 'b', 1, true)",
         "pattern"},
        {"a refusal caught by pcall",
         "pcall(string.find, " + backtracking + ") OptionInfoList['Effect_Volume'] = 9", "pattern"},
        {"a refusal in a coroutine",
         "coroutine.wrap(function() string.find(" + backtracking + ") end)()", "pattern"},
        {"an empty text repeated", "string.rep('', 2147483647)", "too long"},
        {"a text longer than the ceiling", "local s = string.rep('ab', 1e9)", "too long"},
        {"a count that is no number", "string.rep('a', 0/0)", "too long"},
        // Texts built piece by piece meet the memory ceiling as they grow.
        {"a gsub with a long replacement",
         "string.gsub(string.rep('a', 100000), 'a', string.rep('b', 1000))", "not enough memory"},
        {"a concat with a long separator",
         "local t = {} for i = 1, 1000 do t[i] = 'x' end table.concat(t, string.rep('y', 100000))",
         "not enough memory"},
    };
    SetUserScriptLimits(1000000, size_t(16) << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "OptionInfoList[\"Bgm_Volume\"] = 7\r\n" + c.code + "\r\n";
        g_session.Bgm_Volume = 0;
        ASSERT_TRUE(StartFrom(file));
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua"));
        EXPECT_EQ(folder.Get("SaveData/OptionInfo.lua.damaged"), file);
        EXPECT_EQ(g_session.Bgm_Volume, 100);
        EXPECT_EQ(GetSampleVolume(), 100);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].rfind("SaveData\\OptionInfo|", 0), 0u);
        EXPECT_NE(boxes[1].find(c.error), std::string::npos) << boxes[1];
        // The data scripts keep the whole library: this search is cheap, though its worst case
        // is not.
        Run("assert(string.find(string.rep('a', 20000), 'b+') == nil) "
            "assert(#string.rep('', 100000000) == 0)");
    }
    SetUserScriptLimits(0, 0);
}

// What a failed file set before its bad line does not stay in force, even where the option
// scripts keep a table they find.
TEST_F(Options, AFileThatFailsAfterAGoodLineLeavesTheDefaults) {
    std::string keeping = kOptionScript;
    const std::string made = "OptionInfoList = {}";
    keeping.replace(keeping.find(made), made.size(), "OptionInfoList = OptionInfoList or {}");
    folder.Put("System/LuaFiles514/OptionInfo.lua", keeping);
    struct Case {
        const char* name;
        const char* bad;
    } cases[] = {
        {"an error", "error('damaged')"},
        {"a loop", "while true do end"},
        {"a costly pattern", "string.find(string.rep('a', 200000), '.-.-.-.-.-.-.-.-b')"},
    };
    SetUserScriptLimits(1000000, size_t(16) << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartFrom(std::string("OptionInfoList[\"Bgm_Volume\"] = 7\r\n"
                                          "OptionInfoList[\"WIDTH\"] = 1024\r\n") +
                              c.bad + "\r\n"));
        EXPECT_TRUE(folder.Has("SaveData/OptionInfo.lua.damaged"));
        EXPECT_EQ(g_session.Bgm_Volume, 100);
        EXPECT_EQ(g_screenWidth, 640);
        EXPECT_EQ(Text("l_GetOptionValue('Bgm_Volume')"), "-1");
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].rfind("SaveData\\OptionInfo|", 0), 0u);
    }
    SetUserScriptLimits(0, 0);
}

// A saved number that is no value of its option (not finite, or past the int or float range)
// gives the option its default. The file ran, so it stays, and the next save writes numbers that
// the next start reads back.
TEST_F(Options, ANumberNoOptionTakesGivesTheDefault) {
    struct Case {
        const char* key;
        const char* saved;
        double loaded;
        double (*read)();
    } cases[] = {
        {"Outdoor_ViewDistance", "0/0", 300, [] { return double(g_outdoorViewDistance); }},
        {"Outdoor_ViewDistance", "1/0", 300, [] { return double(g_outdoorViewDistance); }},
        {"Outdoor_ViewDistance", "350.5", 350.5, [] { return double(g_outdoorViewDistance); }},
        {"Indoor_ViewDistance", "-1/0", 300, [] { return double(g_indoorViewDistance); }},
        {"Indoor_ViewLatitude", "0/0", -45, [] { return double(g_indoorViewLatitude); }},
        {"Outdoor_ViewLatitude", "1e300", -45, [] { return double(g_outdoorViewLatitude); }},
        {"Bgm_Volume", "1e308", 100, [] { return double(g_session.Bgm_Volume); }},
        {"Bgm_Volume", "0/0", 100, [] { return double(g_session.Bgm_Volume); }},
        {"Bgm_Volume", "300", 300, [] { return double(g_session.Bgm_Volume); }},
        {"Bgm_Volume", "1e308", 100, [] { return double(GetStreamVolume()); }},
        {"Effect_Volume", "-1e308", 100, [] { return double(GetSampleVolume()); }},
        {"Effect_Volume", "1/0", 100, [] { return double(GetSampleVolume()); }},
        {"BITPERPIXEL", "32", 32, [] { return double(g_bitsPerPixel); }},
        {"TEXTUREMODE", "0/0", 1, [] { return double(g_textureScale); }},
        {"MODECNT", "1e10", 0, [] { return double(g_modeCount); }},
        {"ChannelCopID", "2^31", 0, [] { return double(g_session.ChannelCopID); }},
        {"Trilinear", "0/0", 0, [] { return double(g_trilinearFilter); }},
        {"ISFULLSCREENMODE", "-1/0", 0, [] { return double(g_isFullScreen); }},
        {"MouseExclusive", "0/0", 1, [] { return double(g_session.MouseExclusive); }},
        {"WIDTH", "0/0", 640, [] { return double(g_screenWidth); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.saved);
        folder.Put("SaveData/OptionInfo.lua",
                   "OptionInfoList[\"" + std::string(c.key) + "\"] = " + c.saved + "\r\n");
        boxes.clear();
        host.Open();
        Load();
        EXPECT_DOUBLE_EQ(c.read(), c.loaded);
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.damaged"));
        ASSERT_TRUE(g_session.SaveOptions());
        const std::string saved = Saved();
        EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
        host.Open();
        Load();
        EXPECT_DOUBLE_EQ(c.read(), c.loaded);
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.damaged"));
        for (const std::string& box : boxes)
            EXPECT_EQ(box.find("SaveData\\OptionInfo|"), std::string::npos) << box;
    }
    // The main window's place is asked the same way.
    folder.Put("SaveData/OptionInfo.lua", "OptionInfoList[\"Window_XPos\"] = 0/0\r\n");
    host.Open();
    Load();
    EXPECT_EQ(g_session.GetOptionValue("Window_XPos", 77), 77);
    // The next tests find the defaults.
    folder.Put("SaveData/OptionInfo.lua", "");
    host.Open();
    Load();
}

// Values outside an option's range are clamped where the option's users clamp them (the sound
// layer its volumes, the camera its angles and distances) and kept as saved everywhere else; the
// next save writes what was loaded, and the start after it reads the same again.
TEST_F(Options, OutOfRangeValuesAreClampedWhereTheirUsersClampThemAndKeptElsewhere) {
    using Read = double (*)();
    struct Check {
        const char* what;
        Read read;
        double loaded;
    };
    struct Case {
        const char* key;
        const char* saved;
        std::vector<Check> checks;
    };
    const Read music = [] { return double(g_session.Bgm_Volume); };
    const Read stream = [] { return double(GetStreamVolume()); };
    const Read samples = [] { return double(GetSampleVolume()); };
    const Read samples3d = [] { return double(Get3DSampleVolume()); };
    const Read outdoorDistance = [] { return double(g_outdoorViewDistance); };
    const Read indoorDistance = [] { return double(g_indoorViewDistance); };
    const Read outdoorLatitude = [] { return double(g_outdoorViewLatitude); };
    const Read indoorLatitude = [] { return double(g_indoorViewLatitude); };
    const Read spriteMode = [] { return double(g_spriteMode); };
    const Read reduce1 = [] { return double(g_spriteReduce1); };
    const Read reduce2 = [] { return double(g_spriteReduce2); };
    const Read textureMode = [] { return double(g_textureMode); };
    const Read textureScale = [] { return double(g_textureScale); };
    const Case cases[] = {
        {"Effect_Volume", "-5", {{"samples", samples, 0}, {"3D samples", samples3d, 0}}},
        {"Effect_Volume", "300", {{"samples", samples, 127}, {"3D samples", samples3d, 127}}},
        {"Effect_Volume", "64", {{"samples", samples, 64}, {"3D samples", samples3d, 64}}},
        {"Bgm_Volume", "-7", {{"session", music, -7}, {"stream", stream, 0}}},
        {"Bgm_Volume", "300", {{"session", music, 300}, {"stream", stream, 127}}},
        {"Outdoor_ViewDistance", "1000", {{"distance", outdoorDistance, 400}}},
        {"Outdoor_ViewDistance", "-1000", {{"distance", outdoorDistance, 230}}},
        {"Indoor_ViewDistance", "100", {{"distance", indoorDistance, 230}}},
        {"Indoor_ViewDistance", "1000", {{"distance", indoorDistance, 300}}},
        {"Indoor_ViewLatitude", "-70", {{"latitude", indoorLatitude, -55}}},
        {"Indoor_ViewLatitude", "0", {{"latitude", indoorLatitude, -35}}},
        {"Outdoor_ViewLatitude", "-90", {{"latitude", outdoorLatitude, -65}}},
        {"Outdoor_ViewLatitude", "-20", {{"latitude", outdoorLatitude, -25}}},
        {"SPRITEMODE",
         "0",
         {{"mode", spriteMode, 0}, {"reduce 1", reduce1, 1}, {"reduce 2", reduce2, 1}}},
        {"SPRITEMODE",
         "7",
         {{"mode", spriteMode, 7}, {"reduce 1", reduce1, 0}, {"reduce 2", reduce2, 0}}},
        {"SPRITEMODE",
         "-2",
         {{"mode", spriteMode, -2}, {"reduce 1", reduce1, 0}, {"reduce 2", reduce2, 0}}},
        {"TEXTUREMODE", "-3", {{"mode", textureMode, -3}, {"scale", textureScale, 1}}},
        {"TEXTUREMODE", "9", {{"mode", textureMode, 9}, {"scale", textureScale, 1}}},
        {"TEXTUREMODE", "1", {{"mode", textureMode, 1}, {"scale", textureScale, 2}}},
        {"BITPERPIXEL", "3", {{"bits", [] { return double(g_bitsPerPixel); }, 3}}},
        {"DEVICECNT", "-5", {{"devices", [] { return double(g_deviceCount); }, -5}}},
        {"MODECNT", "40", {{"modes", [] { return double(g_modeCount); }, 40}}},
        {"ChannelCopID", "-9", {{"channel", [] { return double(g_session.ChannelCopID); }, -9}}},
        {"Trilinear", "7", {{"filter", [] { return double(g_trilinearFilter); }, 7}}},
        {"LockMouse", "5", {{"switch", [] { return double(g_session.LockMouse); }, 1}}},
    };
    auto expect = [](const Case& c, const char* when) {
        for (const Check& check : c.checks)
            EXPECT_DOUBLE_EQ(check.read(), check.loaded) << check.what << ", " << when;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.saved);
        folder.Put("SaveData/OptionInfo.lua",
                   "OptionInfoList[\"" + std::string(c.key) + "\"] = " + c.saved + "\r\n");
        host.Open();
        Load();
        expect(c, "loaded");
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.damaged"));
        ASSERT_TRUE(g_session.SaveOptions());
        host.Open();
        Load();
        expect(c, "saved and loaded again");
    }
    // The next tests find the defaults.
    folder.Put("SaveData/OptionInfo.lua", "");
    host.Open();
    Load();
}

// Sizes no window can have take the default size, which is what the next save writes; the file
// itself is good and stays.
TEST_F(Options, ScreenSizesOutOfRangeTakeTheDefaultAndAreNotSavedBack) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {100000, 768, 640, 480},  {1024, -7, 640, 480},  {639, 480, 640, 480},
        {800, 479, 640, 480},     {8193, 600, 640, 480}, {800, 600, 800, 600},
        {8192, 8192, 8192, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string file = "OptionInfoList[\"WIDTH\"] = " + std::to_string(c.width) +
                                 "\r\nOptionInfoList[\"HEIGHT\"] = " + std::to_string(c.height) +
                                 "\r\n";
        folder.Put("SaveData/OptionInfo.lua", file);
        host.Open();
        Load();
        EXPECT_EQ(g_screenWidth, c.expectedWidth);
        EXPECT_EQ(g_screenHeight, c.expectedHeight);
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.damaged"));
        ASSERT_TRUE(g_session.SaveOptions());
        const std::string saved = Saved();
        EXPECT_NE(saved.find("OptionInfoList[\"WIDTH\"] = " + std::to_string(c.expectedWidth) +
                             "\r\nOptionInfoList[\"HEIGHT\"] = " +
                             std::to_string(c.expectedHeight) + "\r\n"),
                  std::string::npos)
            << saved;
    }
    g_screenWidth = 640;
    g_screenHeight = 480;
}

// The save runs at exit, where no box is seen: a save that cannot be made says so in the log.
// (The tests run as root, which a read-only folder does not stop: these names fail for anyone.)
TEST_F(Options, ASaveThatCannotBeMadeSaysSoOnTheLog) {
    struct Case {
        const char* name;
        void (*damage)(TempDataFolder&);
        const char* said;
    } cases[] = {
        {"the data folder's SaveData is a file",
         [](TempDataFolder& f) { f.Put("SaveData", "not a folder"); }, "SaveData"},
        {"the option file's name is a folder",
         [](TempDataFolder& f) {
             std::filesystem::create_directories(f.root / "SaveData/OptionInfo.lua/inside");
             g_fileMgr.ForgetDiskListings();
         },
         "OptionInfo.lua"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.root / "SaveData");
        Load();
        c.damage(folder);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(g_session.SaveOptions());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.rfind("The options were not saved to ", 0), 0u) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.tmp"));
    }
}

// The command switches kept the way the game's option scripts keep them: the saved file fills a
// table of states (one the scripts find stays), the scripts hand each state it holds to the
// program when the options load, and write back the states in force.
const char kSwitchScript[] = R"(
OptionInfoList = {}
CmdOnOffSaved = CmdOnOffSaved or {}
CmdOnOffNames = { "/miss", "/bgm" }
function l_GetOptionValue(key)
  local v = OptionInfoList[key]
  if v == nil then return -1 end
  return v
end
function SetCmdOnOffList()
  for _, name in ipairs(CmdOnOffNames) do
    local value = CmdOnOffSaved[name]
    if value ~= nil then c_SetCmdOnOffList(name, value) end
  end
end
function SaveToFileCmdOnOffValueEx(n)
  local f = io.open("SaveData\\OptionInfo.lua", "w")
  f:write("CmdOnOffSaved = {\r\n")
  for _, name in ipairs(CmdOnOffNames) do
    f:write(string.format("  [%q] = %d,\r\n", name, c_GetCmdOnOffValue(name)))
  end
  f:write("}\r\n")
  f:close()
end
)";

class OptionSwitches : public Options {
protected:
    void SetUp() override {
        Options::SetUp();
        folder.Put("System/LuaFiles514/OptionInfo.lua", kSwitchScript);
        SetCmdSwitchFunctions(c_GetCmdOnOffValue,
                              [](const char* name, int value) { c_SetCmdOnOffList(name, value); });
        g_session.BuildSlashCommandTable();
        m_miss = State("/miss");
        m_bgm = State("/bgm");
    }
    void TearDown() override {
        Switch("/miss", m_miss);
        Switch("/bgm", m_bgm);
        g_session.m_switchedCommands.clear();
        SetCmdSwitchFunctions(nullptr, nullptr);
        Options::TearDown();
    }
    std::string State(const char* command) {
        return Text(std::string("c_GetCmdOnOffValue('") + command + "')");
    }
    void Switch(const char* command, const std::string& state) {
        Run(std::string("c_SetCmdOnOffList('") + command + "', " + state + ")");
        g_session.m_switchedCommands.clear();
    }
    // A fresh start from this saved file, with both switches on beforehand.
    void StartWithSwitchesOn(const std::string& file) {
        std::filesystem::remove(folder.root / "SaveData/OptionInfo.lua.damaged");
        folder.Put("SaveData/OptionInfo.lua", file);
        boxes.clear();
        host.Open();
        Switch("/miss", "1");
        Switch("/bgm", "1");
        Load();
    }
    std::string m_miss, m_bgm;
};

// A switch saved as a number that is none (an infinity, NaN) is off, and is saved back as off.
TEST_F(OptionSwitches, ASwitchThatIsNoNumberIsOff) {
    struct Case {
        const char* saved;
        const char* state;
    } cases[] = {{"1/0", "0"}, {"-1/0", "0"}, {"0/0", "0"}, {"1", "1"}, {"0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        StartWithSwitchesOn(std::string("CmdOnOffSaved = { [\"/miss\"] = ") + c.saved + " }\r\n");
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua.damaged"));
        EXPECT_EQ(State("/miss"), c.state);
        EXPECT_EQ(State("/bgm"), "1");
        ASSERT_TRUE(g_session.SaveOptions());
        const std::string saved = Saved();
        EXPECT_NE(saved.find(std::string("[\"/miss\"] = ") + c.state + ",\r\n"), std::string::npos)
            << saved;
        host.Open();
        Load();
        EXPECT_EQ(State("/miss"), c.state);
    }
}

// A saved file that does not run to its end is kept aside with every switch it set, whichever
// way it set them: the switches are as they were before the start, in force and in the list.
TEST_F(OptionSwitches, AFileKeptAsideTakesItsSwitchesWithIt) {
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"a table of its own", "CmdOnOffSaved = { [\"/miss\"] = 0, [\"/bgm\"] = 0 }\r\n"
                               "error('damaged')\r\n"},
        {"the scripts' table filled in place",
         "CmdOnOffSaved[\"/miss\"] = 0 CmdOnOffSaved[\"/bgm\"] = 0\r\nerror('damaged')\r\n"},
        {"switched by the file itself",
         "c_SetCmdOnOffList(\"/miss\", 0) c_SetCmdOnOffList(\"/bgm\", 0)\r\nerror('damaged')\r\n"},
        {"a loop after its switches",
         "CmdOnOffSaved = { [\"/miss\"] = 0 } c_SetCmdOnOffList(\"/bgm\", 0)\r\n"
         "while true do end\r\n"},
        {"the option scripts replaced",
         "function SetCmdOnOffList() c_SetCmdOnOffList(\"/miss\", 0) end\r\nerror('damaged')\r\n"},
    };
    SetUserScriptLimits(1000000, size_t(16) << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithSwitchesOn(c.file);
        EXPECT_FALSE(folder.Has("SaveData/OptionInfo.lua"));
        EXPECT_EQ(folder.Get("SaveData/OptionInfo.lua.damaged"), c.file);
        EXPECT_EQ(State("/miss"), "1");
        EXPECT_EQ(State("/bgm"), "1");
        for (const CGameSession::SwitchedCommand& entry : g_session.m_switchedCommands) {
            ASSERT_NE(entry.flag, nullptr);
            EXPECT_EQ(*entry.flag, 1) << entry.name;
        }
        // What the next save writes brings the same switches back.
        ASSERT_TRUE(g_session.SaveOptions());
        host.Open();
        Switch("/miss", "0");
        Switch("/bgm", "0");
        Load();
        EXPECT_EQ(State("/miss"), "1");
        EXPECT_EQ(State("/bgm"), "1");
    }
    SetUserScriptLimits(0, 0);
}

TEST_F(Options, QueriesWithoutAnAnswerGiveTheirDefaults) {
    EXPECT_EQ(g_session.GetOptionValue("WIDTH", 640), 640);
    EXPECT_EQ(g_session.GetOptionString("SkinName", "basic"), "basic");
    EXPECT_FLOAT_EQ(g_session.GetOptionFloat("Indoor_ViewDistance", 300.0f), 300.0f);
    Run("function l_GetOptionValue(k) if k == 'A' then return -1 end return 2.5 end");
    EXPECT_EQ(g_session.GetOptionValue("A", 9), 9);
    EXPECT_EQ(g_session.GetOptionValue("B", 9), 2);
    EXPECT_FLOAT_EQ(g_session.GetOptionFloat("B", 9.0f), 2.5f);
}

} // namespace
