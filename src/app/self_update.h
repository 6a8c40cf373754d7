#pragma once
// Puts in place what the patch process could not replace while the files were in use: a new
// AI folder ("AI_patch" becomes "AI") and a new launcher, which is then started instead of us.
// Everything happens inside the program's folder; the names given are plain file names.

#include <string>

#include "common/file_names.h"

// Swaps "AI_patch" in for "AI", keeping the old one as "AI_backup".
void ApplyAiPatch(const std::string& folder = ".");

// True when the launcher was replaced and started; the caller then ends the program.
bool ApplySelfUpdate(const std::string& launcher, const std::string& updateFile,
                     const std::string& folder = ".");
