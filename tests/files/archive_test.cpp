/*
 * Builds archives with CArchiveWriter, opens them from memory with CDPak and checks that entries
 * are found and read back whole, and that damaged archives or entries are refused. ReadEntry joins
 * the two steps a reader takes, Find for the table entry and Read for its bytes. Other tests call
 * the block scrambles directly, or edit the table between Encode and Assemble to produce damage
 * the writer would not. The memory file is passed to CDPak by pointer and read again later, so it
 * is declared first and outlives it.
 */
#include "files/archive.h"

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/archive_format.h"
#include "files/des_block.h"
#include "files/file_reader.h"
#include "support/archive_writer.h"

namespace {

// The standard fixes the output of mt19937 for a given seed, so the contents are the same on every
// run and platform. No distribution is used, as those may differ between libraries.
std::string RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 random(seed);
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

// Text that deflates, with a little noise so that sizes vary.
std::string TextBytes(size_t n, uint32_t seed) {
    std::mt19937 random(seed);
    std::string out;
    while (out.size() < n)
        out += "sprite frame " + std::to_string(random() % 1000) + "\n";
    out.resize(n);
    return out;
}

// The text comes back even when Read fails, so callers have to look at ok as well; an entry that
// is not found gives an empty text and false.
std::string ReadEntry(CDPak& pak, const char* name, bool* ok) {
    PakEntry entry;
    *ok = false;
    if (!pak.Find(HashedName(name), &entry))
        return {};
    // The eight spare bytes keep the pointer valid for an entry of size 0, since an empty vector
    // may return null and Read refuses a null destination. Read is told only the real size.
    std::vector<uint8_t> buffer(entry.m_realSize + 8, 0);
    *ok = pak.Read(entry, buffer.data(), entry.m_realSize);
    return std::string(reinterpret_cast<const char*>(buffer.data()), entry.m_realSize);
}

struct RoundTripCase {
    uint32_t version;
};

class ArchiveRoundTrip : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ArchiveRoundTrip, EveryEntryReadsBackWhole) {
    const uint32_t version = GetParam();
    CArchiveWriter writer(version);
    struct Item {
        std::string name;
        std::string bytes;
        uint8_t flags;
    };
    std::vector<Item> items;
    // Sets without PAK_FILE are included too, and the entry count below shows that these are kept
    // in the table.
    const uint8_t flagSets[] = {PAK_FILE,
                                PAK_FILE | PAK_MIXED,
                                PAK_FILE | PAK_HEADER,
                                PAK_FILE | PAK_MIXED | PAK_HEADER,
                                0,
                                PAK_MIXED,
                                PAK_HEADER};
    // The small sizes lie around the 8-byte block of the scramble: empty, one byte, one short of a
    // block and exactly a block.
    const size_t sizes[] = {0, 1, 7, 8, 150, 1000, 5000, 70000, 300000};
    const char* extensions[] = {".spr", ".gat", ".ACT", ".bmp", ""};
    int n = 0;
    // There are 7 * 9 = 63 entries. Nine sizes against five extensions and two kinds of content
    // share no factor, so across the flag sets each size meets every extension and both random and
    // compressible bytes.
    for (uint8_t flags : flagSets) {
        for (size_t size : sizes) {
            ++n;
            std::string name = "data\\Folder\\item" + std::to_string(n) + extensions[n % 5];
            std::string bytes = (n % 2) ? RandomBytes(size, n) : TextBytes(size, n);
            writer.Add(name, bytes, flags);
            items.push_back({name, bytes, flags});
        }
    }
    CMemBytesFile file(writer.Build());
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    EXPECT_EQ(pak.GetEntryCount(), items.size());
    for (const Item& item : items) {
        bool ok = false;
        std::string back = ReadEntry(pak, item.name.c_str(), &ok);
        EXPECT_TRUE(ok) << item.name << " flags " << int(item.flags);
        EXPECT_TRUE(back == item.bytes) << item.name << " flags " << int(item.flags);
    }
}

// Major 2 takes any minor tried here, up to 0xFF. Of major 1 the versions stop at 0x0103, because
// 0x0104 opens only when it is empty.
INSTANTIATE_TEST_SUITE_P(BothTables, ArchiveRoundTrip,
                         ::testing::Values(0x0200u, 0x0201u, 0x02FFu, 0x0100u, 0x0101u, 0x0102u,
                                           0x0103u));

