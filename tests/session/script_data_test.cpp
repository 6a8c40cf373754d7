/*
 * Checks which Lua scripts the session loads, in what order and from where, and what it does with
 * their results. Small stub scripts are placed in an archive, the data folder or the program
 * folder; they write their names to the global list ran, which the tests read back through Text.
 * The later tests follow the chat layout: a saved file sets ChatSubWnd tables, a second script
 * turns them into list calls, and the session's seams store the records. A saved layout that
 * fails, or runs past its limits, has to give way to the default one. Tests that load several
 * times open the host anew, because globals would otherwise carry over.
 */
#include "session/game_session.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/lua_host_sandbox.h"
#include "app/lua_host_seams.h"
#include "files/file_mgr.h"
#include "session/script_seams.h"
#include "session/session_fixture.h"
#include "support/archive_writer.h"
#include "support/forked_run.h"
#include "support/lua_tools.h"

namespace {

// Every script the data load runs, in its order; "disk:" marks the files of the program folder.
const std::vector<std::string> kScripts = {
    "Lua Files\\DataInfo\\ChangeDirectoryList",
    "Lua Files\\MsgString_KR",
    "Lua Files\\Common",
    "Lua Files\\wndInfo",
    "Lua Files\\HotKey",
    "disk:SaveData\\UserKeys_s",
    "Lua Files\\Emotion\\EmotionList_F",
    "Lua Files\\Emotion\\EmotionList",
    "Lua Files\\DataInfo\\NPCIdentity",
    "Lua Files\\DataInfo\\jobName_F",
    "Lua Files\\DataInfo\\jobName",
    "Lua Files\\DataInfo\\PetInfo",
    "Lua Files\\DataInfo\\AccessoryId",
    "Lua Files\\DataInfo\\accName_F",
    "Lua Files\\DataInfo\\accName",
    "xofyldas",
    "disk:SaveData\\ChatWndInfo_U",
    "Lua Files\\ChatWndInfo\\ChatWndInfo_F",
    "Lua Files\\SkillInfoz\\jobinheritlist",
    "Lua Files\\SkillInfoz\\SkillID",
    "Lua Files\\SkillInfoz\\SkillInfoList",
    "Lua Files\\SkillInfoz\\SkillDescript",
    "Lua Files\\SkillInfoz\\skilltreeview",
    "Lua Files\\SkillInfoz\\SkillInfo_F",
    "Lua Files\\StateIcon\\EFSTIDs",
    "Lua Files\\StateIcon\\StateIconInfo",
    "Lua Files\\StateIcon\\StateIconInfo_F",
    "Lua Files\\StateIcon\\StateIconImgInfo",
    "lua files\\quest\\EPQuest\\EP_141Quest_List",
    "lua files\\quest\\EPQuest\\QuestInfo\\epsoid141_list",
    "lua files\\quest\\LocalQuest\\LOCAL_MalayaQuest_list",
    "lua files\\quest\\LocalQuest\\QuestInfo\\l_malaya_list",
    "lua files\\quest\\LocalQuest\\LOCAL_DewataQuest_List",
    "lua files\\quest\\LocalQuest\\QuestInfo\\l_dewata_list",
    "lua files\\quest\\Quest_function",
    "disk:System\\LuaFiles514\\OptionInfo",
    "Lua Files\\OptionInfo\\CmdInfo",
    "Lua Files\\OptionInfo\\OptionInfo_F",
    "disk:SaveData\\OptionInfo",
    "Lua Files\\DataInfo\\SpriteRobeId",
    "Lua Files\\DataInfo\\SpriteRobeName_F",
    "Lua Files\\DataInfo\\SpriteRobeName",
    "Lua Files\\SprEditInfo\\2DLayerDir_F",
    "Lua Files\\SprEditInfo\\BigLayerDir_male",
    "Lua Files\\SprEditInfo\\BigLayerDir_female",
    "Lua Files\\SprEditInfo\\SmallLayerDir_male",
    "Lua Files\\SprEditInfo\\SmallLayerDir_female",
    "Lua Files\\Admin\\PCIdentity",
    "Lua Files\\RidingSprEditInfo\\RidingSprEditInfo_F",
    "Lua Files\\RidingSprEditInfo\\RidingSprEditInfo",
    "Lua Files\\DataInfo\\NpcLocationRadius",
    "Lua Files\\DataInfo\\NpcLocationRadius_F",
    "Lua Files\\Effect\\NewEffect_F",
    "Lua Files\\Effect\\NewEffectFrame_F",
    "Lua Files\\EffectTool\\EffectToolUtil",
    "Lua Files\\SkillEffectInfo\\EffectID",
    "Lua Files\\SkillEffectInfo\\ActorState",
    "Lua Files\\SkillEffectInfo\\SkillEffectInfoList",
    "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
    "Lua Files\\DataInfo\\RarivMoveMapServiceList",
    "Lua Files\\DataInfo\\RarivMoveMapServiceList_F",
    "Lua Files\\Navigation\\Navi_f_krpri",
    "Lua Files\\Navigation\\Navi_Map_krpri",
    "Lua Files\\Navigation\\Navi_Npc_krpri",
    "Lua Files\\Navigation\\Navi_Mob_krpri",
    "Lua Files\\Navigation\\Navi_Link_krpri",
    "Lua Files\\Navigation\\Navi_LinkDistance_krpri",
    "Lua Files\\Navigation\\Navi_NpcDistance_krpri",
    "Lua Files\\Navigation\\Navi_Scroll_krpri",
    "Lua Files\\DataInfo\\HelpMsgStr",
    "Lua Files\\EntryQueue\\EntryQueueList",
};

// A folder on the disk has one spelling; the lookup finds the others in it.
std::string Slashed(std::string name) {
    // Changes the first nine characters, so "lua files\\quest" and "Lua Files\\Common" land in one
    // folder. On a disk that tells case apart they would otherwise become two.
    if (name.rfind("lua files", 0) == 0)
        name.replace(0, 9, "Lua Files");
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

// A script that notes its own name in the global list "ran".
std::string Stub(const std::string& name) {
    // Lua reads a backslash in a quoted text as an escape, so it is doubled to let the script note
    // the name unchanged.
    std::string escaped;
    for (char c : name)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // Any stub may be the first to run, so each one creates the list if it is not there yet.
    std::string code = "ran = ran or {} ran[#ran + 1] = \"" + escaped + "\"";
    // The hot-key script also keeps the keys the program resets.
    if (name == "Lua Files\\HotKey")
        code += " keys = '' function ResetTheHotKey(a, b, c, d) "
                "keys = keys .. a .. ',' .. b .. ',' .. c .. ',' .. d .. ';' end";
    return code;
}

class ScriptData : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        m_savedServerType = g_serverType;
        // Type 0 selects the krpri navigation scripts, the set named in kScripts.
        g_serverType = 0;
    }
    void TearDown() override {
        g_serverType = m_savedServerType;
        SessionTest::TearDown();
    }
    int m_savedServerType = 0;
    // The names the scripts noted, in order.
    std::vector<std::string> Ran() {
        std::vector<std::string> names;
        // The empty table stands in when no stub ran, giving a length of 0 instead of a Lua error.
        const int n = std::stoi(Text("#(ran or {})"));
        for (int i = 1; i <= n; ++i)
            names.push_back(Text("ran[" + std::to_string(i) + "]"));
        return names;
    }
    // Data scripts alternate between the archive and the data folder; disk files go to the
    // program folder.
    void PutAll(const std::vector<std::string>& names) {
        CArchiveWriter pak;
        // The flag flips for data scripts alone, because disk entries leave the loop body earlier.
        // The first data script goes to the archive, the second to the folder, and so on, so the
        // load has to mix both sources without losing the order.
        bool toPak = true;
        for (const std::string& entry : names) {
            if (entry.rfind("disk:", 0) == 0) {
                const std::string name = entry.substr(5);
                folder.Put(Slashed(name) + ".lua", Stub(name));
                continue;
            }
            if (toPak)
                pak.Add("data\\LuaFiles514\\" + entry + ".lua", Stub(entry));
            else
                folder.Put("data/LuaFiles514/" + Slashed(entry) + ".lua", Stub(entry));
            toPak = !toPak;
        }
        // The archive is written out before it is registered. A failed ASSERT here ends PutAll,
        // not the test that called it.
        ASSERT_TRUE(pak.WriteTo((folder.root / "data.dnf").string()));
        ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    }
};

