/*
 * Runs a companion's Lua script inside limits on instructions, memory and loadable files.
 * StepCompanionAI drives it from the actor's frame: the first step makes the host, a later one
 * loads the script, and after that Run calls the script's AI function. Script calls go through
 * CallLimited, which arms the count hook, while Allocate watches the size of the state through the
 * host pointer given to Lua. Errors end in Fail, which reports the text and closes the state, and
 * may also mark the host as stopped. A stopped host waits until the switch count of its kind
 * changes, which ToggleCompanionUserAI brings about.
 */
#include "actors/mercenary_ai.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "actors/actor_windows.h"
#include "actors/game_actor.h"
#include "app/app_globals.h"
#include "app/lua_host_sandbox.h"
#include "app/lua_string_bounds.h"
#include "app/window_mgr_messages.h"
#include "platform/clock.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "tables/table_text.h"
#include "text/msg_string.h"
#include "world/world.h"

uint32_t CMercenaryAI::s_lastAttack[2] = {0, 0};

namespace {

// The hook adds this many instructions to the call's count each time it fires; coroutines
// inherit the hook, so they draw on the same count.
constexpr long kHookStep = 1000;
constexpr size_t kErrorTextBytes = 1024;
const char kErrorCaption[] = "AI.lua error";
const char kFolder[] = "AI_morvet";
const char kLoadedKey[] = "MercenaryAILoaded";

// Both limits are shared by the homunculus's and the mercenary's host. They are read at the moment
// of use, so a change also reaches a state that is already open.
long g_budget = CMercenaryAI::kDefaultBudget;
size_t g_memoryCeiling = CMercenaryAI::kDefaultMemoryCeiling;
// Index 0 counts for the homunculus and 1 for the mercenary. A stopped host compares its
// remembered count with this one to see that the player has switched.
int g_switchCount[2] = {0, 0};

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Folds only the ASCII letters, whatever the locale, and compares other bytes exactly. Both texts
// must end together, so a mere prefix of the folder name does not match.
bool SameLetters(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return i == a.size() && !b[i];
}

// A script's file name, relative to the program folder, when it stays inside the AI folder.
bool InsideAIFolder(const char* name, std::string& out) {
    std::string path(name);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // An absolute path or one with a drive letter is refused before it is split. Backslashes are
    // already slashes here, so "\x" is caught by the same test as "/x".
    if (path.empty() || path[0] == '/' || (path.size() > 1 && path[1] == ':'))
        return false;
    out.clear();
    size_t start = 0;
    bool first = true;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        // Any ".." refuses the whole name, even if the path would come back into the folder. The
        // first real part must be the AI folder: "./AI_morvet/USER_AI/AI.lua" drops the "." and
        // gives "AI_morvet/USER_AI/AI.lua".
        if (part == ".." || (first && !SameLetters(part, kFolder)))
            return false;
        if (!first)
            out += '/';
        out += part;
        first = false;
    }
    // The folder name alone is 9 characters, so a result must be longer than that to name
    // something inside it.
    return !first && out.size() > sizeof kFolder - 1;
}

// Loads a script file of the AI folder as a user chunk; 0 or a Lua error status with the
// message on the stack.
int LoadFolderFile(lua_State* L, const char* name) {
    std::string relative;
    if (!InsideAIFolder(name, relative)) {
        lua_pushfstring(L, "%s: only the files of the AI folder can be loaded", name);
        return LUA_ERRFILE;
    }
    std::string text;
    if (!ReadFile(ProgramFolderPath(relative), text)) {
        lua_pushfstring(L, "cannot open %s", name);
        return LUA_ERRFILE;
    }
    // Lua takes a chunk name starting with "@" as a file name, so error messages show the relative
    // path and the line.
    const std::string chunkName = "@" + relative;
    return LoadUserChunk(L, text.data(), text.size(), chunkName.c_str());
}

int FolderDofile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const int base = lua_gettop(L);
    if (LoadFolderFile(L, name) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    // lua_call removes the chunk itself, so whatever lies above the old top is what the script
    // returned, and all of it is passed on.
    return lua_gettop(L) - base;
}

bool FolderFileExists(const char* name) {
    std::string relative;
    return InsideAIFolder(name, relative) && std::ifstream(ProgramFolderPath(relative)).good();
}

