/*
 * Keeps registry-like keys and values in memory and in one text file in the settings folder. A
 * query or change turns hive and path into one normalised id, locks the single Store, lets Ensure
 * load the file if needed, and works on the Key found by lower-cased id. A change is followed by
 * Save, which writes the whole file anew or, inside a RegBatch, only marks it dirty until the last
 * batch closes. Loading and writing mirror each other: what WriteFile puts out, Parse must read
 * back.
 */
#include "platform/registry/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/files/folders.h"
#include "platform/files/write_all.h"

namespace platform {
namespace {

// Must match the first line of the file exactly; with other text here, existing files are refused
// and moved aside at loading.
constexpr const char* kHeader = "gameclient settings 1";
constexpr const char* kFileName = "settings.txt";

struct NamedValue {
    std::string name;
    RegValue value;
};

// Folds A to Z only, independent of the locale, and leaves bytes from 0x80 up alone, so accented
// letters that differ in case remain different names.
std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

// For each index i, positions maps the lower-cased name of values[i] to i, so entries must come
// and go only through Add and Remove. Values keep the order in which they were added. A pointer
// from Find must not be used after the next Add or Remove, since the vector may move its elements.
struct Key {
    std::string path; // as first created, with the hive prefix
    std::vector<NamedValue> values;
    // Position in values by lower-cased name: a played session's key holds thousands of values,
    // and start-up and every look-up would otherwise compare each name against all of them.
    std::unordered_map<std::string, size_t> positions;

    NamedValue* Find(const std::string& name) {
        auto it = positions.find(Lower(name));
        return it == positions.end() ? nullptr : &values[it->second];
    }

    // False when a value of that name (in any case) is there already.
    bool Add(NamedValue value) {
        // The size before the push is the index that the new value will get; emplace changes
        // nothing when the name is there, so a refusal leaves both containers as they were.
        if (!positions.emplace(Lower(value.name), values.size()).second)
            return false;
        values.push_back(std::move(value));
        return true;
    }

    bool Remove(const std::string& name) {
        auto it = positions.find(Lower(name));
        if (it == positions.end())
            return false;
        const size_t at = it->second;
        positions.erase(it);
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
        // Everything behind the gap moves down by one: after removing index 1 of 0, 1, 2, the
        // value at 2 is found at 1.
        for (auto& entry : positions) {
            if (entry.second > at)
                --entry.second;
        }
        return true;
    }
};

const char* HiveName(RegHive hive) {
    return hive == RegHive::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// "\a\\b\" and "a\b" name the same key.
std::string Normalise(RegHive hive, const std::string& path) {
    // An empty path leaves the bare hive name without a backslash, and that is how RegCreateKey
    // and RegDeleteKey recognise a whole hive. Letter case stays as given; Store lowers it for
    // look-ups.
    std::string r = HiveName(hive);
    size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '\\')
            ++i;
        size_t j = i;
        while (j < path.size() && path[j] != '\\')
            ++j;
        if (j > i) {
            r += '\\';
            r.append(path, i, j - i);
        }
        i = j;
    }
    return r;
}

// Holds the loaded keys and decides when they reach the disk. None of its methods locks: the
// caller takes mutex first and calls Ensure before it looks at keys. m_file remembers which file
// the keys came from.
class Store {
public:
    std::mutex mutex;

    // Reads the file when the folder changed since the last read (or nothing was read yet).
    void Ensure() {
        std::string file = FilePath();
        if (m_loaded && file == m_file)
            return;
        m_keys.clear();
        // With m_loaded set before Load, a missing or unreadable file is not tried again on each
        // call; it counts as loaded with no keys until Forget or a new folder.
        m_file = file;
        m_loaded = true;
        Load();
    }

    void Forget() { m_loaded = false; }

    Key* Find(const std::string& id) {
        auto it = m_keys.find(Lower(id));
        return it == m_keys.end() ? nullptr : &it->second;
    }

