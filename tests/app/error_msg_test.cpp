/*
 * Runs ErrorMsg against the recording fake: two calls must leave two boxes captioned Error, texts
 * unchanged even with a trailing newline, and two flips.
 */
#include "app/error_msg.h"

#include "fake_client_info_seams.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorMsg, FlipsAndShowsAnOwnedErrorBox) {
    FakeClientInfoSeams links;
    ErrorMsg("Cannot find File : x.spr");
    ErrorMsg("42\n");
    ASSERT_EQ(links.boxes.size(), 2u);
    EXPECT_EQ(links.boxes[0].caption, "Error");
    EXPECT_EQ(links.boxes[0].text, "Cannot find File : x.spr");
    EXPECT_TRUE(links.boxes[0].owned);
    EXPECT_EQ(links.boxes[1].text, "42\n");
    EXPECT_EQ(links.flips, 2);
}

} // namespace
