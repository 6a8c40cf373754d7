/*
 * Checks how CFile turns a program name into a path and finds it on disk, and how it reads, seeks
 * and writes. Names come with backslashes and in arbitrary case, while the files are put on disk
 * under exact names, so most tests are about matching the two. Reads look under the data folder by
 * default, whereas write mode starts at the program folder itself. No archive is registered here,
 * so reads are answered by the disk alone.
 */
#include "files/file.h"

#include <string>
#include <vector>

#include "file_fixture.h"
#include "files/file_error.h"
#include "platform/code_page_convert.h"

namespace {

TEST(MakeDataPath, PrefixesDrivesAndDoubledSlashes) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"sprite\\a.spr", "data\\sprite\\a.spr"},
        {"C:\\x\\y.txt", "C:\\x\\y.txt"},
        {"a//b", "data\\a/b"},
        {"a///b", "data\\a/b"},
        {"a\\\\b\\..\\c", "data\\a\\\\b\\..\\c"},
        {"", "data\\"},
    };
    // A name with a drive gets no "data\" in front. A run of forward slashes shrinks to one, but
    // doubled backslashes and ".." stay as they are.
    for (const Case& c : cases)
        EXPECT_EQ(MakeDataPath(c.name), c.path) << c.name;
}

using FileTest = FileFolderTest;

TEST_F(FileTest, ReadsFromDiskWithoutRegardToCaseOrSeparator) {
    Put("data/Sprite/Human/A.Spr", "abc");
    CFile file;
    ASSERT_TRUE(file.Open("sprite\\HUMAN\\a.spr"));
    EXPECT_EQ(file.GetSize(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), 3), "abc");
    // GetName gives the caller's spelling with the prefix, not the spelling found on disk.
    EXPECT_EQ(file.GetName(), "data\\sprite\\HUMAN\\a.spr");
    // The block ends in zeros beyond the data.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(file.GetData()[3 + i], 0);
}

TEST_F(FileTest, ExactNamePreferredOverOtherCase) {
    // The two names differ only in case, so this needs a file system that tells them apart. The
    // contents have equal length, which leaves the text to show which file was opened.
    Put("data/x.txt", "lower");
    Put("data/X.txt", "upper");
    CFile a, b;
    ASSERT_TRUE(a.Open("X.txt"));
    ASSERT_TRUE(b.Open("x.txt"));
    EXPECT_EQ(a.GetSize(), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.GetData()), 5), "upper");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.GetData()), 5), "lower");
}

TEST_F(FileTest, EmptyAndMissingFilesDoNotOpen) {
    Put("data/empty.txt", "");
    CFile file;
    // A file of zero bytes counts as one that cannot be opened.
    EXPECT_FALSE(file.Open("empty.txt"));
    EXPECT_FALSE(file.Open("missing.txt"));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileTest, NamesStayInsideTheProgramFolder) {
    Put("data/in.txt", "in");
    Put("beside/b.txt", "b");
    // Names are relative to the data folder, so one ".." still ends in the program folder, as
    // "..\beside\b.txt" does below, while a second one leaves it.
    const char* refused[] = {"..\\..\\etc\\passwd", "/etc/passwd", "C:\\x.txt",
                             "..\\..\\" /* above the root */};
    for (const char* name : refused) {
        CFile file;
        EXPECT_FALSE(file.Open(name)) << name;
        // With false as third argument the name starts at the program folder instead of data, and
        // the same names must be refused there.
        EXPECT_FALSE(file.Open(name, CFile::kModeRead, false, true)) << name;
    }
    CFile beside;
    EXPECT_TRUE(beside.Open("..\\beside\\b.txt"));
    CFile inside;
    EXPECT_TRUE(inside.Open("sub\\..\\in.txt"));
}

TEST_F(FileTest, NameTooLongForItsFieldIsRefused) {
    std::string name(CFile::kMaxNameLength - 4, 'a'); // with "data\" one too long
    Put("data/" + name, "x");
    CFile file;
    EXPECT_FALSE(file.Open(name.c_str()));
    // The prefix takes 5 characters, so the full name is now exactly kMaxNameLength long, which is
    // still accepted.
    name.pop_back();
    Put("data/" + name, "x");
    EXPECT_TRUE(file.Open(name.c_str()));
}

