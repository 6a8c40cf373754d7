#pragma once
// A temporary folder for one test, removed with everything in it when the object goes. As a
// settings folder it also points GC_CONFIG_DIR at itself and makes the settings layer read it.

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

class SettingsFolder : public TempFolder {
public:
    SettingsFolder();
    ~SettingsFolder();
};

// Whole-file helpers for fixtures.
bool WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
