// A primitive's records: made on first reach, kept in place for its life, fresh where not made.
#include "effects/prim/prim_records.h"

#include <gtest/gtest.h>

namespace {

struct Record {
    int value = 7;
};

using Records = PrimRecords<Record, 4>;

TEST(PrimRecords, RecordsNotMadeReadAsFresh) {
    const Records records;
    for (int index : {0, 3, 4, 11})
        EXPECT_EQ(records[index].value, 7) << index;
}

// Indexes in the first block, past it first, and far past it: each record keeps its value and
// its address through reaches of later blocks, and a later block makes every block before it.
TEST(PrimRecords, RecordsKeepTheirPlaceAndValuesInEveryBlock) {
    struct Case {
        int firstReach;
    };
    for (const Case c : {Case{0}, Case{5}, Case{13}}) {
        Records records;
        records[c.firstReach].value = 100 + c.firstReach;
        Record* const kept = &records[c.firstReach];
        const int indexes[] = {0, 3, 4, 7, 8, 15, 2, 12};
        for (int index : indexes) {
            if (index != c.firstReach)
                records[index].value = 100 + index;
        }
        EXPECT_EQ(&records[c.firstReach], kept) << c.firstReach;
        const Records& read = records;
        for (int index : indexes) {
            EXPECT_EQ(read[index].value, 100 + index) << c.firstReach << ": " << index;
            EXPECT_EQ(&read[index], &records[index]) << c.firstReach << ": " << index;
        }
        // Made as the blocks around the reached records were, never written.
        for (int index : {1, 6, 9, 14})
            EXPECT_EQ(read[index].value, 7) << c.firstReach << ": " << index;
        EXPECT_EQ(read[16].value, 7) << "past the last block made";
    }
}

} // namespace