// Stubs note their names without the five-character disk mark, so it is cut off before the lists
// are compared.
std::vector<std::string> Plain(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        out.push_back(n.rfind("disk:", 0) == 0 ? n.substr(5) : n);
    return out;
}

TEST_F(ScriptData, EveryFileRunsInItsOrderFromTheArchivesAndTheDisk) {
    PutAll(kScripts);
    // Replaces the plain stub: with ChatSubWnd_1 a table, the saved layout counts as complete.
    // Otherwise the default layout would be tried as well.
    folder.Put("SaveData/ChatWndInfo_U.lua",
               Stub("SaveData\\ChatWndInfo_U") + " ChatSubWnd_1 = {} CanDragWnd = 1");
    g_session.LoadScriptDataFiles();
    const std::vector<std::string> ran = Ran(), expected = Plain(kScripts);
    // Runs to the longer of the two lists, so a missing or extra script is reported at its
    // position as (none) and the first difference ends the test.
    for (size_t i = 0; i < std::max(ran.size(), expected.size()); ++i)
        ASSERT_EQ(i < ran.size() ? ran[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
            << "script " << i;
    EXPECT_EQ(g_session.m_canDragWnd, 1);
    // The stub appends the four arguments of a reset call and a semicolon, so this text proves two
    // calls and their order.
    EXPECT_EQ(Text("keys"), "1,132,192,18;1,135,36,18;");
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_F(ScriptData, TheDefaultChatLayoutRunsWhenTheSavedOneIsMissingOrIncomplete) {
    struct Row {
        const char* saved; // null: no saved file
        bool defaultRuns;
    };
    // The type of ChatSubWnd_1 decides: a missing file and the number 3 bring in the default,
    // while an empty table is enough to keep the saved layout.
    for (const Row& row :
         {Row{nullptr, true}, Row{"ChatSubWnd_1 = 3", true}, Row{"ChatSubWnd_1 = {}", false}}) {
        SCOPED_TRACE(row.saved ? row.saved : "(none)");
        // A new state drops ChatSubWnd_1 and defaultRuns from the row before; without it the
        // counter would reach 2 in the second row.
        host.Open();
        folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua",
                   "defaultRuns = (defaultRuns or 0) + 1 CanDragWnd = 2");
        std::filesystem::remove(folder.root / "SaveData/ChatWndInfo_U.lua");
        if (row.saved)
            folder.Put("SaveData/ChatWndInfo_U.lua", row.saved);
        // The file layer remembers folder listings, so they are dropped after files were added or
        // removed behind its back.
        g_fileMgr.ForgetDiskListings();
        g_session.LoadScriptDataFiles();
        EXPECT_EQ(Text("defaultRuns"), row.defaultRuns ? "1" : "(nil)");
        // The default script sets CanDragWnd to 2 and the last row does not set it at all; both
        // end as 0, whereas the value 1 was kept in the test above.
        EXPECT_EQ(g_session.m_canDragWnd, 0);
    }
}

TEST_F(ScriptData, NavigationSetsFollowTheServerType) {
    struct Row {
        int serverType;
        const char* suffix;
    };
    const char* const stems[] = {"Navi_f_",           "Navi_Map_",   "Navi_Npc_",
                                 "Navi_Mob_",         "Navi_Link_",  "Navi_LinkDistance_",
                                 "Navi_NpcDistance_", "Navi_Scroll_"};
    // Types 2 and 5 share one suffix: what is neither 0 nor 1 here takes the krLoc set.
    for (const Row& row : {Row{0, "krpri"}, Row{1, "krMor"}, Row{2, "krLoc"}, Row{5, "krLoc"}}) {
        SCOPED_TRACE(row.serverType);
        std::vector<std::string> set;
        for (int i = 0; i < 8; ++i) {
            std::string name = std::string("Lua Files\\Navigation\\") + stems[i] + row.suffix;
            // The seventh name of the krLoc set has a small n, unlike the stem used for the other
            // two sets.
            if (i == 6 && row.serverType >= 2)
                name = "Lua Files\\Navigation\\Navi_npcDistance_krLoc";
            set.push_back(name);
            folder.Put("data/LuaFiles514/" + Slashed(name) + ".lua", Stub(name));
        }
        host.Open();
        g_serverType = row.serverType;
        g_session.LoadNavigationScripts();
        EXPECT_EQ(Ran(), set);
    }
    // Without its first file the set does not run at all.
    std::filesystem::remove(folder.root / "data/LuaFiles514/Lua Files/Navigation/Navi_f_krLoc.lua");
    g_fileMgr.ForgetDiskListings();
    host.Open();
    g_session.LoadNavigationScripts();
    EXPECT_TRUE(Ran().empty());
}

TEST_F(ScriptData, PrecompiledChunksRunFromTheArchivesAndSystemButNotSaveData) {
    std::string chunk;
    // One compiled chunk is used in all three places, so the place alone decides whether it runs.
    ASSERT_TRUE(CompileWithLuac("ran = ran or {} ran[#ran + 1] = 'compiled'", chunk));
    CArchiveWriter pak;
    pak.Add("data\\LuaFiles514\\Lua Files\\Common.lub", chunk);
    ASSERT_TRUE(pak.WriteTo((folder.root / "data.dnf").string()));
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    folder.Put("System/LuaFiles514/OptionInfo.lub", chunk);
    folder.Put("SaveData/OptionInfo.lub", chunk);
    EXPECT_TRUE(host.LoadScript("Lua Files\\Common", true, false));
    EXPECT_TRUE(host.LoadScript("System\\LuaFiles514\\OptionInfo", false, true));
    // The System file above was loaded with the same two flags; the difference is the SaveData
    // folder. The refusal shows one box that starts with the script's name.
    EXPECT_FALSE(host.LoadScript("SaveData\\OptionInfo", false, true));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"compiled", "compiled"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("SaveData\\OptionInfo|", 0), 0u);
}

TEST_F(ScriptData, InstalledScriptsOpenProgramNamesThroughTheFileLayer) {
    // The stored name differs in case from the one the script opens, and the script uses a
    // backslash, so opening it needs the file layer's lookup and not a plain open.
    folder.Put("saveData/Existing.TXT", "first line\nsecond");
    // Four backslashes here are two in the Lua text and one in the path. The second open also has
    // to create NewFolder, and tostring turns a refused open into the text nil.
    Run("local f = io.open('SaveData\\\\Existing.txt') firstLine = f:read('*l') f:close() "
        "local g = io.open('NewFolder\\\\Made.lua', 'w') g:write('x = 1') g:close() "
        "outside = tostring(io.open('..\\\\escape.txt', 'w'))");
    EXPECT_EQ(Text("firstLine"), "first line");
    EXPECT_EQ(folder.Get("NewFolder/Made.lua"), "x = 1");
    EXPECT_EQ(Text("outside"), "nil");
    // The nil result alone would not show that nothing was written, so the folder above the root
    // is checked too.
    EXPECT_FALSE(std::filesystem::exists(folder.root.parent_path() / "escape.txt"));
}

TEST_F(ScriptData, NpcRadiusComesFromTheScriptOrTheJobSizes) {
    // Valid indexes are 0 to 25017. Both -1 and 25018 lie just outside and have to give 1.0
    // without reading the vector.
    g_session.m_jobSizes.assign(25018, 1.0f);
    g_session.m_jobSizes[50] = 3.5f;
    EXPECT_FLOAT_EQ(g_session.GetNpcLocationRadius(50), 3.5f);
    EXPECT_FLOAT_EQ(g_session.GetNpcLocationRadius(-1), 1.0f);
    EXPECT_FLOAT_EQ(g_session.GetNpcLocationRadius(25018), 1.0f);
    // Defined after the first checks, which needed the function to be absent. Its 3 for id 7 comes
    // back as 7, so the session does not hand on the raw number, and its 0 for id 50 means the job
    // size 3.5 is used.
    Run("function GetNpcLocationRadius(i) if i == 7 then return 3 end return 0 end");
    EXPECT_FLOAT_EQ(g_session.GetNpcLocationRadius(7), 7.0f);
    EXPECT_FLOAT_EQ(g_session.GetNpcLocationRadius(50), 3.5f);
    g_session.m_jobSizes.clear();
}

} // namespace