    // Keys are stored flat by full path, so each missing parent is created as well. The id must
    // hold a backslash, as the first one ends the hive name: HKEY_CURRENT_USER\A\B adds
    // HKEY_CURRENT_USER\A, then the full path. If nothing was missing, the file is not written.
    bool Create(const std::string& id) {
        bool changed = false;
        size_t pos = id.find('\\');
        while (true) {
            pos = id.find('\\', pos + 1);
            std::string part = id.substr(0, pos);
            std::string lower = Lower(part);
            if (m_keys.find(lower) == m_keys.end()) {
                m_keys[lower] = Key{part, {}, {}};
                changed = true;
            }
            if (pos == std::string::npos)
                break;
        }
        return !changed || Save();
    }

    bool Delete(const std::string& id) {
        std::string lower = Lower(id);
        auto it = m_keys.find(lower);
        if (it == m_keys.end())
            return false;
        // The added backslash limits the match to real subkeys: deleting a\b takes a\b\c along but
        // leaves a\bc.
        std::string prefix = lower + "\\";
        for (auto i = m_keys.begin(); i != m_keys.end();) {
            if (i->first == lower || i->first.compare(0, prefix.size(), prefix) == 0) {
                i = m_keys.erase(i);
            } else {
                ++i;
            }
        }
        return Save();
    }

    bool Save();

    // The first usable variable wins, and one set to an empty text counts as unset. The
    // environment is read at each call, which is how Ensure sees a changed folder.
    std::string FolderPath() const {
        const char* dir = std::getenv("GC_CONFIG_DIR");
        if (dir && *dir)
            return dir;
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        if (xdg && *xdg == '/')
            return std::string(xdg) + "/gameclient";
        const char* home = std::getenv("HOME");
        if (home && *home)
            return std::string(home) + "/.config/gameclient";
        return ".config/gameclient";
    }
    std::string FilePath() const { return FolderPath() + "/" + kFileName; }

    // Called between the finished temporary file and the rename, with mutex held, so a hook that
    // calls a function which locks the store would wait for itself.
    RegWriteHook hook = nullptr;
    int batchDepth = 0;
    bool dirty = false;

    bool Flush() {
        dirty = false;
        return WriteFile();
    }

private:
    bool WriteFile();
    void Load();
    bool Parse(const std::string& text, size_t& unreadable);

    std::map<std::string, Key> m_keys; // by lower-cased path
    std::string m_file;
    bool m_loaded = false;
    bool m_warnedSave = false;
};

Store& GetStore() {
    static Store store;
    return store;
}

// --- text form -------------------------------------------------------------------------

void AppendQuoted(std::string& out, const std::string& s) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // index kHex out of range.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Control and non-ASCII bytes become two hex digits: a line feed is written as \x0a,
            // so a value cannot break the one-line form that SplitLines relies on.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at line[pos]; pos moves past it.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    // Only an unescaped quote ends the text; a line that runs out before it gives false, with out
    // holding what was read so far.
    out.clear();
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"')
            return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size())
            return false;
        char e = line[pos++];
        if (e == '"' || e == '\\') {
            out += e;
        } else if (e == 'x') {
            if (pos + 2 > line.size())
                return false;
            int hi = HexDigit(line[pos]), lo = HexDigit(line[pos + 1]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
        } else {
            return false;
        }
    }
    return false;
}

bool ExpectSpace(const std::string& line, size_t& pos) {
    if (pos >= line.size() || line[pos] != ' ')
        return false;
    ++pos;
    return true;
}

// The value of a dword, string or binary line from pos on; false when it is none (a word such
// as "nan", a number past 32 bits, an open quote, an odd hex digit).
bool ReadValue(const std::string& word, const std::string& line, size_t pos, RegValue& out) {
    if (word == "dword") {
        const std::string digits = line.substr(pos);
        // 4294967295 has ten digits, and ten digits cannot overflow the 64-bit sum, so the range
        // test after the loop is exact: 4294967296 is refused there.
        if (digits.empty() || digits.size() > 10)
            return false;
        uint64_t v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + static_cast<uint64_t>(c - '0');
        }
        if (v > 0xFFFFFFFFull)
            return false;
        out.type = RegType::Dword;
        out.dword = static_cast<uint32_t>(v);
        return true;
    }
    if (word == "string") {
        out.type = RegType::String;
        return ReadQuoted(line, pos, out.text) && pos == line.size();
    }
    if (word == "binary") {
        out.type = RegType::Binary;
        std::string hex = line.substr(pos);
        // A dash is how WriteFile marks a value with no bytes; otherwise two digits make a byte,
        // so 0aff gives 0x0a and 0xff.
        if (hex == "-")
            hex.clear();
        if (hex.size() % 2)
            return false;
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            out.bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
        return true;
    }
    return false;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end; // edited elsewhere
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