std::vector<uint8_t> SmallArchive(uint32_t version, int entries) {
    CArchiveWriter writer(version);
    for (int i = 0; i < entries; ++i)
        writer.Add("data\\x" + std::to_string(i) + ".txt", "hello");
    return writer.Build();
}

TEST(ArchiveOpen, HeaderAndVersions) {
    struct Case {
        const char* what;
        uint32_t version;
        int entries;
        bool opens;
    } cases[] = {
        {"compressed table", 0x0200, 2, true},
        {"compressed table", 0x0201, 2, true},
        {"unknown major", 0x0300, 2, false},
        {"unknown major", 0x0000, 0, false},
        {"legacy", 0x0100, 2, true},
        {"legacy", 0x0103, 2, true},
        {"legacy above 0x0103", 0x0104, 2, false},
        {"empty legacy 0x0104", 0x0104, 0, true},
    };
    for (const Case& c : cases) {
        CMemBytesFile file(SmallArchive(c.version, c.entries));
        CDPak pak;
        EXPECT_EQ(pak.Open(&file), c.opens) << c.what << " " << std::hex << c.version;
        // An archive that was refused has to report no entries, not the ones read up to the
        // failure.
        EXPECT_EQ(pak.GetEntryCount(), c.opens ? size_t(c.entries) : 0u) << c.what;
    }
    CDPak pak;
    EXPECT_FALSE(pak.Open(nullptr));
}

TEST(ArchiveOpen, MagicNeedsItsZero) {
    std::vector<uint8_t> bytes = SmallArchive(0x0200, 1);
    // The zero after the magic text is part of the magic, at index 15. It is restored below so
    // that the next archive differs only in its first letter.
    bytes[15] = ' ';
    CMemBytesFile file(bytes);
    CDPak pak;
    EXPECT_FALSE(pak.Open(&file));
    bytes[15] = 0;
    bytes[0] = 'r';
    CMemBytesFile lower(bytes);
    EXPECT_FALSE(pak.Open(&lower));
    // Sixteen bytes hold the magic and nothing of the header fields behind it.
    CMemBytesFile tiny(std::vector<uint8_t>(archive_format::kMagic, archive_format::kMagic + 16));
    EXPECT_FALSE(pak.Open(&tiny));
}

TEST(ArchiveFind, IgnoresCaseOfAsciiLetters) {
    CArchiveWriter writer;
    writer.Add("data\\sprite\\a.spr", "sprite");
    writer.Add("Data\\Texture\\B.BMP", "bitmap");
    CMemBytesFile file(writer.Build());
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    // A null second argument asks only whether the name exists.
    EXPECT_TRUE(pak.Find(HashedName("DATA\\SPRITE\\A.SPR"), nullptr));
    EXPECT_TRUE(pak.Find(HashedName("data\\texture\\b.bmp"), nullptr));
    // Only letter case is ignored: a forward slash does not match a backslash, and a shortened
    // name does not match a longer one.
    EXPECT_FALSE(pak.Find(HashedName("data/sprite/a.spr"), nullptr));
    EXPECT_FALSE(pak.Find(HashedName("data\\sprite\\a.sp"), nullptr));
    PakEntry entry;
    ASSERT_TRUE(pak.Find(HashedName("data\\sprite\\A.spr"), &entry));
    EXPECT_STREQ(entry.m_name.c_str(), "data\\sprite\\a.spr");
    EXPECT_EQ(entry.m_realSize, 6u);
}

TEST(ArchiveFind, NamesThatShareAHash) {
    // "a~", "b]" and "c<" hash alike.
    ASSERT_EQ(HashedName("x\\a~").m_hash, HashedName("x\\b]").m_hash);
    ASSERT_EQ(HashedName("x\\a~").m_hash, HashedName("x\\c<").m_hash);
    CArchiveWriter writer;
    writer.Add("x\\b]", "second");
    writer.Add("x\\a~", "first");
    writer.Add("x\\zz", "other");
    CMemBytesFile file(writer.Build());
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    bool ok = false;
    EXPECT_EQ(ReadEntry(pak, "x\\a~", &ok), "first");
    EXPECT_EQ(ReadEntry(pak, "x\\b]", &ok), "second");
    // The hash matches two stored names but the text matches neither, so Find has to compare the
    // text and cannot stop at the hash.
    EXPECT_FALSE(pak.Find(HashedName("x\\c<"), nullptr));
}

