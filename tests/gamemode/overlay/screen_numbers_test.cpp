// The skill level at the cursor, the rank fraction, the timers, the time-attack animation and the
// drag icon, drawn for real on the offscreen device and read back: every glyph of the test
// fonts is a square of its own colour, so a pixel tells which glyph stands there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/mouse_device.h"
#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "world/world.h"

namespace {

constexpr int kW = 640, kH = 480;
// Glyph n (digits 0..9, 10 the separator) is a square of kColours[n]; no magenta, which
// sprites keep transparent.
constexpr uint32_t kColours[11] = {
    0xFF404040, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFC08040,
    0xFF00FFFF, 0xFF808000, 0xFF008080, 0xFF800080, 0xFFFFFFFF,
};

bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 12)
            return false;
    return true;
}

std::string Bytes(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// A sheet of 4 x 4 squares, one per colour, centred on the drawing point.
std::string SquareSheet(const std::vector<uint32_t>& colours) {
    SpriteFixture spr;
    for (uint32_t c : colours) {
        SpriteFrameFixture frame;
        frame.width = frame.height = 4;
        frame.pixels.assign(16, c);
        spr.colourFrames.push_back(frame);
    }
    return Bytes(WriteSprite(spr));
}

ActionFrameFixture SquareFrame(int index) {
    ActionLayerFixture layer;
    layer.spriteType = 1;
    layer.spriteIndex = index;
    layer.width = layer.height = 4;
    ActionFrameFixture frame;
    frame.layers = {layer};
    return frame;
}

class ScreenNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kW;
        setup.height = kH;
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        InstallSpriteResourceSeams();
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF000000u;
        RegisterSpriteResources();
        RegisterActionResources();
        g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
            return code_page_convert::ToUtf8(949, name, *utf8);
        });
        m_mode = MakeMaplessGameMode();
        PutFonts();
        g_isTimerShown = 0;
        g_rankOneSince = 0;
        g_timeAttackFrame = 0;
    }
    void TearDown() override {
        if (g_renderer) {
            g_renderer->ResetLists();
            g_renderer->ClearSpriteCache();
        }
        g_fileMgr.SetNameToUtf8(nullptr);
        g_mouse.m_x = g_mouse.m_y = 0;
    }
    void PutFonts() {
        std::vector<uint32_t> colours(std::begin(kColours), std::end(kColours));
        // Digits: action 0, frame = digit.
        ActionFixture digits;
        digits.actions.emplace_back();
        for (int i = 0; i < 10; ++i)
            digits.actions[0].push_back(SquareFrame(i));
        m_folder.Put("data/sprite/이팩트/숫자.spr", SquareSheet(colours));
        m_folder.Put("data/sprite/이팩트/숫자.act", Bytes(WriteAction(digits)));
        // Rank and time fonts: action = glyph, frame 0.
        ActionFixture font;
        for (int i = 0; i < 11; ++i)
            font.actions.push_back({SquareFrame(i)});
        for (const char* name : {"RankFont", "TimeFont"}) {
            m_folder.Put(std::string("data/sprite/이팩트/") + name + ".spr", SquareSheet(colours));
            m_folder.Put(std::string("data/sprite/이팩트/") + name + ".act",
                         Bytes(WriteAction(font)));
        }
        // The time-attack animation: two frames, red then blue.
        ActionFixture attack;
        attack.actions.push_back({SquareFrame(0), SquareFrame(1)});
        m_folder.Put("data/sprite/이팩트/TimeAttack.spr", SquareSheet({0xFFFF0000, 0xFF0000FF}));
        m_folder.Put("data/sprite/이팩트/TimeAttack.act", Bytes(WriteAction(attack)));
    }
    // What the rank packets tell the player: message 114 with the number ranked and the rank.
    void SetOwnRank(int rank, int total) {
        m_mode->m_world->m_player->SendMsg(nullptr, AM_PC_MARK_VALUES, total, rank, 0, 0);
    }
    template <class F> void Frame(F draw) {
        g_renderer->BeginFrame();
        g_renderer->ClearFrame(true);
        draw();
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    // The glyph whose colour is at the point, -1 for none.
    static int GlyphAt(int x, int y) {
        const uint32_t got = ReadTestPixel(x, y) & 0xFFFFFF;
        for (int i = 0; i < 11; ++i)
            if (Near(got, kColours[i] & 0xFFFFFF))
                return i;
        return -1;
    }
    static std::vector<int> Row(int x0, int step, int count, int y) {
        std::vector<int> glyphs;
        for (int i = 0; i < count; ++i)
            glyphs.push_back(GlyphAt(x0 + step * i, y));
        return glyphs;
    }

    TempDataFolder m_folder;
    FakeClock m_clock{100000};
    std::unique_ptr<CGameMode> m_mode;
};

