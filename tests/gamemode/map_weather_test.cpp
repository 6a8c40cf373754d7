// The weather a map of the map tables gets when the game mode enters it: the weather effect made
// on the player, the fireworks of comodo for the services that have them, and nothing with the
// effects switched off.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "actors/player.h"
#include "common/client_locale.h"
#include "effects/byid/vel_effect.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"
#include "world/world.h"

namespace {

// Runs one map entry per parameter row and checks what the player and the light fade hold
// afterwards. The fixture names the map after the row, then sets the service and the effects
// switch before the entry reads them. The test body only looks at the result: the weather held by
// g_lightFade, the player's effect list and the world's objects. Both switches are globals, so
// AfterExit puts them back and drops the held weather before the next row.
struct WeatherCase {
    const char* map; // the world name without ".rsw"
    int serviceType;
    bool effectsOn;
    int weatherEffect; // the held weather's effect id, 0 for none
    int fireworks;     // bursts of effect 297 on the player
};

void PrintTo(const WeatherCase& c, std::ostream* os) {
    *os << c.map << " service " << c.serviceType << (c.effectsOn ? " effects on" : " effects off");
}

class MapWeatherTest : public FixtureMapModeTest,
                       public ::testing::WithParamInterface<WeatherCase> {
protected:
    // gtest makes the parameter available in the constructor, so the map is named before SetUp
    // runs. The row "yuno" gives yuno.gnd and yuno.gat.
    MapWeatherTest() {
        m_map.name = GetParam().map;
        m_map.groundFile = m_map.name + ".gnd";
        m_map.altitudeFile = m_map.name + ".gat";
    }
    // The old values are saved before they are overwritten; AfterExit relies on that order.
    void BeforeEntry() override {
        m_savedService = g_serviceType;
        m_savedEffectOn = g_session.isEffectOn;
        g_serviceType = GetParam().serviceType;
        g_session.isEffectOn = GetParam().effectsOn ? 1 : 0;
    }
    // g_lightFade outlives the test, so its weather has to be let go here or the next row would
    // start with it.
    void AfterExit() override {
        g_lightFade.DetachWeather();
        g_serviceType = m_savedService;
        g_session.isEffectOn = m_savedEffectOn;
    }
    // Empty slots in the effect list are skipped before the id is read.
    int EffectsOnPlayer(int effectId) const {
        const CPlayer* player = m_mode->m_world->m_player;
        return int(std::count_if(
            player->m_effectList.begin(), player->m_effectList.end(),
            [effectId](const CVelEffect* e) { return e && e->m_effectId == effectId; }));
    }

    int m_savedService = 0;
    int m_savedEffectOn = 1;
};

TEST_P(MapWeatherTest, EnteringTheMapMakesItsWeatherOnThePlayer) {
    const WeatherCase& c = GetParam();
    ASSERT_NE(m_mode->m_world->m_player, nullptr);
    CVelEffect* weather = g_lightFade.GetWeatherEffect();
    // The comodo rows with fireworks also land here: they expect 160 bursts but no held weather.
    if (c.weatherEffect == 0) {
        EXPECT_EQ(weather, nullptr);
    } else {
        ASSERT_NE(weather, nullptr);
        EXPECT_EQ(weather->m_effectId, c.weatherEffect);
        EXPECT_TRUE(m_mode->m_world->m_player->ContainsEffect(weather));
        EXPECT_NE(std::find(m_mode->m_world->m_objects.begin(), m_mode->m_world->m_objects.end(),
                            weather),
                  m_mode->m_world->m_objects.end())
            << "the world runs the weather";
    }
    EXPECT_EQ(EffectsOnPlayer(297), c.fireworks);
    // Effect 301 comes once beside the bursts, so a comodo row with fireworks has 160 + 1 effects
    // and the other rows have neither kind.
    EXPECT_EQ(EffectsOnPlayer(301), c.fireworks > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(MapTables, MapWeatherTest,
                         ::testing::Values(WeatherCase{"yuno", kServiceKorea, true, 230, 0},
                                           WeatherCase{"einbroch", kServiceKorea, true, 515, 0},
                                           WeatherCase{"gef_fild07", kServiceKorea, true, 229, 0},
                                           WeatherCase{"0015@tower", kServiceKorea, true, 698, 0},
                                           WeatherCase{"einbroch", kServiceKorea, false, 0, 0},
                                           WeatherCase{"field", kServiceKorea, true, 0, 0},
                                           WeatherCase{"comodo", kServiceMalaysia, true, 0, 160},
                                           WeatherCase{"comodo", kServiceSingapore, true, 0, 160},
                                           WeatherCase{"comodo", kServiceKorea, true, 0, 0},
                                           WeatherCase{"comodo", kServiceMalaysia, false, 0, 0}),
                         [](const ::testing::TestParamInfo<WeatherCase>& info) {
                             // gtest takes only letters, digits and underscores in a test name, so
                             // "0015@tower" becomes "0015_tower". The service and the switch are
                             // added because einbroch and comodo appear in several rows and the
                             // names must differ.
                             std::string name = info.param.map;
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name + "_service" + std::to_string(info.param.serviceType) +
                                    (info.param.effectsOn ? "_on" : "_off");
                         });

} // namespace
