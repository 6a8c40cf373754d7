/*
 * Hosts one Lua state for the game's data scripts and the user's saved ones, and lets C++ call
 * into it. Open builds the state, with the libraries first, then the replaced io functions, then
 * the game's own; LoadScript runs files in it, and LuaCall and the readers of globals use what
 * those files defined. Scripts reach the game through the L_ functions, which mostly pass checked
 * arguments to LuaHostSeams. Failures in loading or calling go to ReportScriptError. The readers
 * may leave values on the Lua stack, which LuaCallV clears later.
 */
#include "app/lua_host.h"

#include "app/lua_host_sandbox.h"
#include "app/lua_host_seams.h"
#include "app/lua_string_bounds.h"
#include "common/file_names.h"
#include "common/format.h"
#include "common/text_case.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "platform/files/folders.h"
#include "platform/window/message_box.h"

#include <lua.hpp>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The host's box texts are cut to this many characters.
constexpr size_t kScriptErrorLimit = 499;
constexpr int kMaxSubChatWindows = 10;

// Casting a double outside the int range is undefined in C++, so such numbers are pinned to the
// nearest limit and NaN becomes 0. Others lose their fraction: -2.7 gives -2.
int ToInt(lua_Number n) {
    if (std::isnan(n))
        return 0;
    if (n >= static_cast<lua_Number>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (n <= static_cast<lua_Number>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

int CheckInt(lua_State* L, int index) {
    return ToInt(luaL_checknumber(L, index));
}

// A number that fits no int (NaN, an infinity, 1e308) reads as INT_MIN, which the ranges of the
// callers leave out, instead of as a value they would take.
int CheckWholeInt(lua_State* L, int index) {
    const lua_Number n = luaL_checknumber(L, index);
    // The limits lie one beyond the int range because the cast cuts the fraction: 2147483647.5
    // still fits as 2147483647, while 2147483648 does not.
    if (!std::isfinite(n) || n >= static_cast<lua_Number>(std::numeric_limits<int>::max()) + 1.0 ||
        n <= static_cast<lua_Number>(std::numeric_limits<int>::min()) - 1.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

bool IsOnList(lua_State* L, int index) {
    // The comparison is exact, so "on" or "ON" selects the other list.
    return std::strcmp(luaL_checkstring(L, index), "On") == 0;
}

int L_TraceValue(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    platform::MessageBox(nullptr, text, "Lua error", MB_OK);
    lua_pushnumber(L, 1);
    return 1;
}

int L_GetMsgString(lua_State* L) {
    const int id = CheckInt(L, 1);
    const std::string text = id < 0 ? std::string() : LuaHostSeams().GetMsgString(id);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int L_SetSubChatWndList(lua_State* L) {
    const bool on = IsOnList(L, 1);
    const char* name = luaL_checkstring(L, 2);
    const int a = CheckWholeInt(L, 3), b = CheckWholeInt(L, 4), c = CheckWholeInt(L, 5),
              d = CheckWholeInt(L, 6);
    CLuaHostSeams& links = LuaHostSeams();
    int key = -1;
    // The limit covers both lists together, but the key counts within one: with two windows on
    // this list and three on the other, the new window gets key 2. The script receives -1 when the
    // limit is reached or the window is refused.
    if (links.SubChatWndCount(true) + links.SubChatWndCount(false) < kMaxSubChatWindows) {
        const int next = links.SubChatWndCount(on);
        if (links.AddSubChatWnd(on, next, name, a, b, c, d))
            key = next;
    }
    lua_pushnumber(L, key);
    return 1;
}

int L_SetSubChatWndOption(lua_State* L) {
    const bool on = IsOnList(L, 1);
    const int key = CheckInt(L, 2);
    const int index = CheckInt(L, 3);
    const int value = CheckInt(L, 4);
    LuaHostSeams().SetSubChatWndOption(on, key, index, value != 0);
    lua_pushnumber(L, 1);
    return 1;
}

int L_ReqEmotion(lua_State* L) {
    int emotion = CheckInt(L, 1);
    if (emotion >= 0) {
        CLuaHostSeams& links = LuaHostSeams();
        if (emotion == 58)
            emotion = links.Random(58, 63);
        else if (emotion == 81)
            emotion = links.Random(81, 87);
        links.RequestEmotion(emotion);
    }
    // The script gets the number that was requested, after the random pick for 58 and 81. A
    // negative number comes back unchanged and requests nothing.
    lua_pushnumber(L, emotion);
    return 1;
}

int L_SetCmdOnOffList(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    // A switch that is no number at all (1/0 in a saved file) is off, not the largest int that
    // would be saved back as 255.
    const lua_Number value = luaL_checknumber(L, 2);
    LuaHostSeams().SetCmdSwitch(name, std::isfinite(value) ? ToInt(value) : 0);
    return 0;
}

int L_GetCmdOnOffValue(lua_State* L) {
    int value = -1;
    if (!LuaHostSeams().GetCmdSwitch(luaL_checkstring(L, 1), value))
        value = -1;
    lua_pushnumber(L, value);
    return 1;
}

int L_AddSkillList(lua_State* L) {
    int list = CheckInt(L, 1);
    const int id = CheckInt(L, 2);
    const char* name = luaL_checkstring(L, 3);
    const int column = CheckInt(L, 4);
    const int row = CheckInt(L, 5);
    const int value = CheckInt(L, 6);
    if (name[0] != '\0' && column != -1 && row != -1) {
        // Ids in this range go to list 2 whatever list the script named: id 2000 with list 0 is
        // added to list 2.
        if (id >= 2000 && id <= 2532)
            list = 2;
        LuaHostSeams().AddSkill(list, id, name, column, row, value);
    }
    lua_pushnumber(L, 1);
    return 1;
}

int L_AddNeedSkillList(lua_State* L) {
    const int id = CheckInt(L, 1);
    const int requiredId = CheckInt(L, 2);
    const int requiredLevel = CheckInt(L, 3);
    if (id != -1 && requiredId != -1 && requiredLevel != -1)
        LuaHostSeams().AddSkillRequirement(id, requiredId, requiredLevel);
    lua_pushnumber(L, 1);
    return 1;
}

int L_RGB(lua_State* L) {
    const int r = CheckInt(L, 1) & 0xFF;
    const int g = CheckInt(L, 2) & 0xFF;
    const int b = CheckInt(L, 3) & 0xFF;
    // Red takes the lowest byte: RGB(255, 128, 0) gives 255 + 32768 = 33023. Arguments are cut to
    // their low eight bits beforehand, so 256 counts as 0.
    lua_pushnumber(L, r + g * 256 + b * 65536);
    return 1;
}

// A folder path under the program folder: relative, no drive, no "..".
bool IsSafeFolder(const std::string& folder) {
    return IsContainedRelativePath(folder);
}

std::string JoinName(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const char last = folder.back();
    return (last == '\\' || last == '/') ? folder + name : folder + "\\" + name;
}

int L_ChangeDirectoryOfDatas(lua_State* L) {
    const std::string name = luaL_checkstring(L, 1);
    const std::string oldFolder = luaL_checkstring(L, 2);
    const std::string newFolder = luaL_checkstring(L, 3);
    // Scripts name these; they never lead outside the program folder.
    if (!IsPlainFileName(name) || !IsSafeFolder(oldFolder) || !IsSafeFolder(newFolder))
        return 0;
    const std::string oldPath = JoinName(oldFolder, name);
    const std::string newPath = JoinName(newFolder, name);
    // An existing target is not overwritten and a missing source is no error, so a script may ask
    // for the same move at every start.
    if (g_fileMgr.Exists(newPath.c_str(), true) || !g_fileMgr.Exists(oldPath.c_str(), true))
        return 0;
    const std::string root = g_fileMgr.GetDiskRoot() + "/";
    if (!newFolder.empty() && !MakeDirs((root + newFolder).c_str()))
        return 0;
    const std::string from = root + ToLocalPath(oldPath.c_str());
    const std::string to = root + ToLocalPath(newPath.c_str());
    std::rename(from.c_str(), to.c_str());
    // The file manager keeps listings of the disk folders; without this a later lookup could still
    // find the file at its old place.
    g_fileMgr.ForgetDiskListings();
    return 0;
}

struct Registration {
    const char* name;
    lua_CFunction function;
};
const Registration kFunctions[] = {
    {"TraceValue", L_TraceValue},
    {"c_GetMsgString", L_GetMsgString},
    {"SetSubChatWndList", L_SetSubChatWndList},
    {"SetSubChatWndOption", L_SetSubChatWndOption},
    {"c_ReqEmotion", L_ReqEmotion},
    {"c_SetCmdOnOffList", L_SetCmdOnOffList},
    {"c_GetCmdOnOffValue", L_GetCmdOnOffValue},
    {"c_AddSkillList", L_AddSkillList},
    {"c_AddNeedSkillList", L_AddNeedSkillList},
    {"RGB", L_RGB},
    {"c_ChangeDirectoryOfDatas", L_ChangeDirectoryOfDatas},
};

// Names a script opens with io are program names: '\\' separators, found the way the disk
// lookup finds them, never outside the program folder. Writes to a name may be sent elsewhere
// for a while (the option file is saved through a temporary file); reads still see the file.
std::map<std::string, std::string> g_ioRedirects;

std::string RedirectKey(const char* name) {
    // Brings different spellings of one file to a single key: "System\Option.lua" and
    // "system/option.lua" both give "system/option.lua".
    std::string key = name;
    for (char& c : key) {
        c = c == '\\' ? '/' : LowerAsciiChar(c);
    }
    return key;
}

bool IoPath(const char* name, bool forCreate, std::string* path) {
    // A redirect is looked up only for opens that may write. A plain read falls through to the
    // disk lookup and sees the file itself.
    auto it = forCreate ? g_ioRedirects.find(RedirectKey(name)) : g_ioRedirects.end();
    if (it != g_ioRedirects.end()) {
        *path = it->second;
        return true;
    }
    if (g_fileMgr.DiskPath(name, forCreate, path))
        return true;
    if (!forCreate)
        return false;
    // A script that saves into a folder of the program folder may be the first to use it.
    std::string folder = name;
    const size_t cut = folder.find_last_of("\\/");
    // Only a name with a folder part that passes IsSafeFolder gets its folder made. The listings
    // are then forgotten, so that the second DiskPath call can find the new folder.
    if (cut == std::string::npos || !IsSafeFolder(folder.substr(0, cut)))
        return false;
    MakeDirs((g_fileMgr.GetDiskRoot() + "/" + folder.substr(0, cut)).c_str());
    g_fileMgr.ForgetDiskListings();
    return g_fileMgr.DiskPath(name, forCreate, path);
}

// io.open and io.lines with the name mapped; the library's own function is the upvalue.
int L_IoOpenMapped(lua_State* L) {
    if (lua_isnoneornil(L, 1)) { // io.lines() reads the standard input
        const int top = lua_gettop(L);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        lua_call(L, top, LUA_MULTRET);
        return lua_gettop(L);
    }
    const char* name = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    // "r" and "rb" are reads; "w", "a" and also "r+" count as writing, so a redirect applies to
    // them.
    const bool forCreate = mode[0] != 'r' || std::strchr(mode, '+') != nullptr;
    std::string path;
    if (!IoPath(name, forCreate, &path)) {
        // These are the three values the library's io.open returns for a missing file: nil, a
        // message and the error number 2. Scripts that test for nil need no special case.
        lua_pushnil(L);
        lua_pushfstring(L, "%s: No such file or directory", name);
        lua_pushnumber(L, 2);
        return 3;
    }
    const int top = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushstring(L, path.c_str());
    // The mapped path stands in for argument 1 and the rest follow unchanged, so the library
    // function gets as many arguments as the script passed. The originals stay below, which is why
    // they are subtracted from the result count.
    for (int i = 2; i <= top; ++i)
        lua_pushvalue(L, i);
    lua_call(L, top, LUA_MULTRET);
    if (forCreate)
        g_fileMgr.ForgetDiskListings();
    return lua_gettop(L) - top;
}

void MapIoNames(lua_State* L) {
    lua_getglobal(L, "io");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    for (const char* fn : {"open", "lines"}) {
        lua_getfield(L, -1, fn);
        // The field's current function is taken off the stack into the closure as its upvalue,
        // where L_IoOpenMapped finds it. This must run after the libraries are opened, and once
        // per state, or the wrapper would wrap itself.
        lua_pushcclosure(L, L_IoOpenMapped, 1);
        lua_setfield(L, -2, fn);
    }
    lua_pop(L, 1);
}

// Files the game installs in its "System" folder are data as much as the archives are.
bool IsInstalledSystemFile(const char* name) {
    return RedirectKey(name).rfind("system/", 0) == 0;
}

// True when the bytes are the archives' own copy of the file: a precompiled chunk is run only
// then.
bool CameFromArchive(const CFile& file) {
    uint32_t size = 0;
    FileBlock block = g_fileMgr.ReadFromPaks(file.GetName().c_str(), &size);
    // Decided by content, not by where the file was opened: a loose copy passes when it has the
    // same size and bytes as the archived one.
    return block && size == file.GetSize() &&
           std::memcmp(block.get(), file.GetData(), file.GetSize()) == 0;
}

// Lookups run protected: a data script may give the globals a metatable whose __index raises
// an error, and an error outside a protected call would end the program.
int ProtectedGetTable(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

// Pushes table[key] where table is at tableIndex (or the globals) and the key is on the top;
// the key is consumed. False (and nothing pushed) when the lookup raised an error.
bool PushLookup(lua_State* L, int tableIndex) {
    // A relative index would shift with the pushes below, so it is made absolute first: with four
    // values on the stack, -2 becomes 3. Pseudo-indexes such as the globals' lie at or below
    // LUA_REGISTRYINDEX and stay as they are.
    if (tableIndex < 0 && tableIndex > LUA_REGISTRYINDEX)
        tableIndex = lua_gettop(L) + tableIndex + 1;
    lua_pushcfunction(L, ProtectedGetTable);
    lua_pushvalue(L, tableIndex);
    lua_pushvalue(L, -3);
    if (lua_pcall(L, 2, 1, 0) != 0) {
        lua_pop(L, 2); // the error and the key
        return false;
    }
    // Takes out the key, which now lies under the result, so the caller finds one value in its
    // place.
    lua_remove(L, -2);
    return true;
}

// Pushes the global of that name, or nil when its lookup failed.
void PushGlobalValue(lua_State* L, const char* name) {
    lua_pushstring(L, name ? name : "");
    // Without a metatable on the globals a lookup cannot raise, and the raw read is the same.
    if (!lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_rawget(L, LUA_GLOBALSINDEX);
        return;
    }
    lua_pop(L, 1);
    if (!PushLookup(L, LUA_GLOBALSINDEX))
        lua_pushnil(L);
}

} // namespace

CLuaHost g_luaHost;

CLuaHost::~CLuaHost() {
    Close();
}

void CLuaHost::Open() {
    // The old state must be closed before m_limits is reset, because NewLimitedState was given the
    // address of that member.
    Close();
    m_limits = UserScriptLimits();
    m_state = NewLimitedState(&m_limits);
    if (!m_state)
        return;
    luaL_openlibs(m_state);
    BoundStringFunctions(m_state, true);
    MapIoNames(m_state);
    RegisterFunctions();
}

void CLuaHost::Close() {
    if (m_state)
        lua_close(m_state);
    m_state = nullptr;
    // A reopened host starts with a clean record, so an error already shown once can be shown
    // again.
    m_reported.clear();
}

void CLuaHost::RegisterFunctions() {
    if (!m_state)
        return;
    for (const Registration& r : kFunctions)
        lua_register(m_state, r.name, r.function);
    LuaHostSeams().RegisterSubsystemFunctions(m_state);
}

void CLuaHost::ReportScriptError(const char* caption, const char* text) {
    const std::string key = caption ? caption : "";
    // One box per caption for as long as the state lives. A function that fails at every frame
    // would otherwise open a box each time.
    if (!m_reported.insert(key).second)
        return;
    ShowScriptError(key.c_str(), "%s\n", text ? text : "");
}

bool CLuaHost::LoadScript(const char* name, bool throughFileLayer, bool fromDisk) {
    if (!m_state || !name)
        return false;
    // Packed scripts live under "LuaFiles514", while a disk script's name is already its path from
    // the program folder. In both cases ".lub" is tried before ".lua", so the former wins when
    // both exist.
    const std::string prefix = fromDisk ? "" : "LuaFiles514\\";
    std::string path;
    for (const char* ext : {".lub", ".lua"}) {
        std::string candidate = prefix + name + ext;
        const bool exists = throughFileLayer ? FileExists(candidate.c_str(), fromDisk)
                                             : g_fileMgr.Exists(candidate.c_str(), fromDisk);
        if (exists) {
            path = std::move(candidate);
            break;
        }
    }
    if (path.empty())
        return false;

    CFile file;
    if (!file.Open(path.c_str(), CFile::kModeRead, throughFileLayer, fromDisk))
        return false;
    const char* bytes = reinterpret_cast<const char*>(file.GetData());
    const size_t size = file.GetSize();

    int status;
    // Disk scripts outside "System" count as written by the user and take the LoadUserChunk and
    // CallUserChunk route. Disk scripts inside it load like game data, and anything not asked for
    // from disk must match the archives if it is precompiled.
    const bool userWritten = fromDisk && !IsInstalledSystemFile(name);
    if (fromDisk && !userWritten) {
        status = luaL_loadbuffer(m_state, bytes, size, "buf");
    } else if (userWritten) {
        status = LoadUserChunk(m_state, bytes, size, "buf");
    } else if (IsBinaryChunk(bytes, size) && !CameFromArchive(file)) {
        // Leaves a message on the stack and an error status, just as a failed luaL_loadbuffer
        // does, so the shared error path below can report and pop it.
        lua_pushstring(m_state, "precompiled chunks are accepted only from the installed data");
        status = LUA_ERRSYNTAX;
    } else {
        status = luaL_loadbuffer(m_state, bytes, size, "buf");
    }
    file.Close();
    if (status == 0)
        status = userWritten ? CallUserChunk(m_state, 0) : lua_pcall(m_state, 0, 0, 0);
    if (status != 0) {
        ReportScriptError(name, lua_tostring(m_state, -1));
        lua_pop(m_state, 1);
        return false;
    }
    return true;
}

int CLuaHost::GetGlobalInt(const char* name) {
    if (!m_state || !lua_checkstack(m_state, 5))
        return 0;
    PushGlobalValue(m_state, name);
    // Lua also accepts text that reads as a number here, so "12" gives 12. Any other value yields
    // -1 and stays on the stack.
    if (lua_isnumber(m_state, -1)) {
        const int value = ToInt(lua_tonumber(m_state, -1));
        lua_pop(m_state, 1);
        return value;
    }
    return -1;
}

bool CLuaHost::PushGlobal(const char* name) {
    if (!m_state || !lua_checkstack(m_state, 5))
        return false;
    PushGlobalValue(m_state, name);
    // The value stays on the stack even when it is not a table and the result is false.
    return lua_istable(m_state, -1);
}

int CLuaHost::GetTableInt(const char* tableName, int keyKind, int numberKey,
                          const char* stringKey) {
    if (!m_state || !lua_checkstack(m_state, 6))
        return -1;
    PushGlobalValue(m_state, tableName);
    if (!lua_istable(m_state, -1))
        return -1;
    if (keyKind == 0)
        lua_pushnumber(m_state, numberKey);
    else if (keyKind == 1 && stringKey)
        lua_pushstring(m_state, stringKey);
    else
        return -1;
    // The key is on top and the table just below it. The table remains on the stack after the
    // read, and -1 can mean a missing entry, a failed lookup or a stored -1.
    if (!PushLookup(m_state, -2))
        return -1;
    int value = -1;
    if (lua_isnumber(m_state, -1))
        value = ToInt(lua_tonumber(m_state, -1));
    lua_pop(m_state, 1);
    return value;
}

namespace {

bool LuaCallV(CLuaHost* host, const char* functionName, const char* signature, va_list args) {
    lua_State* L = host ? host->GetState() : nullptr;
    if (!L || !functionName || !signature)
        return false;
    // Values the table readers left behind would be cleared after the call anyway; when they
    // have filled the stack, they go now.
    if (!lua_checkstack(L, 5)) {
        lua_settop(L, 0);
        if (!lua_checkstack(L, 5))
            return false;
    }
    PushGlobalValue(L, functionName);

    const char* p = signature;
    int argCount = 0;
    // Letters before '>' describe arguments and those after it results: "dd>s" passes two ints and
    // then expects a const char** for the text. The variable arguments must follow that order and
    // those types exactly, since va_arg cannot check them.
    for (; *p && *p != '>'; ++p, ++argCount) {
        if (!lua_checkstack(L, 1)) {
            ShowScriptError(functionName, "%s\n", "too many arguments");
            lua_settop(L, 0);
            return false;
        }
        switch (*p) {
        case 'd':
            lua_pushnumber(L, va_arg(args, int));
            break;
        case 'l':
            lua_pushnumber(L, va_arg(args, double));
            break;
        case 's':
            lua_pushstring(L, va_arg(args, const char*));
            break;
        case 'b':
            lua_pushboolean(L, (va_arg(args, int) & 0xFF) != 0);
            break;
        default:
            // The letter still counts as an argument; it passes nil so that the call keeps its
            // shape.
            ShowScriptError(functionName, "invalid option (%c)", *p);
            lua_pushnil(L);
            break;
        }
    }
    const char* results = *p == '>' ? p + 1 : p;
    const int resultCount = static_cast<int>(std::strlen(results));

    // lua_pcall pads missing results with nil, so a function that returns too little gives 0 for
    // 'd' and 'l', null for 's' and 0 for 'b'.
    if (lua_pcall(L, argCount, resultCount, 0) != 0) {
        host->ReportScriptError(functionName, lua_tostring(L, -1));
        lua_settop(L, 0);
        return false;
    }
    if (resultCount > 0) {
        for (int i = 0; i < resultCount; ++i) {
            // Results lie on the stack in order with the last on top: of two, the first is at -2
            // and the second at -1.
            const int index = -resultCount + i;
            switch (results[i]) {
            case 'd':
                *va_arg(args, int*) = ToInt(lua_tonumber(L, index));
                break;
            case 'l':
                *va_arg(args, double*) = lua_tonumber(L, index);
                break;
            case 's':
                *va_arg(args, const char**) = lua_tostring(L, index);
                break;
            case 'b':
                *va_arg(args, unsigned char*) = lua_toboolean(L, index) ? 1 : 0;
                break;
            default:
                ShowScriptError(functionName, "invalid option (%c)", results[i]);
                break;
            }
        }
        lua_pop(L, resultCount);
        lua_settop(L, 0);
    }
    return true;
}

} // namespace

bool LuaCall(CLuaHost* host, const char* functionName, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    const bool called = LuaCallV(host, functionName, signature, args);
    va_end(args);
    return called;
}

bool LuaCall(CLuaHost* host, DataScript function, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    const bool called = LuaCallV(host, DataScriptName(function), signature, args);
    va_end(args);
    return called;
}

bool DefinesDataScript(CLuaHost* host, DataScript function) {
    lua_State* L = host ? host->GetState() : nullptr;
    if (!L || !lua_checkstack(L, 3))
        return false;
    PushGlobalValue(L, DataScriptName(function));
    // Only looks the function up, without calling it or showing a box, and leaves the stack as it
    // was.
    const bool defined = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return defined;
}

void SetScriptIoRedirect(const char* name, const char* path) {
    // Stored under the same key that IoPath looks up, so the spelling a script uses for the name
    // does not matter. A null path ends the redirect.
    if (path)
        g_ioRedirects[RedirectKey(name)] = path;
    else
        g_ioRedirects.erase(RedirectKey(name));
}

void ShowScriptError(const char* caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatStringV(format, args);
    va_end(args);
    if (text.size() > kScriptErrorLimit)
        text.resize(kScriptErrorLimit);
    platform::MessageBox(nullptr, text, caption ? caption : "", MB_OK);
}
