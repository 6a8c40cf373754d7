/*
 * Checks the grade mark, the battle scores and the row distortion that are applied on top of a
 * drawn scene. The overlay functions draw through a recorder, so names, positions and colours can
 * be compared exactly without a device. The distortion runs on plain pixel arrays whose values
 * tell where they came from, and once on the real back buffer. Phase, alpha, scores and wave time
 * live in globals that carry over from one call to the next, so the number and order of calls in a
 * test matter.
 */
#include "render/device/post_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/code_page_convert.h"
#include "render/device/battle_score.h"
#include "render/device/device.h"
#include "render/device/grade_mark.h"
#include "render/device/post_scene_wave.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "support/test_device.h"

namespace {

// Keeps the draw calls in the order they arrive. Names are copied into strings, so they can be
// compared after the call's own buffers are gone.
struct Recorder : OverlayDrawer {
    struct Texture {
        std::string name;
        float left, top, right, bottom, rhw;
        uint32_t colour;
    };
    struct Sprite {
        std::string sprite, action;
        int digit, x, y;
        uint32_t colour;
    };
    std::vector<Texture> textures;
    std::vector<Sprite> sprites;
    void DrawTexture(const char* name, float l, float t, float r, float b, float rhw,
                     uint32_t colour) override {
        textures.push_back({name, l, t, r, b, rhw, colour});
    }
    void DrawSprite(const char* sprite, const char* action, int digit, int x, int y,
                    uint32_t colour) override {
        sprites.push_back({sprite, action, digit, x, y, colour});
    }
};

// Turns a UTF-8 literal into code page 949, the encoding in which the drawing code passes its
// names.
std::string Cp949(const char* utf8) {
    std::string out;
    code_page_convert::FromUtf8(949, utf8, out);
    return out;
}

class PostScene : public ::testing::Test {
protected:
    void SetUp() override {
        g_gradeMarkPhase = 0;
        g_gradeMarkAlpha = 0;
        // A negative score hides the score display, so a test that sets no scores starts with it
        // off.
        g_battleScores[0] = g_battleScores[1] = -1;
        g_screenWaveTime = 0;
        g_screenWaveMode = 0;
        g_screenWavePhase = 0;
    }
    // Resets once more afterwards, so that a half-finished fade or wave does not leak into the
    // next test.
    void TearDown() override { SetUp(); }
};

TEST_F(PostScene, GradeMarkFadesInAndOutAtTheHour) {
    Recorder r;
    const int w = 800;
    DrawGradeMark(r, w, 0, 0);
    ASSERT_EQ(r.textures.size(), 1u);
    EXPECT_EQ(r.textures[0].name, Cp949("유저인터페이스\\T_GameGrade.tga"));
    EXPECT_EQ(r.textures[0].left, 457.0f);
    EXPECT_EQ(r.textures[0].top, 45.0f);
    EXPECT_EQ(r.textures[0].right, 660.0f);
    EXPECT_EQ(r.textures[0].bottom, 160.0f);
    EXPECT_FLOAT_EQ(r.textures[0].rhw, 0.0999f);
    EXPECT_EQ(r.textures[0].colour, 0x01FFFFFFu);
    // With the call above this makes 230 calls, ten more than the alpha needs at one step each,
    // which shows that it stops at 220 (0xDC). The seconds passed reach only 229 / 25 = 9, just
    // short of the 10 that starts the fade-out.
    for (int frame = 1; frame < 230; ++frame)
        DrawGradeMark(r, w, 0, frame / 25);
    EXPECT_EQ(g_gradeMarkAlpha, 220);
    EXPECT_EQ(r.textures.back().colour, 0xDCFFFFFFu);
    EXPECT_EQ(g_gradeMarkPhase, 1);
    DrawGradeMark(r, w, 0, 10);
    EXPECT_EQ(g_gradeMarkPhase, 2);
    EXPECT_EQ(g_gradeMarkAlpha, 219);
    // These 218 calls take the alpha from 219 down to 1, one step each, so the next call is the
    // one that reaches 0 and ends the cycle.
    for (int frame = 1; frame < 219; ++frame)
        DrawGradeMark(r, w, 0, 12);
    EXPECT_EQ(g_gradeMarkAlpha, 1);
    const size_t before = r.textures.size();
    DrawGradeMark(r, w, 0, 14);
    EXPECT_EQ(g_gradeMarkPhase, 0);
    EXPECT_EQ(r.textures.size(), before + 1); // the last frame still draws, with alpha 0
    EXPECT_EQ(r.textures.back().colour, 0x00FFFFFFu);
    // With the phase back at 0, neither second 15 of minute 0 nor the start of minute 30 brings
    // the mark back.
    DrawGradeMark(r, w, 0, 15);
    DrawGradeMark(r, w, 30, 0);
    EXPECT_EQ(r.textures.size(), before + 1);
}

TEST_F(PostScene, BattleScoresShowEveryDigit) {
    struct Case {
        int a, b;
        std::vector<std::vector<std::pair<int, int>>> digits; // per team: (digit, x)
    };
    // `units` is the x of the leftmost column, 1000 - 207 = 793, and columns are 32 apart. The
    // longer score sets the number of columns and both scores end in the same one: with 7 and 12,
    // the 7 and the 2 stand at 825 and the 1 at 793.
    const int w = 1000, units = w - 207;
    const Case cases[] = {
        {3, 5, {{{3, units}}, {{5, units}}}},
        {7, 12, {{{7, units + 32}}, {{2, units + 32}, {1, units}}}},
        {123, 0, {{{3, units + 64}, {2, units + 32}, {1, units}}, {{0, units + 64}}}},
    };
    for (const Case& c : cases) {
        Recorder r;
        g_battleScores[0] = c.a;
        g_battleScores[1] = c.b;
        DrawBattleScores(r, w);
        ASSERT_EQ(r.textures.size(), 2u);
        EXPECT_EQ(r.textures[0].name, Cp949("effect\\사자(A).bmp"));
        EXPECT_EQ(r.textures[1].name, Cp949("effect\\독수리(B).bmp"));
        EXPECT_EQ(r.textures[1].left, 720.0f);
        EXPECT_EQ(r.textures[1].top, 84.0f);
        EXPECT_EQ(r.textures[1].bottom, 132.0f);
        EXPECT_EQ(r.textures[0].colour, 0xCDFFFFFFu);
        // Runs on through the sprites of both teams. The lowest digit is drawn first, so 123 is
        // recorded as 3, 2, 1. The comparison after the loops catches surplus sprites.
        size_t n = 0;
        for (int team = 0; team < 2; ++team)
            for (const auto& [digit, x] : c.digits[size_t(team)]) {
                ASSERT_LT(n, r.sprites.size());
                const Recorder::Sprite& s = r.sprites[n++];
                EXPECT_EQ(s.digit, digit) << c.a << " " << c.b;
                EXPECT_EQ(s.x, x) << c.a << " " << c.b;
                EXPECT_EQ(s.y, team == 0 ? 50 : 108);
                EXPECT_EQ(s.sprite, Cp949("이팩트\\RankFont.spr"));
                EXPECT_EQ(s.action, Cp949("이팩트\\RankFont.act"));
                EXPECT_EQ(s.colour, 0xFFFFFFFFu);
            }
        EXPECT_EQ(n, r.sprites.size());
    }
}

TEST_F(PostScene, NegativeScoreHidesTheWholeDisplay) {
    Recorder r;
    // Only the second score is negative here, yet the first team's 4 must not appear either.
    g_battleScores[0] = 4;
    g_battleScores[1] = -1;
    DrawBattleScores(r, 800);
    EXPECT_TRUE(r.textures.empty());
    EXPECT_TRUE(r.sprites.empty());
}

TEST_F(PostScene, OverlaysAreQueuedByServiceAndMap) {
    g_battleScores[0] = 1;
    g_battleScores[1] = 2;
    SceneOverlayState state;
    state.screenWidth = 800;
    state.serviceType = 3;
    state.mapAttackFlag2 = 0;
    Recorder none;
    QueueSceneOverlays(none, state);
    EXPECT_TRUE(none.textures.empty());
    EXPECT_TRUE(none.sprites.empty());
    state.serviceType = 0;
    state.mapAttackFlag2 = 1;
    Recorder both;
    QueueSceneOverlays(both, state); // minute 0, second 0: the mark starts
    // One texture is the grade mark and two belong to the teams; the one-digit scores 1 and 2 add
    // one sprite each.
    EXPECT_EQ(both.textures.size(), 3u);
    EXPECT_EQ(both.sprites.size(), 2u);
}

// Jitter source for the bands: with 0 the rows are not moved sideways and can be compared column
// by column.
int Zero() {
    return 0;
}

// Each pixel holds y * 1000 + x, so a moved value tells its origin: 4003 came from row 4, column
// 3. Values stay unique for widths up to 1000.
std::vector<uint32_t> Rows(int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = uint32_t(y * 1000 + x);
    return pixels;
}

TEST_F(PostScene, BandsRepeatSavedRowsAndEndAfterOneCycle) {
    g_screenWaveMode = 1;
    g_screenWaveTime = 1;
    const int w = 8, h = 6;
    std::vector<uint32_t> pixels = Rows(w, h);
    DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, 4, Zero);
    // Band 2: rows 4, 2 and 0 are kept; rows 3 and 1 repeat the kept row below them.
    const std::vector<uint32_t> original = Rows(w, h);
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(pixels[size_t(5 * w + x)], original[size_t(5 * w + x)]);
        EXPECT_EQ(pixels[size_t(3 * w + x)], original[size_t(4 * w + x)]);
        EXPECT_EQ(pixels[size_t(1 * w + x)], original[size_t(2 * w + x)]);
        EXPECT_EQ(pixels[size_t(0 * w + x)], original[size_t(0 * w + x)]);
    }
    EXPECT_EQ(g_screenWavePhase, 4);
    // The call above counts as the first frame, so a cycle takes eight calls in all. The limit of
    // 20 ends the loop if the time never runs out.
    int frames = 1;
    while (g_screenWaveTime > 0 && frames < 20) {
        DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, 4, Zero);
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(g_screenWavePhase, 2);
}

