/*
 * Compound files are created, changed and reopened through CompoundDocument, and both its
 * in-memory tables and the raw bytes on disk are checked. Calls return 1 for success and a
 * negative code for failure. Sector s starts at byte 512 * (s + 1), since the header takes the
 * first 512 bytes. Streams under 4096 bytes live in 64-byte mini sectors inside the root entry's
 * stream, and larger ones have sectors of their own. Several tests also require that the file
 * holds no free sectors, and two have Python's olefile read the result.
 */
#include "tables/compound/compound_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/python_tool.h"
#include "support/tables_folder.h"
#include "tables/biff/byte_codec.h"

namespace {

using YExcel::LittleEndianRead;
using YExcel::LittleEndianWrite;

// The term i >> 8 makes each 256-byte stretch differ from its neighbours. Without it the bytes
// would repeat every 256, and two swapped 512-byte sectors would compare equal.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
    return bytes;
}

int32_t I32At(const std::vector<uint8_t>& bytes, size_t at) {
    int32_t value = 0;
    LittleEndianRead(bytes, value, at);
    return value;
}

// The fixture holds one document at a fixed path. Write passes the vector's own length as the
// size, and Read fails the test when the call does not return 1 but still hands back the bytes.
class CompoundDocumentTest : public TablesFolderTest {
protected:
    std::string Path() const { return PathOf("doc.cfb"); }
    int Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        return m_doc.WriteFile(name, bytes, bytes.size());
    }
    std::vector<uint8_t> Read(const std::string& name) {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(m_doc.ReadFile(name, bytes), 1) << name;
        return bytes;
    }
    // Closing and opening again drops the tables held in memory, so the checks that follow depend
    // on what was stored in the file.
    void Reopen() {
        m_doc.Close();
        ASSERT_TRUE(m_doc.Open(Path(), BlockFile::kRead | BlockFile::kWrite));
    }

    CompoundDocument m_doc;
};

TEST_F(CompoundDocumentTest, NewDocumentIs1536Bytes) {
    ASSERT_TRUE(m_doc.Create(Path()));
    m_doc.Close();
    std::vector<uint8_t> file = FileBytes(Path());
    ASSERT_EQ(file.size(), 1536u);
    EXPECT_EQ(file[0], 0xD0);
    EXPECT_EQ(file[24], 59);
    EXPECT_EQ(file[26], 3);
    // Offset 44 is the number of FAT sectors and 48 the first directory sector. Sector 0 is the
    // FAT and sector 1 the directory, so with the header the file has three times 512 bytes.
    EXPECT_EQ(I32At(file, 44), 1);
    EXPECT_EQ(I32At(file, 48), 1);
    EXPECT_EQ(I32At(file, 56), 4096);
    // -2 ends a chain and stands here for "no mini FAT yet"; -1 means unused, as in the second FAT
    // slot at offset 80.
    EXPECT_EQ(I32At(file, 60), -2);
    EXPECT_EQ(I32At(file, 76), 0);
    EXPECT_EQ(I32At(file, 80), -1);
    // The FAT describes itself too: entry 0 is its own sector, marked -3, and entry 1 is the
    // directory, a chain of one sector. The other 126 entries are free.
    EXPECT_EQ(I32At(file, 512), -3);
    EXPECT_EQ(I32At(file, 516), -2);
    for (size_t i = 2; i < 128; ++i)
        EXPECT_EQ(I32At(file, 512 + 4 * i), -1) << i;
    const size_t root = 1024;
    EXPECT_EQ(file[root], 'R');
    // The name length is in bytes and includes the terminator: "Root Entry" is 10 characters, so
    // (10 + 1) * 2 = 22.
    EXPECT_EQ(file[root + 64], 22);
    EXPECT_EQ(file[root + 66], 5);
    EXPECT_EQ(file[root + 67], 1);
    EXPECT_EQ(I32At(file, root + 68), -1);
    EXPECT_EQ(I32At(file, root + 72), -1);
    EXPECT_EQ(I32At(file, root + 76), -1);
    EXPECT_EQ(I32At(file, root + 116), -2);
    EXPECT_EQ(I32At(file, root + 120), 0);
    // A directory sector has room for four 128-byte entries, and the three unused ones must be
    // zero.
    for (size_t i = root + 128; i < 1536; ++i)
        EXPECT_EQ(file[i], 0) << i;
}