// A line that cannot be read costs its own value, and a key line that cannot be read the values
// under it; the rest of the file stays. Only a file that is no settings file at all, or that
// names one key or one value twice (which one would hold?), is refused whole.
bool Store::Parse(const std::string& text, size_t& unreadable) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || lines[0] != kHeader)
        return false;
    Key* current = nullptr;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#')
            continue;
        // For the line dword "Volume" 7, ReadQuoted takes the name from position 6 and leaves pos
        // on the space before the 7. Without a space pos is the line's end, so no name is read.
        const size_t sp = line.find(' ');
        const std::string word = line.substr(0, sp);
        size_t pos = sp == std::string::npos ? line.size() : sp + 1;
        std::string name;
        const bool named = ReadQuoted(line, pos, name);
        if (word == "key") {
            // Cleared before the checks, so values below a bad key line are counted as unreadable
            // and not given to the key above.
            current = nullptr;
            if (!named || pos != line.size() || name.empty()) {
                ++unreadable;
                continue;
            }
            const std::string lower = Lower(name);
            if (m_keys.count(lower))
                return false;
            current = &(m_keys[lower] = Key{name, {}, {}});
            continue;
        }
        NamedValue nv{name, {}};
        if (!current || !named || !ExpectSpace(line, pos) ||
            !ReadValue(word, line, pos, nv.value)) {
            ++unreadable;
            continue;
        }
        if (!current->Add(std::move(nv)))
            return false; // two values of one name
    }
    return true;
}

// A missing file gives true with exists false, so a first run starts without a warning; false
// means a real failure. An interrupted read is repeated.
bool ReadWholeFile(const std::string& path, std::string& out, bool& exists) {
    exists = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    exists = true;
    char buf[8192];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// A write killed between its temporary file and the rename leaves "settings.txt.tmp-<pid>"
// behind; those of processes that are gone are removed, those of a running client are its own.
void RemoveStaleTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = std::string(kFileName) + ".tmp-";
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
            continue;
        const char* digits = name + prefix.size();
        char* end = nullptr;
        errno = 0;
        long pid = std::strtol(digits, &end, 10);
        // The whole rest of the name must be a positive number; a name such as
        // settings.txt.tmp-12x is left alone, and so is this process's own file.
        if (end == digits || *end != '\0' || errno != 0 || pid <= 0 || pid == ::getpid())
            continue;
        // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves it
        // gone; EPERM, for one, means that it runs under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::string path = folder + "/" + name;
        if (::unlink(path.c_str()) == 0)
            std::fprintf(stderr, "settings: removed %s left by an interrupted save\n",
                         path.c_str());
    }
    ::closedir(dir);
}

// Leaves m_keys empty unless the file was parsed. A missing file is silent, one that cannot be
// read is reported and left in place, and one that Parse refuses is renamed.
void Store::Load() {
    RemoveStaleTemporaryFiles(FolderPath());
    std::string text;
    bool exists = false;
    if (!ReadWholeFile(m_file, text, exists)) {
        std::fprintf(stderr, "settings: cannot read %s (%s); defaults apply\n", m_file.c_str(),
                     std::strerror(errno));
        return;
    }
    size_t unreadable = 0;
    if (!exists)
        return;
    if (Parse(text, unreadable)) {
        if (unreadable)
            std::fprintf(stderr,
                         "settings: %zu line(s) of %s could not be read; their values take "
                         "their defaults\n",
                         unreadable, m_file.c_str());
        return;
    }
    // Parse may have stopped half-way, and the keys read up to there must not count.
    m_keys.clear();
    // Keep the damaged file for the user under a name no later run reuses.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside;
    // The stamp is exact only to the second, and rename would replace an existing file, so -1, -2
    // and so on are tried until stat finds nothing there.
    for (int i = 0; i < 1000; ++i) {
        aside = m_file + ".corrupt-" + stamp + (i ? "-" + std::to_string(i) : "");
        struct stat st;
        if (::stat(aside.c_str(), &st) != 0)
            break;
    }
    if (::rename(m_file.c_str(), aside.c_str()) == 0) {
        std::fprintf(stderr, "settings: %s could not be parsed; kept as %s, defaults apply\n",
                     m_file.c_str(), aside.c_str());
    } else {
        std::fprintf(stderr,
                     "settings: %s could not be parsed (and not moved aside); defaults "
                     "apply\n",
                     m_file.c_str());
    }
}