TEST(HashedNameTest, HashAndOrder) {
    HashedName empty("");
    EXPECT_EQ(empty.m_hash, 5381u);
    HashedName a("A");
    // The letter is lower-cased before hashing, which is why 'a' is added and not 'A'.
    EXPECT_EQ(a.m_hash, 5381u * 33 + 'a');
    // Bytes above 0x7F count as negative.
    HashedName high("\xB0");
    // 0xB0 is 176, read as a signed byte 176 - 256 = -80. Reading it as unsigned would give a
    // different hash, and such names would no longer be found by it.
    EXPECT_EQ(high.m_hash, 5381u * 33 - 80u);
    // The second byte of a double-byte character is lower-cased too.
    HashedName korean("\xB0\x41");
    EXPECT_EQ(korean.m_text, "\xB0\x61");
    HashedName longest(std::string(HashedName::kMaxLength, 'x'));
    EXPECT_EQ(longest.m_text.size(), HashedName::kMaxLength);
    HashedName tooLong;
    // A name one byte too long is refused and leaves the text empty; it is not cut to fit.
    EXPECT_FALSE(tooLong.Set(std::string(HashedName::kMaxLength + 1, 'x')));
    EXPECT_TRUE(tooLong.empty());
}

// The cases sit on both sides of each change in digit count: up to two digits give cycle 1, three
// and four give digits + 1, five and six give digits + 9, and from seven on digits + 15. For
// 12345678 that is 8 + 15 = 23.
TEST(MixedScramble, CycleByDigitsOfTheCompressedSize) {
    struct Case {
        uint32_t compressedSize;
        int cycle;
    } cases[] = {{0, 1},        {99, 1},        {100, 4},        {999, 4},     {1000, 5},
                 {9999, 5},     {10000, 14},    {99999, 14},     {100000, 15}, {999999, 15},
                 {1000000, 22}, {12345678, 23}, {0xFFFFFFFF, 25}};
    for (const Case& c : cases)
        EXPECT_EQ(MixedCycle(DecimalDigits(c.compressedSize)), c.cycle) << c.compressedSize;
}

enum class Kind { kDes, kCopy, kShuffle };

// Runs a scramble over random blocks and sorts each output block by comparing it with the DES
// transform of its input, then with the input itself. kShuffle is what remains, so it stands for
// any other change. Random input makes it very unlikely that a block fits two kinds; a constant
// block could look copied after a shuffle.
std::vector<Kind> KindsOfBlocks(void (*transform)(const uint8_t*, size_t, uint8_t*, int),
                                size_t blocks, int digits) {
    std::string input = RandomBytes(blocks * 8, 99);
    const uint8_t* in = reinterpret_cast<const uint8_t*>(input.data());
    std::vector<uint8_t> out(blocks * 8);
    transform(in, out.size(), out.data(), digits);
    std::vector<Kind> kinds;
    for (size_t i = 0; i < blocks; ++i) {
        uint8_t des[8];
        DesBlock(in + 8 * i, des);
        if (std::memcmp(out.data() + 8 * i, des, 8) == 0)
            kinds.push_back(Kind::kDes);
        else if (std::memcmp(out.data() + 8 * i, in + 8 * i, 8) == 0)
            kinds.push_back(Kind::kCopy);
        else
            kinds.push_back(Kind::kShuffle);
    }
    return kinds;
}

// Mixed and Header give both scrambles the one signature KindsOfBlocks expects; the header
// scramble has no use for the digits.
void Mixed(const uint8_t* s, size_t n, uint8_t* d, int digits) {
    DescrambleMixed(s, n, d, digits);
}
void Header(const uint8_t* s, size_t n, uint8_t* d, int) {
    DescrambleHeader(s, n, d);
}