// The name as given, with ".lua", or with its dots as folders and ".lua", as the stock loader
// would have found it.
int FolderRequire(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    // With the stack cut to the name, the table of loaded modules sits at index 2 for the rest of
    // the function. It is keyed by the name as written, so two spellings of one file are loaded
    // separately.
    lua_getfield(L, LUA_REGISTRYINDEX, kLoadedKey);
    lua_getfield(L, 2, name);
    if (lua_toboolean(L, -1))
        return 1;
    lua_pop(L, 1);
    std::string dotted(name);
    for (char& c : dotted)
        if (c == '.')
            c = '/';
    // "AI_morvet.Util" yields "AI_morvet.Util", "AI_morvet.Util.lua" and "AI_morvet/Util.lua". The
    // first two fail the folder test, because their first part is not the folder's name, and the
    // third can be found.
    const std::string candidates[3] = {name, std::string(name) + ".lua", dotted + ".lua"};
    const std::string* found = nullptr;
    for (const std::string& candidate : candidates)
        if (FolderFileExists(candidate.c_str())) {
            found = &candidate;
            break;
        }
    if (!found)
        return luaL_error(L, "module '%s' not found in the AI folder", name);
    if (LoadFolderFile(L, found->c_str()) != 0)
        return lua_error(L);
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    // A module that returns nothing is remembered as true; otherwise the next require of the name
    // would find nil and run the file again.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, 2, name);
    return 1;
}

// An error handler runs before the stack unwinds, where the budget's hook cannot reach it, so
// the user form calls it after the protected call instead.
const char kUserXpcall[] = R"(
local pcall, unpack = ...
return function(f, handler)
  local results = {pcall(f)}
  if results[1] then return unpack(results) end
  return false, handler(results[2])
end
)";

// Sets env[name] to the value on the top, bypassing the environment's own rules.
void SetInEnv(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
}

// dofile, require and xpcall of the AI folder's scripts, in their environment.
bool InstallFolderFunctions(lua_State* L) {
    // The environment stays on the stack under everything below, so a failing path must pop it
    // together with the error message.
    if (!PushUserEnv(L))
        return false;
    lua_pushcfunction(L, FolderDofile);
    SetInEnv(L, "dofile");
    lua_pushcfunction(L, FolderRequire);
    SetInEnv(L, "require");
    if (luaL_loadbuffer(L, kUserXpcall, sizeof kUserXpcall - 1, "=xpcall") != 0) {
        lua_pop(L, 2);
        return false;
    }
    lua_getglobal(L, "pcall");
    lua_getglobal(L, "unpack");
    if (lua_pcall(L, 2, 1, 0) != 0) {
        lua_pop(L, 2);
        return false;
    }
    SetInEnv(L, "xpcall");
    // Every global the scripts may see is put into their environment itself, so that reading
    // one in a loop does not go through the environment's look-up function each time.
    lua_pushnil(L);
    // Stack here: environment, key. The walk goes over the globals while the writes go to the
    // environment, and only keys that really are strings are considered.
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING) {
            lua_pushvalue(L, -1);
            lua_rawget(L, -3);
            // A raw read tells what the environment itself already holds. This keeps the dofile,
            // require and xpcall set above from being replaced by the global ones.
            const bool set = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (!set) {
                lua_pushvalue(L, -1);
                // This read does use the environment's look-up, so a global it hides comes back as
                // nil and is not copied.
                lua_gettable(L, -3);
                if (lua_isnil(L, -1)) {
                    lua_pop(L, 1);
                } else {
                    lua_pushvalue(L, -2);
                    lua_insert(L, -2);
                    lua_rawset(L, -4);
                }
            }
        }
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kLoadedKey);
    return true;
}

} // namespace

// ---- CMercenaryAI

CMercenaryAI::CMercenaryAI(int kind) : m_kind(kind) {}

CMercenaryAI::~CMercenaryAI() {
    Close();
}

void CMercenaryAI::SetLimits(long budget, size_t memoryCeiling) {
    // A value of 0 selects the default again; a negative budget does the same.
    g_budget = budget > 0 ? budget : kDefaultBudget;
    g_memoryCeiling = memoryCeiling > 0 ? memoryCeiling : kDefaultMemoryCeiling;
}

void* CMercenaryAI::Allocate(void* ud, void* ptr, size_t oldSize, size_t newSize) {
    CMercenaryAI* host = static_cast<CMercenaryAI*>(ud);
    if (newSize == 0) {
        host->m_memory -= oldSize;
        std::free(ptr);
        return nullptr;
    }
    // Only growth is refused, because Lua relies on shrinking a block to succeed. With a ceiling
    // of 100 and 90 in use, growing a block from 10 to 30 would need 110 and fails, while 10 to 15
    // gives 95 and passes.
    if (newSize > oldSize && host->m_memory + (newSize - oldSize) > g_memoryCeiling) {
        host->m_overrun = kMemoryOverrun;
        return nullptr;
    }
    void* block = std::realloc(ptr, newSize);
    if (block)
        host->m_memory = host->m_memory - oldSize + newSize;
    return block;
}

