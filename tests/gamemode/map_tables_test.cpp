// The per-map tables: background colours with the instance maps' colours over them, and the
// weather a map gets on the light fade with the effects on and off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/client_locale.h"
#include "gamemode/map_tables.h"
#include "render/world/light_fade.h"
#include "support/recording_weather.h"

namespace {

TEST(MapColours, ByNameThenByInstance) {
    struct Row {
        const char* map;
        uint32_t colour;
    } const rows[] = {
        {"bif_fild02.rsw", 0xFF13003B},
        {"que_qsch04.rsw", 0xFF99CCFF}, // in the first group, like its neighbours
        {"gonryun.rsw", 0xFF6699CC},
        {"ecl_fild01.rsw", 0xFF061523},
        {"0015@tower.rsw", 0xFF330033}, // not listed: three characters, then the instance
        {"0011@mist.rsw", 0xFF290086},
        {"5@tower.rsw", 0}, // no prefix, no instance
        {"prontera.rsw", 0},
        {"BIF_FILD02.rsw", 0}, // names are compared exactly
        {"", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MapBackgroundColour(row.map), row.colour) << row.map;
    EXPECT_EQ(MapBackgroundColour(nullptr), 0u);
}

TEST(MapWeather, KindsByNameAndByInstance) {
    struct Row {
        const char* map;
        int kind;
        int instance;
    } const rows[] = {
        {"que_qsch03.rsw", 2, -1},  {"einbroch.rsw", 3, -1},    {"mjolnir_01.rsw", 0, -1},
        {"airplane_01.rsw", 4, -1}, {"moc_fild22b.rsw", 5, -1}, {"bif_fild02.rsw", 9, -1},
        {"0016@tower.rsw", -1, 7},  {"0015@tower.rsw", -1, 8},  {"0011@mist.rsw", -1, 9},
        {"prontera.rsw", -1, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MapWeatherKind(row.map), row.kind) << row.map;
        EXPECT_EQ(InstanceWeatherKind(row.map), row.instance) << row.map;
    }
}

class MapWeatherOnLight : public ::testing::Test {
protected:
    void SetUp() override { m_light.SetWeatherEffects(&m_effects); }
    void TearDown() override { m_light.SetWeatherEffects(nullptr); }
    RecordingWeather m_effects;
    CLightFade m_light;
};

// The kinds are the light fade's weather codes: a map of the table starts its weather, an
// instance map its own, and neither starts anything while the effects are off.
TEST_F(MapWeatherOnLight, TheTablesKindStartsItsWeather) {
    struct Row {
        const char* map;
        std::vector<int> started;
    } const rows[] = {
        {"que_qsch03.rsw", {233}}, {"einbroch.rsw", {515}},    {"mjolnir_01.rsw", {229}},
        {"yuno.rsw", {230}},       {"airplane_01.rsw", {516}}, {"moc_fild22b.rsw", {592}},
        {"bif_fild02.rsw", {945}}, {"0016@tower.rsw", {697}},  {"0015@tower.rsw", {698}},
        {"0011@mist.rsw", {945}},  {"prontera.rsw", {}},
    };
    for (const Row& row : rows) {
        m_effects.m_started.clear();
        m_light.DetachWeather();
        ApplyMapWeather(m_light, row.map, true, kServiceKorea);
        EXPECT_EQ(m_effects.m_started, row.started) << row.map;
        EXPECT_EQ(m_light.HeldWeatherCount(), row.started.size()) << row.map;
        m_effects.m_started.clear();
        m_light.DetachWeather();
        ApplyMapWeather(m_light, row.map, false, kServiceKorea);
        EXPECT_TRUE(m_effects.m_started.empty()) << row.map;
    }
}

TEST_F(MapWeatherOnLight, ItSnowsOnXmasWithTheEffectsOnAndStopsWithThemOff) {
    ApplyMapWeather(m_light, "xmas.rsw", true, kServiceKorea);
    ASSERT_EQ(m_effects.m_started.size(), 1u);
    EXPECT_EQ(m_light.HeldWeatherCount(), 1u);
    EXPECT_EQ(m_effects.m_ended, 0);
    ApplyMapWeather(m_light, "xmas.rsw", false, kServiceKorea);
    EXPECT_EQ(m_effects.m_started.size(), 1u) << "nothing new starts";
    EXPECT_EQ(m_effects.m_ended, 1) << "the running weather ends";
}

TEST_F(MapWeatherOnLight, ComodoHasItsFireworksOnlyForItsServices) {
    ApplyMapWeather(m_light, "comodo.rsw", true, kServiceKorea);
    EXPECT_TRUE(m_effects.m_started.empty());
    for (const int service : {kServiceMalaysia, kServiceSingapore}) {
        m_effects.m_started.clear();
        ApplyMapWeather(m_light, "comodo.rsw", true, service);
        ASSERT_EQ(m_effects.m_started.size(), 161u) << service;
        EXPECT_EQ(m_effects.m_started.front(), 301);
        EXPECT_EQ(std::count(m_effects.m_started.begin(), m_effects.m_started.end(), 297), 160);
        EXPECT_EQ(m_light.HeldWeatherCount(), 0u) << "fireworks are no weather to hold";
    }
    m_effects.m_started.clear();
    ApplyMapWeather(m_light, "comodo.rsw", false, kServiceMalaysia);
    EXPECT_TRUE(m_effects.m_started.empty());
}

} // namespace
