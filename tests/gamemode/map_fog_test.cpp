// The fog of a map from the session's fog table, and the switch without an entry.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gamemode/game_mode.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/test_device.h"

namespace {

// Runs ApplyFog on maps chosen by name and reads the outcome from the renderer's switch and the
// global fog values. The fixture puts two entries of its own into the session's table, each
// holding its numbers as text. Table and fog globals are shared, so they are saved before a test
// and put back after it.
class MapFogTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        m_saved = g_session.m_fogParameters;
        // Kept sorted by name, as the table loader leaves it.
        g_session.m_fogParameters = {
            {"fogtown.rsw", {"0.1", "0.85", "0xA0b0C0", "0.5"}},
            {"odd.rsw", {"0.25", "1.5", "0x12G4", "2"}},
        };
        m_savedColour = g_fogColor;
        m_savedStart = g_fogStart;
        m_savedEnd = g_fogEnd;
        m_savedDensity = g_fogDensity;
    }
    void TearDown() override {
        // TearDown runs even after a skip in SetUp. Nothing was saved then, and restoring would
        // overwrite the session's table with an empty one.
        if (!g_renderer)
            return;
        g_session.m_fogParameters = m_saved;
        g_renderer->SetFog(false);
        g_fogColor = m_savedColour;
        g_fogStart = m_savedStart;
        g_fogEnd = m_savedEnd;
        g_fogDensity = m_savedDensity;
    }
    // Sets only the name; the fog changes at the next ApplyFog.
    void Enter(const char* map) {
        std::snprintf(m_mode.m_rswName, sizeof m_mode.m_rswName, "%s", map);
    }

    CGameMode m_mode;
    std::vector<MapValueEntry> m_saved;
    uint32_t m_savedColour = 0;
    float m_savedStart = 0, m_savedEnd = 0, m_savedDensity = 0;
};

// The strings are start, end, colour and density in that order; hex digits may be of either case.
TEST_F(MapFogTest, TheMapsFourValuesGoToTheRenderer) {
    Enter("fogtown.rsw");
    m_mode.ApplyFog(1);
    EXPECT_EQ(g_renderer->m_fogOn, 1);
    EXPECT_FLOAT_EQ(g_fogStart, 0.1f);
    EXPECT_FLOAT_EQ(g_fogEnd, 0.85f);
    EXPECT_EQ(g_fogColor, 0xA0B0C0u);
    EXPECT_FLOAT_EQ(g_fogDensity, 0.5f);
}

// The G keeps its place as a 0 digit, so 12G4 reads as 0x1204 and reading goes on after it. Values
// above 1 are not cut.
TEST_F(MapFogTest, AStrayCharacterOfTheColourCountsAsZero) {
    Enter("odd.rsw");
    m_mode.ApplyFog(1);
    EXPECT_EQ(g_renderer->m_fogOn, 1);
    EXPECT_EQ(g_fogColor, 0x1204u);
    EXPECT_FLOAT_EQ(g_fogEnd, 1.5f);
    EXPECT_FLOAT_EQ(g_fogDensity, 2.0f);
}

TEST_F(MapFogTest, AMapWithoutAnEntryOrTheFlagOffHasNoFog) {
    Enter("fogtown.rsw");
    m_mode.ApplyFog(1);
    ASSERT_EQ(g_renderer->m_fogOn, 1);
    m_mode.ApplyFog(0);
    EXPECT_EQ(g_renderer->m_fogOn, 0);
    // Fog goes on again first, so that the map without an entry has something to switch off.
    m_mode.ApplyFog(1);
    Enter("clear.rsw");
    // A marker value: it must survive, since without an entry the colour is not written.
    g_fogColor = 0x123456;
    m_mode.ApplyFog(1);
    EXPECT_EQ(g_renderer->m_fogOn, 0);
    EXPECT_EQ(g_fogColor, 0x123456u);
}

} // namespace