// The layout script turning the tables into list calls, as the game data's one does.
const char kLayoutCalls[] =
    "for n = 1, 20 do local t = _G['ChatSubWnd_' .. n] if type(t) == 'table' then "
    "local key = SetSubChatWndList(t.TabState, t.TabName, t.XPos, t.YPos, t.Width, t.Height) "
    "for o = 0, 21 do SetSubChatWndOption(t.TabState, key, o, 1) end end end";

// The session's own answers to the layout calls, for as long as a test runs.
struct SessionSeams {
    SessionSeams() {
        // From here on the list and option calls made by scripts reach the global session, so its
        // two lists start empty.
        SetLuaHostSeams(&SessionScriptSeams());
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
    }
    ~SessionSeams() {
        // The seams are taken out again and the lists emptied, which keeps later tests from seeing
        // this one's windows.
        SetLuaHostSeams(nullptr);
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
    }
};

TEST_F(ScriptData, TheLayoutKeepsTenRecordsAndOnlyTheTwentyOptions) {
    SessionSeams links;
    std::string saved = "CanDragWnd = 2\r\n";
    // Odd windows are On and go to the tab list, even ones are Off and go to the sub-window list.
    // XPos repeats the window's number so a record can be recognized.
    for (int n = 1; n <= 12; ++n)
        saved += "ChatSubWnd_" + std::to_string(n) + " = { XPos = " + std::to_string(n) +
                 ", YPos = 0, Width = 0, Height = 0, TabState = \"" + (n % 2 ? "On" : "Off") +
                 "\", TabName = \"W" + std::to_string(n) + "\" }\r\n";
    folder.Put("SaveData/ChatWndInfo_U.lua", saved);
    folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kLayoutCalls);
    g_session.LoadScriptDataFiles();
    // The limit of ten covers both lists together: W1 to W10 are kept, five in each, and W11 and
    // W12 are turned away. Index 4 is therefore W9 in one list and W10 in the other.
    EXPECT_EQ(g_session.m_chatTabList.size() + g_session.m_subChatWndList.size(), 10u);
    ASSERT_EQ(g_session.m_chatTabList.size(), 5u);
    EXPECT_EQ(g_session.m_chatTabList[4].name, "W9");
    EXPECT_EQ(g_session.m_subChatWndList[4].name, "W10");
    EXPECT_EQ(g_session.m_subChatWndList[4].x, 10);
    // The script sets options 0 to 21, two more than a record has. Those two calls must not write
    // past the array.
    for (uint8_t option : g_session.m_chatTabList[0].option)
        EXPECT_EQ(option, 1);
    EXPECT_EQ(g_session.m_canDragWnd, 0);
    // With ten records present a further call returns -1 as its key. The script passed such keys
    // on to SetSubChatWndOption for W11 and W12, so that call has to bear them.
    EXPECT_EQ(Text("SetSubChatWndList('On', 'eleventh', 0, 0, 0, 0)"), "-1");
}

