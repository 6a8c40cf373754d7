#pragma once

#include <string>

// The Debian lua5.1 tools as independent references: luac5.1 compiles a source into a chunk,
// lua5.1 runs a script and hands back what it printed. False when the tool fails.
bool CompileWithLuac(const std::string& source, std::string& chunk);
bool RunWithLua(const std::string& script, std::string& output);