void CMercenaryAI::CountHook(lua_State* L, lua_Debug*) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    CMercenaryAI* host = static_cast<CMercenaryAI*>(ud);
    // Must add the same step that CallLimited gives the hook. With a budget of 2500 the count goes
    // 1000, 2000, 3000 and the third firing stops the script; with 300 the step is 300 and the
    // first firing does.
    host->m_spent += std::min(kHookStep, g_budget);
    if (host->m_spent < g_budget)
        return;
    host->m_overrun = kBudgetOverrun;
    // Every further instruction fails too, so a protected call inside the script cannot
    // swallow the overrun.
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "the AI script ran past its instruction budget");
}

int CMercenaryAI::CallLimited(int args) {
    m_spent = 0;
    m_overrun = kNoOverrun;
    lua_sethook(m_luaState, CountHook, LUA_MASKCOUNT, int(std::min(kHookStep, g_budget)));
    int status = lua_pcall(m_luaState, args, 0, 0);
    // A script can catch the memory error with its own pcall and return normally. The overrun mark
    // outlives that, so the call still counts as failed, and a message is pushed because Fail
    // expects one on the stack.
    if (status == 0 && m_overrun != kNoOverrun) {
        lua_pushstring(m_luaState, "not enough memory");
        status = LUA_ERRMEM;
    }
    return status;
}

void CMercenaryAI::Fail(bool stop) {
    // This text belongs to the Lua state, so it has to be copied before Close. An error object
    // that is neither string nor number gives null here and gets the substitute text.
    const char* message = lua_tostring(m_luaState, -1);
    // Cut on a character of the code page, keeping room for the line break.
    std::string text(table_text::FitBytes(message ? message : "(error object is not a string)",
                                          kErrorTextBytes - 2));
    text += '\n';
    // A script that fails the same way on every reload is told once.
    if (text != m_shownError) {
        m_shownError = text;
        platform::MessageBox(nullptr, text, kErrorCaption, MB_OK);
    }
    Close();
    if (stop) {
        m_stopped = true;
        // Remembers the count at the moment of stopping: stopped at 4, the host stays idle until a
        // switch makes it 5.
        m_stoppedAtSwitch = CompanionAISwitchCount(m_kind);
    }
}

void CMercenaryAI::Restart() {
    m_stopped = false;
    m_shownError.clear();
}

int CMercenaryAI::LoadScript(const char* path) {
    if (!path)
        return 1;
    Close();
    // Reset only after Close, since closing the old state frees its blocks through Allocate and
    // still lowers the old count.
    m_memory = 0;
    m_overrun = kNoOverrun;
    lua_State* L = lua_newstate(Allocate, this);
    if (!L)
        return 2;
    m_luaState = L;
    luaL_openlibs(L);
    // The AI functions are registered before the folder functions are installed, because that step
    // copies the globals existing at that moment into the environment.
    RegisterMercenaryAIFunctions(L, m_kind);
    BoundStringFunctions(L, false);
    if (!InstallFolderFunctions(L)) {
        Close();
        return 2;
    }
    int status = LoadFolderFile(L, path);
    if (status == 0)
        status = CallLimited(0);
    if (status != 0) {
        // Left open, the state would fail again every 140 ms; it waits for the player's switch.
        Fail(true);
        return 3;
    }
    return 0;
}