TEST_F(ScriptData, TheSavedLayoutRunsWithoutTheSystemLibraries) {
    SessionSeams links;
    // The table is set before os.remove fails, so Mine is already in the state when the script
    // stops. The default layout has to replace it, not add to it.
    folder.Put("SaveData/ChatWndInfo_U.lua",
               "ChatSubWnd_1 = { TabState = \"On\", TabName = \"Mine\" } os.remove('x')");
    folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua",
               "ChatSubWnd_1 = { TabState = \"On\", TabName = \"Default\", XPos = 0, YPos = 0, "
               "Width = 0, Height = 0 }");
    folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kLayoutCalls);
    g_session.LoadScriptDataFiles();
    ASSERT_EQ(g_session.m_chatTabList.size(), 1u);
    // The default's name proves that the half-run saved layout was not taken.
    EXPECT_EQ(g_session.m_chatTabList[0].name, "Default");
}

// A saved layout stopped at a bound, of the interpreter or of the string library, shows the box
// of any layout that does not run, and the default layout takes its place.
TEST_F(ScriptData, ASavedLayoutPastABoundShowsItsBoxAndTheDefaultLayoutRuns) {
    SessionSeams links;
    folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua",
               "ChatSubWnd_1 = { TabState = \"On\", TabName = \"Default\", XPos = 0, YPos = 0, "
               "Width = 0, Height = 0 }");
    folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kLayoutCalls);
    // What a run builds counts against the budget: where another bound is to stop it, the
    // budget leaves that bound room.
    constexpr long kBudget = 1000000;
    // With this budget the doubling text reaches the memory limit of 16 MiB first. The pattern and
    // the repeat are single library calls, which their own bounds have to stop; the repeat builds
    // an empty text, so memory would not stop it.
    constexpr long kRoomForTheBounds = 1000000000;
    struct Case {
        const char* name;
        const char* bad;
        long budget;
        const char* error;
    } cases[] = {
        {"a loop", "while true do end", kBudget, "budget"},
        {"texts built", "local s = 'x' while true do s = s .. s end", kBudget, "budget"},
        {"memory eaten", "local s = 'x' while true do s = s .. s end", kRoomForTheBounds,
         "not enough memory"},
        {"a backtracking pattern", "string.find(string.rep('a', 200000), '.-.-.-.-.-.-.-.-b')",
         kRoomForTheBounds, "pattern"},
        {"an empty text repeated", "string.rep('', 2147483647)", kRoomForTheBounds, "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the memory limit in bytes: 16 shifted left by 20 is 16777216.
        SetUserScriptLimits(c.budget, size_t(16) << 20);
        folder.Put("SaveData/ChatWndInfo_U.lua",
                   std::string("ChatSubWnd_1 = { TabState = \"On\", TabName = \"Mine\" }\r\n") +
                       c.bad + "\r\n");
        host.Open();
        g_session.m_chatTabList.clear();
        // The start ends, within a small fraction of this even in a sanitizer build.
        ASSERT_TRUE(EndsWithin(std::chrono::seconds(20), [] { g_session.LoadScriptDataFiles(); }));
        boxes.clear();
        // Records and boxes of the forked run stay in that process, so the same load is repeated
        // here to be examined.
        g_session.LoadScriptDataFiles();
        ASSERT_EQ(g_session.m_chatTabList.size(), 1u);
        EXPECT_EQ(g_session.m_chatTabList[0].name, "Default");
        // Looks for the saved layout's box by its prefix, as the load may show boxes for other
        // scripts too.
        const auto box = std::find_if(boxes.begin(), boxes.end(), [](const std::string& b) {
            return b.rfind("SaveData\\ChatWndInfo_U|", 0) == 0;
        });
        ASSERT_NE(box, boxes.end()) << ::testing::PrintToString(boxes);
        EXPECT_NE(box->find(c.error), std::string::npos) << *box;
    }
    // Removes the tight limits so that they do not apply to scripts of later tests.
    SetUserScriptLimits(0, 0);
}

