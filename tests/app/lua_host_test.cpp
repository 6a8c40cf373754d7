/*
 * Runs small Lua scripts through a real CLuaHost and checks what comes back to C++, what reaches
 * the program and which message boxes appear. The fixture opens the host over a temporary data
 * folder, while one fake records the calls scripts make into the program and another collects the
 * boxes. Calls from C++ go through LuaCall with a format string, files go through LoadScript, and
 * the helpers run code directly on the state. Scripts from SaveData are held to a reduced
 * environment and to limits on work, memory and time, which the installed scripts do not have.
 */
#include "app/lua_host.h"

#include "app/lua_host_sandbox.h"
#include "app/lua_host_seams.h"
#include "app/lua_state.h"
#include "fake_client_info_seams.h"
#include "files/file_mgr.h"
#include "support/archive_writer.h"
#include "support/temp_data_folder.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

// Stands in for the program behind the script functions and records what they pass on. It installs
// itself through a global setter and removes itself when destroyed, so a single instance should
// exist at a time.
class FakeLuaHostSeams : public CLuaHostSeams {
public:
    struct SubChat {
        std::string name;
        int numbers[4];
        std::map<int, bool> options;
    };
    FakeLuaHostSeams() { SetLuaHostSeams(this); }
    ~FakeLuaHostSeams() override { SetLuaHostSeams(nullptr); }

    std::string GetMsgString(int id) override { return "msg" + std::to_string(id); }
    int SubChatWndCount(bool on) override { return static_cast<int>(List(on).size()); }
    bool AddSubChatWnd(bool on, int key, const std::string& name, int a, int b, int c,
                       int d) override {
        // A key used twice would replace the earlier window, so a host that handed out duplicate
        // keys would show up as too small a total.
        List(on)[key] = SubChat{name, {a, b, c, d}, {}};
        return true;
    }
    bool SetSubChatWndOption(bool on, int key, int index, bool value) override {
        auto it = List(on).find(key);
        if (it == List(on).end())
            return false;
        it->second.options[index] = value;
        return true;
    }
    void RequestEmotion(int emotion) override { emotions.push_back(emotion); }
    int Random(int low, int high) override {
        randomRanges.push_back({low, high});
        // Returning the upper bound makes the result predictable while the recorded pair still
        // shows which range was asked for.
        return high;
    }
    // Returns false and leaves the value untouched for an unknown name; the host then has to
    // supply its own answer, which the test below expects to be -1.
    bool GetCmdSwitch(const char* name, int& value) override {
        auto it = switches.find(name);
        if (it == switches.end())
            return false;
        value = it->second;
        return true;
    }
    void SetCmdSwitch(const char* name, int value) override { switches[name] = value; }
    void AddSkill(int list, int id, const char* name, int, int, int) override {
        skills.push_back({list, id});
        skillNames[id] = name;
    }
    bool AddSkillRequirement(int id, int requiredId, int requiredLevel) override {
        // A requirement counts only for a skill added before it, so the order of calls in the
        // script matters.
        if (!skillNames.count(id))
            return false;
        // Packs two numbers into one for easy comparison: skill 3 at level 2 becomes 302. This
        // stays unambiguous for levels 0 to 99.
        requirements.push_back({id, requiredId * 100 + requiredLevel});
        return true;
    }

    std::map<int, SubChat>& List(bool on) { return on ? onList : offList; }

    std::map<int, SubChat> onList, offList;
    std::vector<int> emotions;
    std::vector<std::pair<int, int>> randomRanges;
    std::map<std::string, int> switches;
    std::vector<std::pair<int, int>> skills;
    std::map<int, std::string> skillNames;
    std::vector<std::pair<int, int>> requirements;
};

// Members are destroyed in reverse order of declaration: the host goes first, while the fakes are
// still installed and the folder still exists. Keep the host last when adding members.
class LuaHostTest : public ::testing::Test {
protected:
    void SetUp() override { host.Open(); }

