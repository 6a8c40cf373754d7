/*
 * Tables of names and paths pin two predicates, one for a single name that stays in its folder,
 * one for a relative path that does not climb out of its base. In both, slash and backslash
 * separate parts.
 */
#include <gtest/gtest.h>

#include "common/file_names.h"

namespace {

TEST(IsPlainFileName, OnlyANameThatStaysInItsFolder) {
    struct Row {
        const char* name;
        bool plain;
    };
    const Row rows[] = {
        {"Velmoran_RF.exe", true},
        {"opt.lua", true},
        {"..x", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"c:x", false},
        {"/x", false},
        {"..\\x", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsPlainFileName(row.name), row.plain);
    }
}

TEST(IsContainedRelativePath, NoPartClimbsOutOfTheBase) {
    struct Row {
        const char* path;
        bool contained;
    };
    // Two dots are refused only as a whole part: a..b\..c passes, while a\..\b fails although it
    // would end inside the base.
    const Row rows[] = {
        {"", true},
        {"Chat\\log.txt", true},
        {"a/b/", true},
        {"a..b\\..c", true},
        {"..", false},
        {"a\\..\\b", false},
        {"a/..", false},
        {"\\x", false},
        {"/x", false},
        {"c:x", false},
        {"a\\c:\\b", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(IsContainedRelativePath(row.path), row.contained);
    }
}

} // namespace
