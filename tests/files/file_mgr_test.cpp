/*
 * Checks which copy of a file the manager picks when several archives and the disk hold the same
 * name. Each test writes archives with CArchiveWriter, registers them through AddPak and then
 * reads through CFile, FileExists, ReadWholeFileInto or ReadDiskFileInParts. The order of the
 * AddPak calls matters, because the archive added last is asked first. g_readFolder puts the disk
 * ahead of the archives for reads. Different contents under one name show which source answered.
 */
#include "files/file_mgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "files/file.h"
#include "support/archive_writer.h"

namespace {

class FileMgrTest : public FileFolderTest {
protected:
    void PutArchive(const std::string& name, const CArchiveWriter& writer) {
        ASSERT_TRUE(writer.WriteTo((m_root / name).string()));
    }
    // "event.dnf" with one packed entry, data\x.txt, whose stored bytes cannot be unpacked.
    void PutUnreadableEventArchive() {
        CArchiveWriter event;
        event.Add("data\\x.txt", std::string(2000, 'e'), PAK_FILE);
        std::vector<CArchiveWriter::Entry> entries = event.Encode();
        // The damage is done between Encode and Assemble, so the archive is put together around
        // the spoiled bytes and still registers. Only reading the entry fails.
        for (size_t i = 4; i < entries[0].m_stored.size(); ++i)
            entries[0].m_stored[i] ^= 0xFF;
        ASSERT_TRUE(WriteFileBytes((m_root / "event.dnf").string(), event.Assemble(entries)));
    }
    static std::string Text(const CFile& file) {
        return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    }
};

TEST_F(FileMgrTest, ArchiveRegisteredLastIsSearchedFirst) {
    CArchiveWriter data, rdata;
    data.Add("data\\x.txt", "from data");
    data.Add("data\\only.txt", "only in data");
    // This copy is stored with other flags than the one in data.dnf, so the search order is also
    // tested across storage forms.
    rdata.Add("data\\x.txt", "from rdata", PAK_FILE | PAK_HEADER);
    PutArchive("data.dnf", data);
    PutArchive("rdata.dnf", rdata);
    EXPECT_TRUE(g_fileMgr.AddPak("data.dnf"));
    EXPECT_TRUE(g_fileMgr.AddPak("rdata.dnf"));

    CFile file;
    // Entries are found without regard to case and without the "data\" that they carry in the
    // archive.
    ASSERT_TRUE(file.Open("X.TXT"));
    EXPECT_EQ(Text(file), "from rdata");
    file.Close();
    // The archive searched first lacks this name, so the search has to go on to the older one.
    ASSERT_TRUE(file.Open("only.txt"));
    EXPECT_EQ(Text(file), "only in data");
    // A block from an archive ends in at least 8 zero bytes.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(file.GetData()[file.GetSize() + i], 0) << i;
}

TEST_F(FileMgrTest, DiskFirstWhenTheClientInformationSaysSo) {
    CArchiveWriter data;
    data.Add("data\\x.txt", "from archive");
    PutArchive("data.dnf", data);
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    Put("data/x.txt", "from disk");

    CFile file;
    ASSERT_TRUE(file.Open("x.txt"));
    EXPECT_EQ(Text(file), "from archive");
    file.Close();
    g_readFolder = true;
    ASSERT_TRUE(file.Open("x.txt"));
    EXPECT_EQ(Text(file), "from disk");
    file.Close();
    g_readFolder = false;
    // g_readFolder is false again, so it is the arguments of this call that put the disk first.
    ASSERT_TRUE(file.Open("x.txt", CFile::kModeRead, true, true));
    EXPECT_EQ(Text(file), "from disk");
}

TEST_F(FileMgrTest, BrokenArchivesStayRegisteredAndArePassedOver) {
    CArchiveWriter data;
    data.Add("data\\x.txt", "good");
    PutArchive("data.dnf", data);
    Put("bad.dnf", "not an archive at all, not even close to one......");
    EXPECT_TRUE(g_fileMgr.AddPak("data.dnf"));
    // AddPak reports the failure, but the archive registered before must go on answering.
    EXPECT_FALSE(g_fileMgr.AddPak("bad.dnf"));
    EXPECT_FALSE(g_fileMgr.AddPak("missing.dnf"));
    EXPECT_FALSE(g_fileMgr.AddPak(nullptr));
    CFile file;
    ASSERT_TRUE(file.Open("x.txt"));
    EXPECT_EQ(Text(file), "good");
}

TEST_F(FileMgrTest, UnreadableEntryFallsBackToTheNextArchive) {
    CArchiveWriter data;
    data.Add("data\\x.txt", "older copy");
    PutArchive("data.dnf", data);
    PutUnreadableEventArchive();
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    // event.dnf is added last and so asked first; its damaged entry must not end the search. The
    // archive's own name is also matched without regard to case.
    ASSERT_TRUE(g_fileMgr.AddPak("EVENT.DNF"));
    CFile file;
    ASSERT_TRUE(file.Open("x.txt"));
    EXPECT_EQ(Text(file), "older copy");
}

TEST_F(FileMgrTest, ExistsAsksArchivesThenDisk) {
    CArchiveWriter data;
    data.Add("data\\in_archive.txt", "a");
    PutArchive("data.dnf", data);
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    Put("data/on_disk.txt", "d");
    g_readFolder = true; // plays no part in the yes/no question
    EXPECT_TRUE(FileExists("IN_ARCHIVE.txt", false));
    // With true as second argument the archives are left out and only the disk is asked.
    EXPECT_FALSE(FileExists("in_archive.txt", true));
    EXPECT_TRUE(FileExists("on_disk.txt", false));
    EXPECT_TRUE(FileExists("on_disk.txt", true));
    EXPECT_FALSE(FileExists("neither.txt", false));
}

// Reading into a kept buffer finds the same file, or none, as opening it: archives newest first,
// the disk first when asked, an unreadable entry passed over, an empty disk file missing.
TEST_F(FileMgrTest, ReadingIntoAKeptBufferMatchesOpeningTheFile) {
    // The entries cover a plain one, a packed one and one that is on the disk too. The two texts
    // for both.txt differ in length, so the size alone tells them apart.
    CArchiveWriter data;
    data.Add("data\\x.txt", "older copy");
    data.Add("data\\packed.txt", std::string(3000, 'p'), PAK_FILE);
    data.Add("data\\both.txt", "archive side");
    PutArchive("data.dnf", data);
    PutUnreadableEventArchive();
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    ASSERT_TRUE(g_fileMgr.AddPak("event.dnf"));
    Put("data/both.txt", "disk side, longer than the archive's");
    // This file comes first in the cases and makes the buffer large, so that the smaller files
    // after it can test reuse.
    Put("data/disk_only.bin", std::string(5000, 'd'));
    Put("data/empty.txt", "");

    struct Case {
        const char* name;
        bool readFolder;
    };
    const Case cases[] = {
        {"disk_only.bin", false}, {"X.TXT", false},       {"packed.txt", false},
        {"both.txt", false},      {"both.txt", true},     {"x.txt", true},
        {"empty.txt", false},     {"missing.txt", false}, {"missing.txt", true},
    };
    std::vector<uint8_t> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.readFolder ? " disk first" : ""));
        g_readFolder = c.readFolder;
        CFile file;
        // CFile serves as the reference: the read into the buffer must succeed or fail just as
        // Open does, and give the same bytes.
        const bool opened = file.Open(c.name);
        const uint8_t* before = kept.data();
        // Size and address are taken before the call, since the read may resize the buffer and so
        // move it.
        const size_t keptSize = kept.size();
        // Something left over from the file before must not show through.
        std::fill(kept.begin(), kept.end(), uint8_t{0xCC});
        uint32_t size = 0;
        ASSERT_EQ(ReadWholeFileInto(c.name, kept, &size), opened);
        if (!opened)
            continue;
        ASSERT_EQ(size, file.GetSize());
        EXPECT_EQ(std::string(kept.begin(), kept.begin() + size), Text(file));
        // The eight bytes after the data must be zero although the buffer was filled with 0xCC, so
        // the reader has to write them itself.
        for (uint32_t i = 0; i < 8; ++i)
            EXPECT_EQ(kept[size + i], 0) << i;
        // The eight closing zeros count towards the room needed: the ten bytes of "older copy"
        // need 18, which the buffer left by the 5000-byte file has, so its address must stay the
        // same.
        if (keptSize >= size + 8u) {
            EXPECT_EQ(kept.data(), before) << "a large enough buffer is written over in place";
        }
    }
    g_readFolder = false;
    uint32_t size = 0;
    EXPECT_FALSE(ReadWholeFileInto(nullptr, kept, &size));
    EXPECT_FALSE(ReadWholeFileInto(std::string(200, 'n').c_str(), kept, &size));
}

