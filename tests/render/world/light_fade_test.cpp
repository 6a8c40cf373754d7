/*
 * Steps CLightFade through single updates and checks the colour factors it fades, the result it
 * mixes from them, and the weather effects it starts, holds and ends. The fixture puts a fake
 * behind the WeatherEffects interface, so a start leaves an id in m_started and an effect object
 * whose frame counter the test moves with RunFrames. Each fixture test gets a new fade and a new
 * fake and so starts from the constructed state. The last test works on the global g_lightFade
 * instead, which loading a world writes to.
 */
#include "render/world/light_fade.h"

#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "effects/byid/vel_effect.h"
#include "files/world.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "support/map_writers.h"

namespace {

// Stands in for the player and the effect subsystem: records the effects started and lets the
// test end them.
class FakeWeatherEffects : public WeatherEffects {
public:
    bool EffectsOn() override { return m_on; }
    CAbleToMakeEffect* Player() override { return m_player; }
    CVelEffect* Start(CAbleToMakeEffect* owner, int effectId) override {
        m_started.push_back(effectId);
        auto effect = std::make_unique<CVelEffect>();
        effect->m_effectId = effectId;
        effect->m_lifetime = 10000;
        CVelEffect* raw = effect.get();
        m_owners[raw] = owner;
        m_effects.push_back(std::move(effect));
        return raw;
    }
    // An effect still counts as held on the frame where m_frame equals m_lifetime, so one with 300
    // frames left is gone only after 301 frames.
    bool Holds(CAbleToMakeEffect* owner, CVelEffect* effect) override {
        auto it = m_owners.find(effect);
        return it != m_owners.end() && it->second == owner && effect->m_frame <= effect->m_lifetime;
    }
    int32_t FramesLeft(CVelEffect* effect) override { return effect->m_lifetime - effect->m_frame; }
    // The new end is counted from the current frame, so FramesLeft returns exactly frames
    // afterwards, however long the effect has already run.
    void EndIn(CVelEffect* effect, int32_t frames) override {
        effect->m_lifetime = effect->m_frame + frames;
    }
    void RunFrames(int frames) {
        for (auto& e : m_effects)
            e->m_frame += frames;
    }

