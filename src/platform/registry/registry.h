#pragma once
// Settings in the place of the Windows registry: keys holding named, typed values (DWORD,
// string, binary), kept in one text file per user. The machine-wide and the per-user hives live
// in the same file. Key paths use backslashes; key and value names match without regard to the
// case of ASCII letters, as the registry does.
//
// The file is "settings.txt" in $GC_CONFIG_DIR when set, else $XDG_CONFIG_HOME/gameclient/,
// else ~/.config/gameclient/. Every change is written at once to a temporary file that is then
// renamed over the old one, so a crash never leaves a half-written file behind; a value set to
// what it holds already is no change. A line that cannot be read costs only its own value (a
// key line the values under it), which then takes its default; a file that is no settings file
// at all, or names one key or one value twice, is moved aside under a new name and the settings
// start empty.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class RegHive : uint8_t { LocalMachine, CurrentUser };

enum class RegType : uint8_t { Dword, String, Binary };

struct RegValue {
    RegType type = RegType::Dword;
    uint32_t dword = 0;
    std::string text;           // RegType::String: bytes as the caller gave them
    std::vector<uint8_t> bytes; // RegType::Binary
};

// Keys.
bool RegKeyExists(RegHive hive, const std::string& path);
// Creates the key and every missing parent; true when the key exists afterwards.
bool RegCreateKey(RegHive hive, const std::string& path);
// Removes the key with its values and subkeys; false when it did not exist. The program never
// removes a key; tests clean up what they wrote.
bool RegDeleteKey(RegHive hive, const std::string& path);

// Values. The setters fail when the key does not exist (create it first). The typed getters
// fail when the key or value is missing or the value has another type.
bool RegQueryValue(RegHive hive, const std::string& path, const std::string& name, RegValue& out);
bool RegQueryDword(RegHive hive, const std::string& path, const std::string& name, uint32_t& out);
// maxBytes counts the terminating zero of the caller's buffer, as the registry does: a text of
// maxBytes bytes or more does not fit and the call fails, leaving out unchanged.
bool RegQueryString(RegHive hive, const std::string& path, const std::string& name,
                    std::string& out, size_t maxBytes);
// A binary value larger than maxBytes does not fit and the call fails.
bool RegQueryBinary(RegHive hive, const std::string& path, const std::string& name,
                    std::vector<uint8_t>& out, size_t maxBytes);

bool RegSetValue(RegHive hive, const std::string& path, const std::string& name,
                 const RegValue& value);
bool RegSetDword(RegHive hive, const std::string& path, const std::string& name, uint32_t value);
bool RegSetString(RegHive hive, const std::string& path, const std::string& name,
                  const std::string& value);
// Tests remove the values they wrote; the program only sets values.
bool RegDeleteValue(RegHive hive, const std::string& path, const std::string& name);

// Keeps the changes made while it lives in memory and writes the file once, when the last
// open batch ends (saving hundreds of window settings at shutdown). Inside a batch a setter's
// true means the change is held; Commit says whether it reached the file.
class RegBatch {
public:
    RegBatch();
    ~RegBatch();
    RegBatch(const RegBatch&) = delete;
    RegBatch& operator=(const RegBatch&) = delete;
    // Ends the batch early; false when the file could not be written.
    bool Commit();

private:
    bool m_open = true;
};

// Names of the values of a key, in the order of the file; only tests list a key.
std::vector<std::string> RegListValues(RegHive hive, const std::string& path);

// The folder and file in use now, for the tests that read the file itself.
std::string RegSettingsFolder();
std::string RegSettingsFile();

// Forgets what was read, so the next call reads the file again (tests change GC_CONFIG_DIR).
void RegReload();

// Test seam: called after the temporary file is written and before it is renamed into place.
using RegWriteHook = void (*)();
void RegSetBeforeRenameHook(RegWriteHook hook);

} // namespace platform