TEST(MixedScramble, WhichBlocksAreTransformed) {
    // Three digits: cycle 4. Blocks 0-19 and every 4th after are DES-transformed; of the rest,
    // the 8th is shuffled and then every 7th.
    std::vector<Kind> kinds = KindsOfBlocks(&Mixed, 40, 3);
    std::set<size_t> shuffled, copied;
    for (size_t i = 0; i < kinds.size(); ++i) {
        bool des = i < 20 || i % 4 == 0;
        EXPECT_EQ(kinds[i] == Kind::kDes, des) << i;
        if (kinds[i] == Kind::kShuffle)
            shuffled.insert(i);
    }
    // The blocks left over from DES begin 21, 22, 23, 25, 26, 27, 29, which are copied, so 30 is
    // the eighth. After it come 31, 33, 34, 35, 37, 38 and 39, and the seventh of these is
    // shuffled again.
    EXPECT_EQ(shuffled, (std::set<size_t>{30, 39}));

    kinds = KindsOfBlocks(&Mixed, 60, 2); // cycle 1: every block
    for (Kind k : kinds)
        EXPECT_EQ(k, Kind::kDes);
}

TEST(MixedScramble, ShuffleUsesTheFormatsOrderAndSubstitution) {
    // Block 27 of a cycle-14 entry is the first shuffled one (blocks 20 to 26 are copied).
    std::vector<uint8_t> in(28 * 8, 0);
    // Each byte holds its position plus 0x10, so an output byte tells which input position it came
    // from.
    for (int i = 0; i < 8; ++i)
        in[27 * 8 + i] = static_cast<uint8_t>(0x10 + i);
    // The last byte stays in its place and goes through the substitution instead, where 0x6C
    // becomes 0x80.
    in[27 * 8 + 7] = 0x6C;
    std::vector<uint8_t> out(in.size());
    DescrambleMixed(in.data(), in.size(), out.data(), 5);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(out[27 * 8 + i], 0x10 + archive_format::kShuffleOrder[i]) << i;
    EXPECT_EQ(out[27 * 8 + 7], 0x80);
    // Every value outside the seven pairs passes unchanged; the pairs exchange.
    int changed = 0;
    for (int v = 0; v < 256; ++v) {
        uint8_t s = archive_format::kSubstitution[v];
        // Applying the table twice has to give the value back, so one table serves for both
        // scrambling and descrambling.
        EXPECT_EQ(archive_format::kSubstitution[s], v);
        changed += s != v;
    }
    EXPECT_EQ(changed, 14);
}

TEST(HeaderScramble, FirstTwentyBlocksOnly) {
    struct Case {
        size_t blocks;
        size_t transformed;
    } cases[] = {{3, 3}, {20, 20}, {50, 20}, {1, 1}};
    // An entry shorter than twenty blocks is transformed whole, and from block 20 on the bytes
    // pass through unchanged.
    for (const Case& c : cases) {
        std::vector<Kind> kinds = KindsOfBlocks(&Header, c.blocks, 0);
        for (size_t i = 0; i < c.blocks; ++i)
            EXPECT_EQ(kinds[i], i < c.transformed ? Kind::kDes : Kind::kCopy)
                << c.blocks << " " << i;
    }
}

TEST(ArchiveRead, MixedWinsOverHeaderWhenBothAreSet) {
    // Stored with the mixed scramble: read with the header scramble, block 20 would stay
    // scrambled and the entry would not inflate.
    std::string bytes = RandomBytes(4000, 5);
    CArchiveWriter writer;
    writer.Add("data\\both.bin", bytes, PAK_FILE | PAK_MIXED | PAK_HEADER);
    std::vector<CArchiveWriter::Entry> entries = writer.Encode();
    // Block 20 covers bytes 160 to 167. Without it the two scrambles could not be told apart here.
    ASSERT_GT(entries[0].m_alignedSize, 21u * 8);
    CMemBytesFile file(writer.Assemble(entries));
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    bool ok = false;
    EXPECT_EQ(ReadEntry(pak, "data\\both.bin", &ok), bytes);
    EXPECT_TRUE(ok);
}

