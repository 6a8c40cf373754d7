// A resource the frame asks for at each pass that exists but cannot be read shows its error box
// once, not at every frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_drawing.h"
#include "app/mode.h"
#include "files/action.h"
#include "files/sprite.h"
#include "platform/window/message_box.h"
#include "startup/subsystem_seams.h"
#include "support/temp_data_folder.h"

namespace {

// Gives each test an empty list of shown boxes and a data folder to put damaged files in, with the
// resource loaders and subsystem seams in place.
class FrameRes : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterActionResources();
        RegisterSpriteResources();
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
        InstallSubsystemSeams();
    }
    void TearDown() override {
        RemoveSubsystemSeams();
        // The handler writes to boxes through this, so it is removed before the fixture is
        // destroyed.
        platform::SetMessageBoxHandler(nullptr);
    }

    TempDataFolder folder;
    std::vector<std::string> boxes;
};

TEST_F(FrameRes, DamagedCursorActionShowsItsBoxOnceOverManyFrames) {
    folder.Put("data/sprite/cursors.act", "not an action file");
    folder.Put("data/sprite/cursors.spr", "not a sprite file");
    EXPECT_EQ(CursorFrameCount(0), 0);
    DrawCursorSprite(10, 10, 0, 0);
    // Without this check, two empty lists would compare equal below and the test would pass with
    // no box shown at all.
    ASSERT_FALSE(boxes.empty());
    // The first pass may show more than one box, as both files are damaged, so the whole list is
    // kept and nine more passes must add nothing.
    const std::vector<std::string> firstFrame = boxes;
    for (int frame = 0; frame < 9; ++frame) {
        EXPECT_EQ(CursorFrameCount(0), 0);
        DrawCursorSprite(10, 10, 0, 0);
    }
    EXPECT_EQ(boxes, firstFrame);
}

TEST_F(FrameRes, DamagedSpriteOfAnOverlayShowsItsBoxOnce) {
    folder.Put("data/sprite/overlay_bad.act", "XX");
    folder.Put("data/sprite/overlay_bad.spr", "XX");
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(CMode::DrawSprite(0, 0, "overlay_bad.act", "overlay_bad.spr", 0, 0, 1.0f, 0,
                                    0xFFFFFFFF),
                  0);
    // Taken after three passes; the fourth, below, must leave the count as it is.
    const size_t afterFirst = boxes.size();
    ASSERT_GT(afterFirst, 0u);
    CMode::DrawSprite(0, 0, "overlay_bad.act", "overlay_bad.spr", 0, 0, 1.0f, 0, 0xFFFFFFFF);
    EXPECT_EQ(boxes.size(), afterFirst);
}

} // namespace
