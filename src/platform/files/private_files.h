#pragma once
// Files and folders that only their user may read: logs of conversations.

#include <cstddef>
#include <string>

namespace platform {

// Makes the folder with mode 0700 when missing; true when it is a folder afterwards.
bool MakePrivateFolder(const std::string& folder);

// Creates the file with mode 0600 and writes the bytes, only when no file of that name exists.
// False when nothing was written; *existed then says whether the name was taken.
bool WriteNewPrivateFile(const std::string& path, const void* data, size_t size, bool* existed);

} // namespace platform
