#pragma once

#include <string>
#include <vector>

namespace platform {

// Makes the folder and every missing parent, each private to the user (0700). True when all of
// them exist afterwards (already existing ones count).
bool MakeFolders(const std::string& folder);

} // namespace platform

// Paths arrive with '\' separators, as the program builds them; they are mapped to '/' here.

// Creates every missing folder along the path, the last one included. False for an empty path
// and at the first folder that cannot be created.
bool MakeDirs(const char* path);

// Appends the names (not paths) of the files and folders in folder + pattern, except "." and
// "..". The pattern's '*' and '?' match as on the original system, without regard to the case
// of ASCII letters. Names are appended in sorted order.
void ListFiles(std::vector<std::string>& list, const char* folder, const char* pattern);

// Removes the folder with everything in it, read-only files too. Failures are ignored; links are
// removed, never followed.
void DeleteFolder(const char* path);

// '\' to '/'.
std::string ToLocalPath(const char* path);
