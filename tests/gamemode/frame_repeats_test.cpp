// The game frame on the fixture map through the program's own road (the mode's frame, the
// renderer's digest, the device's present) while only the cursor moves over the ground: frames
// left out as repeats and frames drawn again only where the cursor went show, one by one, what
// the same frames show when every one is drawn whole; the ground and the chat window's fill are
// in each of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "files/action.h"
#include "files/palette.h"
#include "platform/win32_defs.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "session/game_session.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"

namespace {

constexpr int kW = 320, kH = 240;
constexpr int kFrames = 18;
// Where the chat window stands over the ground, and a pixel of its fill.
constexpr int kChatX = 150, kChatY = 80;
constexpr int kFillX = 250, kFillY = 110;
constexpr uint32_t kGroundGreen = 0x00FF00;

class FrameRepeats : public ZoneMapModeTest {
protected:
    // A ground wider than the screen.
    FrameRepeats() { m_map.cells = 16; }
    TestDeviceSetup DeviceSetup() const override {
        return TestDeviceSetup{.width = kW, .height = kH};
    }
    // An 8 x 8 red cursor with its top-left corner at the mouse.
    void BeforeZoneEntry() override {
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = 8;
        frame.height = 8;
        frame.indexes.assign(64, 1);
        sprite.paletteFrames.push_back(frame);
        sprite.palette[4] = 255;
        ActionFixture action;
        ActionFrameFixture motion;
        ActionLayerFixture layer;
        layer.x = 4;
        layer.y = 4;
        layer.width = 8;
        layer.height = 8;
        motion.layers.push_back(layer);
        action.actions.push_back({motion});
        action.delays.push_back(4.0f);
        const std::vector<uint8_t> spr = WriteSprite(sprite), act = WriteAction(action);
        m_folder->Put("data/sprite/cursors.spr", std::string(spr.begin(), spr.end()));
        m_folder->Put("data/sprite/cursors.act", std::string(act.begin(), act.end()));
    }
    void TearDown() override {
        SetFrameSleeper(nullptr);
        if (g_renderer)
            g_renderer->SetRepeatsSkipped(true);
        ZoneMapModeTest::TearDown();
    }

    // The frames of a run, each read back whole after the mode's frame: the mouse moves a few
    // pixels over the ground on every third frame and stands still on the others, with the
    // clock held.
    std::vector<std::vector<uint32_t>> Run(bool skipRepeats) {
        g_renderer->SetRepeatsSkipped(skipRepeats);
        std::vector<std::vector<uint32_t>> shown;
        for (int i = 0; i < kFrames; ++i) {
            if (i % 3 == 0)
                MainWndProc(g_hMainWnd, WM_MOUSEMOVE, 0, MAKELPARAM(220 + i, 30 + i / 3));
            m_mode->OnUpdate();
            shown.push_back(ReadTestPicture());
        }
        return shown;
    }
};

int CountOf(const std::vector<uint32_t>& picture, uint32_t colour) {
    int n = 0;
    for (uint32_t v : picture)
        n += v == colour;
    return n;
}

TEST_F(FrameRepeats, EveryFrameShowsTheGroundAndTheWindowsWhileTheCursorMoves) {
    // The clock stands still: a frame's wait would only grow.
    SetFrameSleeper([](uint32_t) {});
    g_session.MouseExclusive = 0;
    AddChatWindow()->Move(kChatX, kChatY);
    // The entry's first frame brings the player's bars.
    m_mode->OnUpdate();
    const std::vector<std::vector<uint32_t>> whole = Run(false);
    const uint64_t repeats = g_renderer->RepeatedFrames();
    const uint64_t partly = g_renderer->PartlyRedrawnFrames();
    const std::vector<std::vector<uint32_t>> shown = Run(true);
    // The road of the program was taken: frames left out, and frames drawn within an area.
    EXPECT_GT(g_renderer->RepeatedFrames() - repeats, 8u);
    EXPECT_GT(g_renderer->PartlyRedrawnFrames() - partly, 4u);
    ASSERT_EQ(shown.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(whole[i].size(), size_t(kW * kH));
        // The ground covers most of the screen, and the chat window's translucent fill lies
        // over it.
        EXPECT_GT(CountOf(whole[i], kGroundGreen), kW * kH / 4);
        const uint32_t fill = whole[i][size_t(kFillY * kW + kFillX)];
        EXPECT_NE(fill, kGroundGreen);
        EXPECT_GT(fill & 0xFF00, 0x4000u) << std::hex << fill;
        EXPECT_TRUE(shown[i] == whole[i])
            << CountOf(shown[i], kGroundGreen) << " ground pixels shown of "
            << CountOf(whole[i], kGroundGreen);
    }
}

} // namespace
