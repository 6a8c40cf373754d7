/*
 * Runs the command-line Lua 5.1 tools on a text: it is written into a temporary folder, the tool
 * is started through the shell, and its result file is read back before the folder object goes.
 */
#include "support/lua_tools.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace {

// The input written into the folder as in.lua; false when there is no folder.
bool PutInput(const TempFolder& folder, const std::string& text) {
    if (folder.Path().empty())
        return false;
    // The unnamed stream closes at the end of this statement, so the text is on file before the
    // tool opens it.
    std::ofstream(folder.File("in.lua"), std::ios::binary) << text;
    return true;
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

bool CompileWithLuac(const std::string& source, std::string& chunk) {
    TempFolder folder;
    if (!PutInput(folder, source))
        return false;
    const std::string line =
        "luac5.1 -o " + folder.File("out") + " " + folder.File("in.lua") + " 2>/dev/null";
    // A tool that is not installed also gives a non-zero status here. On failure chunk keeps its
    // old content.
    const bool ok = std::system(line.c_str()) == 0;
    if (ok)
        chunk = ReadAll(folder.File("out"));
    return ok;
}

bool RunWithLua(const std::string& script, std::string& output) {
    TempFolder folder;
    if (!PutInput(folder, script))
        return false;
    // Only standard output is collected; error messages are discarded, so a failing script shows
    // only in the status.
    const std::string line =
        "lua5.1 " + folder.File("in.lua") + " > " + folder.File("out") + " 2>/dev/null";
    const bool ok = std::system(line.c_str()) == 0;
    if (ok)
        output = ReadAll(folder.File("out"));
    return ok;
}