// Inside a batch true only means noted; the result of the write comes from the Commit that closes
// the last batch.
bool Store::Save() {
    if (batchDepth > 0) {
        dirty = true;
        return true;
    }
    return WriteFile();
}

// Writes every key to a temporary file beside the real one and renames it over, so a reader finds
// either the old file or the new one complete. The fsync must come before the rename, else a power
// loss could leave the real name on data that had not reached the disk.
bool Store::WriteFile() {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& entry : m_keys) {
        const Key& key = entry.second;
        text += "key ";
        AppendQuoted(text, key.path);
        text += '\n';
        for (const NamedValue& v : key.values) {
            switch (v.value.type) {
            case RegType::Dword:
                text += "dword ";
                AppendQuoted(text, v.name);
                text += ' ' + std::to_string(v.value.dword);
                break;
            case RegType::String:
                text += "string ";
                AppendQuoted(text, v.name);
                text += ' ';
                AppendQuoted(text, v.value.text);
                break;
            case RegType::Binary: {
                static const char kHex[] = "0123456789abcdef";
                text += "binary ";
                AppendQuoted(text, v.name);
                text += ' ';
                if (v.value.bytes.empty())
                    text += '-';
                for (uint8_t b : v.value.bytes) {
                    text += kHex[b >> 4];
                    text += kHex[b & 15];
                }
                break;
            }
            }
            text += '\n';
        }
    }

    std::string folder = FolderPath();
    std::string temp = m_file + ".tmp-" + std::to_string(::getpid());
    bool ok = MakeFolders(folder);
    int fd = ok ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    ok = fd >= 0;
    if (ok) {
        ok = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
        // close stands first so that it also runs after a failed write; its own failure counts
        // too.
        ok = (::close(fd) == 0) && ok;
        if (ok && hook)
            hook();
        ok = ok && ::rename(temp.c_str(), m_file.c_str()) == 0;
        if (!ok)
            ::unlink(temp.c_str());
    }
    if (ok) {
        // Makes the rename itself last through a power loss. A failure here does not change the
        // result, as the new file is already in place.
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    } else if (!m_warnedSave) {
        m_warnedSave = true;
        std::fprintf(stderr, "settings: cannot write %s (%s)\n", m_file.c_str(),
                     std::strerror(errno));
    }
    return ok;
}

NamedValue* FindValue(Key& key, const std::string& name) {
    return key.Find(name);
}

// Compares only the member that the type uses, so leftovers in the others do not cause a write.
bool SameValue(const RegValue& a, const RegValue& b) {
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case RegType::Dword:
        return a.dword == b.dword;
    case RegType::String:
        return a.text == b.text;
    case RegType::Binary:
        return a.bytes == b.bytes;
    }
    return false;
}

} // namespace

bool RegKeyExists(RegHive hive, const std::string& path) {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    return s.Find(Normalise(hive, path)) != nullptr;
}

bool RegCreateKey(RegHive hive, const std::string& path) {
    std::string id = Normalise(hive, path);
    if (id.find('\\') == std::string::npos)
        return false; // a hive is not a key of its own
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    return s.Create(id);
}

bool RegDeleteKey(RegHive hive, const std::string& path) {
    std::string id = Normalise(hive, path);
    if (id.find('\\') == std::string::npos)
        return false; // never a whole hive
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    return s.Delete(id);
}

