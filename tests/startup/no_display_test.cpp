// The program started where no window system answers: it says so and ends, instead of running
// on a window that nobody sees.

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/settings_folder.h"

namespace {

TEST(NoDisplay, AStartWithADisplayThatDoesNotExistEndsWithTheReason) {
    TempFolder folder, settings, crashes;
    ChildOptions options;
    options.folder = folder.Path();
    options.env = {{"SDL_VIDEODRIVER", ""},
                   {"SDL_VIDEO_DRIVER", ""},
                   {"WAYLAND_DISPLAY", ""},
                   {"DISPLAY", ":4711"},
                   {"GC_CONFIG_DIR", settings.Path()},
                   {"GC_CRASH_DIR", crashes.Path()},
                   {"XDG_RUNTIME_DIR", folder.Path()}};
    options.limit = std::chrono::seconds(20);
    ChildRun run = RunChild(GC_CLIENT_BINARY, options);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.exited) << "still running after " << run.took.count() << " ms";
    EXPECT_NE(run.status, 0);
    EXPECT_LT(run.took.count(), 5000);
    EXPECT_NE(run.errors.find("Window Creation Failed: cannot open the display \":4711\""),
              std::string::npos)
        << run.errors;
}

} // namespace
