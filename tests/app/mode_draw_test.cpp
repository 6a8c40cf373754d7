// The modes' sprite and texture quads drawn for real through the renderer and read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/mode.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// Compares red, green and blue separately and allows a difference of 8 of 255, since drawing and
// reading back may round. Alpha is not compared.
void Near(uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8) {
        int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(g - w), 8) << std::hex << "got " << got << " want " << want;
    }
}

class ModeDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartTestDevice());
        InitTrigTables();
        InstallSpriteResourceSeams();
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        // Green appears in no image here, so a green pixel means that nothing was drawn there.
        g_renderer->m_clearColor = 0xFF000000u | kGreen;
        g_renderer->BeginFrame();
    }
    void TearDown() override {
        // The renderer may be missing when the device failed to start. The sprite cache is emptied
        // while the device still exists.
        if (g_renderer)
            g_renderer->ClearSpriteCache();
        StopTestDevice();
    }
    void Draw() { ASSERT_TRUE(g_renderer->DrawScene()); }
};

TEST_F(ModeDraw, TextureRectangleAndItsHalfTurn) {
    // The left half of the texture is red and the right half blue, so a turn by 180 degrees shows
    // as swapped colours.
    std::vector<uint32_t> pixels(16 * 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            pixels[y * 16 + x] = 0xFF000000u | (x < 8 ? kRed : kBlue);
    CTexture texture(16, 16, 4);
    texture.Update(0, 0, 16, 16, pixels.data(), false, 0);
    struct Row {
        int angle;
        uint32_t left, right;
    };
    for (const Row& row : {Row{0, kRed, kBlue}, Row{180, kBlue, kRed}}) {
        SCOPED_TRACE(row.angle);
        g_renderer->BeginFrame();
        CMode::DrawTexture(8, 8, 40, 40, row.angle, 0.0999f, 0xFFFFFFFF, &texture, 0, 0, 1, 1);
        Draw();
        // The first two points lie in the left and right half of the rectangle, and the third lies
        // outside it and must stay green.
        Near(ReadTestPixel(12, 24), row.left);
        Near(ReadTestPixel(36, 24), row.right);
        Near(ReadTestPixel(50, 24), kGreen);
    }
}

// A palette frame of 8 x 8, red on its left half and blue on its right, placed by one layer
// centred at (20, 20); a second layer without a sprite draws nothing.
struct SpriteFiles {
    CSprRes spr;
    CActRes act;
};

bool LoadSprite(SpriteFiles& files, bool mirror) {
    SpriteFixture sprite;
    SpriteFrameFixture frame;
    frame.width = 8;
    frame.height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            frame.indexes.push_back(x < 4 ? 1 : 2);
    sprite.paletteFrames.push_back(frame);
    // A palette entry takes four bytes with red first: entry 1 starts at byte 4, and the blue of
    // entry 2 is byte 2 * 4 + 2 = 10.
    sprite.palette[4] = 255;  // index 1: red
    sprite.palette[10] = 255; // index 2: blue
    ActionFixture action;
    ActionFrameFixture motion;
    ActionLayerFixture layer;
    layer.x = 20;
    layer.y = 20;
    layer.width = 8;
    layer.height = 8;
    layer.mirror = mirror ? 1 : 0;
    motion.layers.push_back(layer);
    ActionLayerFixture empty;
    // An index of -1 marks a layer without a sprite, which drawing has to pass over.
    empty.spriteIndex = -1;
    motion.layers.push_back(empty);
    action.actions.push_back({motion});
    std::vector<uint8_t> s = WriteSprite(sprite), a = WriteAction(action);
    return files.spr.LoadFromBuffer("sprite\\probe.spr", s.data(), s.size()) &&
           files.act.LoadFromBuffer("sprite\\probe.act", a.data(), a.size());
}

TEST_F(ModeDraw, SpriteLayersComeFromTheAtlasAndMirror) {
    struct Row {
        bool mirror;
        uint32_t left, right;
    };
    for (const Row& row : {Row{false, kRed, kBlue}, Row{true, kBlue, kRed}}) {
        SCOPED_TRACE(row.mirror);
        SpriteFiles files;
        ASSERT_TRUE(LoadSprite(files, row.mirror));
        g_renderer->BeginFrame();
        EXPECT_EQ(CMode::DrawSprite(0, 0, &files.act, &files.spr, 0, 0, 1.0f, 0, 0xFFFFFFFF), 1);
        Draw();
        // Eight pixels centred at 20 reach from 16 to 24, so 18 and 22 fall in the two halves and
        // 30 lies outside. Mirroring swaps the colours but not the place.
        Near(ReadTestPixel(18, 20), row.left);
        Near(ReadTestPixel(22, 20), row.right);
        Near(ReadTestPixel(30, 20), kGreen);
        // The resources of this row are destroyed at the end of the round, and both rows use the
        // same names. Emptying the cache makes the next row start from its own image.
        g_renderer->ClearSpriteCache();
    }
}

TEST_F(ModeDraw, MissingResourcesOrFramesDrawNothing) {
    SpriteFiles files;
    ASSERT_TRUE(LoadSprite(files, false));
    // The calls fail in turn for a missing sprite, an action past the single one, a frame past the
    // single one, and names that match no file. Each returns 0 instead of 1.
    EXPECT_EQ(CMode::DrawSprite(0, 0, &files.act, nullptr, 0, 0, 1.0f, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(CMode::DrawSprite(0, 0, &files.act, &files.spr, 1, 0, 1.0f, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(CMode::DrawSprite(0, 0, &files.act, &files.spr, 0, 3, 1.0f, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(CMode::DrawSprite(0, 0, "nothing.act", "nothing.spr", 0, 0, 1.0f, 0, 0xFFFFFFFF), 0);
    Draw();
    // The sprite would cover this point, so green confirms that the failed calls queued nothing
    // for drawing.
    Near(ReadTestPixel(20, 20), kGreen);
}

} // namespace
