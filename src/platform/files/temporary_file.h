#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Moves a fully written temporary file onto its final path, or removes it. `written` says the
// writing succeeded; the result is true only when it did and the rename went through.
bool CommitTemporaryFile(const std::string& temporary, const std::string& path, bool written);

// Writes the bytes into the temporary file and renames it onto the path, each step on the disk
// before the next (the file before the rename, the folder after it), so that a crash leaves the
// old file or the new one whole. A file that holds these very bytes already is left as it is.
// On failure the temporary file is gone, the old file stays, the result is false and errno says
// why.
bool ReplaceFileDurably(const std::string& temporary, const std::string& path, const void* data,
                        size_t size);

} // namespace platform
