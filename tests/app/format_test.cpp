/*
 * Checks that FormatString fills in its arguments and cuts 5000 characters to 4095.
 */
#include "common/format.h"

#include <gtest/gtest.h>

TEST(FormatString, FormatsAndBoundsLongTexts) {
    EXPECT_EQ(FormatString("%d-%s", 42, "x"), "42-x");
    std::string wide(5000, 'a');
    EXPECT_EQ(FormatString("%s", wide.c_str()).size(), 4095u);
}