TEST(ArchiveLegacy, FlagsByExtension) {
    struct Case {
        const char* name;
        uint8_t gained;
    } cases[] = {{"data\\x.GAT", PAK_HEADER},    {"data\\x.gnd", PAK_HEADER},
                 {"data\\x.act", PAK_HEADER},    {"data\\x.Str", PAK_HEADER},
                 {"data\\x.bmp", PAK_MIXED},     {"data\\noext", PAK_MIXED},
                 {"data\\x.gat.bmp", PAK_MIXED}, {"data\\x.bmp.gat", PAK_HEADER}};
    // The writer is given PAK_FILE alone, so the extra flag comes from the name: its last
    // extension decides, whatever its case, and a name without one counts as mixed.
    for (uint32_t version : {0x0100u, 0x0101u}) {
        CArchiveWriter writer(version);
        for (const Case& c : cases)
            writer.Add(c.name, "legacy bytes", PAK_FILE);
        CMemBytesFile file(writer.Build());
        CDPak pak;
        ASSERT_TRUE(pak.Open(&file));
        for (const Case& c : cases) {
            PakEntry entry;
            ASSERT_TRUE(pak.Find(HashedName(c.name), &entry)) << c.name;
            EXPECT_EQ(entry.m_flags, PAK_FILE | c.gained) << c.name;
            bool ok = false;
            EXPECT_EQ(ReadEntry(pak, c.name, &ok), "legacy bytes");
            EXPECT_TRUE(ok);
        }
    }
}

TEST(ArchiveLegacy, NameWhoseLastBlockReachesIntoTheTail) {
    // 12 characters and the zero: 13 scrambled bytes, so the second DES block covers 5 of them
    // and 3 of the 4 tail bytes.
    const std::string name = "data\\abc.txt";
    CArchiveWriter writer(0x0102);
    writer.Add(name, "covered");
    std::vector<uint8_t> bytes = writer.Build();
    // The table offset is counted from the end of the header, not from the start of the file,
    // hence the sum below.
    uint32_t tableOffset = ReadU32LE(bytes.data() + archive_format::kTableOffsetAt);
    size_t table = archive_format::kHeaderSize + tableOffset;
    // The last 17 bytes are the fixed part of the only entry. They are kept as the writer made
    // them, and just the name field in front is rebuilt.
    std::vector<uint8_t> fixed(bytes.end() - 17, bytes.end());

    uint8_t plain[16];
    // The filler shows up in the three positions after the zero that the second block also covers,
    // so the reader must not depend on zeros there.
    std::memset(plain, 0x77, sizeof plain);
    std::memcpy(plain, name.c_str(), name.size() + 1);
    uint8_t des[16];
    DesBlock(plain, des);
    DesBlock(plain + 8, des + 8);
    // The field is two leading bytes, 13 scrambled name bytes and a tail of four, 19 in all. The
    // tail is made of the last three bytes of the second block and one byte outside it.
    std::vector<uint8_t> field = {0x5A, 0x5A};
    for (size_t i = 0; i < 13; ++i)
        field.push_back(static_cast<uint8_t>((des[i] << 4) | (des[i] >> 4)));
    field.insert(field.end(), des + 13, des + 16); // not nibble-exchanged
    field.push_back(0xA5);

    // Cuts the writer's own table off; the field length, the new field and the kept fixed part
    // then follow in table order.
    bytes.resize(table);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(field.size() >> (8 * i)));
    bytes.insert(bytes.end(), field.begin(), field.end());
    bytes.insert(bytes.end(), fixed.begin(), fixed.end());
    CMemBytesFile file(bytes);
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    bool ok = false;
    EXPECT_EQ(ReadEntry(pak, name.c_str(), &ok), "covered");
    EXPECT_TRUE(ok);
}

// Damaged archives: nothing is read outside a buffer, and the archive or the entry is refused.
TEST(ArchiveDamage, TableThatDoesNotInflate) {
    std::vector<uint8_t> bytes = SmallArchive(0x0200, 3);
    uint32_t tableOffset = ReadU32LE(bytes.data() + archive_format::kTableOffsetAt);
    // The table starts with two 4-byte sizes, so its packed bytes begin 8 further on.
    size_t packed = archive_format::kHeaderSize + tableOffset + 8;
    // The first two bytes of the packed data are left alone, so the damage lies behind the start
    // of the stream.
    for (size_t i = packed + 2; i < bytes.size(); ++i)
        bytes[i] ^= 0x5A;
    CMemBytesFile file(bytes);
    CDPak pak;
    EXPECT_FALSE(pak.Open(&file));
    EXPECT_EQ(pak.GetEntryCount(), 0u);
}

