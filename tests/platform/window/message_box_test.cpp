#include "platform/window/message_box.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, HandlerReplacesTheDialog) {
    std::vector<platform::MessageBoxRequest> seen;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        seen.push_back(r);
        return IDNO;
    });
    EXPECT_EQ(platform::MessageBox(nullptr, "text", "ERROR", MB_YESNO), IDNO);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "text");
    EXPECT_EQ(seen[0].caption, "ERROR");
    EXPECT_EQ(seen[0].type, MB_YESNO);
    platform::SetMessageBoxHandler(nullptr);
}

TEST(MessageBox, HeadlessDefaultAnswersWithoutBlocking) {
    // The tests run on the offscreen driver: the default box writes to standard error.
    EXPECT_EQ(platform::MessageBox(nullptr, "headless", "Error", MB_OK), IDOK);
    EXPECT_EQ(platform::MessageBox(nullptr, "headless", "Error", MB_YESNO), IDYES);
}

} // namespace
