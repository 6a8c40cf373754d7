/*
 * Fills the town marks by running a Lua script and hands them out by map and position. Load opens
 * a Lua state of its own, registers AddTownInfo, runs the town file and then calls its main; marks
 * come back through AddTownInfo to Add. That callback finds the manager through g_townInfoMgr, so
 * CreateInstance must come before Load. The marks outlive the Lua state, which is closed before
 * Load returns.
 */
#include "session/town_info_mgr.h"

#include <lua.hpp>

#include <iterator>
#include <new>

#include "files/file.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"

CTownInfoMgr* g_townInfoMgr = nullptr;

namespace {

const char* const kIcons[7] = {
    "유저인터페이스\\Information\\Store.bmp",      "유저인터페이스\\Information\\Weaponshop.bmp",
    "유저인터페이스\\Information\\ArmorShops.bmp", "유저인터페이스\\Information\\Smithy.bmp",
    "유저인터페이스\\Information\\Guide.bmp",      "유저인터페이스\\Information\\Inn.bmp",
    "유저인터페이스\\Information\\rariv.bmp",
};

void Report(const char* text) {
    platform::MessageBox(nullptr, text ? text : "", "CTownInfoMgr", MB_OK);
}

// Leaves two results for the script, a flag and a text; the returned 2 tells Lua how many to take.
int Answer(lua_State* L, bool ok, const char* text) {
    lua_pushboolean(L, ok);
    lua_pushstring(L, text);
    return 2;
}

// Checks the arguments from the fifth down to the first, so a call with none reports the fifth.
// "good" only says that the types passed: a mark of type 7 gets it too, though Add drops it.
int AddTownInfo(lua_State* L) {
    if (!lua_isnumber(L, 5))
        return Answer(L, false, "5th argment is must number");
    if (!lua_isnumber(L, 4))
        return Answer(L, false, "4th argment is must number");
    if (!lua_isnumber(L, 3))
        return Answer(L, false, "3th argment is must number");
    if (!lua_isstring(L, 2))
        return Answer(L, false, "2nd argment is must string");
    if (!lua_isstring(L, 1))
        return Answer(L, false, "1st argment is must string");
    if (g_townInfoMgr)
        g_townInfoMgr->Add(lua_tostring(L, 1), lua_tostring(L, 2), int(lua_tonumber(L, 3)),
                           int(lua_tonumber(L, 4)), int(lua_tonumber(L, 5)));
    return Answer(L, true, "good");
}

// Installed data: source or precompiled, with the standard libraries.
bool RunTownFile(lua_State* L) {
    CFile file;
    if (!file.Open("System\\Towninfo.lub", CFile::kModeRead, false, true)) {
        Report("cannot open System/Towninfo.lub");
        return false;
    }
    int status = luaL_loadbuffer(L, reinterpret_cast<const char*>(file.GetData()), file.GetSize(),
                                 "System/Towninfo.lub");
    // Lua has compiled the buffer into a chunk of its own by now, so the file data may go.
    file.Close();
    if (status == 0)
        status = lua_pcall(L, 0, 0, 0);
    if (status != 0) {
        Report(lua_tostring(L, -1));
        return false;
    }
    return true;
}

} // namespace

CTownInfoMgr::~CTownInfoMgr() = default;

bool CTownInfoMgr::CreateInstance() {
    if (g_townInfoMgr)
        return false;
    g_townInfoMgr = new (std::nothrow) CTownInfoMgr();
    return g_townInfoMgr != nullptr;
}

CTownInfoMgr* CTownInfoMgr::GetInstance() {
    return g_townInfoMgr;
}

void CTownInfoMgr::DeleteInstance() {
    delete g_townInfoMgr;
    g_townInfoMgr = nullptr;
}

bool CTownInfoMgr::Load() {
    lua_State* L = luaL_newstate();
    if (!L)
        return false;
    luaL_openlibs(L);
    lua_register(L, "AddTownInfo", AddTownInfo);
    bool ok = RunTownFile(L);
    if (ok) {
        lua_getglobal(L, "main");
        // Asks for exactly two results, the flag at -2 and the text at -1. Lua fills missing ones
        // with nil, so a main that returns only true fails the string test.
        if (lua_pcall(L, 0, 2, 0) != 0) {
            Report(lua_tostring(L, -1));
            ok = false;
        } else if (lua_type(L, -1) != LUA_TSTRING) {
            Report("second return value is not string...");
            ok = false;
        } else if (!lua_toboolean(L, -2)) {
            Report((std::string("error found :") + lua_tostring(L, -1)).c_str());
            ok = false;
        }
    }
    lua_close(L);
    return ok;
}

void CTownInfoMgr::Add(const char* mapName, const char* name, int x, int y, int type) {
    if (type < 0 || type >= int(std::size(kIcons)))
        return;
    m_marks[mapName ? mapName : ""].push_back(
        TownInfo{name ? name : "", x, y, CodePageLiteral(kIcons[type], 949)});
}

TownInfo CTownInfoMgr::GetTownInfo(const char* mapName, int index) const {
    std::string key = mapName ? mapName : "";
    // With no dot, find gives npos and the whole name stays. Add stores its key uncut, so the
    // script has to name maps without an extension for them to be found here.
    key = key.substr(0, key.find('.'));
    auto it = m_marks.find(key);
    if (it == m_marks.end() || index < 0 || size_t(index) >= it->second.size())
        return TownInfo();
    return *std::next(it->second.begin(), index);
}
