// The one reader of tagged state blocks over its edge cases.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "replay/tagged_block_reader.h"
#include "session/tagged_block.h"

namespace {

// Builds tagged state blocks byte by byte, hands them to ReadTaggedBlock, and checks both the
// values that arrive and the count it returns. Field makes one encoded field and Block joins
// fields in the given order, so a test can leave out, reorder or cut parts at will. Values
// supplies the destinations, and its starting contents show whether the reader wrote to them.
std::vector<uint8_t> Block(const std::vector<std::vector<uint8_t>>& fields) {
    std::vector<uint8_t> out;
    for (const auto& f : fields)
        out.insert(out.end(), f.begin(), f.end());
    return out;
}
std::vector<uint8_t> Field(uint16_t tag, const std::vector<uint8_t>& data) {
    return MakeTaggedBlockFromBytes(tag, data.data(), uint32_t(data.size()));
}

// The starting values differ from what the blocks carry, so an untouched member can be told from a
// written one. The entries from Fields() lead back to this object, which must outlive the read.
struct Values {
    int32_t a = -1;
    int32_t b = -1;
    uint8_t narrow[2] = {9, 9};
    std::string text = "old";
    std::vector<TaggedField> Fields() {
        return {ValueOf(1010, a), ValueOf(1011, b), ValueOf(1012, narrow), TextField(1013, text)};
    }
};

TEST(TaggedBlockReader, EdgeCases) {
    const auto start = Field(1000, {});
    const auto end = Field(1001, {});
    {
        Values v;
        // An empty field takes 6 bytes, so the start and end tags alone make 12.
        EXPECT_EQ(ReadTaggedBlock(Block({start, end}), 1000, v.Fields()).result, 12);
        EXPECT_EQ(v.a, -1);
    }
    {
        Values v;
        const TaggedBlockRead r = ReadTaggedBlock(
            Block({start, Field(1010, {1, 0, 0, 0}), Field(4444, {7, 7, 7}), Field(1011, {2, 0, 0, 0}),
                   end}),
            1000, v.Fields());
        EXPECT_EQ(v.a, 1);
        EXPECT_EQ(v.b, 2) << "the unknown tag between them is skipped";
        EXPECT_TRUE(r.endSeen);
    }
    {
        Values v;
        ReadTaggedBlock(Block({start, Field(1013, {}), end}), 1000, v.Fields());
        EXPECT_EQ(v.text, "");
    }
    {
        Values v;
        const std::vector<uint8_t> block =
            Block({start, end, Field(1010, {5, 0, 0, 0}), {0xFF, 0xFF}});
        // Still 12: neither the field after the end tag nor the two stray bytes are counted.
        EXPECT_EQ(ReadTaggedBlock(block, 1000, v.Fields()).result, 12);
        EXPECT_EQ(v.a, -1) << "the end tag stops the reading";
    }
    {
        Values v;
        EXPECT_EQ(ReadTaggedBlock(std::vector<uint8_t>{}, 1000, v.Fields()).result, -1);
        EXPECT_EQ(ReadTaggedBlock(Block({end, Field(1010, {5, 0, 0, 0})}), 1000, v.Fields()).result,
                  -1);
        // 0xE8, 0x03 is 1000 in little-endian order, the right start tag, but the block ends
        // inside that field's header.
        EXPECT_EQ(ReadTaggedBlock(std::vector<uint8_t>{0xE8, 0x03, 0}, 1000, v.Fields()).result, -1);
        EXPECT_EQ(v.a, -1);
    }
    {
        // Wider than its field: cut to the width. Cut short: the reader stops at the block's end
        // and copies nothing of the field that runs past it.
        Values v;
        std::vector<uint8_t> block = Block({start, Field(1012, {1, 2, 3, 4}), Field(1010, {8, 0, 0, 0})});
        // 6 + 10 + 10 bytes less one leaves 25, so the last field promises four bytes and has
        // three.
        block.resize(block.size() - 1);
        const TaggedBlockRead r = ReadTaggedBlock(block, 1000, v.Fields());
        EXPECT_EQ(v.narrow[0], 1);
        EXPECT_EQ(v.narrow[1], 2);
        EXPECT_EQ(v.a, -1);
        EXPECT_FALSE(r.endSeen);
        EXPECT_EQ(r.result, int(block.size()));
    }
}

} // namespace