TEST_F(CompoundDocumentTest, SmallStreamGoesToTheMiniStream) {
    ASSERT_TRUE(m_doc.Create(Path()));
    ASSERT_EQ(m_doc.MakeFile(std::string("Workbook")), 1);
    std::vector<uint8_t> data = Pattern(100, 1);
    ASSERT_EQ(Write("Workbook", data), 1);
    // 100 bytes need two mini sectors, so the root's stream is 128 bytes long. Header, FAT,
    // directory, one sector of mini stream and one of mini FAT make 5 * 512 = 2560.
    EXPECT_EQ(FileBytes(Path()).size(), 2560u);
    EXPECT_EQ(m_doc.EntryAt(0).start, 2);
    EXPECT_EQ(m_doc.EntryAt(0).size, 128u);
    EXPECT_EQ(m_doc.Header().firstMiniFatSector, 3);
    EXPECT_EQ(m_doc.Header().miniFatSectorCount, 1u);
    // The stream's chain runs from mini sector 0 to 1 and ends there. The entry keeps the true
    // size of 100, which tells a reader where to stop within the second mini sector.
    EXPECT_EQ(m_doc.MiniFat()[0], 1);
    EXPECT_EQ(m_doc.MiniFat()[1], -2);
    EXPECT_EQ(m_doc.EntryAt(1).start, 0);
    EXPECT_EQ(m_doc.EntryAt(1).size, 100u);
    Reopen();
    EXPECT_EQ(Read("Workbook"), data);
}

TEST_F(CompoundDocumentTest, StreamsMoveBetweenMiniAndBigSectors) {
    ASSERT_TRUE(m_doc.Create(Path()));
    ASSERT_EQ(m_doc.MakeFile(std::string("S")), 1);
    ASSERT_EQ(m_doc.MakeFile(std::string("T")), 1);
    ASSERT_EQ(Write("T", Pattern(300, 9)), 1);
    // The sizes step back and forth over the 4096 limit: 4095 is still a mini stream and 4096 is
    // not. Each crossing must free the old kind of storage, while T stays in the mini stream the
    // whole time and must survive any renumbering there.
    for (size_t size : {4095u, 4096u, 4095u, 9000u, 10u, 0u, 5000u}) {
        std::vector<uint8_t> data = Pattern(size, static_cast<uint8_t>(size));
        ASSERT_EQ(Write("S", data), 1) << size;
        Reopen();
        EXPECT_EQ(Read("S"), data) << size;
        EXPECT_EQ(Read("T"), Pattern(300, 9)) << size;
        // Files never keep free sectors: the FAT's used entries match the file's sectors.
        size_t used = 0;
        for (int32_t entry : m_doc.Fat())
            used += entry != -1;
        // The extra sector is the header, which has no FAT entry.
        EXPECT_EQ(FileBytes(Path()).size(), 512 * (used + 1)) << size;
    }
}

TEST_F(CompoundDocumentTest, ShrinkingABigStreamRenumbersLaterSectors) {
    ASSERT_TRUE(m_doc.Create(Path()));
    ASSERT_EQ(m_doc.MakeFile(std::string("X")), 1);
    ASSERT_EQ(m_doc.MakeFile(std::string("Y")), 1);
    ASSERT_EQ(Write("X", Pattern(10000, 1)), 1);
    ASSERT_EQ(Write("Y", Pattern(20000, 2)), 1);
    size_t before = FileBytes(Path()).size();
    int32_t yStart = m_doc.EntryAt(2).start;
    ASSERT_EQ(Write("X", Pattern(5000, 3)), 1);
    // X shrinks from 20 sectors to 10, as 10000 / 512 and 5000 / 512 are rounded up. The ten freed
    // sectors are cut out of the file, so Y moves down by ten, and its start and every link in its
    // chain must follow.
    EXPECT_EQ(FileBytes(Path()).size(), before - 10 * 512);
    EXPECT_EQ(m_doc.EntryAt(2).start, yStart - 10);
    Reopen();
    EXPECT_EQ(Read("X"), Pattern(5000, 3));
    EXPECT_EQ(Read("Y"), Pattern(20000, 2));
}

