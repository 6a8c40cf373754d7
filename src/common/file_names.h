#pragma once

#include <string>

// True for a name that stays in its folder: not empty, not "." or "..", and without a separator
// or a drive (no '\', '/' or ':').
bool IsPlainFileName(const std::string& name);
