#pragma once
// A temporary folder that points GC_CONFIG_DIR at itself and makes the settings layer read it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "support/temp_folder.h"

class SettingsFolder : public TempFolder {
public:
    SettingsFolder();
    ~SettingsFolder();
};

// A binary setting as the installer writes it; the program only reads them.
bool RegSetBinary(platform::RegHive hive, const std::string& path, const std::string& name,
                  const std::vector<uint8_t>& value);

// Whole-file helpers for fixtures.
bool WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