    // Runs code directly on the state, so an error here fails the test and opens no box through
    // the host. The stack is emptied afterwards because several tests check its height. A failed
    // assertion leaves only this helper, not the calling test.
    void Run(const char* code) {
        lua_State* L = host.GetState();
        ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1);
        lua_settop(L, 0);
    }
    int Eval(const char* expression) {
        lua_State* L = host.GetState();
        std::string code = std::string("return ") + expression;
        EXPECT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        // Fractions are cut off, and a value that is not a number reads as 0, so a check against 0
        // would not tell it from nil.
        const int value = static_cast<int>(lua_tonumber(L, -1));
        lua_settop(L, 0);
        return value;
    }
    std::string EvalText(const char* expression) {
        lua_State* L = host.GetState();
        std::string code = std::string("return ") + expression;
        EXPECT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        const char* s = lua_tostring(L, -1);
        // The text is copied before the stack is cleared, because Lua may free a string once
        // nothing refers to it. Nil, booleans and tables do not convert and give "(nil)"; wrap
        // them in tostring to see them.
        std::string text = s ? s : "(nil)";
        lua_settop(L, 0);
        return text;
    }

    TempDataFolder folder;
    FakeClientInfoSeams boxes;
    FakeLuaHostSeams links;
    CLuaHost host;
};

TEST_F(LuaHostTest, CallsEachSignatureKind) {
    Run("function Twice(x) return x * 2 end "
        "function Half(x) return x / 2 end "
        "function Greet(s) return 'hi ' .. s end "
        "function Not(b) return not b end "
        "function Add(a, b) return a + b end "
        "function Cut(x) return x end "
        "function Mixed(d, l, s, b) return d + 1, l * 2, s .. '!', not b end "
        "function Store(x) stored = x end "
        "function Nothing(x) end");
    int d = 0;
    // Letters before '>' describe the arguments and letters after it the results, which are
    // written through pointers: d is an int, l a double, s a text and b a byte. The variadic
    // values must match these types exactly, since the compiler cannot check them against the
    // format.
    EXPECT_TRUE(LuaCall(&host, "Twice", "d>d", 21, &d));
    EXPECT_EQ(d, 42);
    double l = 0;
    EXPECT_TRUE(LuaCall(&host, "Half", "l>l", 5.0, &l));
    EXPECT_DOUBLE_EQ(l, 2.5);
    const char* s = nullptr;
    EXPECT_TRUE(LuaCall(&host, "Greet", "s>s", "you", &s));
    EXPECT_STREQ(s, "hi you");
    // Starts at 7 so that the 1 below can only come from the call.
    unsigned char b = 7;
    EXPECT_TRUE(LuaCall(&host, "Not", "b>b", 0, &b));
    EXPECT_EQ(b, 1);
    // Only the low byte of a boolean argument counts.
    EXPECT_TRUE(LuaCall(&host, "Not", "b>b", 0x100, &b));
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(LuaCall(&host, "Add", "dd>d", 2, 3, &d));
    EXPECT_EQ(d, 5);
    // A number read as an int is cut towards zero, so -3.7 gives -3, and one too large for an int
    // becomes the largest int.
    const std::pair<double, int> truncations[] = {{3.7, 3}, {-3.7, -3}, {1e20, 2147483647}};
    for (auto [in, out] : truncations) {
        EXPECT_TRUE(LuaCall(&host, "Cut", "l>d", in, &d));
        EXPECT_EQ(d, out) << in;
    }
    double l2 = 0;
    const char* s2 = nullptr;
    unsigned char b2 = 0;
    // Results are matched to the pointers in the order the script returns them: 1 + 1 is 2, 1.5 *
    // 2 is 3.0, "x" gains a mark, and not true is 0.
    EXPECT_TRUE(LuaCall(&host, "Mixed", "dlsb>dlsb", 1, 1.5, "x", 1, &d, &l2, &s2, &b2));
    EXPECT_EQ(d, 2);
    EXPECT_DOUBLE_EQ(l2, 3.0);
    EXPECT_STREQ(s2, "x!");
    EXPECT_EQ(b2, 0);
    // Without '>' no results are expected and no pointers are passed.
    EXPECT_TRUE(LuaCall(&host, "Store", "d", 9));
    EXPECT_EQ(Eval("stored"), 9);
    s = "not written";
    // The function returns nothing, yet the call succeeds: the missing text is written as a null
    // pointer over the old value.
    EXPECT_TRUE(LuaCall(&host, "Nothing", "d>s", 1, &s));
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LuaHostTest, UnknownLetterIsReportedPerOccurrenceAndTheCallRuns) {
    Run("function Count(...) calls = (calls or 0) + 1; return select('#', ...) end");
    int n = 0;
    // The function counts three arguments though only the value 1 is passed before the result
    // pointer. An unknown letter therefore fills an argument place without taking a variadic
    // value; taking one would consume &n and leave the result without its pointer.
    EXPECT_TRUE(LuaCall(&host, "Count", "dxx>d", 1, &n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(boxes.BoxTexts(),
              (std::vector<std::string>{"invalid option (x)", "invalid option (x)"}));
    EXPECT_EQ(boxes.boxes[0].caption, "Count");
    EXPECT_FALSE(boxes.boxes[0].owned);
    EXPECT_EQ(Eval("calls"), 1);
}

TEST_F(LuaHostTest, ScriptErrorsAreReportedOncePerFunction) {
    Run("function Broken() error('bad thing') end");
    // Ten failing calls leave two boxes. A function called in every frame would otherwise open a
    // new box each time. The null result pointer does no harm because a failed call writes no
    // result.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(LuaCall(&host, "Broken", ""));
        EXPECT_FALSE(LuaCall(&host, "Missing", "d>d", 1, nullptr));
    }
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, "Broken");
    EXPECT_NE(boxes.boxes[0].text.find("bad thing"), std::string::npos);
    EXPECT_EQ(boxes.boxes[1].caption, "Missing");
    EXPECT_EQ(lua_gettop(host.GetState()), 0);
}