// A place or size in the layout file that no screen has (not finite, past the int range or past
// the largest screen) gives the window a new window's cascade place or default size.
TEST_F(ScriptData, LayoutNumbersPastAnyScreenTakeANewWindowsPlaceAndSize) {
    SessionSeams links;
    folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kLayoutCalls);
    // X and Y are judged together: one bad value gives -1 for both, as with 0/0 and 50. Width and
    // height are judged one by one, so 8193 becomes 0 while 8192 next to it is kept. In Lua, 0/0
    // is not a number and 1/0 is infinite; converting these or 1e308 straight to int would be
    // undefined in C++.
    struct Case {
        const char* x;
        const char* y;
        const char* w;
        const char* h;
        int expected[4];
    } cases[] = {
        {"40", "50", "300", "95", {40, 50, 300, 95}},
        {"0/0", "50", "300", "95", {-1, -1, 300, 95}},
        {"40", "-1e308", "300", "95", {-1, -1, 300, 95}},
        {"-9000", "50", "300", "95", {-1, -1, 300, 95}},
        {"40", "50", "1e308", "-5", {40, 50, 0, 0}},
        {"40", "50", "1/0", "0/0", {40, 50, 0, 0}},
        {"40", "50", "8193", "8192", {40, 50, 0, 8192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + ", " + c.y + ", " + c.w + ", " + c.h);
        // The numbers are pasted in as Lua expressions, so the interpreter itself works out 0/0
        // and 1/0. TabState Off sends the record to the sub-window list.
        folder.Put("SaveData/ChatWndInfo_U.lua",
                   std::string("ChatSubWnd_1 = { TabState = \"Off\", TabName = \"W\", XPos = ") +
                       c.x + ", YPos = " + c.y + ", Width = " + c.w + ", Height = " + c.h + " }");
        host.Open();
        // The seams object lives through all cases, so the list is emptied here to leave one
        // record per load.
        g_session.m_subChatWndList.clear();
        g_session.LoadScriptDataFiles();
        ASSERT_EQ(g_session.m_subChatWndList.size(), 1u);
        const ChatTabInfo& entry = g_session.m_subChatWndList[0];
        // An x and y of -1 mark a window to be placed in the cascade; a width or height of 0 asks
        // for the default size.
        EXPECT_EQ(entry.x, c.expected[0]);
        EXPECT_EQ(entry.y, c.expected[1]);
        EXPECT_EQ(entry.w, c.expected[2]);
        EXPECT_EQ(entry.h, c.expected[3]);
    }
}