TEST_F(FileTest, ReadAndSeekStayWithinTheBlock) {
    Put("data/h.bin", std::string(100, 'h'));
    CFile file;
    ASSERT_TRUE(file.Open("h.bin"));
    std::vector<uint8_t> buffer(101);
    ASSERT_TRUE(file.Seek(40, CFile::kSeekSet));
    // 40 + 61 is one past the 100 bytes. Such a read is refused as a whole and leaves the position
    // alone; the 60 bytes that remain can be read.
    EXPECT_FALSE(file.Read(buffer.data(), 61));
    EXPECT_EQ(file.GetPosition(), 40u);
    EXPECT_TRUE(file.Read(buffer.data(), 60));
    EXPECT_EQ(file.GetPosition(), 100u);
    EXPECT_FALSE(file.Read(buffer.data(), 1));

    // The cases run in order on one open file, each from the position the one before left. From
    // 70, a step of 5 gives 75; then -80 would reach -5, so it is refused and the position goes to
    // the end, 100. An unknown origin such as 7 reports success without moving.
    struct Case {
        int32_t distance;
        int origin;
        bool ok;
        uint32_t position;
    } cases[] = {
        {10, CFile::kSeekEnd, false, 100},
        {0, CFile::kSeekEnd, true, 100},
        {-30, CFile::kSeekEnd, true, 70},
        {5, CFile::kSeekCur, true, 75},
        {-80, CFile::kSeekCur, false, 100},
        {-1, CFile::kSeekSet, false, 100},
        {100, CFile::kSeekSet, true, 100},
        {20, CFile::kSeekSet, true, 20},
        {5, 7, true, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.Seek(c.distance, c.origin), c.ok) << c.distance << " " << c.origin;
        EXPECT_EQ(file.GetPosition(), c.position) << c.distance << " " << c.origin;
    }
}

TEST_F(FileTest, ClosedFileNeitherReadsNorSeeks) {
    CFile file;
    uint8_t byte = 0;
    EXPECT_FALSE(file.Read(&byte, 1));
    EXPECT_FALSE(file.Seek(0, CFile::kSeekSet));
    EXPECT_FALSE(file.Write(&byte, 1));
}

// Capture has no object of its own to write to, so the texts are gathered in a global that the
// test clears first.
std::vector<std::string> g_reported;
void Capture(const char* text) {
    g_reported.push_back(text);
}

TEST_F(FileTest, WriteModeCreatesAndReportsFailure) {
    g_reported.clear();
    FileErrorHandler previous = SetFileErrorHandler(&Capture);
    // Write mode does not create folders, as the failure under NoSuchFolder shows below, so this
    // one is made beforehand.
    std::filesystem::create_directories(m_root / "SaveData");
    {
        // The inner scope closes the file before its contents are read back from disk.
        CFile file;
        // Mode 2 is refused without a report; g_reported is still empty further down.
        EXPECT_FALSE(file.Open("savedata\\x.lua", 2));
        ASSERT_TRUE(file.Open("savedata\\OptionInfo.lua", CFile::kModeWrite));
        EXPECT_TRUE(file.Write("abc", 3));
        EXPECT_TRUE(file.Seek(0, CFile::kSeekSet));
    }
    EXPECT_EQ(Get("SaveData/OptionInfo.lua"), "abc");
    // Writing again replaces the file in its existing case.
    {
        CFile file;
        ASSERT_TRUE(file.Open("SAVEDATA\\optioninfo.lua", CFile::kModeWrite));
        EXPECT_TRUE(file.Write("de", 2));
    }
    // The new text is shorter than the old, so a leftover "c" would show that the file had not
    // been cut.
    EXPECT_EQ(Get("SaveData/OptionInfo.lua"), "de");
    EXPECT_TRUE(g_reported.empty());

    CFile bad;
    EXPECT_FALSE(bad.Open("NoSuchFolder\\x.lua", CFile::kModeWrite));
    EXPECT_FALSE(bad.Open("..\\outside.lua", CFile::kModeWrite));
    ASSERT_EQ(g_reported.size(), 2u);
    // The handler receives the name as the caller gave it, without a prefix.
    EXPECT_EQ(g_reported[0], "NoSuchFolder\\x.lua");
    SetFileErrorHandler(previous);

    // What was written is read back through the same names.
    CFile back;
    // The third argument is false because the file lies directly under the program folder and not
    // under data.
    ASSERT_TRUE(back.Open("SaveData\\OptionInfo.lua", CFile::kModeRead, false, true));
    EXPECT_EQ(back.GetSize(), 2u);
}