TEST_F(ScreenNumbersTest, SkillLevelDigitsStandRightOfTheCursorAndFollowTheLevel) {
    g_mouse.m_x = 100;
    g_mouse.m_y = 200;
    m_mode->m_skillUseState = 2;
    m_mode->m_skillUseLevel = 12;
    Frame([&] { m_mode->DrawSkillLevelDigits(); });
    EXPECT_EQ(GlyphAt(124, 200), 1);
    EXPECT_EQ(GlyphAt(140, 200), 2);
    m_mode->m_skillUseLevel = 7;
    Frame([&] { m_mode->DrawSkillLevelDigits(); });
    EXPECT_EQ(GlyphAt(124, 200), 7);
    EXPECT_EQ(GlyphAt(140, 200), -1);
    // Nothing without a pending use.
    m_mode->m_skillUseState = 0;
    Frame([&] { m_mode->DrawSkillLevelDigits(); });
    EXPECT_EQ(GlyphAt(124, 200), -1);
}

TEST_F(ScreenNumbersTest, RankFractionHoldsTheTotalToFourDigits) {
    // The rank packets give the player its rank and the number ranked by message 114.
    SetOwnRank(3, 12345);
    Frame([&] { m_mode->DrawRankNumbers(); });
    // The total's digits from the thousands (585) to the tens (635); its units stand at 660.
    EXPECT_EQ(Row(kW - 80 + 25, 25, 3, kH - 30), (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(GlyphAt(kW - 80, kH - 40), 10);
    EXPECT_EQ(GlyphAt(kW - 105, kH - 50), 3);
    EXPECT_EQ(GlyphAt(kW - 130, kH - 50), -1);
    SetOwnRank(0, 12345);
    Frame([&] { m_mode->DrawRankNumbers(); });
    EXPECT_EQ(GlyphAt(kW - 80, kH - 40), -1);
}

TEST_F(ScreenNumbersTest, TheRankGoesWithThePlayerItWasGiven) {
    SetOwnRank(2, 9);
    Frame([&] { m_mode->DrawRankNumbers(); });
    EXPECT_EQ(GlyphAt(kW - 105, kH - 50), 2);
    // The map's objects made again (a jump inside the map): the new player has no rank yet.
    m_mode->m_world->DeleteAllObjects();
    m_mode->m_world->CreatePlayer();
    Frame([&] { m_mode->DrawRankNumbers(); });
    EXPECT_EQ(GlyphAt(kW - 105, kH - 50), -1);
    EXPECT_EQ(GlyphAt(kW - 80, kH - 40), -1);
}

TEST_F(ScreenNumbersTest, CountdownToAnEndShowsHoursMinutesSecondsAndStopsAtTheEnd) {
    g_isTimerShown = 1;
    g_timerKind = 2;
    g_timerValue = int(100000 + 3725000);
    Frame([&] { m_mode->DrawTimeNumbers(); });
    // 1 h 2 min 5 s: eight glyphs centred at the top.
    EXPECT_EQ(Row(kW / 2 - 8 * 40 / 2, 40, 8, 40), (std::vector<int>{0, 1, 10, 0, 2, 10, 0, 5}));
    EXPECT_EQ(g_isTimerShown, 1);
    // At the end, and past it, zero is shown once and the timer stops; never a wrapped time.
    m_clock.Set(100000 + 3725000 + 40);
    Frame([&] { m_mode->DrawTimeNumbers(); });
    EXPECT_EQ(Row(kW / 2 - 40, 40, 2, 40), (std::vector<int>{0, 0}));
    EXPECT_EQ(g_isTimerShown, 0);
}

TEST_F(ScreenNumbersTest, ShownDurationGoesAfterFiveSeconds) {
    g_isTimerShown = 1;
    g_timerKind = 0;
    g_timerValue = 65000;
    m_mode->m_timerShowStart = 0;
    Frame([&] { m_mode->DrawTimeNumbers(); });
    EXPECT_EQ(Row(kW / 2 - 5 * 40 / 2, 40, 5, 40), (std::vector<int>{0, 1, 10, 0, 5}));
    m_clock.Advance(5000);
    Frame([&] { m_mode->DrawTimeNumbers(); });
    EXPECT_EQ(g_isTimerShown, 1);
    m_clock.Advance(1);
    Frame([&] { m_mode->DrawTimeNumbers(); }); // this frame still draws
    EXPECT_EQ(GlyphAt(kW / 2 - 100, 40), 0);
    EXPECT_EQ(g_isTimerShown, 0);
    Frame([&] { m_mode->DrawTimeNumbers(); });
    EXPECT_EQ(GlyphAt(kW / 2 - 100, 40), -1);
}

TEST_F(ScreenNumbersTest, FrameCountdownRunsByTimeNotByDrawnFrames) {
    g_isTimerShown = 1;
    g_timerKind = 3;
    g_timerValue = 95;
    const int x0 = kW / 2 - 40;
    for (int frame = 0; frame < 5; ++frame)
        Frame([&] { m_mode->DrawTimeNumbers(); });
    EXPECT_EQ(Row(x0, 40, 2, 40), (std::vector<int>{0, 3}));
    EXPECT_EQ(g_timerValue, 95);
    m_clock.Advance(1000);
    Frame([&] { m_mode->DrawTimeNumbers(); });
    EXPECT_EQ(g_timerValue, 65);
    EXPECT_EQ(Row(x0, 40, 2, 40), (std::vector<int>{0, 2}));
    m_clock.Advance(2200);
    Frame([&] { m_mode->DrawTimeNumbers(); });
    EXPECT_EQ(g_timerValue, 0);
    EXPECT_EQ(g_isTimerShown, 0);
}

TEST_F(ScreenNumbersTest, TimeAttackFramesLastThreeDrawsAndPlayAgainForANewRankOne) {
    SetOwnRank(1, 2);
    const int x = kW / 2 - 2, y = 120;
    auto play = [&] {
        std::vector<uint32_t> seen;
        for (int frame = 0; frame < 8; ++frame) {
            Frame([&] { m_mode->DrawTimeAttackOverlay(); });
            seen.push_back(ReadTestPixel(x, y) & 0xFFFFFF);
            m_clock.Advance(10);
        }
        return seen;
    };
    const std::vector<uint32_t> want = {0xFF0000, 0xFF0000, 0xFF0000, 0x0000FF,
                                        0x0000FF, 0x0000FF, 0,        0};
    g_rankOneSince = 100000;
    auto seen = play();
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(Near(seen[i], want[i])) << i << " " << std::hex << seen[i];
    g_rankOneSince = platform::timeGetTime();
    seen = play();
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(Near(seen[i], want[i])) << "again " << i << " " << std::hex << seen[i];
    // 3000 ms after reaching rank 1 only the timer shows.
    m_clock.Advance(3000);
    g_rankOneSince = platform::timeGetTime();
    m_clock.Advance(3000);
    Frame([&] { m_mode->DrawTimeAttackOverlay(); });
    EXPECT_EQ(ReadTestPixel(x, y) & 0xFFFFFF, 0u);
}

TEST_F(ScreenNumbersTest, DragRecordWithoutASpriteIsCleared) {
    m_mode->m_dragInfo.kind = 1;
    m_mode->m_dragInfo.itemIndex = 4;
    m_mode->m_dragInfo.extra = 7;
    m_mode->m_dragInfo.idText = "Apple";
    EXPECT_EQ(m_mode->GetDragItemName(), "Apple");
    Frame([&] { m_mode->DrawDragIcon(); });
    EXPECT_EQ(m_mode->m_dragInfo.kind, 0);
    EXPECT_EQ(m_mode->m_dragInfo.itemIndex, 0);
    EXPECT_EQ(m_mode->m_dragInfo.extra, -1);
    EXPECT_EQ(m_mode->GetDragItemName(), "");
}

} // namespace
