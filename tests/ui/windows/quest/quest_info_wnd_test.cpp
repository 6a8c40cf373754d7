// The information pane's NPC pictures, drawn from the renderer's sprite atlas and read back.

#include "ui/windows/quest/quest_info_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "files/action.h"
#include "files/sprite.h"
#include "render/device/sprite_resource_seams.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "ui/controls/static_text.h"
#include "ui/windows/quest/quest_fixture.h"

namespace {

// Draws the NPC pane of the quest information window on a test device and reads single pixels
// back. The fixture writes a one-colour sprite and its action file into the archive, so the
// block's edges show where the pane put the NPC. Near compares the three colour bytes one by one
// and lets each differ by up to 8, since drawing may round colours; the background is compared
// exactly.
bool Near(uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8)
            return false;
    return true;
}

// The device and the sprite seams have to be ready before QuestTest::SetUp, which calls AddFiles
// and then mounts the archive.
class QuestNpcPane : public QuestTest {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        ASSERT_TRUE(StartTestDevice(setup));
        InstallSpriteResourceSeams();
        QuestTest::SetUp();
    }
    // "npc\\guide": one 16 x 16 block of 0x00C0C0 centred on its point.
    void AddFiles() override {
        RegisterSpriteResources();
        RegisterActionResources();
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 16;
        // One index for each of the 16 x 16 pixels, all pointing at palette entry 1.
        frame.indexes.assign(256, 1);
        sprite.paletteFrames = {frame};
        // An entry takes 4 bytes, so entry 1 starts at 4. Its second and third bytes, green and
        // blue, make 0x00C0C0.
        sprite.palette[4 + 1] = sprite.palette[4 + 2] = 0xC0;
        File("data\\sprite\\npc\\guide.spr", WriteSprite(sprite));
        ActionLayerFixture block;
        block.x = block.y = -8;
        ActionFrameFixture motion;
        motion.layers = {block};
        ActionFixture action;
        action.actions = {{motion}};
        File("data\\sprite\\npc\\guide.act", WriteAction(action));
    }
};

TEST_F(QuestNpcPane, TheNpcStandsCentredInItsFrame) {
    UIQuestInfoNpcWnd pane;
    pane.SetUp(75, 145);
    pane.SetNpc("Guide", "guide");
    pane.OnDraw();
    // The block's left and top edges meet at ((75 - 16) / 2, (125 - 16) / 2).
    EXPECT_TRUE(Near(At(pane, 29, 54), 0x00C0C0)) << std::hex << At(pane, 29, 54);
    // The last pixel inside the block: 29 + 15 and 54 + 15. The three white checks after it lie
    // just outside its edges.
    EXPECT_TRUE(Near(At(pane, 44, 69), 0x00C0C0)) << std::hex << At(pane, 44, 69);
    EXPECT_EQ(At(pane, 28, 54), 0xFFFFFFu);
    EXPECT_EQ(At(pane, 29, 53), 0xFFFFFFu);
    EXPECT_EQ(At(pane, 45, 70), 0xFFFFFFu);
    EXPECT_EQ(pane.m_nameText->m_y, 145 - 18);
}

TEST_F(QuestNpcPane, ANameThatIsNoPlainFileNameDrawsNothing) {
    UIQuestInfoNpcWnd pane;
    pane.SetUp(75, 145);
    // The first name leads back to the folder of the existing sprite, the second into a subfolder,
    // and the third is a plain name without a file.
    for (const char* bad : {"..\\npc\\guide", "sub/guide", "missing"}) {
        pane.SetNpc("Guide", bad);
        pane.OnDraw();
        // The middle of the frame, which the guide's block would cover if it were drawn.
        EXPECT_EQ(At(pane, 37, 62), 0xFFFFFFu) << bad;
    }
}

} // namespace
