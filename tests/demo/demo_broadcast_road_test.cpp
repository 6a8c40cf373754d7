// The demo zone's announcement as a player meets it: the zone's own broadcast, sent when it comes
// due, pumped into the game mode on the 640 x 480 screen of the default settings under the
// windows the entry opens (the basic information panel at the top left among them). Every pixel
// of its text that the balloon draws is on the screen, none under another window.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "demo_zone.h"
#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "render/device/dc_bitmap.h"
#include "support/windowed_zone_game.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr uint32_t kAccount = 100001;
// The balloon's text colour, 0x00FFFF as the window colour, as a pixel 0xRRGGBB.
constexpr uint32_t kTextPixel = 0xFFFF00;

uint16_t U16(const Bytes& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// The zone's first broadcast: the map entered, then its clock moved on until one comes.
Bytes FirstBroadcast() {
    uint32_t now = 1000;
    DemoZone zone(kAccount, "Tester", 20, 20, now);
    const Bytes loaded = {uint8_t(PACKET_CZ_NOTIFY_MAP_LOADED),
                          uint8_t(PACKET_CZ_NOTIFY_MAP_LOADED >> 8)};
    Bytes entry;
    EXPECT_TRUE(zone.OnPacket(loaded.data(), loaded.size(), now, entry));
    for (int step = 0; step < 120; ++step) {
        now += 1000;
        Bytes out;
        zone.Tick(now, out);
        // Walked packet by packet with the client's own length table.
        size_t at = 0;
        while (at + 4 <= out.size()) {
            const PacketLengthLookup entry = g_packetLengthTable.Lookup(U16(out, at));
            if (entry.kind < 0)
                break;
            const size_t length = entry.kind == 1 ? size_t(entry.length) : U16(out, at + 2);
            if (length == 0 || at + length > out.size())
                break;
            if (U16(out, at) == PACKET_ZC_BROADCAST)
                return Bytes(out.begin() + long(at), out.begin() + long(at + length));
            at += length;
        }
    }
    return {};
}

class DemoBroadcastRoad : public WindowedZoneGameTest {
protected:
    bool KeepsEntryWindows() const override { return true; }
};

TEST_F(DemoBroadcastRoad, TheAnnouncementLiesClearOfTheWindowsOverIt) {
    const Bytes broadcast = FirstBroadcast();
    ASSERT_FALSE(broadcast.empty());
    Frames(2);
    Serve(broadcast);
    Frames(2);
    UITransBalloonText* balloon = m_mode->m_announceBalloon;
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(balloon->m_dc, nullptr);
    // The windows drawn after the balloon, over it.
    std::vector<const UIWindow*> over;
    bool behind = true;
    for (const UIWindow* w : g_windowMgr.m_zOrder) {
        if (!behind && w->m_show)
            over.push_back(w);
        behind = behind && w != balloon;
    }
    const auto covered = [&over](int x, int y) {
        for (const UIWindow* w : over)
            if (x >= w->m_x && y >= w->m_y && x < w->m_x + w->m_w && y < w->m_y + w->m_h)
                return true;
        return false;
    };
    const std::vector<uint32_t> screen = ReadTestPicture();
    ASSERT_EQ(screen.size(), size_t(kScreenW) * kScreenH);
    const CDCBitmap& surface = *balloon->m_dc;
    const uint32_t* pixels = balloon->m_dc->Pixels();
    ASSERT_NE(pixels, nullptr);
    // The text pixels the balloon holds, those the screen shows and those another window covers.
    int held = 0, shown = 0, hidden = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            if ((pixels[size_t(y) * size_t(surface.Width()) + size_t(x)] & 0xFFFFFF) != kTextPixel)
                continue;
            ++held;
            const int sx = balloon->m_x + x, sy = balloon->m_y + y;
            const bool onScreen = sx >= 0 && sy >= 0 && sx < kScreenW && sy < kScreenH;
            shown +=
                onScreen && (screen[size_t(sy) * kScreenW + size_t(sx)] & 0xFFFFFF) == kTextPixel;
            hidden += !onScreen || covered(sx, sy);
        }
    EXPECT_GT(held, 0);
    EXPECT_EQ(shown, held);
    EXPECT_EQ(hidden, 0) << "the balloon of " << balloon->m_lines.size() << " lines lies at x "
                         << balloon->m_x << ", " << balloon->m_w << " wide";
}

} // namespace
