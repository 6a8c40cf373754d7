// The mouse cursor's resources are kept once loaded: what the frame counts and draws is what a
// look-up of the files at every frame would give, before and after the resources are unloaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_drawing.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "render/device/sprite_resource_seams.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"

namespace {

class CursorFrames : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterActionResources();
        RegisterSpriteResources();
        // As the program does before any frame: without them no sprite loads, and a sprite
        // that exists but cannot load is not asked for again in this process.
        InstallSpriteResourceSeams();
        GetResMgr().UnloadAll();
    }
    void TearDown() override { GetResMgr().UnloadAll(); }

    void PutCursor(int frames) {
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 4;
        frame.indexes.assign(16, 1);
        sprite.paletteFrames.push_back(frame);
        const std::vector<uint8_t> spr = WriteSprite(sprite);
        folder.Put("data/sprite/cursors.spr", std::string(spr.begin(), spr.end()));
        ActionFixture action;
        ActionFrameFixture motion;
        motion.layers.push_back(ActionLayerFixture{});
        action.actions.assign(3, std::vector<ActionFrameFixture>(size_t(frames), motion));
        const std::vector<uint8_t> act = WriteAction(action);
        folder.Put("data/sprite/cursors.act", std::string(act.begin(), act.end()));
    }

    TempDataFolder folder;
};

TEST_F(CursorFrames, KeptCursorCountsAsTheLoadedFilesUntilTheyAreUnloaded) {
    EXPECT_EQ(CursorFrameCount(0), 0); // no files yet: looked for at every frame
    PutCursor(4);
    EXPECT_EQ(CursorFrameCount(0), 4);
    DrawCursorSprite(0, 0, 0, 0);
    EXPECT_EQ(CursorFrameCount(1), 4);
    // New files do not replace what is loaded, kept or not.
    PutCursor(6);
    DrawCursorSprite(0, 0, 0, 0);
    EXPECT_EQ(CursorFrameCount(0), 4);
    // Once unloaded, the files are read again.
    GetResMgr().UnloadAll();
    EXPECT_EQ(CursorFrameCount(0), 6);
    DrawCursorSprite(0, 0, 0, 0);
    EXPECT_EQ(CursorFrameCount(2), 6);
    // Without the sprite file there is no cursor, whatever is left of the action.
    GetResMgr().UnloadAll();
    std::filesystem::remove(folder.root / "data/sprite/cursors.spr");
    g_fileMgr.ForgetDiskListings();
    EXPECT_EQ(CursorFrameCount(0), 0);
}

} // namespace