    bool m_on = true;
    // A made-up address that the fake only stores and compares as the owner. Nothing may
    // dereference it.
    CAbleToMakeEffect* m_player = reinterpret_cast<CAbleToMakeEffect*>(0x1000);
    std::vector<int> m_started;
    // Owns the effects until the test ends, even those past their lifetime. The raw pointers given
    // out by Start stay valid when the vector grows, because only the unique_ptrs move.
    std::vector<std::unique_ptr<CVelEffect>> m_effects;
    std::map<CVelEffect*, CAbleToMakeEffect*> m_owners;
};

class LightFadeTest : public ::testing::Test {
protected:
    void SetUp() override { m_fade.SetWeatherEffects(&m_fx); }
    // Declared before m_fade so that it is destroyed after it, as the fade is given a pointer to
    // it.
    FakeWeatherEffects m_fx;
    CLightFade m_fade;
};

TEST_F(LightFadeTest, ConstructionState) {
    EXPECT_EQ(m_fade.m_darken, 0);
    EXPECT_EQ(m_fade.m_lightmap, 1);
    EXPECT_FLOAT_EQ(m_fade.m_current[0], 1.0f);
    EXPECT_FLOAT_EQ(m_fade.m_result[2], 1.0f);
    EXPECT_EQ(m_fade.GetWeatherEffect(), nullptr);
}

TEST_F(LightFadeTest, DarkenDropsRedAndGreenToHalfAndStays) {
    m_fade.BeginDarken();
    // Falling from 1 to 0.5 within 100 updates takes a step of at least about 0.005. Blue stays at
    // 1 throughout.
    for (int i = 0; i < 100; ++i)
        m_fade.Update();
    EXPECT_NEAR(m_fade.m_current[0], 0.5f, 1e-4f);
    EXPECT_NEAR(m_fade.m_current[1], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(m_fade.m_current[2], 1.0f);
    for (int i = 0; i < 50; ++i)
        m_fade.Update();
    // Never a step below one half.
    EXPECT_EQ(m_fade.m_current[0], 0.5f);
    EXPECT_EQ(m_fade.m_current[1], 0.5f);
}

TEST_F(LightFadeTest, FactorsRiseTowardTheTargetAndStopAtTheFirstValueNotBelow) {
    // SetMapLight also puts m_current at the second colour, so the factors have to be lowered to
    // 0.5 after this call, not before it.
    m_fade.SetMapLight(Vector3d{0, 0, 0}, Vector3d{0.8f, 0.8f, 0.8f});
    for (float& c : m_fade.m_current)
        c = 0.5f;
    m_fade.Update();
    EXPECT_NEAR(m_fade.m_current[0], 0.505f, 1e-6f);
    // At 0.005 an update the way from 0.5 to 0.8 takes about 60 updates, so 200 leave time to show
    // that the factors stop. They are not set back to the target, so they may end up to one step
    // above it.
    for (int i = 0; i < 200; ++i)
        m_fade.Update();
    for (float c : m_fade.m_current) {
        EXPECT_GE(c, 0.8f);
        EXPECT_LT(c, 0.8f + 0.005f + 1e-5f);
    }
}

TEST_F(LightFadeTest, ResultCombinesBaseAndCurrent) {
    m_fade.SetMapLight(Vector3d{0.2f, 0.2f, 0.2f}, Vector3d{0.5f, 0.5f, 0.5f});
    m_fade.Update();
    // 1 - (1 - 0.2) x (1 - 0.5) = 0.6.
    for (float r : m_fade.m_result)
        EXPECT_NEAR(r, 0.6f, 1e-6f);
}

TEST_F(LightFadeTest, StartSnowAfterStopWaitsUntilTheStoppedEffectHasEnded) {
    m_fade.StartSnow();
    ASSERT_EQ(m_fx.m_started, std::vector<int>{162});
    m_fade.StopWeather();
    EXPECT_EQ(m_fx.FramesLeft(m_fade.GetWeatherEffect()), 300);
    // The stopped snow is still held for its last 300 frames, so this call starts no second one.
    m_fade.StartSnow();
    EXPECT_EQ(m_fx.m_started.size(), 1u);
    m_fx.RunFrames(301);
    // Update is what notices that the effect is no longer held and clears the pointer, which lets
    // the next StartSnow through.
    m_fade.Update();
    EXPECT_EQ(m_fade.GetWeatherEffect(), nullptr);
    m_fade.StartSnow();
    EXPECT_EQ(m_fx.m_started, (std::vector<int>{162, 162}));
}

TEST_F(LightFadeTest, AReplacedWeatherEffectIsStillStoppedLater) {
    m_fade.StartSnow();
    m_fade.StartSakura();
    ASSERT_EQ(m_fx.m_started, (std::vector<int>{162, 163}));
    EXPECT_EQ(m_fade.GetWeatherEffect()->m_effectId, 163);
    // GetWeatherEffect gives the newest weather only, while the snow stays on the held list.
    // StopWeather works through that list, so both effects get the 300 frame ending.
    EXPECT_EQ(m_fade.HeldWeatherCount(), 2u);
    m_fade.StopWeather();
    for (auto& e : m_fx.m_effects)
        EXPECT_EQ(m_fx.FramesLeft(e.get()), 300);
}

TEST_F(LightFadeTest, WeatherByMapStartsEveryMatchingRowWhenEffectsAreOn) {
    m_fade.AddWeatherRow("Xmas.rsw", "SNOW");
    m_fade.AddWeatherRow("other.rsw", "sakura");
    m_fade.AddWeatherRow("xmas.rsw", "pokjuk");
    m_fade.AddWeatherRow("xmas.rsw", "rain");
    m_fade.StartWeatherForMap("xmas.rsw");
    // The count is 1 for the snow, 1 for effect 301 and 160 for effect 297, which leaves no place
    // for the sakura row of the other map. Map and weather names match whatever their case.
    ASSERT_EQ(m_fx.m_started.size(), 162u);
    EXPECT_EQ(m_fx.m_started[0], 162);
    EXPECT_EQ(m_fx.m_started[1], 301);
    EXPECT_EQ(std::count(m_fx.m_started.begin(), m_fx.m_started.end(), 297), 160);
    // Fireworks never become the weather effect.
    EXPECT_EQ(m_fade.GetWeatherEffect()->m_effectId, 162);

    m_fx.m_started.clear();
    m_fx.m_on = false;
    m_fade.StartWeatherForMap("xmas.rsw");
    EXPECT_TRUE(m_fx.m_started.empty());
}

// Each weather code starts a weather of its own that the map holds and that ends with the other
// weathers; code 6 and codes outside the list start nothing.
TEST_F(LightFadeTest, WeatherCodesStartHeldWeathersOfTheirOwn) {
    const struct {
        int code;
        bool starts;
    } cases[] = {{-1, false}, {0, true},  {1, true}, {2, true}, {3, true}, {4, true},
                 {5, true},   {6, false}, {7, true}, {8, true}, {9, true}, {10, false}};
    std::set<int> effects;
    for (const auto& c : cases) {
        const size_t held = m_fade.HeldWeatherCount();
        m_fade.StartWeatherByCode(c.code);
        ASSERT_EQ(m_fade.HeldWeatherCount(), held + (c.starts ? 1 : 0)) << c.code;
        if (c.starts) {
            EXPECT_EQ(m_fade.GetWeatherEffect(), m_fx.m_effects.back().get()) << c.code;
            effects.insert(m_fx.m_started.back());
        }
    }
    // Nine codes start something, and nine different ids mean that no two codes share an effect.
    EXPECT_EQ(effects.size(), 9u);
    m_fade.StopWeather();
    for (const auto& effect : m_fx.m_effects)
        EXPECT_LT(m_fx.FramesLeft(effect.get()), 10000);
}

TEST_F(LightFadeTest, NothingStartsWithoutAPlayerAndDetachForgets) {
    m_fx.m_player = nullptr;
    m_fade.StartSnow();
    m_fade.StartFireworks();
    EXPECT_TRUE(m_fx.m_started.empty());
    m_fx.m_player = reinterpret_cast<CAbleToMakeEffect*>(0x2000);
    m_fade.StartSnow();
    // Detaching drops the pointer without calling EndIn, so the effect keeps its full lifetime,
    // whereas StopWeather would have shortened it.
    m_fade.DetachWeather();
    EXPECT_EQ(m_fade.GetWeatherEffect(), nullptr);
    EXPECT_EQ(m_fx.m_effects[0]->m_lifetime, 10000); // untouched
}

TEST_F(LightFadeTest, LightVectorPointsStraightUp) {
    InitTrigTables();
    Vector3d v = m_fade.GetLightVector();
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(v.y, -1000.0f);
    EXPECT_EQ(v.z, 0.0f);
}

} // namespace

namespace {

TEST(LightFadeWorld, ALoadedWorldSetsTheMapLight) {
    InitTrigTables();
    const int savedSwitch = g_worldRenderFlag;
    WorldFixture f;
    f.ambient = {0.2f, 0.4f, 0.8f};
    f.diffuse = {0.5f, 0.6f, 0.7f};
    std::vector<uint8_t> bytes = WriteWorld(f);
    g_worldRenderFlag = 0; // lightmaps off brighten the ambient light
    C3dWorldRes world;
    ASSERT_TRUE(world.LoadFromBuffer(bytes.data(), bytes.size()));
    g_worldRenderFlag = savedSwitch;
    // The ambient light grows by half: 0.2 gives 0.3, and 0.8 would give 1.2 but ends at 1.
    EXPECT_FLOAT_EQ(g_lightFade.m_base[0], 0.3f);
    EXPECT_FLOAT_EQ(g_lightFade.m_base[2], 1.0f);
    EXPECT_FLOAT_EQ(g_lightFade.m_current[1], 0.6f);
    EXPECT_FLOAT_EQ(g_lightFade.m_target[2], 0.7f);
    // Current and target both start at the diffuse colour, so this update moves no factor and only
    // works out the result.
    g_lightFade.Update();
    // 1 - (1 - 0.3) x (1 - 0.5)
    EXPECT_NEAR(g_lightFade.m_result[0], 0.65f, 1e-6f);
}

} // namespace