TEST(ArchiveDamage, HeaderFieldsOutOfRange) {
    // Three entries are stored. The first count asks for more than the table holds, and the stored
    // 0 is below what is taken off it, so the unsigned result wraps to a huge number.
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
    } cases[] = {
        {"count past the table", archive_format::kCountFieldAt, 0x1234 + 7 + 4},
        {"count wraps", archive_format::kCountFieldAt, 0},
        {"table offset past the end", archive_format::kTableOffsetAt, 0xFFFFFF00},
    };
    for (uint32_t version : {0x0200u, 0x0101u}) {
        for (const Case& c : cases) {
            std::vector<uint8_t> bytes = SmallArchive(version, 3);
            for (int i = 0; i < 4; ++i)
                bytes[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
            CMemBytesFile file(bytes);
            CDPak pak;
            EXPECT_FALSE(pak.Open(&file)) << c.what << " " << std::hex << version;
        }
    }
}

TEST(ArchiveDamage, InflatedTableSizeClaimsTooMuch) {
    std::vector<uint8_t> bytes = SmallArchive(0x0200, 3);
    uint32_t tableOffset = ReadU32LE(bytes.data() + archive_format::kTableOffsetAt);
    // The second size in front of the packed table tells how long it is once inflated.
    size_t at = archive_format::kHeaderSize + tableOffset + 4;
    // One claim is far larger than the table and the other is too small to hold it, so both
    // directions of a wrong size are covered.
    for (uint32_t claim : {0xFFFFFFF8u, 2u}) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(claim >> (8 * i));
        CMemBytesFile file(bytes);
        CDPak pak;
        EXPECT_FALSE(pak.Open(&file)) << claim;
    }
}

TEST(ArchiveDamage, NamesLongerThanTheirFields) {
    // A name of 252 bytes does not fit the name text.
    for (uint32_t version : {0x0200u, 0x0100u, 0x0102u}) {
        CArchiveWriter writer(version);
        writer.Add(std::string(252, 'n'), "x");
        CMemBytesFile file(writer.Build());
        CDPak pak;
        EXPECT_FALSE(pak.Open(&file)) << std::hex << version;
        CArchiveWriter fits(version);
        // 251 bytes and the closing zero are the most that fit.
        fits.Add(std::string(251, 'n'), "x");
        CMemBytesFile fitting(fits.Build());
        // The pak that just refused the longer name is used again, so a failed Open must not spoil
        // a later one.
        EXPECT_TRUE(pak.Open(&fitting)) << std::hex << version;
    }
    // A legacy name field whose name has no zero inside the field.
    CArchiveWriter writer(0x0100);
    writer.Add("data\\abc.txt", "x");
    std::vector<uint8_t> bytes = writer.Build();
    uint32_t tableOffset = ReadU32LE(bytes.data() + archive_format::kTableOffsetAt);
    // At version 0x0100 the name starts right behind the 4-byte field length, so the zero of this
    // 12-character name is at offset 12.
    size_t field = archive_format::kHeaderSize + tableOffset + 4;
    bytes[field + 12] = 0x11; // the terminator
    CMemBytesFile file(bytes);
    CDPak pak;
    EXPECT_FALSE(pak.Open(&file));
}

TEST(ArchiveDamage, EntriesOutsideTheFileAreDropped) {
    CArchiveWriter writer;
    writer.Add("data\\good.txt", "good");
    writer.Add("data\\far.txt", "far");
    writer.Add("data\\huge.txt", "huge");
    writer.Add("data\\plain.txt", "plain", 0);
    writer.Add("data\\ratio.txt", "ratio", PAK_FILE);
    // The entries are changed after their bytes were encoded, so the table lies about stored data
    // that is itself in order.
    std::vector<CArchiveWriter::Entry> entries = writer.Encode();
    entries[1].m_dataOffset = 0x7FFFFFF0;
    // In 32 bits this size acts like -8: added to the offset it wraps to a position in front of
    // the entry, which looks inside the file unless the sum is made wider.
    entries[2].m_alignedSize = 0xFFFFFFF8;
    entries[3].m_realSize = 6; // more than the 5 bytes stored
    // Deflate cannot grow data much beyond a thousandfold, so a few stored bytes cannot become two
    // gigabytes, and the claim is rejected before a caller allocates for it.
    entries[4].m_realSize = 0x7FFFFFFF;
    CMemBytesFile file(writer.Assemble(entries));
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    // A bad entry is dropped by itself and the archive still opens.
    EXPECT_EQ(pak.GetEntryCount(), 1u);
    for (const PakEntry& e : pak.GetEntries())
        EXPECT_STREQ(e.m_name.c_str(), "data\\good.txt");
    bool ok = false;
    EXPECT_EQ(ReadEntry(pak, "data\\good.txt", &ok), "good");
    EXPECT_TRUE(ok);
    for (const char* name : {"data\\far.txt", "data\\huge.txt", "data\\plain.txt"})
        EXPECT_FALSE(pak.Find(HashedName(name), nullptr)) << name;
}

