/*
 * Checks that the shared UI globals start with no skin chosen, index -1, and no status timers.
 */
#include "ui/framework/ui_singletons.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/framework/skin_mgr.h"

namespace {

TEST(UISingletons, BasicSkinBeforeAnySkinIsChosen) {
    EXPECT_EQ(g_skinMgr.GetCurrentSkin(), -1);
    EXPECT_EQ(g_skinMgr.GetCurrentSkinName(), "<Basic Skin>");
    EXPECT_EQ(g_basicSkinName, "<Basic Skin>");
    EXPECT_TRUE(g_statusTimers.empty());
}

} // namespace
