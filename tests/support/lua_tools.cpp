#include "support/lua_tools.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// A fresh folder with the input written; the caller removes it with Remove.
bool Prepare(const std::string& text, std::string& folder) {
    char pattern[] = "/tmp/gc_lua_XXXXXX";
    if (!::mkdtemp(pattern))
        return false;
    folder = pattern;
    std::ofstream(folder + "/in.lua", std::ios::binary) << text;
    return true;
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Remove(const std::string& folder) {
    std::remove((folder + "/in.lua").c_str());
    std::remove((folder + "/out").c_str());
    ::rmdir(folder.c_str());
}

} // namespace

bool CompileWithLuac(const std::string& source, std::string& chunk) {
    std::string folder;
    if (!Prepare(source, folder))
        return false;
    const std::string line = "luac5.1 -o " + folder + "/out " + folder + "/in.lua 2>/dev/null";
    const bool ok = std::system(line.c_str()) == 0;
    if (ok)
        chunk = ReadAll(folder + "/out");
    Remove(folder);
    return ok;
}

bool RunWithLua(const std::string& script, std::string& output) {
    std::string folder;
    if (!Prepare(script, folder))
        return false;
    const std::string line = "lua5.1 " + folder + "/in.lua > " + folder + "/out 2>/dev/null";
    const bool ok = std::system(line.c_str()) == 0;
    if (ok)
        output = ReadAll(folder + "/out");
    Remove(folder);
    return ok;
}