TEST_F(PostScene, BandsStartedAfterTheWaveRunTheirWholeCycle) {
    // The wave leaves its phase in degrees; 20 would make bands of no rows.
    for (int16_t left : {int16_t(20), int16_t(17), int16_t(140), int16_t(359)}) {
        SCOPED_TRACE(left);
        g_screenWavePhase = left;
        g_screenWaveMode = 1;
        g_screenWaveTime = 1;
        const int w = 8, h = 6;
        std::vector<uint32_t> pixels = Rows(w, h);
        int frames = 0;
        // Whatever phase was left behind, the cycle must match one started from 0: eight calls,
        // ending at phase 2.
        while (g_screenWaveTime > 0 && frames < 20) {
            DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, 4, Zero);
            ++frames;
        }
        EXPECT_EQ(frames, 8);
        EXPECT_EQ(g_screenWavePhase, 2);
    }
}

TEST_F(PostScene, BandJitterShiftsRowsRightKeepingTheirFirstBytes) {
    g_screenWaveMode = 1;
    g_screenWaveTime = 5;
    const int w = 16, h = 2;
    std::vector<uint32_t> pixels = Rows(w, h);
    DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, 4,
                [] { return 9; }); // 16 bytes: four pixels
    const std::vector<uint32_t> original = Rows(w, h);
    // Row 1 (not a multiple of the band) is the bottom row itself, moved right by 4 pixels.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixels[size_t(w + x)], original[size_t(w + x)]);
    for (int x = 4; x < w; ++x)
        EXPECT_EQ(pixels[size_t(w + x)], original[size_t(w + x - 4)]);
}

