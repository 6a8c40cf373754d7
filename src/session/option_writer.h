#pragma once
// The lines of the saved option file, written as Lua assignments.

#include <string>

void WriteOptionInt(std::string& out, const char* key, int value);
void WriteOptionFloat(std::string& out, const char* key, float value);
void WriteOptionString(std::string& out, const char* key, const std::string& value);
