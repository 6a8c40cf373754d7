#pragma once

#include <string>

namespace platform {

// Makes the folder and every missing parent, each private to the user (0700). True when all of
// them exist afterwards (already existing ones count).
bool MakeFolders(const std::string& folder);

} // namespace platform