// The disk's file in two parts into the caller's storage; an archive that holds the name ahead
// of the disk, a missing or short file and a refused place leave the whole read to the caller.
TEST_F(FileMgrTest, ADiskFileIsReadInTwoPartsOnlyWhenTheDiskHasIt) {
    Put("data/grid.bin", "HEADrest of the file");
    Put("data/short.bin", "HE");
    // The fifth byte stays zero and ends the four that are read, as EXPECT_STREQ needs.
    char head[5] = {};
    std::string rest(64, '.');
    uint64_t seenSize = 0;
    bool asked = false;
    // The callback learns the full file size, sets how many bytes are to follow the head and
    // returns where they go. It notes that it was called, so the tests can tell a refusal before
    // this point from one after it.
    auto place = [&](uint64_t fileSize, size_t* length) -> uint8_t* {
        asked = true;
        seenSize = fileSize;
        *length = fileSize - 4;
        return reinterpret_cast<uint8_t*>(rest.data());
    };
    auto read = [&](const char* name) {
        // Cleared for each read, so asked speaks of the latest call only.
        asked = false;
        return ReadDiskFileInParts(name, reinterpret_cast<uint8_t*>(head), 4, place);
    };
    ASSERT_TRUE(read("grid.bin"));
    EXPECT_STREQ(head, "HEAD");
    // The size includes the head: 4 bytes of "HEAD" and 16 of the rest. The dot checked below at
    // index 16 shows that nothing was written past them.
    EXPECT_EQ(seenSize, 20u);
    EXPECT_EQ(rest.substr(0, 16), "rest of the file");
    EXPECT_EQ(rest[16], '.');

    // Two bytes cannot fill a head of four, so the read fails before the callback is asked for a
    // place.
    EXPECT_FALSE(read("short.bin"));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(read("missing.bin"));
    EXPECT_FALSE(asked);
    // Room for more than the file holds is a failed read, not a short one.
    auto tooMuch = [&](uint64_t fileSize, size_t* length) -> uint8_t* {
        *length = fileSize;
        return reinterpret_cast<uint8_t*>(rest.data());
    };
    // After the head, 16 of the 20 bytes remain, but the callback asks for 20.
    EXPECT_FALSE(ReadDiskFileInParts("grid.bin", reinterpret_cast<uint8_t*>(head), 4, tooMuch));
    auto refuse = [](uint64_t, size_t*) -> uint8_t* { return nullptr; };
    EXPECT_FALSE(ReadDiskFileInParts("grid.bin", reinterpret_cast<uint8_t*>(head), 4, refuse));

    CArchiveWriter data;
    data.Add("data\\grid.bin", "HEADfrom the archive");
    PutArchive("data.dnf", data);
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    // The same call succeeded before the archive was added; now the archive holds the name and
    // comes first.
    EXPECT_FALSE(read("grid.bin"));
    EXPECT_FALSE(asked);
    // Disk first, the disk's file is read in parts again.
    g_readFolder = true;
    EXPECT_TRUE(read("grid.bin"));
    g_readFolder = false;
    EXPECT_TRUE(asked);
}

} // namespace
