#pragma once
// Unpacking a zip archive into a folder, for the player's skins.

#include <string>

namespace platform {

// Unpacks every entry of the archive into folder (which must exist). Archives from outside are
// not trusted: an entry with an absolute name, a drive letter, a ".." part or a backslash, or one
// stored as a link, refuses the whole archive before anything is written. False on any failure;
// what was written is then removed, folder included.
bool UnpackZipInto(const std::string& archive, const std::string& folder);

} // namespace platform