TEST_F(LuaHostTest, WithoutAStateEverythingFails) {
    host.Close();
    int d = 5;
    EXPECT_FALSE(LuaCall(&host, "Twice", "d>d", 1, &d));
    EXPECT_FALSE(LuaCall(nullptr, "Twice", "d>d", 1, &d));
    // Without a state the answer is 0, whereas a global of the wrong type gives -1 in the next
    // test.
    EXPECT_EQ(host.GetGlobalInt("x"), 0);
    EXPECT_FALSE(host.PushGlobal("x"));
    EXPECT_EQ(host.GetTableInt("t", 0, 1, nullptr), -1);
    EXPECT_FALSE(host.LoadScript("x", true, false));
}

TEST_F(LuaHostTest, TableReadersAndStackClearing) {
    Run("count = 12.9 name = 'n' t = { [1] = 4, key = 5.5, s = 'x' }");
    lua_State* L = host.GetState();
    EXPECT_EQ(host.GetGlobalInt("count"), 12);
    EXPECT_EQ(lua_gettop(L), 0);
    // The text 'n' is no number, so the answer is -1. Unlike the successful read above, this path
    // leaves the value on the stack, and callers must not count on a balanced stack after it.
    EXPECT_EQ(host.GetGlobalInt("name"), -1);
    EXPECT_EQ(lua_gettop(L), 1); // the value stays
    EXPECT_TRUE(host.PushGlobal("t"));
    // PushGlobal reports success for the table and refuses the number.
    EXPECT_FALSE(host.PushGlobal("count"));
    // The second argument picks the kind of key: 0 uses the integer index in the third, 1 uses the
    // name in the fourth. Thus index 1 gives 4 and "key" gives 5.5 cut to 5; a text value or a
    // missing table gives -1.
    EXPECT_EQ(host.GetTableInt("t", 0, 1, nullptr), 4);
    EXPECT_EQ(host.GetTableInt("t", 1, 0, "key"), 5);
    EXPECT_EQ(host.GetTableInt("t", 1, 0, "s"), -1);
    EXPECT_EQ(host.GetTableInt("none", 1, 0, "s"), -1);
    EXPECT_GT(lua_gettop(L), 0);
    Run("function One() return 1 end");
    int d = 0;
    EXPECT_TRUE(LuaCall(&host, "One", ">d", &d));
    // LuaCall also clears what the readers left behind, and this is what keeps leftovers from
    // piling up between calls.
    EXPECT_EQ(lua_gettop(L), 0);
    // Readers called many times without a call in between never overrun the stack.
    for (int i = 0; i < 20000; ++i)
        host.PushGlobal("t");
    EXPECT_TRUE(LuaCall(&host, "One", ">d", &d));
    EXPECT_EQ(d, 1);
}