int CMercenaryAI::Run(uint32_t id) {
    CWorld* world = CurrentWorld();
    CGameActor* actor = world ? world->GetActor(id) : nullptr;
    if (!actor)
        return 0;
    if (actor->m_state == 2 || actor->m_state == 7) {
        // In these two states the script has to wait until the current motion is over; then the
        // actor is put into state 0 and the frame goes on.
        if (!actor->m_isMotionFinished)
            return 0;
        actor->SetState(0, 1);
    }
    const uint32_t now = platform::timeGetTime();
    if (m_kind == kHomunculus) {
        // An m_pauseStart of 0 means that no pause is running. Only kPerformanceDone sets a
        // length: started at 10000, it ends at the first call after 13000. Other values leave the
        // length 0, so the next call with a later tick ends the pause.
        if (m_pauseStart == 0) {
            const int performance = g_session.m_homunMotionWait;
            if (performance != 0) {
                m_pauseStart = now;
                if (performance == kPerformanceDone) {
                    const int type = g_session.m_homunType;
                    actor->SetMotion(type >= 6048 && type <= 6052 ? 48 : 56, 4, 0);
                    m_pauseLength = kPerformancePause;
                }
                return 0;
            }
        } else if (now - m_pauseStart > m_pauseLength) {
            actor->SetState(0, 1);
            g_session.m_homunMotionWait = 0;
            m_pauseStart = 0;
            m_pauseLength = 0;
        }
    }
    // The unsigned difference stays right when the millisecond clock wraps. After a run at 1000, a
    // call at 1100 is skipped and one at 1140 runs.
    if (now - m_lastRun < kRunInterval)
        return 0;
    m_lastRun = now;
    if (!m_luaState)
        return 0;
    lua_getglobal(m_luaState, "AI");
    lua_pushnumber(m_luaState, double(id));
    if (CallLimited(1) == 0)
        return 0;
    // An ordinary error only closes the state, so the next step loads the script afresh. An
    // overrun also stops the host until the switch.
    Fail(m_overrun != kNoOverrun);
    return 1;
}

void CMercenaryAI::Close() {
    if (m_luaState)
        lua_close(m_luaState);
    m_luaState = nullptr;
}

// ---- the companion's side

const char* CompanionScriptName(int kind, int userAI) {
    static const char* const kNames[2][2] = {
        {"./AI_morvet/AI.lua", "./AI_morvet/USER_AI/AI.lua"},
        {"./AI_morvet/AI_M.lua", "./AI_morvet/USER_AI/AI_M.lua"},
    };
    return kNames[kind == CMercenaryAI::kMercenary][userAI != 0];
}

std::string ProgramFolderPath(const std::string& relative) {
    // An empty base folder becomes ".", which also keeps back() from being called on an empty
    // string.
    std::string path = g_baseDir[0] ? g_baseDir : ".";
    if (path.back() != '/')
        path += '/';
    return path + relative;
}

int CompanionAISwitchCount(int kind) {
    return g_switchCount[kind == CMercenaryAI::kMercenary];
}

bool StepCompanionAI(CGameActor& actor) {
    const int id = int(actor.m_gid);
    const bool homunculus = g_session.IsMyHomunculus(id);
    if (!homunculus && !g_session.IsMyMercenary(id))
        return false;
    const int kind = homunculus ? CMercenaryAI::kHomunculus : CMercenaryAI::kMercenary;
    std::unique_ptr<CMercenaryAI>& host = homunculus ? actor.m_homunAI : actor.m_mercenaryAI;
    // Making the host takes a step of its own; the script is loaded in a later step and first run
    // in the one after that.
    if (!host) {
        host = std::make_unique<CMercenaryAI>(kind);
        return false;
    }
    if (host->IsOpen()) {
        host->Run(actor.m_gid);
        return false;
    }
    if (host->IsStopped()) {
        if (host->m_stoppedAtSwitch == CompanionAISwitchCount(kind))
            return false;
        host->Restart();
    }
    host->LoadScript(
        CompanionScriptName(kind, homunculus ? g_session.m_homunUserAI : g_session.m_merUserAI));
    return true;
}

void ToggleCompanionUserAI(int kind) {
    const bool homunculus = kind == CMercenaryAI::kHomunculus;
    int& flag = homunculus ? g_session.m_homunUserAI : g_session.m_merUserAI;
    flag = !flag;
    // Counting the switch is what lets a stopped host of this kind start again in StepCompanionAI.
    ++g_switchCount[!homunculus];
    const int message = homunculus ? (flag ? 1023 : 1024) : (flag ? 1273 : 1274);
    ActorWindows().SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(message)), 0xFFFF,
                           0, 0);
}

void ToggleTraceAI() {
    g_session.m_traceAI = !g_session.m_traceAI;
    if (g_session.m_traceAI) {
        // The temporary stream empties the file and closes it at once. The remembered text is
        // cleared as well, or the first line of the new log could be skipped as a repeat.
        std::ofstream(ProgramFolderPath("TraceAI.txt"), std::ios::binary | std::ios::trunc);
        ResetTraceAI();
    }
    ActorWindows().SendMsg(kWndMgrChatLine,
                           reinterpret_cast<intptr_t>(GetMsgStr(g_session.m_traceAI ? 956 : 957)),
                           0xFFFF, 0, 0);
}
