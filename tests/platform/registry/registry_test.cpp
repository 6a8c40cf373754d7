/*
 * Checks a settings store that keeps registry-style keys and values in one text file. Tests make a
 * SettingsFolder first, so that the file has a folder of its own, then either change keys through
 * the Reg calls or write the file's text by hand before the first lookup. RegReload makes the next
 * query go back to the file, so what is read after it shows what reached the disk. Damaged files
 * are judged by the message on stderr, by the values still readable and by the files left in the
 * folder. The before-rename hook outlives a single call, so a test that sets it in this process
 * takes it off again.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/settings_folder.h"

using namespace platform;

namespace {

// Three levels deep, so that creating it also has to create the two parents, which the key tests
// look up and delete by themselves.
const std::string kKey = "Software\\Dunmere Soft\\Velmoran";

// The order of directory_iterator is unspecified, so callers compare names only where a single
// file is expected and otherwise look just at the count.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    return names;
}

// Writes one value of each type with its edge cases, drops the copy in memory and compares what
// comes back from the file.
TEST(Registry, EveryTypeSurvivesARoundTripThroughTheFile) {
    SettingsFolder folder;
    ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, kKey));
    // Holds a quote, a backslash, a newline, a control byte and two bytes above 0x7f. Written raw
    // into a line of quoted text, the first three would end or split the value, so they must be
    // escaped on saving and restored on loading.
    std::string awkward = "a \"quoted\" \\ text\nwith \x01 and \xc7\xd1 bytes";
    // Sixteen bytes that include zero, both line-end bytes, a quote (0x22) and a backslash (0x5c),
    // so a binary value that passed through a text or NUL-terminated form would come back changed.
    std::vector<uint8_t> guid = {0x00, 0x11, 0xff, 0x80, 0x7f, 0x0a, 0x0d, 0x22,
                                 0x5c, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "ISVOODOO", 0xFFFFFFFFu));
    ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "ZERO", 0));
    ASSERT_TRUE(RegSetString(RegHive::LocalMachine, kKey, "DEVICENAME", awkward));
    ASSERT_TRUE(RegSetString(RegHive::LocalMachine, kKey, "EMPTY", ""));
    ASSERT_TRUE(RegSetBinary(RegHive::LocalMachine, kKey, "GUIDDEVICE", guid));
    ASSERT_TRUE(RegSetBinary(RegHive::LocalMachine, kKey, "NOTHING", {}));
    ASSERT_TRUE(RegCreateKey(RegHive::CurrentUser, "Software\\Dunmere\\VelmoranOnline"));
    ASSERT_TRUE(
        RegSetString(RegHive::CurrentUser, "Software\\Dunmere\\VelmoranOnline", "VelPath", "/x"));

    RegReload(); // read back from the file, not from memory
    uint32_t d = 0;
    // Asked for in lower case although it was set in upper case: names match without regard to
    // case, also after a reload.
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, kKey, "isvoodoo", d));
    EXPECT_EQ(d, 0xFFFFFFFFu);
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, kKey, "ZERO", d));
    EXPECT_EQ(d, 0u);
    std::string s;
    EXPECT_TRUE(RegQueryString(RegHive::LocalMachine, kKey, "DEVICENAME", s, 1024));
    EXPECT_EQ(s, awkward);
    // The limit counts the terminating NUL, so an empty string needs exactly 1.
    EXPECT_TRUE(RegQueryString(RegHive::LocalMachine, kKey, "EMPTY", s, 1));
    EXPECT_EQ(s, "");
    std::vector<uint8_t> b;
    EXPECT_TRUE(RegQueryBinary(RegHive::LocalMachine, kKey, "GUIDDEVICE", b, 16));
    EXPECT_EQ(b, guid);
    // The vector still holds the 16 bytes of the query before, so finding it empty shows that a
    // successful query replaces the old content.
    EXPECT_TRUE(RegQueryBinary(RegHive::LocalMachine, kKey, "NOTHING", b, 16));
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(RegQueryString(RegHive::CurrentUser, "Software\\Dunmere\\VelmoranOnline", "VELPATH",
                               s, 260));
    EXPECT_EQ(s, "/x");
    // The hives are apart even though they share a file.
    EXPECT_FALSE(RegKeyExists(RegHive::CurrentUser, kKey));

    // The mask keeps only the permission bits of st_mode. 0600 means that the owner alone may read
    // and write the settings.
    struct stat st;
    ASSERT_EQ(::stat(RegSettingsFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Goes through the rules for keys and values in memory: parents, case, separators, size limits,
// types and deletion.
TEST(Registry, KeysAndValuesFollowTheRegistryRules) {
    SettingsFolder folder;
    EXPECT_FALSE(RegSetDword(RegHive::LocalMachine, kKey, "X", 1)) << "key must exist first";
    // The refused write above must not have left a part of the path behind.
    EXPECT_FALSE(RegKeyExists(RegHive::LocalMachine, "Software"));
    ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, kKey));
    // The parents were made along with the key, and a path matches in any case. The next two
    // lookups show that a trailing or doubled backslash does not change which key is meant.
    EXPECT_TRUE(RegKeyExists(RegHive::LocalMachine, "software\\DUNMERE SOFT"));
    EXPECT_TRUE(RegKeyExists(RegHive::LocalMachine, kKey + "\\"));
    EXPECT_TRUE(RegKeyExists(RegHive::LocalMachine, "Software\\Dunmere Soft\\\\Velmoran"));

    ASSERT_TRUE(RegSetString(RegHive::LocalMachine, kKey, "NAME", "0123456789"));
    std::string s = "kept";
    // The ten characters and the NUL need 11 places, so a limit of 10 fails and leaves the output
    // as it was, while 11 succeeds below.
    EXPECT_FALSE(RegQueryString(RegHive::LocalMachine, kKey, "NAME", s, 10)); // no room for NUL
    EXPECT_EQ(s, "kept");
    EXPECT_TRUE(RegQueryString(RegHive::LocalMachine, kKey, "NAME", s, 11));
    uint32_t d = 7;
    EXPECT_FALSE(RegQueryDword(RegHive::LocalMachine, kKey, "NAME", d)); // wrong type
    EXPECT_EQ(d, 7u);
    ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "name", 3)); // same value, new type
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, kKey, "NAME", d));
    EXPECT_EQ(d, 3u);
    // Still one entry, so setting "name" replaced the string "NAME" and did not add a second value
    // beside it.
    EXPECT_EQ(RegListValues(RegHive::LocalMachine, kKey).size(), 1u);

    ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, kKey + "\\ShortCutList"));
    // Deleting a key takes everything under it, here two levels down, but leaves its parent. The
    // empty path would mean the hive itself and is refused.
    EXPECT_TRUE(RegDeleteKey(RegHive::LocalMachine, "Software\\Dunmere Soft"));
    EXPECT_FALSE(RegKeyExists(RegHive::LocalMachine, kKey + "\\ShortCutList"));
    EXPECT_TRUE(RegKeyExists(RegHive::LocalMachine, "Software"));
    EXPECT_FALSE(RegDeleteKey(RegHive::LocalMachine, ""));
}

// Runs in the forked child once the temporary file is written but not yet renamed. _exit skips
// destructors and exit handlers, so the child does not clean up its copies of the parent's
// objects. Status 0 tells this end apart from the 1 after the write.
void ExitBeforeRename() {
    ::_exit(0);
}

// Ends a forked writer between its two steps, then checks that the old file is unchanged, that the
// leftover is cleared at the next load and that writing goes on as before.
TEST(Registry, ACrashBetweenWriteAndRenameLosesNothing) {
    SettingsFolder folder;
    ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, kKey));
    ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "SOUNDMODE", 2));
    std::string before = ReadTextFile(RegSettingsFile());

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set only in the child. The parent's copy of the hook stays as it was, so its own later
        // writes go through.
        RegSetBeforeRenameHook(ExitBeforeRename);
        RegSetDword(RegHive::LocalMachine, kKey, "SOUNDMODE", 0);
        ::_exit(1); // not reached: the hook ends the child first
    }
    int status = 0;
    // Waiting also reaps the child. Until then its process id would still exist, and its temporary
    // file would look like that of a running writer.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the write stopped at the hook";

    EXPECT_EQ(ReadTextFile(RegSettingsFile()), before);
    // A temporary file's name ends in the process id of its writer, which is how a leftover can be
    // told from a write in progress. The next file uses id 1, a process that is there for as long
    // as the system runs.
    const std::string stray = RegSettingsFile() + ".tmp-" + std::to_string(child);
    EXPECT_TRUE(std::filesystem::exists(stray));
    // A temporary file of a process that still runs is not touched.
    const std::string running = RegSettingsFile() + ".tmp-1";
    { std::ofstream(running) << "in progress"; }
    RegReload();
    uint32_t mode = 0;
    // The child was storing 0, so reading 2 shows that its unfinished write was not picked up.
    // This query comes before the checks on the files, so the load has happened by then.
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, kKey, "SOUNDMODE", mode));
    EXPECT_EQ(mode, 2u);
    EXPECT_FALSE(std::filesystem::exists(stray)) << "the dead writer's file is removed at start";
    EXPECT_TRUE(std::filesystem::exists(running));
    std::filesystem::remove(running);
    // A later write still works with the stray temporary file beside it.
    EXPECT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "SOUNDMODE", 1));
    RegReload();
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, kKey, "SOUNDMODE", mode));
    EXPECT_EQ(mode, 1u);
}

// A file without the expected first line is not read at all: it is renamed, one message is printed
// and the store starts empty.
TEST(Registry, AnUnreadableFileIsKeptAsideAndDefaultsApply) {
    // The first text is no settings file, the second has a header ending in 2 where readable files
    // have 1, and the third has well-formed lines but no header.
    const char* damaged[] = {
        "not a settings file\n",
        "gameclient settings 2\nkey \"HKEY_LOCAL_MACHINE\\\\A\"\n",
        "key \"HKEY_LOCAL_MACHINE\\\\A\"\ndword \"X\" 1\n",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        SettingsFolder folder;
        ASSERT_TRUE(WriteTextFile(RegSettingsFile(), text));
        // Capturing starts before the first lookup because that lookup is what reads the file and
        // prints the message.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(RegKeyExists(RegHive::LocalMachine, "A"));
        std::string err = testing::internal::GetCapturedStderr();
        // One newline means exactly one line of output for a damaged file.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

        std::vector<std::string> files = FilesIn(folder.Path());
        ASSERT_EQ(files.size(), 1u);
        // rfind with position 0 can only match at the start, so this checks the prefix and leaves
        // the rest of the name open.
        EXPECT_EQ(files[0].rfind("settings.txt.corrupt-", 0), 0u) << files[0];
        EXPECT_EQ(ReadTextFile(folder.File(files[0])), text);

        // New settings go to a fresh file; the damaged copy stays.
        ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, "A"));
        // Two files now: the fresh settings and the copy set aside, which the save did not
        // overwrite.
        EXPECT_EQ(FilesIn(folder.Path()).size(), 2u);
    }
}

// A line that cannot be read (a word where a number belongs, a number past 32 bits, an open
// quote, a type the file does not know) costs only its own value, which takes its default; the
// values around it and the other keys stay, and the next save writes the file without it.
TEST(Registry, ALineThatCannotBeReadCostsOnlyItsValue) {
    // Each entry breaks a different rule. 4294967296 is 2^32, one more than a dword can hold,
    // "abc" has an odd number of hex digits, "\q" is no known escape, and text after a closing
    // quote spoils the whole line.
    const char* badLines[] = {
        "dword \"Volume\" nan",
        "dword \"Volume\" inf",
        "dword \"Volume\" 1e309",
        "dword \"Volume\" -1",
        "dword \"Volume\" 99999999999",
        "dword \"Volume\" 4294967296",
        "dword \"Volume\" ",
        "dword \"Volume\"",
        "binary \"Volume\" abc",
        "binary \"Volume\" zz",
        "string \"Volume\" \"open",
        "string \"Volume\" \"closed\" and more",
        "float \"Volume\" 1.5",
        "dword Volume 1",
        "dword \"Vol\\q\" 1",
        "garbage",
    };
    const std::string head = "gameclient settings 1\n";
    const std::string keyA = "key \"HKEY_LOCAL_MACHINE\\\\A\"\ndword \"Before\" 1\n";
    const std::string rest = "dword \"After\" 2\nkey \"HKEY_LOCAL_MACHINE\\\\B\"\n"
                             "string \"Other\" \"kept\"\n";
    for (const char* bad : badLines) {
        SCOPED_TRACE(bad);
        SettingsFolder folder;
        // The bad line stands between "Before" and "After" in key A, with key B behind it, so a
        // reader that stopped there or skipped too much would lose one of them.
        ASSERT_TRUE(WriteTextFile(RegSettingsFile(), head + keyA + bad + "\n" + rest));
        testing::internal::CaptureStderr();
        uint32_t v = 0;
        EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, "A", "Before", v));
        EXPECT_EQ(v, 1u);
        const std::string err = testing::internal::GetCapturedStderr();
        // The message names the file and counts the lines dropped, here always one.
        EXPECT_NE(err.find("1 line(s) of " + RegSettingsFile() + " could not be read"),
                  std::string::npos)
            << err;
        EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, "A", "After", v));
        EXPECT_EQ(v, 2u);
        EXPECT_EQ(RegListValues(RegHive::LocalMachine, "A"),
                  (std::vector<std::string>{"Before", "After"}));
        std::string text;
        EXPECT_TRUE(RegQueryString(RegHive::LocalMachine, "B", "Other", text, 16));
        EXPECT_EQ(text, "kept");
        // Unlike a file with a bad header, this one stays in place and no copy is set aside.
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"settings.txt"});

        // The new value must differ from the 1 already held. Setting the same value writes
        // nothing, and the bad line would then stay in the file.
        ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, "A", "Before", 3));
        RegReload();
        testing::internal::CaptureStderr();
        EXPECT_EQ(RegListValues(RegHive::LocalMachine, "A"),
                  (std::vector<std::string>{"Before", "After"}));
        // The second load is silent because the save wrote only what had been understood.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ReadTextFile(RegSettingsFile()).find("Volume"), std::string::npos);
    }
}

// A value above any key belongs to none, and the values under a key line that cannot be read
// belong to a key nobody can name: they are dropped, never given to the key before them.
TEST(Registry, ValuesWithoutAKeyAreDroppedAndTheOtherKeysStay) {
    SettingsFolder folder;
    ASSERT_TRUE(WriteTextFile(RegSettingsFile(),
                              "gameclient settings 1\ndword \"Stray\" 9\n"
                              "key \"HKEY_LOCAL_MACHINE\\\\A\"\ndword \"Kept\" 1\n"
                              "key \"HKEY_LOCAL_MACHINE\\\\B\n"
                              "dword \"Lost\" 5\nbinary \"LostToo\" 00\n"
                              "key \"HKEY_LOCAL_MACHINE\\\\C\"\ndword \"Also\" 6\n"));
    testing::internal::CaptureStderr();
    // A lists only its own value. Had the unreadable key line been skipped alone, "Lost" and
    // "LostToo" would have landed here.
    EXPECT_EQ(RegListValues(RegHive::LocalMachine, "A"), std::vector<std::string>{"Kept"});
    const std::string err = testing::internal::GetCapturedStderr();
    // The four are "Stray" above any key, the key line for B with its open quote, and the two
    // values below it.
    EXPECT_NE(err.find("4 line(s)"), std::string::npos) << err;
    EXPECT_FALSE(RegKeyExists(RegHive::LocalMachine, "B"));
    uint32_t v = 0;
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, "C", "Also", v));
    EXPECT_EQ(v, 6u);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"settings.txt"});
}

// The carriage return before each newline must not count as part of a line: the header still has
// to match, the key's quote to close and "7\r" to read as 7.
TEST(Registry, AFileSavedWithWindowsLineEndsStillReads) {
    SettingsFolder folder;
    ASSERT_TRUE(WriteTextFile(RegSettingsFile(),
                              "gameclient settings 1\r\nkey \"HKEY_LOCAL_MACHINE\\\\A\"\r\n"
                              "dword \"X\" 7\r\n"));
    uint32_t v = 0;
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, "A", "X", v));
    EXPECT_EQ(v, 7u);
}

// While a batch is open, changes stay in memory. Batches nest, and the file is written when the
// outer one is committed.
TEST(Registry, ABatchWritesTheFileOnceAtItsEnd) {
    SettingsFolder folder;
    ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, kKey));
    std::string before = ReadTextFile(RegSettingsFile());
    {
        RegBatch outer;
        {
            // Its end must not write, since the outer batch is still open. Otherwise a function
            // with a batch of its own would break up its caller's.
            RegBatch inner;
            for (int i = 0; i < 200; ++i) {
                ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "V" + std::to_string(i),
                                        static_cast<uint32_t>(i)));
            }
        }
        EXPECT_EQ(ReadTextFile(RegSettingsFile()), before) << "the outer batch still holds it";
        uint32_t v = 0;
        // Queries see the batched values at once, although the file does not have them yet.
        EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, kKey, "V199", v));
        EXPECT_EQ(v, 199u);
        EXPECT_TRUE(outer.Commit());
    }
    RegReload();
    // The key was empty before, so the count is exactly V0 to V199, now read from the file.
    EXPECT_EQ(RegListValues(RegHive::LocalMachine, kKey).size(), 200u);
}

// Counts writes of the file through the before-rename hook, which runs once for each write that
// gets as far as its rename.
int g_writes = 0;
void CountWrite() {
    ++g_writes;
}

// Saving what is held already writes nothing: each write waits for the disk, and the program
// saves every window and list on its way out.
TEST(Registry, AValueSetToWhatItHoldsWritesNothing) {
    SettingsFolder folder;
    ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, kKey));
    ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "POS", 3));
    ASSERT_TRUE(RegSetString(RegHive::LocalMachine, kKey, "NAME", "walker"));
    ASSERT_TRUE(RegSetBinary(RegHive::LocalMachine, kKey, "ITEMS", {1, 2, 3}));
    // The count starts and the hook goes on after the setup, whose own writes would otherwise be
    // included.
    g_writes = 0;
    RegSetBeforeRenameHook(CountWrite);
    EXPECT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "pos", 3));
    EXPECT_TRUE(RegSetString(RegHive::LocalMachine, kKey, "NAME", "walker"));
    EXPECT_TRUE(RegSetBinary(RegHive::LocalMachine, kKey, "ITEMS", {1, 2, 3}));
    EXPECT_TRUE(RegCreateKey(RegHive::LocalMachine, kKey));
    {
        // A batch in which nothing changed must not write when it closes either.
        RegBatch batch;
        EXPECT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "POS", 3));
    }
    EXPECT_EQ(g_writes, 0);
    // A change of value or of type is written.
    EXPECT_TRUE(RegSetDword(RegHive::LocalMachine, kKey, "POS", 4));
    EXPECT_TRUE(RegSetString(RegHive::LocalMachine, kKey, "ITEMS", "1 2 3"));
    // One write for POS going from 3 to 4 and one for ITEMS turning from binary into a string.
    EXPECT_EQ(g_writes, 2);
    RegSetBeforeRenameHook(nullptr);
    RegReload();
    uint32_t pos = 0;
    EXPECT_TRUE(RegQueryDword(RegHive::LocalMachine, kKey, "POS", pos));
    EXPECT_EQ(pos, 4u);
}

// Follows the order in which the folder is chosen: GC_CONFIG_DIR as it stands, then "gameclient"
// under XDG_CONFIG_HOME, then the same under .config in the home folder.
TEST(Registry, TheFolderComesFromTheEnvironment) {
    SettingsFolder folder;
    EXPECT_EQ(RegSettingsFolder(), folder.Path());
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is changed.
    std::string oldXdg = old ? old : "";
    ::unsetenv("GC_CONFIG_DIR");
    std::string xdg = folder.File("xdg");
    ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    EXPECT_EQ(RegSettingsFolder(), xdg + "/gameclient");
    ASSERT_TRUE(RegCreateKey(RegHive::LocalMachine, "A"));
    // Neither the xdg folder nor the one inside it existed, so creating the first key also makes
    // the missing folders.
    EXPECT_TRUE(std::filesystem::exists(xdg + "/gameclient/settings.txt"));
    ::unsetenv("XDG_CONFIG_HOME");
    // Only the path is compared here. Nothing is set after this point, so the test does not write
    // to the user's own settings.
    EXPECT_EQ(RegSettingsFolder(), std::string(std::getenv("HOME")) + "/.config/gameclient");
    if (old)
        ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
}

// --- the same values and the same saved bytes, whatever the size of a key ----------------

const std::string kHead = "gameclient settings 1\n";
// A backslash is doubled in the file and doubled again in the C++ literal: the four here are two
// in the file and one in the key path.
const std::string kKeyA = "key \"HKEY_LOCAL_MACHINE\\\\A\"\n";
const std::string kKeyB = "key \"HKEY_LOCAL_MACHINE\\\\B\"\n";

// A key of as many values as a played session's skill levels, its names in mixed case.
std::string ManyLevels(int count) {
    // The values run from 0 to 10 and start over, so entry 3000 holds 3000 % 11 = 8 and entry 3322
    // holds 0.
    std::string text;
    for (int i = 0; i < count; ++i)
        text +=
            "dword \"Skill_Level" + std::to_string(i) + "_Use2\" " + std::to_string(i % 11) + "\n";
    return text;
}

// One query and its expected result. For a name that is not found dword stays 0, because the test
// starts from 0 and a failed query leaves its output alone.
struct Lookup {
    std::string key;
    std::string name; // asked in any case
    bool found;
    uint32_t dword = 0;
};

// A file to load, what must be readable from it, and the exact bytes expected after the changes.
// Changes are held as int64_t, so that -1 can mean deletion without taking a value from the 32-bit
// range. A refused case ends after the lookups and uses neither changes nor saved.
struct SettingsCase {
    const char* what;
    std::string file;
    bool refused; // kept aside: the settings start empty
    std::vector<Lookup> lookups;
    std::vector<std::string> listed; // the names of key A, in order
    // Changes made after reading, then the file as saved.
    std::vector<std::pair<std::string, int64_t>> changes; // into key A; -1 deletes
    std::string saved;
};

std::vector<SettingsCase> SettingsCases() {
    const int kPlayed = 3323;
    std::vector<std::string> many;
    for (int i = 0; i < kPlayed; ++i)
        many.push_back("Skill_Level" + std::to_string(i) + "_Use2");
    // The saved text expected for the large key. Entry 3 is deleted and set again, so it leaves
    // its place and returns at the end under the spelling of the last call, while entry 3000 goes
    // from 8 to 9 where it stands.
    std::string manyChanged;
    for (int i = 0; i < kPlayed; ++i)
        if (i != 3)
            manyChanged += "dword \"Skill_Level" + std::to_string(i) + "_Use2\" " +
                           std::to_string(i == 3000 ? 9 : i % 11) + "\n";
    manyChanged += "dword \"skill_level3_use2\" 7\n";
    // In the deletion case V0 V1 V2 V3 loses V1, V3 becomes 4, V1 is appended with 9 and V0 goes,
    // which leaves V2 V3 V1. In the byte case 0xc0 and 0xe0 differ by 0x20, just as "A" and "a"
    // do, so folding by that bit alone would merge two values.
    return {
        {"names that differ only in case are one name: the file is refused",
         kHead + kKeyA + "dword \"Level\" 1\ndword \"LEVEL\" 2\n",
         true,
         {{"A", "level", false}},
         {},
         {},
         ""},
        {"so are they at the end of a played session's key",
         kHead + kKeyA + ManyLevels(kPlayed) + "dword \"SKILL_LEVEL0_USE2\" 4\n",
         true,
         {{"A", "Skill_Level0_Use2", false}},
         {},
         {},
         ""},
        {"key paths that differ only in case are refused too",
         kHead + kKeyA + "dword \"X\" 1\nkey \"HKEY_LOCAL_MACHINE\\\\a\"\n",
         true,
         {{"A", "X", false}},
         {},
         {},
         ""},
        {"one name in two keys is two values",
         kHead + kKeyA + "dword \"Level\" 1\n" + kKeyB + "dword \"level\" 2\n",
         false,
         {{"A", "LEVEL", true, 1}, {"B", "Level", true, 2}},
         {"Level"},
         {{"level", 3}},
         kHead + kKeyA + "dword \"Level\" 3\n" + kKeyB + "dword \"level\" 2\n"},
        {"only ASCII letters fold: other bytes name other values",
         kHead + kKeyA + "dword \"\\xc0x\" 1\ndword \"\\xe0x\" 2\n",
         false,
         {{"A", "\xc0X", true, 1}, {"A", "\xe0X", true, 2}},
         {"\xc0x", "\xe0x"},
         {{"\xe0X", 5}},
         kHead + kKeyA + "dword \"\\xc0x\" 1\ndword \"\\xe0x\" 5\n"},
        {"a value set in another case keeps the file's name and place",
         kHead + kKeyA + "dword \"ShortCut\" 1\ndword \"Other\" 2\n",
         false,
         {{"A", "SHORTCUT", true, 1}, {"A", "shortcut", true, 1}, {"A", "short", false}},
         {"ShortCut", "Other"},
         {{"SHORTCUT", 5}, {"new", 6}},
         kHead + kKeyA + "dword \"ShortCut\" 5\ndword \"Other\" 2\ndword \"new\" 6\n"},
        {"a value deleted from the middle leaves the others where they were",
         kHead + kKeyA + "dword \"V0\" 0\ndword \"V1\" 1\ndword \"V2\" 2\ndword \"V3\" 3\n",
         false,
         {{"A", "v3", true, 3}},
         {"V0", "V1", "V2", "V3"},
         {{"v1", -1}, {"v3", 4}, {"V1", 9}, {"v0", -1}},
         kHead + kKeyA + "dword \"V2\" 2\ndword \"V3\" 4\ndword \"V1\" 9\n"},
        {"a played session's key of thousands of values",
         kHead + kKeyA + ManyLevels(kPlayed),
         false,
         {{"A", "skill_level0_use2", true, 0},
          {"A", "SKILL_LEVEL3322_USE2", true, 3322 % 11},
          {"A", "Skill_Level3323_Use2", false}},
         many,
         {{"skill_level3_use2", -1}, {"SKILL_LEVEL3000_USE2", 9}, {"skill_level3_use2", 7}},
         kHead + kKeyA + manyChanged},
    };
}

// Runs each case through load, lookup, change, save and reload, so that small and very large keys
// are held to the same results.
TEST(Registry, SettingsReadAndSaveTheSameWhateverTheSizeOfAKey) {
    for (const SettingsCase& c : SettingsCases()) {
        SCOPED_TRACE(c.what);
        SettingsFolder folder;
        ASSERT_TRUE(WriteTextFile(RegSettingsFile(), c.file));
        testing::internal::CaptureStderr();
        // This lookup loads the file. In a refused file even the well-formed key A is missing,
        // because nothing of it is kept.
        EXPECT_EQ(RegKeyExists(RegHive::LocalMachine, "A"), !c.refused);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("could not be parsed") != std::string::npos, c.refused) << err;
        for (const Lookup& l : c.lookups) {
            SCOPED_TRACE(l.name);
            uint32_t v = 0;
            EXPECT_EQ(RegQueryDword(RegHive::LocalMachine, l.key, l.name, v), l.found);
            EXPECT_EQ(v, l.dword);
        }
        EXPECT_EQ(RegListValues(RegHive::LocalMachine, "A"), c.listed);
        if (c.refused)
            continue;
        // The order matters: deleting a name and setting it later moves it to the end, while
        // setting it alone keeps its place.
        for (const auto& [name, value] : c.changes) {
            if (value < 0)
                EXPECT_TRUE(RegDeleteValue(RegHive::LocalMachine, "A", name)) << name;
            else
                EXPECT_TRUE(RegSetDword(RegHive::LocalMachine, "A", name, uint32_t(value)));
        }
        EXPECT_TRUE(ReadTextFile(RegSettingsFile()) == c.saved) << ReadTextFile(RegSettingsFile());
        // What was saved reads back and saves again to the same bytes.
        RegReload();
        const std::vector<std::string> names = RegListValues(RegHive::LocalMachine, "A");
        // Guards the names[0] below, which must also be a dword.
        ASSERT_FALSE(names.empty());
        uint32_t first = 0;
        ASSERT_TRUE(RegQueryDword(RegHive::LocalMachine, "A", names[0], first));
        ASSERT_TRUE(RegSetDword(RegHive::LocalMachine, "A", names[0], first));
        EXPECT_TRUE(ReadTextFile(RegSettingsFile()) == c.saved);
    }
}

} // namespace
