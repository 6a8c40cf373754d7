/*
 * Creates a uniquely named folder under the system's temporary directory and deletes its whole
 * tree on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gc-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports filesystem errors without throwing from the
    // destructor.
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}