TEST_F(FileTest, FolderChangedAfterAMissIsListedAgain) {
    Put("data/a.txt", "a");
    CFile file;
    ASSERT_TRUE(file.Open("a.txt"));
    // The upper-case name matches no file exactly, so answering for b.txt later takes an
    // up-to-date folder listing.
    EXPECT_FALSE(FileExists("B.TXT", true));
    Put("data/b.txt", "b");
    // The folder's listing was kept from the first lookup; the change is noticed.
    EXPECT_TRUE(FileExists("B.TXT", true));
    std::filesystem::remove(m_root / "data/b.txt");
    EXPECT_FALSE(FileExists("b.txt", true));
    EXPECT_TRUE(FileExists("a.txt", true));
}

// Returns false and leaves *utf8 alone when the byte does not occur; otherwise replaces its first
// occurrence.
bool FakeToUtf8(std::string_view name, std::string* utf8) {
    // The code-page-1252 byte of one accented letter and its UTF-8 form.
    std::string out(name);
    size_t at = out.find("\xE9");
    if (at == std::string::npos)
        return false;
    out.replace(at, 1, "\xC3\xA9");
    *utf8 = out;
    return true;
}

TEST_F(FileTest, TriesTheUtf8FormOfTheName) {
    Put("data/\xC3\xA9/x.txt", "utf8");
    CFile file;
    // Without a converter the single byte matches nothing, as the folder on disk carries the
    // two-byte UTF-8 form.
    EXPECT_FALSE(file.Open("\xE9\\x.txt"));
    g_fileMgr.SetNameToUtf8(&FakeToUtf8);
    EXPECT_TRUE(file.Open("\xE9\\X.TXT"));
    EXPECT_EQ(file.GetSize(), 4u);
}

bool WesternToUtf8(std::string_view name, std::string* utf8) {
    return code_page_convert::ToUtf8(1252, name, *utf8);
}

// The program's own Korean names, held in UTF-8 by a data folder unpacked on Linux, are found
// whatever page the service reads its texts in; a name that is on disk as it is still wins.
TEST_F(FileTest, FindsTheProgramsKoreanNamesInUtf8OnEveryServiceType) {
    struct Row {
        bool (*toUtf8)(std::string_view, std::string*);
        const char* what;
    } const rows[] = {{nullptr, "no page"}, {&WesternToUtf8, "a Western page"}};
    // "유저인터페이스\한.txt" as the program holds it (code page 949) and as the disk does.
    const std::string held = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\\xC7\xD1.txt";
    Put("data/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4"
        "\xEC\x8A\xA4/\xED\x95\x9C.TXT",
        "ko");
    for (const Row& row : rows) {
        // The Western converter reads these bytes as accented letters and gives a wrong name, so
        // the file is found only if the Korean page is tried apart from the converter.
        g_fileMgr.SetNameToUtf8(row.toUtf8);
        CFile file;
        EXPECT_TRUE(file.Open(held.c_str())) << row.what;
        EXPECT_EQ(file.GetSize(), 2u) << row.what;
        // Trying more forms of a name must not make a missing file appear.
        EXPECT_FALSE(file.Open("\xC7\xD1\\missing.txt")) << row.what;
    }
    g_fileMgr.SetNameToUtf8(nullptr);
}

TEST_F(FileTest, ExistsMatchesFilesAndFolders) {
    Put("data/Model/m.rsm", "m");
    EXPECT_TRUE(FileExists("model\\M.RSM", false));
    // A folder counts as existing too, and its case is ignored like that of a file.
    EXPECT_TRUE(FileExists("model", true));
    EXPECT_FALSE(FileExists("model\\n.rsm", false));
    EXPECT_FALSE(FileExists(std::string(300, 'a').c_str(), false));
}

} // namespace
