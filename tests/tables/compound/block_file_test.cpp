/*
 * Files made of 512-byte blocks are changed through BlockFile and then read back by path, so the
 * checks see what reached the disk. Each block is filled with one letter, which lets a whole file
 * be compared as a short string. The fixture keeps one BlockFile, and a test closes it before
 * building or reopening the file.
 */
#include "tables/compound/block_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/tables_folder.h"

namespace {

class BlockFileTest : public TablesFolderTest {
protected:
    std::vector<uint8_t> Block(uint8_t fill) const { return std::vector<uint8_t>(512, fill); }
    // Blocks named by their fill byte: "ABC" is three blocks of 'A', 'B' and 'C'.
    void MakeFile(const std::string& blocks) {
        std::vector<uint8_t> bytes;
        for (char c : blocks)
            bytes.insert(bytes.end(), 512, static_cast<uint8_t>(c));
        PutBytes(PathOf("f"), bytes);
        ASSERT_TRUE(m_file.Open(PathOf("f"), BlockFile::kRead | BlockFile::kWrite));
    }
    // Only the first byte of each block is looked at, and a zero byte is shown as '0' so that
    // filler blocks stay visible.
    std::string Blocks() {
        std::string names;
        std::vector<uint8_t> bytes = FileBytes(PathOf("f"));
        for (size_t i = 0; i < bytes.size(); i += 512)
            names += bytes[i] ? static_cast<char>(bytes[i]) : '0';
        return names;
    }

    BlockFile m_file;
};

TEST_F(BlockFileTest, ReadsAndExtendsByBlocks) {
    MakeFile("ABC");
    EXPECT_EQ(m_file.BlockCount(), 3u);
    std::vector<uint8_t> buffer(512);
    EXPECT_FALSE(m_file.ReadBlock(3, buffer.data()));
    EXPECT_TRUE(m_file.ReadBlock(2, buffer.data()));
    EXPECT_EQ(buffer[0], 'C');
    EXPECT_TRUE(m_file.WriteBlock(3, Block('D').data()));
    EXPECT_EQ(m_file.BlockCount(), 4u);
    // Blocks 4 to 9 do not exist yet, so they are filled with zeros; 11 * 512 gives the 5632
    // bytes.
    EXPECT_TRUE(m_file.WriteBlock(10, Block('X').data()));
    EXPECT_EQ(m_file.BlockCount(), 11u);
    EXPECT_EQ(FileBytes(PathOf("f")).size(), 5632u);
    EXPECT_EQ(Blocks(), "ABCD000000X");
}

TEST_F(BlockFileTest, InsertsMovesAndRemoves) {
    MakeFile("ABC");
    EXPECT_TRUE(m_file.InsertBlock(1, Block('x').data()));
    EXPECT_EQ(Blocks(), "AxBC");
    // The target is the index after the move: taking A out leaves xBC, and A then becomes block 3.
    EXPECT_TRUE(m_file.MoveBlock(0, 3));
    EXPECT_EQ(Blocks(), "xBCA");
    m_file.Close();
    MakeFile("ABCD");
    // Both indices refer to the file before any removal. Removing 0 and then 2 one after the other
    // would leave "BC".
    EXPECT_TRUE(m_file.RemoveBlocks({0, 2}));
    EXPECT_EQ(Blocks(), "BD");
    EXPECT_EQ(m_file.BlockCount(), 2u);
    EXPECT_TRUE(m_file.RemoveBlock(1));
    EXPECT_EQ(Blocks(), "B");
}

TEST_F(BlockFileTest, ReadOnlyRefusesChanges) {
    MakeFile("ABC");
    m_file.Close();
    ASSERT_TRUE(m_file.Open(PathOf("f"), BlockFile::kRead));
    EXPECT_FALSE(m_file.WriteBlock(0, Block('z').data()));
    EXPECT_FALSE(m_file.InsertBlock(0, Block('z').data()));
    EXPECT_FALSE(m_file.RemoveBlock(0));
    // An empty list changes nothing, yet it still fails, because the mode is what decides.
    EXPECT_FALSE(m_file.RemoveBlocks({}));
    EXPECT_EQ(Blocks(), "ABC");
}

TEST_F(BlockFileTest, ModeWithoutReadOrWriteFails) {
    MakeFile("A");
    // The file is already open here, and the failed call leaves the object closed.
    EXPECT_FALSE(m_file.Open(PathOf("f"), 0));
    EXPECT_FALSE(m_file.IsOpen());
    EXPECT_FALSE(m_file.Open(PathOf("missing"), BlockFile::kRead));
}

} // namespace
