#pragma once
// The process's working folder moved into a temporary one while it lives, for windows that keep
// their files there (the notice window's three files).

#include <filesystem>

#include "support/temp_folder.h"

class WorkingFolder : public TempFolder {
public:
    WorkingFolder() : m_saved(std::filesystem::current_path()) {
        std::filesystem::current_path(Path());
    }
    ~WorkingFolder() { std::filesystem::current_path(m_saved); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path m_saved;
};
