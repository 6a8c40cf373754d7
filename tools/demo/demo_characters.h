#pragma once
// The characters of the demo account, kept in a text file of the demo folder so that they
// survive the server: one line per character, "<slot> <id> <head> <head palette> <name>".

#include <cstdint>
#include <string>
#include <vector>

struct DemoCharacter {
    uint8_t slot = 0;
    uint32_t id = 0;
    uint16_t head = 0;
    uint16_t headPalette = 0;
    std::string name;
};

// Names the demo accepts: 4 to 23 bytes, no control bytes, no blank at either end.
bool IsDemoCharacterName(const std::string& name);

// Reads the file. A missing file is an empty list; a file that does not parse is renamed
// aside (its name with ".bad" and a number when needed, reported in setAside) and the list
// starts empty.
std::vector<DemoCharacter> LoadDemoCharacters(const std::string& path, std::string* setAside);

// Writes the list to a temporary file and renames it over the old one; false when it failed.
bool SaveDemoCharacters(const std::string& path, const std::vector<DemoCharacter>& list);
