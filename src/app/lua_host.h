#pragma once

#include "app/data_script_functions.h"
#include "app/lua_host_sandbox.h"

#include <set>
#include <string>

struct lua_State;

// The program's main script state: data scripts from the archives, the UI helper functions and
// the user's saved files run in it.
class CLuaHost {
public:
    CLuaHost() = default;
    ~CLuaHost();
    CLuaHost(const CLuaHost&) = delete;
    CLuaHost& operator=(const CLuaHost&) = delete;

    // A fresh state with the standard libraries and the program's functions.
    void Open();
    void Close();
    lua_State* GetState() const { return m_state; }

    // Runs "LuaFiles514\<name>" (or <name> itself when fromDisk), the ".lub" before the ".lua".
    // throughFileLayer: the name is looked for under the data folder; fromDisk: only the disk.
    // Scripts of the archives and of the installed "System" folder run with the standard
    // libraries, precompiled or not; the other disk files are ones a user can write, so they run
    // in the user environment, never precompiled, and within the user scripts' limits. A close
    // signal ends either.
    bool LoadScript(const char* name, bool throughFileLayer, bool fromDisk);
    // The last LoadScript failed once a close signal had come: its script may have been ended
    // by the signal, through no fault of its own.
    bool Interrupted() const { return m_interrupted; }

    // 0 without a state; the number truncated (popped), else -1 with the value left on the stack.
    int GetGlobalInt(const char* name);
    // Pushes the global and leaves it; true when it is a table.
    bool PushGlobal(const char* name);
    // The entry of the global table under a number key (keyKind 0) or a string key (keyKind 1),
    // truncated, or -1. The table stays on the stack.
    int GetTableInt(const char* tableName, int keyKind, int numberKey, const char* stringKey);

    void RegisterFunctions();

    // Shows a script error in a box captioned with the script or function name, once per name
    // for the life of the state: a function that fails every frame is not reported every frame.
    void ReportScriptError(const char* caption, const char* text);

private:
    lua_State* m_state = nullptr;
    UserScriptLimits m_limits;
    std::set<std::string> m_reported;
    bool m_interrupted = false;
};

// The main script state: the data scripts, the UI scripts and the map emitter files run in it.
extern CLuaHost g_luaHost;

// Calls the global script function. signature: argument letters, optionally '>' and result
// letters: d int, l double, s const char*, b boolean (an int argument; a one-byte result through
// unsigned char*). Arguments follow the signature, then one pointer per result. A text result
// points into the state and is valid until the next call into it.
bool LuaCall(CLuaHost* host, const char* functionName, const char* signature, ...);
// The same for a function of the data scripts, by its row of the table.
bool LuaCall(CLuaHost* host, DataScript function, const char* signature, ...);
// Whether the scripts define that function.
bool DefinesDataScript(CLuaHost* host, DataScript function);

// While set, a data script's io.open of that program name (any case, either separator) for
// writing opens the disk path instead; reads still open the file itself. A null path ends it.
void SetScriptIoRedirect(const char* name, const char* path);

// At most 499 characters in a box without owner.
void ShowScriptError(const char* caption, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