TEST_F(PostScene, WaveShiftsRowsBySineOfThePhase) {
    // The wave's offsets come from g_sinTable, so the table must be filled before the first
    // DistortRows call.
    InitTrigTables();
    g_screenWaveMode = 2;
    g_screenWaveTime = 10000;
    const int w = 1000, h = 2;
    std::vector<uint32_t> pixels = Rows(w, h);
    DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, 4, Zero);
    EXPECT_EQ(g_screenWavePhase, 7);
    const std::vector<uint32_t> original = Rows(w, h);
    // An offset is the sine times one hundredth of the width, cut to a whole pixel. The bottom row
    // at 7 degrees gives 0.122 x 10 = 1.2, so 1; the row above is two degrees further on, 0.156 x
    // 10 = 1.6, also 1.
    const int bottom = int(g_sinTable[7] * float(w) * 0.01f),
              top = int(g_sinTable[9] * float(w) * 0.01f);
    ASSERT_EQ(bottom, 1);
    ASSERT_EQ(top, 1);
    EXPECT_EQ(pixels[size_t(w + 0)], original[size_t(w + 0)]);
    EXPECT_EQ(pixels[size_t(w + 10)], original[size_t(w + 9)]);
    EXPECT_EQ(pixels[10], original[9]);
    EXPECT_EQ(g_screenWaveTime, 10000);

    // Leftward offsets move pixels left, except on row 0.
    g_screenWavePhase = 180;
    pixels = Rows(w, h);
    DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, 4, Zero);
    // The call adds 7 to the phase before using it, so the bottom row is at 187 degrees: -0.122 x
    // 10 = -1.2, cut towards zero to -1.
    const int left = int(g_sinTable[187] * float(w) * 0.01f);
    ASSERT_EQ(left, -1);
    EXPECT_EQ(pixels[size_t(w + 10)], original[size_t(w + 11)]);
    EXPECT_EQ(pixels[10], original[10]);
}

TEST_F(PostScene, DistortionChangesTheDrawnBackBufferOnlyWithEffectsOn) {
    TestDeviceSetup setup;
    setup.width = 200;
    setup.height = 20;
    ASSERT_TRUE(StartTestDevice(setup));
    InitTrigTables();
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) {
            // A black to white edge at x = 100 makes a sideways shift visible in a few pixels.
            const uint32_t v = x < 100 ? 0x000000 : 0xFFFFFF;
            // Rows are stepped by the locked pitch, which need not equal 200 x 4 bytes.
            std::memcpy(g_renderer->m_lockedPixels + size_t(y) * size_t(g_renderer->m_lockedPitch) +
                            size_t(x) * 4,
                        &v, 4);
        }
    g_renderer->UnlockBackBuffer(true);
    g_screenWaveMode = 2;
    g_screenWaveTime = 10000;
    g_screenWavePhase = 83; // offsets of two pixels
    // With effects off the phase must stay as it is too. Otherwise the next call would use 97
    // degrees instead of 90, its offset of 1.98 would be cut to 1, and x = 101 would be white.
    DrawPostSceneOverlays(*g_renderer, false);
    EXPECT_EQ(ReadTestPixel(100, 19), 0xFFFFFFu);
    DrawPostSceneOverlays(*g_renderer, true);
    EXPECT_EQ(ReadTestPixel(100, 19), 0x000000u);
    EXPECT_EQ(ReadTestPixel(101, 19), 0x000000u);
    EXPECT_EQ(ReadTestPixel(102, 19), 0xFFFFFFu);
}

} // namespace