// The typed queries build on this. The value is assigned to out while the lock is held, since
// another thread may change or remove it afterwards; out is left alone on false.
bool RegQueryValue(RegHive hive, const std::string& path, const std::string& name, RegValue& out) {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    Key* key = s.Find(Normalise(hive, path));
    if (!key)
        return false;
    NamedValue* v = FindValue(*key, name);
    if (!v)
        return false;
    out = v->value;
    return true;
}

bool RegQueryDword(RegHive hive, const std::string& path, const std::string& name, uint32_t& out) {
    RegValue v;
    if (!RegQueryValue(hive, path, name, v) || v.type != RegType::Dword)
        return false;
    out = v.dword;
    return true;
}

bool RegQueryString(RegHive hive, const std::string& path, const std::string& name,
                    std::string& out, size_t maxBytes) {
    RegValue v;
    if (!RegQueryValue(hive, path, name, v) || v.type != RegType::String)
        return false;
    // One byte is counted for a terminator: with maxBytes 8, seven characters pass and eight are
    // refused, not cut.
    if (v.text.size() + 1 > maxBytes)
        return false;
    out = v.text;
    return true;
}

bool RegQueryBinary(RegHive hive, const std::string& path, const std::string& name,
                    std::vector<uint8_t>& out, size_t maxBytes) {
    RegValue v;
    if (!RegQueryValue(hive, path, name, v) || v.type != RegType::Binary)
        return false;
    if (v.bytes.size() > maxBytes)
        return false;
    out = v.bytes;
    return true;
}

// Does not create the key: RegCreateKey must come first, else the result is false. An existing
// value keeps its place and first spelling, and may change type.
bool RegSetValue(RegHive hive, const std::string& path, const std::string& name,
                 const RegValue& value) {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    Key* key = s.Find(Normalise(hive, path));
    if (!key)
        return false;
    NamedValue* v = FindValue(*key, name);
    if (v) {
        // Every window and list saves what it holds on the way out; most of it is unchanged, and
        // each write waits for the disk.
        if (SameValue(v->value, value))
            return true;
        v->value = value;
    } else {
        key->Add(NamedValue{name, value});
    }
    return s.Save();
}

bool RegSetDword(RegHive hive, const std::string& path, const std::string& name, uint32_t value) {
    RegValue v;
    v.type = RegType::Dword;
    v.dword = value;
    return RegSetValue(hive, path, name, v);
}

bool RegSetString(RegHive hive, const std::string& path, const std::string& name,
                  const std::string& value) {
    RegValue v;
    v.type = RegType::String;
    v.text = value;
    return RegSetValue(hive, path, name, v);
}

bool RegDeleteValue(RegHive hive, const std::string& path, const std::string& name) {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    Key* key = s.Find(Normalise(hive, path));
    if (!key)
        return false;
    // Nothing is written when the name was not there, and the result is then false.
    return key->Remove(name) && s.Save();
}

// Names come in the order they were added and as first spelled; an empty list means a missing key
// as well as one without values.
std::vector<std::string> RegListValues(RegHive hive, const std::string& path) {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    std::vector<std::string> names;
    if (Key* key = s.Find(Normalise(hive, path))) {
        for (const NamedValue& v : key->values)
            names.push_back(v.name);
    }
    return names;
}

std::string RegSettingsFolder() {
    return GetStore().FolderPath();
}
std::string RegSettingsFile() {
    return GetStore().FilePath();
}

// Only marks the keys as not loaded; the next Ensure drops them and reads the file.
void RegReload() {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Forget();
}

// Batches nest and count in the one Store, so writes from other threads are held back as well.
RegBatch::RegBatch() {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Ensure();
    ++s.batchDepth;
}

// The result of the write is lost here; a caller who needs it calls Commit first.
RegBatch::~RegBatch() {
    Commit();
}

// m_open lets the depth drop once for each batch, although the destructor calls this again. With
// two nested batches the inner Commit takes the depth from 2 to 1 and returns true without
// writing; the outer one writes, if something changed.
bool RegBatch::Commit() {
    if (!m_open)
        return true;
    m_open = false;
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (--s.batchDepth > 0 || !s.dirty)
        return true;
    return s.Flush();
}

void RegSetBeforeRenameHook(RegWriteHook hook) {
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hook = hook;
}

} // namespace platform