TEST_F(LuaHostTest, GlobalsWithARaisingMetatableDoNotEndTheProgram) {
    // Merely reading an undeclared global now raises a Lua error. Outside a protected call such an
    // error makes Lua end the process, so the lookups themselves have to be protected, not just
    // the function call.
    Run("setmetatable(_G, { __index = function(_, k) error('undeclared ' .. k) end })");
    int d = 0;
    EXPECT_FALSE(LuaCall(&host, "Undeclared", "d>d", 1, &d));
    EXPECT_EQ(host.GetGlobalInt("undeclared"), -1);
    EXPECT_FALSE(host.PushGlobal("undeclared"));
    EXPECT_EQ(host.GetTableInt("undeclared", 0, 1, nullptr), -1);
}

TEST_F(LuaHostTest, RegisteredFunctions) {
    EXPECT_EQ(Eval("RGB(255, 0, 0)"), 255);
    EXPECT_EQ(Eval("RGB(0, 0, 255)"), 16711680);
    // Red sits in the lowest byte, green in the next and blue in the third, hence 255 for pure red
    // and 255 * 65536 = 16711680 for pure blue.
    EXPECT_EQ(Eval("RGB(1, 2, 3)"), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(EvalText("c_GetMsgString(12)"), "msg12");
    // The fake would answer "msg-1", so the empty text shows that the host turns a negative id
    // away before asking.
    EXPECT_EQ(EvalText("c_GetMsgString(-1)"), "");
    EXPECT_EQ(Eval("TraceValue('look')"), 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Lua error");
    EXPECT_EQ(boxes.boxes[0].text, "look");

    EXPECT_EQ(Eval("c_ReqEmotion(5)"), 5);
    // Two values stand for a random choice: 58 draws from 58 to 63 and 81 from 81 to 87, and the
    // drawn number is both requested and returned. Other values such as 5 pass unchanged, and -1
    // is returned without any request, which is why three emotions are recorded.
    EXPECT_EQ(Eval("c_ReqEmotion(58)"), 63);
    EXPECT_EQ(Eval("c_ReqEmotion(81)"), 87);
    EXPECT_EQ(Eval("c_ReqEmotion(-1)"), -1);
    EXPECT_EQ(links.emotions, (std::vector<int>{5, 63, 87}));
    EXPECT_EQ(links.randomRanges, (std::vector<std::pair<int, int>>{{58, 63}, {81, 87}}));

    EXPECT_EQ(Eval("c_GetCmdOnOffValue('shout')"), -1);
    Run("c_SetCmdOnOffList('shout', 1)");
    EXPECT_EQ(Eval("c_GetCmdOnOffValue('shout')"), 1);

    // Skill 2001 is given list 0 but arrives in list 2. The empty name and the -1 are dropped by
    // the host, since the fake would record both. Of the requirements, the fake refuses 99 as
    // unknown, while the one with -1 never gets past the host.
    Run("c_AddSkillList(0, 5, 'Bash', 1, 2, 10) c_AddSkillList(0, 2001, 'Homun', 1, 2, 0) "
        "c_AddSkillList(1, 6, '', 1, 2, 0) c_AddSkillList(1, 7, 'X', -1, 2, 0) "
        "c_AddNeedSkillList(5, 3, 2) c_AddNeedSkillList(99, 3, 2) c_AddNeedSkillList(5, -1, 2)");
    EXPECT_EQ(links.skills, (std::vector<std::pair<int, int>>{{0, 5}, {2, 2001}}));
    EXPECT_EQ(links.requirements, (std::vector<std::pair<int, int>>{{5, 302}}));
}

// The limit of ten covers both sides together, while keys count from 0 on each side. Windows 0 and
// 1 both get key 0, windows 2 and 3 get key 1, and the eleventh is refused with -1.
TEST_F(LuaHostTest, TenSubChatWindowsAtMost) {
    for (int i = 0; i < 11; ++i) {
        const std::string code = "return SetSubChatWndList('" + std::string(i % 2 ? "On" : "Off") +
                                 "', 'w" + std::to_string(i) + "', 1, 2, 3, 4)";
        lua_State* L = host.GetState();
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0);
        const int key = static_cast<int>(lua_tonumber(L, -1));
        lua_settop(L, 0);
        EXPECT_EQ(key, i < 10 ? i / 2 : -1) << i;
    }
    EXPECT_EQ(links.onList.size() + links.offList.size(), 10u);
    EXPECT_EQ(links.offList[1].name, "w2");
    // No window has key 9. Run would fail on a script error, so this also shows that the option is
    // ignored quietly.
    Run("SetSubChatWndOption('On', 0, 3, 1) SetSubChatWndOption('On', 9, 3, 1)");
    EXPECT_TRUE(links.onList[0].options[3]);
}

TEST_F(LuaHostTest, BadArgumentsAreScriptErrors) {
    lua_State* L = host.GetState();
    EXPECT_NE(luaL_dostring(L, "RGB('a', 0, 0)"), 0);
    lua_settop(L, 0);
    Run("function CallBad() return RGB() end");
    int d = 0;
    // The same kind of error inside a LuaCall becomes false and one box. The direct run above adds
    // none, so the total is 1.
    EXPECT_FALSE(LuaCall(&host, "CallBad", ">d", &d));
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// LoadScript takes the name without an extension and tries .lub before .lua. With the flags true,
// false it looks under data/LuaFiles514; with false, true, as in later tests, the name starts at
// the program folder. Case and backslashes do not matter. The .lub here holds plain text and still
// runs: the content decides whether a file counts as precompiled, not its extension.
TEST_F(LuaHostTest, LoadScriptPrefersThePrecompiledName) {
    folder.Put("data/LuaFiles514/Lua Files/Common.lub", "which = 'lub'");
    folder.Put("data/LuaFiles514/Lua Files/Common.lua", "which = 'lua'");
    folder.Put("data/LuaFiles514/Lua Files/Only.lua", "only = 3");
    EXPECT_TRUE(host.LoadScript("Lua Files\\Common", true, false));
    EXPECT_EQ(EvalText("which"), "lub");
    EXPECT_TRUE(host.LoadScript("lua files\\only", true, false));
    EXPECT_EQ(Eval("only"), 3);
    EXPECT_FALSE(host.LoadScript("Lua Files\\Absent", true, false));
    // A script that does not exist returns false but opens no box, unlike one that fails to
    // compile or run.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LuaHostTest, LoadScriptReportsErrorsWithTheScriptName) {
    folder.Put("data/LuaFiles514/Bad.lua", "this is not lua");
    folder.Put("data/LuaFiles514/Fails.lua", "error('at run time')");
    EXPECT_FALSE(host.LoadScript("Bad", true, false));
    EXPECT_FALSE(host.LoadScript("Fails", true, false));
    // The second failure of the same script adds no box, so the total stays at two.
    EXPECT_FALSE(host.LoadScript("Fails", true, false));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, "Bad");
    EXPECT_EQ(boxes.boxes[1].caption, "Fails");
    EXPECT_NE(boxes.boxes[1].text.find("at run time"), std::string::npos);
    EXPECT_EQ(lua_gettop(host.GetState()), 0);
}

// Compiles the source in a state of its own and returns the binary form. lua_dump writes the
// function on top of the stack, which luaL_loadstring has just put there, and may call the writer
// several times, so the pieces are appended. Returning 0 tells it to go on.
std::string DumpChunk(const char* source) {
    lua_State* L = luaL_newstate();
    std::string out;
    luaL_loadstring(L, source);
    lua_dump(
        L,
        [](lua_State*, const void* p, size_t n, void* ud) {
            static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
            return 0;
        },
        &out);
    lua_close(L);
    return out;
}

TEST_F(LuaHostTest, PrecompiledChunksOnTheDiskAreRefused) {
    const std::string chunk = DumpChunk("ran = 1");
    // The escape character opens every binary Lua chunk. Checking it makes sure the refusals below
    // are about precompiled code, not plain text.
    ASSERT_EQ(chunk[0], '\033');
    folder.Put("data/LuaFiles514/Compiled.lub", chunk);
    folder.Put("SaveData/Compiled.lub", chunk);
    EXPECT_FALSE(host.LoadScript("Compiled", true, false));
    EXPECT_FALSE(host.LoadScript("SaveData\\Compiled", false, true));
    // The refused chunk has not run even in part: its global was never set.
    EXPECT_EQ(EvalText("ran"), "(nil)");
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST_F(LuaHostTest, PrecompiledChunksFromTheArchivesRun) {
    CArchiveWriter pak;
    pak.Add("data\\LuaFiles514\\System\\Data.lub", DumpChunk("which = 'archive lub'"));
    ASSERT_TRUE(pak.WriteTo((folder.root / "data.dnf").string()));
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    folder.Put("data/LuaFiles514/System/Data.lua", "which = 'disk lua'");
    // The archive's .lub wins although the disk holds a .lua of the same name, so the preferred
    // extension is looked for in both places before the other one is tried.
    EXPECT_TRUE(host.LoadScript("System\\Data", true, false));
    EXPECT_EQ(EvalText("which"), "archive lub");
    // With the disk searched first, a different precompiled copy on the disk is refused.
    folder.Put("data/LuaFiles514/System/Data.lub", DumpChunk("which = 'disk lub'"));
    g_readFolder = true;
    // A refused copy ends the load: neither the archive's chunk nor the .lua beside it is tried
    // instead, and the global keeps its earlier value.
    EXPECT_FALSE(host.LoadScript("System\\Data", true, false));
    EXPECT_EQ(EvalText("which"), "archive lub");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(LuaHostTest, UserScriptsRunWithoutTheDangerousLibraries) {
    // The script lists the forbidden names it can still see, overwrites one library name, checks
    // that the metatable of its globals is hidden, and leaves a table and a function behind for
    // the checks below.
    folder.Put("SaveData/UserKeys_s.lua",
               "seen = {} "
               "for _, k in ipairs({'os', 'io', 'debug', 'package', 'require', 'loadfile', "
               "'dofile', 'load', 'loadstring', 'getfenv', 'setfenv', 'module', "
               "'c_ChangeDirectoryOfDatas'}) do "
               "  if _G[k] ~= nil then seen[#seen + 1] = k end end "
               "leaked = table.concat(seen, ',') "
               "os = 'replaced' "
               "mtHidden = getmetatable(_G) == false "
               "keys = { 1, 2, 3 } "
               "function UserFunction() return type(io) end");
    EXPECT_TRUE(host.LoadScript("SaveData\\UserKeys_s", false, true));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    // An empty text means the script ran and found none of the names. Had it not run, the answer
    // would be "(nil)".
    EXPECT_EQ(EvalText("leaked"), "");
    EXPECT_EQ(EvalText("tostring(mtHidden)"), "true");
    // What it assigns is a global of the state; the libraries stay for the data scripts.
    EXPECT_EQ(Eval("#keys"), 3);
    // The script's assignment to os did not reach the real library, which the data scripts still
    // need.
    EXPECT_EQ(EvalText("type(os)"), "table");
    // Its functions keep the user environment when the program calls them later.
    const char* type = nullptr;
    EXPECT_TRUE(LuaCall(&host, "UserFunction", ">s", &type));
    EXPECT_STREQ(type, "nil");
}

TEST_F(LuaHostTest, UserScriptCannotReachTheFileSystem) {
    // Three ways out are tried: calling a removed library, compiling new code that would run with
    // the full globals, and taking the metatable off the script's globals. Each has to end in a
    // script error.
    folder.Put("SaveData/Evil.lua", "io.open('x', 'w')");
    EXPECT_FALSE(host.LoadScript("SaveData\\Evil", false, true));
    folder.Put("SaveData/Evil2.lua", "local f = loadstring('return os') f()");
    EXPECT_FALSE(host.LoadScript("SaveData\\Evil2", false, true));
    folder.Put("SaveData/Evil3.lua", "setmetatable(_G, nil)");
    EXPECT_FALSE(host.LoadScript("SaveData\\Evil3", false, true));
    EXPECT_EQ(boxes.boxes.size(), 3u);
}

// The same work past the limits stops a saved file and runs in the installed data, which writes
// the saved files; after a stopped file the state serves the data scripts without limits.
TEST_F(LuaHostTest, OnlyUserScriptsRunWithinTheLimits) {
    SetUserScriptLimits(100000, size_t(4) << 20);
    // The loop needs more than the 100000 instructions allowed, and 23 doublings build a text of 8
    // MiB against a ceiling of 4 MiB. Only a run that gets through both increases the counter.
    const char* kWork = "local n = 0 for i = 1, 200000 do n = n + i end "
                        "local s = 'x' for i = 1, 23 do s = s .. s end "
                        "done = (done or 0) + 1";
    folder.Put("SaveData/Busy.lua", kWork);
    folder.Put("System/LuaFiles514/Busy.lua", kWork);
    EXPECT_FALSE(host.LoadScript("SaveData\\Busy", false, true));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("instruction budget"), std::string::npos);
    // The flags are the same as for the saved file, so the path alone decides whether the limits
    // apply.
    EXPECT_TRUE(host.LoadScript("System\\LuaFiles514\\Busy", false, true));
    Run(kWork);
    // What a run builds counts against the budget too: this budget leaves room for the ceiling.
    SetUserScriptLimits(100000000, size_t(4) << 20);
    // All the texts stay in the table, so nothing can be freed. Entry 23 alone has 2^22 bytes, the
    // entire 4 MiB, so the ceiling is met there at the latest.
    folder.Put("SaveData/Eats.lua",
               "local t = {'x'} for i = 2, 24 do t[i] = t[i - 1] .. t[i - 1] end");
    EXPECT_FALSE(host.LoadScript("SaveData\\Eats", false, true));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(boxes.boxes[1].text.find("not enough memory"), std::string::npos);
    Run(kWork);
    // The three are the installed file and the two direct runs. Both saved files stopped before
    // they could add to it.
    EXPECT_EQ(Eval("done"), 3);
    // The limits do not belong to the host and would carry over into later tests; the next one
    // relies on the program's own values.
    SetUserScriptLimits(0, 0);
}

// Loops whose every call is allowed, but whose work is done in C where no instruction is
// counted: what they build and scan counts against the budget, and what no count reaches meets
// the time limit. Each stops a saved file within seconds under the program's own limits.
TEST_F(LuaHostTest, ASavedFileWhoseWorkIsInCStopsWithinSeconds) {
    struct Case {
        const char* name;
        const char* code;
        // A part of the message that tells which limit stopped the script: the budget for work
        // that is counted, the time for work that is not.
        const char* error;
    } cases[] = {
        {"texts repeated and kept",
         "local t = {} for i = 1, 1e9 do t[#t % 8 + 1] = string.rep('x', 1e7) end", "budget"},
        {"texts repeated and dropped", "for i = 1, 1e9 do local s = string.rep('x', 1e7) end",
         "budget"},
        {"texts joined", "local a = string.rep('x', 1e7) for i = 1, 1e9 do local b = a .. i end",
         "budget"},
        // The same text again is found, not built: nothing is allocated, the time runs out.
        {"the same text joined",
         "local a = string.rep('x', 5e6) for i = 1, 1e9 do local b = a .. a end", "time"},
        {"texts joined by the library",
         "local t = {string.rep('x', 1e7), 0} for i = 1, 1e9 do t[2] = i table.concat(t) end",
         "budget"},
        {"a plain search",
         "local a = string.rep('x', 1e7) for i = 1, 1e9 do a:find('y', 1, true) end", "budget"},
        {"a search that swallows the stop",
         "local a = string.rep('x', 1e7) "
         "for i = 1, 1e9 do pcall(string.find, a, 'y', 1, true) end",
         "budget"},
        {"long texts compared",
         "local a = string.rep('x', 1e7) local n = 0 for i = 1, 1e9 do if a < a then n = n + 1 "
         "end end",
         "time"},
    };
    // With up to 1e9 rounds over texts of megabytes, no case could finish by itself within the
    // allowed time, so a quick return proves the stop. In the pcall case the script catches the
    // error and carries on, and the load must still end with the budget message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        folder.Put("SaveData/Heavy.lua", c.code);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(host.LoadScript("SaveData\\Heavy", false, true));
        // A few seconds at most, even in a sanitizer build on a busy machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "SaveData\\Heavy");
        EXPECT_NE(boxes.boxes[0].text.find(c.error), std::string::npos) << boxes.boxes[0].text;
        // The stop must not linger in the host, or the data scripts that follow would be cut short
        // too.
        EXPECT_FALSE(host.Interrupted());
        // The state still serves the data scripts, with no limit.
        Run("local s = 'x' for i = 1, 24 do s = s .. s end assert(#s == 2 ^ 24)");
        // All cases load the same name, and a failing script is reported once. Opening the host
        // afresh lets the next case show its box again.
        host.Open();
    }
}

TEST_F(LuaHostTest, ChangeDirectoryOfDatasMovesInsideTheProgramFolder) {
    folder.Put("Old/opt.lua", "x");
    // The arguments are the file name, the old folder and the new one, which is created with its
    // parents. The backslashes are escaped twice, for C++ and for Lua, leaving a single one.
    Run("c_ChangeDirectoryOfDatas('opt.lua', 'Old', 'New\\\\Deep')");
    EXPECT_TRUE(folder.Has("New/Deep/opt.lua"));
    EXPECT_FALSE(folder.Has("Old/opt.lua"));
    // An existing file in the new folder is never overwritten.
    folder.Put("Old/opt.lua", "y");
    Run("c_ChangeDirectoryOfDatas('opt.lua', 'Old', 'New\\\\Deep')");
    EXPECT_TRUE(folder.Has("Old/opt.lua"));
    // Names that would leave the folder are refused.
    Run("c_ChangeDirectoryOfDatas('opt.lua', 'Old', '..\\\\out') "
        "c_ChangeDirectoryOfDatas('..\\\\opt.lua', 'Old', 'x') "
        "c_ChangeDirectoryOfDatas('opt.lua', 'Old', '/tmp')");
    // One file in the old folder serves all three refused moves; had any succeeded, it would be
    // gone.
    EXPECT_TRUE(folder.Has("Old/opt.lua"));
    EXPECT_FALSE(folder.Has("x"));
}

TEST(NLuaState, OwnsItsState) {
    NLuaState state;
    ASSERT_EQ(state.IsOpened(), 1);
    ASSERT_NE(state.GetState(), nullptr);
    // The thread lives inside the state, so it is declared second and therefore destroyed first.
    NLuaThread thread(state);
    EXPECT_EQ(thread.IsOpened(), 1);
    EXPECT_NE(thread.GetThread(), nullptr);
}

// No fake is installed here, so the host works with its default seams. The functions must still
// exist as C functions, or data scripts that call them would stop with an error.
TEST(LeastSeams, SubsystemFunctionsAreRegisteredAndDoNothing) {
    CLuaHost host;
    host.Open();
    lua_State* L = host.GetState();
    for (const char* name : {"SetEffectInfo", "AddItmeTokafraServiceMapList",
                             "AddItmeToExceptionMiniMapPosList", "AddEntryQueue"}) {
        lua_getglobal(L, name);
        EXPECT_TRUE(lua_iscfunction(L, -1)) << name;
        lua_pop(L, 1);
    }
    // Without the chat windows, nothing is added.
    ASSERT_EQ(luaL_dostring(L, "return SetSubChatWndList('On', 'a', 1, 2, 3, 4)"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), -1);
}

} // namespace
