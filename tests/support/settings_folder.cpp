/*
 * Redirects the settings layer to a temporary folder for the object's lifetime, and offers small
 * file and registry helpers to fixtures. Each change of the environment variable is followed by a
 * reload.
 */
#include "support/settings_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/registry/registry.h"

SettingsFolder::SettingsFolder() {
    ::setenv("GC_CONFIG_DIR", Path().c_str(), 1);
    platform::RegReload();
}

SettingsFolder::~SettingsFolder() {
    ::unsetenv("GC_CONFIG_DIR");
    // This runs before the TempFolder destructor, so the reload comes first.
    platform::RegReload();
}

bool RegSetBinary(platform::RegHive hive, const std::string& path, const std::string& name,
                  const std::vector<uint8_t>& value) {
    platform::RegValue v;
    v.type = platform::RegType::Binary;
    v.bytes = value;
    return platform::RegSetValue(hive, path, name, v);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A missing file gives an empty string, just as an empty one does.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
