#pragma once

#include <string>

namespace platform {

// Moves a fully written temporary file onto its final path, or removes it. `written` says the
// writing succeeded; the result is true only when it did and the rename went through.
bool CommitTemporaryFile(const std::string& temporary, const std::string& path, bool written);

} // namespace platform
