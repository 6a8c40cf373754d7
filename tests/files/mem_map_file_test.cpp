/*
 * Checks that reads stay within their bytes, first for views of a mapped file and then for a
 * cursor over a buffer. The mapping cases write a file under m_root, open it by path and ask for
 * pairs of offset and length. The reader cases run on an array and need no file, since the cursor
 * takes a pointer and a size.
 */
#include "files/mem_map_file.h"

#include <string>

#include "file_fixture.h"
#include "files/file_reader.h"

namespace {

using MemMapFileTest = FileFolderTest;

TEST_F(MemMapFileTest, ViewsStayInsideTheFile) {
    Put("a.dnf", "0123456789");
    CMemMapFile file((m_root / "a.dnf").c_str());
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.IsMapped());
    EXPECT_EQ(file.GetSize(), 10u);
    // An empty view at offset 10, the very end, is valid. 4 + 0xFFFFFFFF wraps to 3 in 32 bits, so
    // a bounds check must not add the two in that width.
    struct Case {
        uint32_t offset, length;
        const char* bytes; // null: no view
    } cases[] = {{0, 10, "0123456789"}, {3, 4, "3456"},   {10, 0, ""},
                 {9, 2, nullptr},       {11, 0, nullptr}, {4, 0xFFFFFFFF, nullptr}};
    for (const Case& c : cases) {
        const uint8_t* view = file.GetView(c.offset, c.length);
        if (!c.bytes) {
            EXPECT_EQ(view, nullptr) << c.offset << "+" << c.length;
            continue;
        }
        ASSERT_NE(view, nullptr) << c.offset << "+" << c.length;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(view), c.length), c.bytes);
    }
}

TEST_F(MemMapFileTest, MissingAndEmptyFiles) {
    CMemMapFile missing((m_root / "none.dnf").c_str());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetSize(), 0u);
    EXPECT_EQ(missing.GetView(0, 0), nullptr);
    Put("empty.dnf", "");
    CMemMapFile empty((m_root / "empty.dnf").c_str());
    EXPECT_TRUE(empty.IsOpen());
    EXPECT_EQ(empty.GetView(0, 1), nullptr);
    CMemMapFile folder(m_root.c_str());
    EXPECT_FALSE(folder.IsOpen());
}

TEST(FileReaderTest, FieldsAndBounds) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 'a', 'b', 0, 'c', 'd'};
    CFileReader reader(bytes, sizeof bytes);
    EXPECT_EQ(reader.U32(), 0x04030201u);
    EXPECT_EQ(reader.U8(), 5);
    std::string_view text;
    EXPECT_TRUE(reader.CString(&text, 10));
    EXPECT_EQ(text, "ab");
    EXPECT_FALSE(reader.Failed());
    // "cd" has no zero before the end.
    EXPECT_FALSE(reader.CString(&text, 10));
    EXPECT_EQ(reader.Position(), 8u);
    // Two bytes are left, too few for U32, so it gives 0 and moves nothing; U16 can then still
    // read 'c' and 'd', low byte first, as 0x6463.
    EXPECT_EQ(reader.U32(), 0u);
    EXPECT_EQ(reader.Position(), 8u);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.U16(), 0x6463);

    CFileReader shortName(bytes + 5, 5);
    EXPECT_FALSE(shortName.CString(&text, 2)); // the zero lies beyond the limit
    // A null buffer counts as empty whatever length comes with it.
    CFileReader none(nullptr, 100);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_FALSE(none.Skip(1));
}

} // namespace
