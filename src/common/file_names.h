#pragma once

#include <string>

// True for a name that stays in its folder: not empty, not "." or "..", and without a separator
// or a drive (no '\', '/' or ':').
bool IsPlainFileName(const std::string& name);

// True for a relative path that cannot climb out of its base folder: no leading separator, no
// drive (':') and no ".." part. An empty path passes.
bool IsContainedRelativePath(const std::string& path);
