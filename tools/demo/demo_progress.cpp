/*
 * Keeps one demo character's progress in a small text file of "key value" lines, a six-number
 * stats line and a closing end line. Loading reads the whole text, checks it line by line against
 * a table of keys and ranges, and hands over the result only if the entire file passes. A file
 * that fails is set aside and the caller gets defaults. Saving writes from the same table, so the
 * two directions share one list of keys.
 */
#include "demo_progress.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "demo_files.h"

namespace {

constexpr char kHeader[] = "# demo character";
constexpr char kEnd[] = "end";

// One value of the file: its key, where it lives and the range it may take.
struct Field {
    const char* key;
    // Pointer to member, so one table row serves both reading and writing. The bounds must fit an
    // int, because ParseLine narrows the checked long.
    int DemoProgress::*value;
    long low, high;
};
const Field kFields[] = {
    {"level", &DemoProgress::level, 1, demo_zone::kTopLevel},
    {"exp", &DemoProgress::exp, 0, 100000000},
    {"statuspoints", &DemoProgress::statusPoints, 0, 100000},
    {"skillpoints", &DemoProgress::skillPoints, 0, 100000},
    {"basicskill", &DemoProgress::basicSkill, 0, demo_zone::kBasicSkillTop},
    {"hp", &DemoProgress::hp, 1, 1000000},
    {"sp", &DemoProgress::sp, 0, 1000000},
    {"potions", &DemoProgress::potions, 0, 30000},
    {"drops", &DemoProgress::drops, 0, 30000},
    {"weapon", &DemoProgress::weaponWorn, 0, demo_zone::kWeaponLocation},
    {"armour", &DemoProgress::armourWorn, 0, demo_zone::kArmourLocation},
};
constexpr long kTopZeny = 1000000000;

bool Number(const std::string& text, long low, long high, long* out) {
    long value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "12x" stops at the x and is refused, as is a number
    // too big for long. On failure *out is left untouched.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value < low || value > high)
        return false;
    *out = value;
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A worn place is either nothing or the one place the piece goes.
bool WornPlaceFits(const Field& f, long value) {
    // Here high is the one allowed nonzero value, not just a limit: with a high of 2, a 1 passes
    // the range check but is refused here.
    return value == 0 || value == f.high;
}

bool ParseLine(const std::vector<std::string>& words, DemoProgress* p,
               std::set<std::string>* seen) {
    // A line of only spaces gives no words and fails. The key is recorded before its value is
    // checked, so a second "hp" line fails whatever it holds.
    if (words.empty() || !seen->insert(words[0]).second)
        return false;
    long v = 0;
    if (words[0] == "stats") {
        // Seven words: the key and six values.
        if (words.size() != 7)
            return false;
        for (size_t i = 0; i < 6; ++i) {
            if (!Number(words[i + 1], 1, demo_zone::kTopStat, &v))
                return false;
            p->stats[i] = int(v);
        }
        return true;
    }
    if (words.size() != 2)
        return false;
    if (words[0] == "zeny") {
        if (!Number(words[1], 0, kTopZeny, &v))
            return false;
        p->zeny = uint32_t(v);
        return true;
    }
    for (const Field& f : kFields) {
        if (words[0] != f.key)
            continue;
        if (!Number(words[1], f.low, f.high, &v))
            return false;
        if ((f.value == &DemoProgress::weaponWorn || f.value == &DemoProgress::armourWorn) &&
            !WornPlaceFits(f, v))
            return false;
        p->*f.value = int(v);
        return true;
    }
    return false;
}

// Every line whole, every key known and once, and the end line last: anything else is a file
// that was cut or changed by hand.
bool Parse(const std::string& text, DemoProgress* progress) {
    // Filled locally so a failure midway leaves the caller's object alone. A key absent from the
    // file keeps its DemoProgress default.
    DemoProgress p;
    std::set<std::string> seen;
    size_t at = 0;
    bool ended = false;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // A final line without its newline counts as cut, even "end" itself. Nothing may follow
        // the end line, not even a blank or # line.
        if (end == std::string::npos || ended)
            return false;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        if (line == kEnd) {
            ended = true;
            continue;
        }
        if (!ParseLine(Words(line), &p, &seen))
            return false;
    }
    if (!ended)
        return false;
    *progress = p;
    return true;
}

} // namespace

std::string DemoProgressPath(const std::string& folder, uint32_t charId) {
    return (std::filesystem::path(folder) / ("demo_character_" + std::to_string(charId) + ".txt"))
        .string();
}

DemoProgressRead LoadDemoProgress(const std::string& path, DemoProgress* progress,
                                  std::string* setAside) {
    std::string text;
    // When the read fails, the result is fresh defaults and *setAside is not written.
    if (!ReadDemoFile(path, &text)) {
        *progress = DemoProgress{};
        return DemoProgressRead::kFresh;
    }
    if (Parse(text, progress))
        return DemoProgressRead::kRead;
    *progress = DemoProgress{};
    const std::string aside = SetDemoFileAside(path);
    if (setAside)
        *setAside = aside;
    return DemoProgressRead::kSetAside;
}

bool SaveDemoProgress(const std::string& path, const DemoProgress& p) {
    // Ranges are not checked here: a value outside its kFields range is still written, and the
    // next load then refuses the whole file.
    std::ostringstream out;
    out << kHeader << '\n';
    for (const Field& f : kFields)
        out << f.key << ' ' << p.*f.value << '\n';
    out << "stats";
    for (int s : p.stats)
        out << ' ' << s;
    out << '\n' << "zeny " << p.zeny << '\n' << kEnd << '\n';
    return WriteDemoFile(path, out.str());
}
