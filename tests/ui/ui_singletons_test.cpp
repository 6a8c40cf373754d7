#include "ui/framework/ui_singletons.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/framework/link_tags.h"
#include "ui/framework/skin_mgr.h"

const char* const* OtherFileLinkTags();

namespace {

TEST(UISingletons, LinkTagsAreTheSameTextInEveryFile) {
    const char* const* other = OtherFileLinkTags();
    const char* expected[6] = {"<URL>", "</URL>", "<NAVI>", "</NAVI>", "<INFO>", "</INFO>"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(g_linkTagTexts[i], expected[i]);
        EXPECT_STREQ(other[i], g_linkTagTexts[i]);
    }
    EXPECT_STREQ(g_urlOpenTag, "<URL>");
    EXPECT_STREQ(g_infoCloseTag, "</INFO>");
}

TEST(UISingletons, BasicSkinBeforeAnySkinIsChosen) {
    EXPECT_EQ(g_skinMgr.GetCurrentSkin(), -1);
    EXPECT_EQ(g_skinMgr.GetCurrentSkinName(), "<Basic Skin>");
    EXPECT_EQ(g_basicSkinName, "<Basic Skin>");
    EXPECT_TRUE(g_statusTimers.empty());
}

} // namespace
