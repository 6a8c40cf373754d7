/*
 * Turns the demo account's character list into text and back, leaving the disk work to the demo
 * file helpers. Loading is all or nothing: one bad line, a repeated slot or id, or a last line
 * without its newline rejects the whole text, and the file is renamed aside. Saving writes the
 * list as given, so callers keep to the rules the reader checks.
 */
#include "demo_characters.h"

#include <charconv>
#include <set>
#include <sstream>

#include "demo_files.h"

namespace {

constexpr char kHeader[] = "# demo characters: slot id head palette name";
constexpr int kSlots = 9;

// Reads the digits up to the next blank and moves at past it; on failure at and out keep their
// values.
bool ReadNumber(const std::string& line, size_t& at, uint32_t limit, uint32_t* out) {
    const size_t end = line.find(' ', at);
    if (end == std::string::npos || end == at)
        return false;
    uint32_t value = 0;
    const auto r = std::from_chars(line.data() + at, line.data() + end, value);
    // Parsing stops at the first non-digit, so the pointer test is what refuses "12x".
    if (r.ec != std::errc() || r.ptr != line.data() + end || value > limit)
        return false;
    *out = value;
    at = end + 1;
    return true;
}

bool ParseLine(const std::string& line, DemoCharacter* c) {
    size_t at = 0;
    uint32_t slot, id, head, palette;
    if (!ReadNumber(line, at, kSlots - 1, &slot) || !ReadNumber(line, at, 0xFFFFFFFFu, &id) ||
        !ReadNumber(line, at, 0xFFFF, &head) || !ReadNumber(line, at, 0xFFFF, &palette))
        return false;
    c->slot = uint8_t(slot);
    c->id = id;
    c->head = uint16_t(head);
    c->headPalette = uint16_t(palette);
    // The name is the rest of the line, so "3 7 5 0 Red Fox" gives "Red Fox".
    c->name = line.substr(at);
    return id != 0 && IsDemoCharacterName(c->name);
}

bool Parse(const std::string& text, std::vector<DemoCharacter>* list) {
    std::set<int> slots;
    std::set<uint32_t> ids;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false; // a cut file
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        DemoCharacter c;
        if (!ParseLine(line, &c) || !slots.insert(c.slot).second || !ids.insert(c.id).second)
            return false;
        list->push_back(c);
    }
    return true;
}

} // namespace

bool IsDemoCharacterName(const std::string& name) {
    if (name.size() < 4 || name.size() > 23 || name.front() == ' ' || name.back() == ' ')
        return false;
    // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::vector<DemoCharacter> LoadDemoCharacters(const std::string& path, std::string* setAside) {
    std::vector<DemoCharacter> list;
    std::string text;
    if (!ReadDemoFile(path, &text))
        return list;
    if (Parse(text, &list))
        return list;
    // Lines before the bad one are already in the list.
    list.clear();
    const std::string aside = SetDemoFileAside(path);
    if (setAside)
        *setAside = aside;
    return list;
}

bool SaveDemoCharacters(const std::string& path, const std::vector<DemoCharacter>& list) {
    std::ostringstream out;
    out << kHeader << '\n';
    // The slot is cast because a stream prints a uint8_t as a character.
    for (const DemoCharacter& c : list)
        out << int(c.slot) << ' ' << c.id << ' ' << c.head << ' ' << c.headPalette << ' ' << c.name
            << '\n';
    return WriteDemoFile(path, out.str());
}