TEST_F(CompoundDocumentTest, EntriesAreNumberedInNameOrder) {
    ASSERT_TRUE(m_doc.Create(Path()));
    for (const char* name : {"B", "AA", "A"})
        ASSERT_EQ(m_doc.MakeFile(std::string(name)), 1);
    // Shorter names come first and names of equal length are compared by character, so "B"
    // precedes "AA". Adding a file can therefore change the numbers of existing entries, and an
    // index must not be kept across MakeFile.
    EXPECT_EQ(m_doc.EntryAt(1).name, u"A");
    EXPECT_EQ(m_doc.EntryAt(2).name, u"B");
    EXPECT_EQ(m_doc.EntryAt(3).name, u"AA");
    Reopen();
    std::vector<std::u16string> names;
    EXPECT_EQ(m_doc.ListDirectory(names), 1);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"B", u"AA"}));
}

TEST_F(CompoundDocumentTest, SiblingsLinkAroundTheMiddleChild) {
    ASSERT_TRUE(m_doc.Create(Path()));
    for (const char* name : {"s\\a", "s\\b", "s\\c", "s\\d", "s\\e", "t\\x"})
        ASSERT_EQ(m_doc.MakeFile(std::string(name)), 1);
    Reopen();
    // Entries: a..e = 1..5, s = 6, t = 7, x = 8.
    EXPECT_EQ(m_doc.EntryAt(6).name, u"s");
    // The parent points to the child at index n / 2: c of five, and t of two. From there the
    // smaller names hang off one another through left links and the larger ones through right
    // links, so each side is a plain chain. Numbers are given by name over the whole document,
    // which is why the files in s come before s itself.
    EXPECT_EQ(m_doc.EntryAt(6).child, 3);
    EXPECT_EQ(m_doc.EntryAt(3).left, 2);
    EXPECT_EQ(m_doc.EntryAt(2).left, 1);
    EXPECT_EQ(m_doc.EntryAt(1).left, -1);
    EXPECT_EQ(m_doc.EntryAt(3).right, 4);
    EXPECT_EQ(m_doc.EntryAt(4).right, 5);
    EXPECT_EQ(m_doc.EntryAt(5).right, -1);
    EXPECT_EQ(m_doc.EntryAt(7).child, 8);
    EXPECT_EQ(m_doc.EntryAt(8).left, -1);
    EXPECT_EQ(m_doc.EntryAt(8).right, -1);
    EXPECT_EQ(m_doc.EntryAt(0).child, 7);
    EXPECT_EQ(m_doc.EntryAt(7).left, 6);
}

