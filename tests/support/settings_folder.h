#pragma once
// A temporary folder that points GC_CONFIG_DIR at itself and makes the settings layer read it.

#include <string>

#include "support/temp_folder.h"

class SettingsFolder : public TempFolder {
public:
    SettingsFolder();
    ~SettingsFolder();
};

// Whole-file helpers for fixtures.
bool WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