TEST(ArchiveDamage, ReadFailsWhenInflatingFails) {
    struct Case {
        const char* what;
        int change;
    } cases[] = {{"stored bytes damaged", 0}, {"real size larger", 1}, {"real size smaller", 2}};
    for (const Case& c : cases) {
        std::string bytes = TextBytes(3000, 1);
        CArchiveWriter writer;
        writer.Add("data\\a.txt", bytes, PAK_FILE);
        std::vector<CArchiveWriter::Entry> entries = writer.Encode();
        if (c.change == 0)
            for (size_t i = 10; i < entries[0].m_stored.size(); ++i)
                entries[0].m_stored[i] ^= 0x33;
        // The stream still yields 3000 bytes, so a claim of 3001 is not filled and one of 2999 is
        // overrun; both have to count as failure.
        if (c.change == 1)
            entries[0].m_realSize += 1;
        if (c.change == 2)
            entries[0].m_realSize -= 1;
        CMemBytesFile file(writer.Assemble(entries));
        CDPak pak;
        // The table is sound in all three cases, so Open succeeds and the damage only comes to
        // light when the entry is inflated.
        ASSERT_TRUE(pak.Open(&file)) << c.what;
        bool ok = true;
        ReadEntry(pak, "data\\a.txt", &ok);
        EXPECT_FALSE(ok) << c.what;
    }
}

TEST(ArchiveRead, RefusesADestinationTooSmallOrAForeignEntry) {
    CArchiveWriter writer;
    writer.Add("data\\a.txt", "abcdef");
    CMemBytesFile file(writer.Build());
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    PakEntry entry;
    ASSERT_TRUE(pak.Find(HashedName("data\\a.txt"), &entry));
    uint8_t buffer[16] = {};
    // The entry needs 6 bytes, so 5 are refused before anything can be written past the end.
    EXPECT_FALSE(pak.Read(entry, buffer, 5));
    EXPECT_FALSE(pak.Read(entry, nullptr, 16));
    // A caller may pass an entry that did not come from Find unchanged, so Read has to check the
    // sizes again itself.
    PakEntry larger = entry;
    larger.m_alignedSize = 1 << 20; // past the end of the file and the work buffer
    EXPECT_FALSE(pak.Read(larger, buffer, 16));
    // Exactly the real size is enough, and the refused calls before it leave the pak usable.
    EXPECT_TRUE(pak.Read(entry, buffer, 6));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "abcdef");
}

TEST(ArchiveRead, TwoThreadsReadOneArchive) {
    CArchiveWriter writer;
    std::vector<std::string> contents;
    for (int i = 0; i < 16; ++i) {
        contents.push_back(TextBytes(2000 + 300 * i, i));
        writer.Add("data\\t" + std::to_string(i), contents.back(),
                   (i % 2) ? PAK_FILE | PAK_MIXED : PAK_FILE | PAK_HEADER);
    }
    CMemBytesFile file(writer.Build());
    CDPak pak;
    ASSERT_TRUE(pak.Open(&file));
    // Both threads count here, so it has to be atomic. The test asserts once at the end, on the
    // main thread, instead of from the worker.
    std::atomic<int> bad{0};
    auto work = [&](int seed) {
        for (int round = 0; round < 50; ++round) {
            // 7 and 16 share no factor, so any 16 rounds in a row visit each entry once and 50
            // rounds pass over all of them at least three times. The offset 3 keeps the threads on
            // different entries in the same round.
            int i = (round * 7 + seed) % 16;
            bool ok = false;
            if (ReadEntry(pak, ("data\\t" + std::to_string(i)).c_str(), &ok) != contents[i] || !ok)
                ++bad;
        }
    };
    std::thread other(work, 3);
    work(0);
    // The worker uses pak, contents and bad by reference, so it has to finish before they are
    // checked or destroyed.
    other.join();
    EXPECT_EQ(bad.load(), 0);
}

} // namespace