TEST_F(CompoundDocumentTest, PathRulesAndCodes) {
    ASSERT_TRUE(m_doc.Create(Path()));
    std::string name31(31, 'n');
    // A name field has 64 bytes, enough for 31 UTF-16 units and a terminator, so 32 characters
    // give -5. Using a name that exists gives -6.
    EXPECT_EQ(m_doc.MakeFile(name31), 1);
    EXPECT_EQ(m_doc.MakeFile(std::string(32, 'n')), -5);
    EXPECT_EQ(m_doc.MakeFile(name31), -6);
    EXPECT_EQ(m_doc.MakeDirectory(std::string("dir\\")), -1);
    // Missing directories on the way are created, so this one call makes p, q and r as well as the
    // file s.
    EXPECT_EQ(m_doc.MakeFile(std::string("p\\q\\r\\s")), 1);
    EXPECT_EQ(m_doc.ChangeDirectory(std::string("p\\q")), 1);
    std::string where;
    m_doc.WorkingDirectory(where);
    EXPECT_EQ(where, "\\p\\q");
    // A failed change returns -2 and keeps the working directory, as the next check shows.
    EXPECT_EQ(m_doc.ChangeDirectory(std::string("missing")), -2);
    m_doc.WorkingDirectory(where);
    EXPECT_EQ(where, "\\p\\q");
    // The 7 is there to prove that the call stores the size, since a new file has size 0.
    uint32_t size = 7;
    EXPECT_EQ(m_doc.FileSize(std::string("r\\s"), size), 1);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(m_doc.ChangeDirectory(std::string("\\")), 1);
    // Going up from the root succeeds and stays at the root.
    EXPECT_EQ(m_doc.ChangeDirectory(std::string("..")), 1);
    m_doc.WorkingDirectory(where);
    EXPECT_EQ(where, "\\");
    EXPECT_EQ(m_doc.FileSize(std::string("nope"), size), -4);
    EXPECT_EQ(m_doc.FileSize(std::string("\\"), size), 1);
    // RemoveDirectory takes only empty directories and answers -3 here because p still holds q.
    // DeleteTree is the call that removes the contents too.
    EXPECT_EQ(m_doc.RemoveDirectory(std::string("p")), -3);
    EXPECT_EQ(m_doc.RemoveDirectory(std::string("zz")), -2);
    EXPECT_EQ(m_doc.RemoveFile(std::string("zz")), -4);
    EXPECT_EQ(m_doc.DeleteTree(std::string("p")), 1);
    std::vector<std::u16string> names;
    m_doc.ListDirectory(names);
    EXPECT_EQ(names, (std::vector<std::u16string>{std::u16string(31, u'n')}));
    EXPECT_EQ(m_doc.RemoveFile(name31), 1);
    EXPECT_EQ(m_doc.EntryCount(), 1u);
    Reopen();
    // The vector still holds the earlier name, so an empty result shows that ListDirectory
    // replaces its contents instead of adding to them.
    m_doc.ListDirectory(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(CompoundDocumentTest, DeleteTreeFreesEveryStream) {
    ASSERT_TRUE(m_doc.Create(Path()));
    ASSERT_EQ(m_doc.MakeFile(std::string("keep")), 1);
    ASSERT_EQ(Write("keep", Pattern(700, 4)), 1);
    for (const char* name : {"t\\a", "t\\b", "t\\u\\c"}) {
        ASSERT_EQ(m_doc.MakeFile(std::string(name)), 1);
        ASSERT_EQ(Write(name, Pattern(5000, 5)), 1);
    }
    // Shrinking this file to 200 bytes moves it into the mini stream, so the tree now has streams
    // of both kinds. The mini stream is shared with "keep", which must come through unchanged.
    ASSERT_EQ(Write("t\\a", Pattern(200, 5)), 1);
    ASSERT_EQ(m_doc.ChangeDirectory(std::string("t\\u")), 1);
    // The working directory lies inside the tree being deleted, and the absolute path makes the
    // call independent of it. Only the root and "keep" remain.
    EXPECT_EQ(m_doc.DeleteTree(std::string("\\t")), 1);
    EXPECT_EQ(m_doc.EntryCount(), 2u);
    Reopen();
    EXPECT_EQ(Read("keep"), Pattern(700, 4));
    size_t used = 0;
    for (int32_t entry : m_doc.Fat())
        used += entry != -1;
    EXPECT_EQ(FileBytes(Path()).size(), 512 * (used + 1));
}

TEST_F(CompoundDocumentTest, EmptyNameEndsADirectorySector) {
    ASSERT_TRUE(m_doc.Create(Path()));
    // With the root there are five entries, one more than a directory sector holds, so d is alone
    // in a second sector.
    for (const char* name : {"a", "b", "c", "d"})
        ASSERT_EQ(m_doc.MakeFile(std::string(name)), 1);
    int32_t directory = m_doc.Header().firstDirectorySector;
    m_doc.Close();
    std::vector<uint8_t> file = FileBytes(Path());
    size_t sector = 512 * (directory + 1);
    // Root -> a only; b (entry 2) loses its name, so c (entry 3) is not read either.
    LittleEndianWrite(file.data(), int32_t{1}, sector + 76);
    LittleEndianWrite(file.data(), int32_t{-1}, sector + 128 + 68);
    LittleEndianWrite(file.data(), int32_t{-1}, sector + 128 + 72);
    file[sector + 256] = 0;
    file[sector + 257] = 0;
    PutBytes(Path(), file);
    ASSERT_TRUE(m_doc.Open(Path(), BlockFile::kRead));
    // Reading stops at the nameless entry but goes on with the next sector. The entries are the
    // root, a and d, so d has moved from number 4 to 2. Nothing links to it, and the listing shows
    // only a.
    ASSERT_EQ(m_doc.EntryCount(), 3u);
    EXPECT_EQ(m_doc.EntryAt(2).name, u"d");
    std::vector<std::u16string> names;
    m_doc.ListDirectory(names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a"}));
}

TEST_F(CompoundDocumentTest, HostileFilesAreRefused) {
    ASSERT_TRUE(m_doc.Create(Path()));
    ASSERT_EQ(m_doc.MakeFile(std::string("big")), 1);
    ASSERT_EQ(m_doc.MakeFile(std::string("small")), 1);
    ASSERT_EQ(Write("big", Pattern(5000, 1)), 1);
    ASSERT_EQ(Write("small", Pattern(100, 2)), 1);
    // The header and the start sector are copied while the document is open, because the byte
    // offsets below are worked out from them after Close.
    const CompoundHeader header = m_doc.Header();
    const int32_t bigStart = m_doc.EntryAt(1).start;
    m_doc.Close();
    const std::vector<uint8_t> valid = FileBytes(Path());
    auto sector = [](int32_t s) { return 512 * (static_cast<size_t>(s) + 1); };
    // The FAT entry of sector s is at fat + 4 * s. That holds because this small document has a
    // single FAT sector.
    const size_t fat = sector(header.fatSectors[0]);
    const size_t dir = sector(header.firstDirectorySector);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> mutate;
    };
    auto put = [](std::vector<uint8_t>& f, size_t at, int32_t v) {
        LittleEndianWrite(f.data(), v, at);
    };
    // Each case spoils one thing in a valid file. In the directory, big is entry 1 at dir + 128
    // and small is entry 2 at dir + 256; offset 116 is an entry's start sector and 120 its size.
    // The "link cycle" case sends big back to the root, and "chains cross" starts the mini stream
    // on a sector that belongs to big.
    const Case cases[] = {
        {"signature", [&](auto& f) { f[7] = 0; }},
        {"sector size", [&](auto& f) { f[30] = 10; }},
        {"mini sector size", [&](auto& f) { f[32] = 7; }},
        {"FAT count above 109", [&](auto& f) { put(f, 44, 110); }},
        {"FAT sector outside", [&](auto& f) { put(f, 76, 5000); }},
        {"directory outside", [&](auto& f) { put(f, 48, 5000); }},
        {"mini FAT outside", [&](auto& f) { put(f, 60, 5000); }},
        {"mini FAT run too long", [&](auto& f) { put(f, 64, 50); }},
        {"extension run outside", [&](auto& f) { put(f, 68, 5000), put(f, 72, 3); }},
        {"directory chain loops",
         [&](auto& f) {
             put(f, fat + 4 * header.firstDirectorySector, header.firstDirectorySector);
         }},
        {"chain meets a free entry", [&](auto& f) { put(f, fat + 4 * bigStart, -1); }},
        {"chain meets a FAT sector", [&](auto& f) { put(f, fat + 4 * bigStart, -3); }},
        {"chain leaves the table", [&](auto& f) { put(f, fat + 4 * bigStart, 100000); }},
        {"link outside the entries", [&](auto& f) { put(f, dir + 76, 40); }},
        {"link cycle", [&](auto& f) { put(f, dir + 128 + 68, 0); }},
        {"big size beyond its chain", [&](auto& f) { put(f, dir + 128 + 120, 900000); }},
        {"small size beyond its chain", [&](auto& f) { put(f, dir + 256 + 120, 4000); }},
        {"mini stream shorter than its sectors", [&](auto& f) { put(f, dir + 120, 64); }},
        {"mini FAT sector marked free",
         [&](auto& f) { put(f, fat + 4 * header.firstMiniFatSector, -1); }},
        {"chains cross", [&](auto& f) { put(f, dir + 116, bigStart); }},
        {"file cut short", [&](auto& f) { f.erase(f.end() - 512, f.end()); }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so one mutation cannot hide the effect of another.
        std::vector<uint8_t> file = valid;
        c.mutate(file);
        PutBytes(Path(), file);
        EXPECT_FALSE(m_doc.Open(Path(), BlockFile::kRead)) << c.what;
        EXPECT_FALSE(m_doc.IsOpen()) << c.what;
    }
    // The untouched bytes must still open, which shows that the refusals came from the mutations
    // and that failed calls leave the object usable.
    PutBytes(Path(), valid);
    ASSERT_TRUE(m_doc.Open(Path(), BlockFile::kRead));
    EXPECT_EQ(Read("big"), Pattern(5000, 1));
}

TEST_F(CompoundDocumentTest, TablesGrowPastOneSector) {
    ASSERT_TRUE(m_doc.Create(Path()));
    // Three streams of 63 mini sectors each need a second mini FAT sector; 100000 bytes need a
    // second FAT sector.
    for (const char* name : {"m1", "m2", "m3"}) {
        ASSERT_EQ(m_doc.MakeFile(std::string(name)), 1);
        ASSERT_EQ(Write(name, Pattern(4000, static_cast<uint8_t>(name[1]))), 1);
    }
    ASSERT_EQ(m_doc.MakeFile(std::string("huge")), 1);
    ASSERT_EQ(Write("huge", Pattern(100000, 8)), 1);
    EXPECT_EQ(m_doc.Header().miniFatSectorCount, 2u);
    EXPECT_EQ(m_doc.Header().fatSectorCount, 2u);
    Reopen();
    for (const char* name : {"m1", "m2", "m3"})
        EXPECT_EQ(Read(name), Pattern(4000, static_cast<uint8_t>(name[1]))) << name;
    EXPECT_EQ(Read("huge"), Pattern(100000, 8));
    ASSERT_EQ(Write("huge", Pattern(10, 8)), 1);
    // Now 63 + 63 mini sectors and one for the shortened "huge" make 127, which fits into one mini
    // FAT sector again. The tables have to shrink as well as grow.
    ASSERT_EQ(m_doc.RemoveFile(std::string("m2")), 1);
    EXPECT_EQ(m_doc.Header().fatSectorCount, 1u);
    EXPECT_EQ(m_doc.Header().miniFatSectorCount, 1u);
    Reopen();
    EXPECT_EQ(Read("m1"), Pattern(4000, '1'));
    EXPECT_EQ(Read("m3"), Pattern(4000, '3'));
    EXPECT_EQ(Read("huge"), Pattern(10, 8));
}

TEST_F(CompoundDocumentTest, FatPastTheHeaderSlotsGoesIntoTheExtensionRun) {
    ASSERT_TRUE(m_doc.Create(Path()));
    // 13900 data sectors, the directory and 109 FAT sectors are more than 109 FAT sectors cover.
    const std::vector<uint8_t> big = Pattern(13900 * 512, 3);
    ASSERT_EQ(m_doc.MakeFile(std::string("big")), 1);
    ASSERT_EQ(Write("big", big), 1);
    // The header's count stops at its 109 slots although the table has 110 * 128 entries; the
    // remainder is accounted for by the extension run, whose sector is marked -3 like a FAT
    // sector.
    EXPECT_EQ(m_doc.Header().fatSectorCount, 109u);
    EXPECT_EQ(m_doc.Header().extensionSectorCount, 1u);
    const int32_t run = m_doc.Header().firstExtensionSector;
    ASSERT_GE(run, 0);
    EXPECT_EQ(m_doc.Fat()[run], -3);
    EXPECT_EQ(m_doc.Fat().size(), 110u * 128);
    Reopen();
    EXPECT_EQ(m_doc.Header().extensionSectorCount, 1u);
    EXPECT_EQ(Read("big"), big);
    // Shrinking releases the run and every FAT sector it no longer needs.
    ASSERT_EQ(Write("big", Pattern(5000, 4)), 1);
    EXPECT_EQ(m_doc.Header().extensionSectorCount, 0u);
    EXPECT_EQ(m_doc.Header().firstExtensionSector, -2);
    EXPECT_EQ(m_doc.Header().fatSectorCount, 1u);
    Reopen();
    EXPECT_EQ(Read("big"), Pattern(5000, 4));
    // Header, FAT, directory and the ten sectors of a 5000-byte stream.
    EXPECT_EQ(FileBytes(Path()).size(), 512u * (1 + 1 + 1 + 10));
}

// Other writers leave old sector numbers in the header slots past the FAT sector count. A FAT
// that grows must take the slot after the counted ones and a new sector, never a stale number:
// that sector is another stream's.
TEST_F(CompoundDocumentTest, StaleSlotsPastTheCountStayOutOfAGrowingFat) {
    struct Case {
        const char* what;
        int staleSlots;
    };
    const Case cases[] = {{"one stale slot", 1}, {"every slot past the first stale", 108}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_doc.Create(Path()));
        // The FAT, the directory and 120 sectors of the Workbook leave the one FAT sector nearly
        // full.
        const std::vector<uint8_t> workbook = Pattern(120 * 512, 5);
        ASSERT_EQ(m_doc.MakeFile(std::string("Workbook")), 1);
        ASSERT_EQ(Write("Workbook", workbook), 1);
        ASSERT_EQ(m_doc.Header().fatSectorCount, 1u);
        const int32_t workbookStart = m_doc.EntryAt(1).start;
        m_doc.Close();
        std::vector<uint8_t> file = FileBytes(Path());
        // Slot 0 is the real FAT sector, so the stale numbers begin at slot 1, and with 108 of
        // them all 109 slots are filled. Each names a live Workbook sector, so taking one for the
        // FAT would overwrite that stream.
        for (int slot = 1; slot <= c.staleSlots; ++slot)
            LittleEndianWrite(file.data(), workbookStart + slot - 1, 76 + 4 * slot);
        PutBytes(Path(), file);

        ASSERT_TRUE(m_doc.Open(Path(), BlockFile::kRead | BlockFile::kWrite));
        // Opening resets slots beyond the count to -1, so a growing FAT finds the slot empty.
        EXPECT_EQ(m_doc.Header().fatSectors[1], -1);
        ASSERT_EQ(m_doc.MakeFile(std::string("More")), 1);
        ASSERT_EQ(Write("More", Pattern(20 * 512, 6)), 1);
        EXPECT_EQ(m_doc.Header().fatSectorCount, 2u);
        EXPECT_EQ(m_doc.Header().extensionSectorCount, 0u);
        Reopen();
        EXPECT_EQ(Read("Workbook"), workbook);
        EXPECT_EQ(Read("More"), Pattern(20 * 512, 6));
        // The next round creates the document at the same path, so this one has to be closed
        // first.
        m_doc.Close();
    }
}

TEST_F(CompoundDocumentTest, MiniStreamEndingInsideASectorIsRebuiltWhole) {
    ASSERT_TRUE(m_doc.Create(Path()));
    ASSERT_EQ(m_doc.MakeFile(std::string("a")), 1);
    ASSERT_EQ(Write("a", Pattern(10, 1)), 1);
    m_doc.Close();
    // Another writer's mini stream of 100 bytes: one mini sector in use and a part of one.
    std::vector<uint8_t> file = FileBytes(Path());
    // The directory is sector 1, at byte 1024, and 120 is the root's size field. 100 bytes are one
    // mini sector of 64 and 36 bytes of another.
    LittleEndianWrite(file.data(), uint32_t{100}, 2 * 512 + 120);
    PutBytes(Path(), file);
    ASSERT_TRUE(m_doc.Open(Path(), BlockFile::kRead | BlockFile::kWrite));
    // Emptying the stream frees its mini sector and makes the document rebuild the mini stream.
    // The root's size must then be a multiple of 64, so that the two mini sectors of b start on a
    // boundary.
    ASSERT_EQ(Write("a", {}), 1);
    EXPECT_EQ(m_doc.EntryAt(0).size % 64, 0u);
    ASSERT_EQ(m_doc.MakeFile(std::string("b")), 1);
    ASSERT_EQ(Write("b", Pattern(70, 2)), 1);
    Reopen();
    EXPECT_TRUE(Read("a").empty());
    EXPECT_EQ(Read("b"), Pattern(70, 2));
}

// The map is a model of what the document should hold, and after every step each stream is
// compared with it, so damage shows at the step that caused it. The seed is fixed, which makes a
// failure repeatable.
TEST_F(CompoundDocumentTest, RandomChangesKeepEveryStream) {
    ASSERT_TRUE(m_doc.Create(Path()));
    std::map<std::string, std::vector<uint8_t>> model;
    uint32_t seed = 12345;
    auto next = [&](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after short periods, so they are shifted
        // out before the range is applied.
        return (seed >> 8) % range;
    };
    // The sizes sit on both sides of the limits: empty, one mini sector and a byte more, and the
    // step from mini to big sectors at 4096.
    const size_t sizes[] = {0, 1, 64, 65, 500, 4095, 4096, 4097, 9000, 20000};
    for (int step = 0; step < 150; ++step) {
        std::string name = "s" + std::to_string(next(8));
        if (step % 10 == 9)
            name = "dir\\" + name;
        uint32_t op = next(10);
        if (op < 7) {
            // MakeFile refuses a name that exists, so it is called only for new ones; an existing
            // stream is overwritten by Write.
            if (!model.count(name)) {
                ASSERT_EQ(m_doc.MakeFile(name), 1) << step;
            }
            std::vector<uint8_t> data = Pattern(sizes[next(10)], static_cast<uint8_t>(step));
            ASSERT_EQ(Write(name, data), 1) << step;
            model[name] = data;
        } else if (model.count(name)) {
            ASSERT_EQ(m_doc.RemoveFile(name), 1) << step;
            model.erase(name);
        }
        for (const auto& [stream, bytes] : model)
            ASSERT_EQ(Read(stream), bytes) << step << " " << stream;
    }
    Reopen();
    for (const auto& [stream, bytes] : model)
        EXPECT_EQ(Read(stream), bytes) << stream;
    size_t used = 0;
    for (int32_t entry : m_doc.Fat())
        used += entry != -1;
    EXPECT_EQ(FileBytes(Path()).size(), 512 * (used + 1));
    // The document is closed before the Python process opens the same path.
    m_doc.Close();
    const char* script = R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
for e in sorted(ole.listdir(streams=True, storages=False)):
    print('\\'.join(e), len(ole.openstream(e).read()))
)";
    std::string output, expected;
    ASSERT_TRUE(RunPython(script, {Path()}, &output));
    // The map's order matches the script's sorted list, with names in "dir" before those starting
    // with "s", so the two texts can be compared directly.
    for (const auto& [stream, bytes] : model)
        expected += stream + " " + std::to_string(bytes.size()) + "\n";
    EXPECT_EQ(output, expected);
}

TEST_F(CompoundDocumentTest, OlefileReadsTheDocument) {
    ASSERT_TRUE(m_doc.Create(Path()));
    ASSERT_EQ(m_doc.MakeFile(std::string("Workbook")), 1);
    ASSERT_EQ(m_doc.MakeFile(std::string("Dir\\Inner")), 1);
    // 6000 bytes go to big sectors and 333 to the mini stream, so olefile has to follow both kinds
    // of chain.
    std::vector<uint8_t> big = Pattern(6000, 3);
    std::vector<uint8_t> small = Pattern(333, 4);
    ASSERT_EQ(Write("Workbook", big), 1);
    ASSERT_EQ(Write("Dir\\Inner", small), 1);
    m_doc.Close();
    const char* script = R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
print(sorted('/'.join(e) for e in ole.listdir(streams=True, storages=False)))
print(ole.openstream('Workbook').read().hex())
print(ole.openstream('Dir/Inner').read().hex())
)";
    std::string output;
    ASSERT_TRUE(RunPython(script, {Path()}, &output));
    // The high digit comes first and the letters are lower case, as in Python's bytes.hex().
    auto hex = [](const std::vector<uint8_t>& bytes) {
        static const char digits[] = "0123456789abcdef";
        std::string text;
        for (uint8_t b : bytes) {
            text += digits[b >> 4];
            text += digits[b & 15];
        }
        return text;
    };
    EXPECT_EQ(output, "['Dir/Inner', 'Workbook']\n" + hex(big) + "\n" + hex(small) + "\n");
}

} // namespace
