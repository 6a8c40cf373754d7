#pragma once
// How the demo server keeps its files: whole files read at once, written to a temporary file
// that is renamed over the old one, and files it cannot read renamed aside.

#include <string>

// The whole file; false when it cannot be opened.
bool ReadDemoFile(const std::string& path, std::string* text);
// False when the file could not be written whole.
bool WriteDemoFile(const std::string& path, const std::string& text);
// Renames the file to its name with ".bad", or ".bad.N" when that is taken; the new name, or
// empty when it could not be renamed.
std::string SetDemoFileAside(const std::string& path);
