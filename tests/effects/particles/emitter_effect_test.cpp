/*
 * Drives the emitter effect from its random ranges and per-step arithmetic up to the Lua scripts
 * that configure it. A map's script fills a table named after the map; ReadEmitterInfoz passes
 * each row to SetEffectInfo as emitter index, key and values, and ApplySetting stores them.
 * LoadEmitterInfo runs that chain and then prewarms the emitters, which must exist beforehand
 * because rows address them by creation order. The fixture supplies the Lua host, the shared tool
 * script, a temporary data folder and a message box handler that records the text.
 */
#include "effect_scene_fixture.h"

#include <cmath>
#include <limits>

#include <lua.hpp>

#include "app/lua_host.h"
#include "app/lua_host_seams.h"
#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/emitter_info.h"
#include "platform/window/message_box.h"
#include "support/archive_writer.h"
#include "support/lua_tools.h"
#include "support/temp_data_folder.h"

namespace {

// Archive entries are this folder plus the map name and .lua or .lub; the loader finds a test's
// script only under exactly that name.
constexpr const char* kScriptFolder = "data\\LuaFiles514\\Lua Files\\EffectTool\\";

// The emitter file of a map, as the game data would have one.
const char* const kEmitterScript = R"(
_prt_fild08_emitterInfo = {
  {0, 1, 1.5, -2.0, 0.5},
  {0, 2, 2.5, 1.0, -0.5},
  {0, 3, 0.0, -1.0, 0.0},
  {0, 4, 10.0, -3.0, 12.0},
  {0, 5, 2.0, 1.0, 2.0},
  {0, 6, 300, 128, 0, 255},
  {0, 7, 10, 10},
  {0, 8, 1.0, 2.0},
  {0, 9, 3.0, 4.0},
  {0, 10, "smoke3.bmp"},
  {0, 12, 6},
  {0, 13, 1},
  {0, 14, 41},
  {0, 11, 0.5},
  {1, 6, -1, 20, 30, 40},
  {1, 14, 40},
  {7, 6, 1, 2, 3, 4},
  {0, 15, 1},
}
loads = (loads or 0) + 1
)";

// The functions that the game's shared effect-tool script defines.
const char* const kToolScript = R"(
asked = 0
function IsOpenedEmitterInfoFiles(name)
  asked = asked + 1
  return opened ~= nil and opened[name] == true
end
function ReadEmitterInfoz(name)
  for _, s in ipairs(_G[name]) do SetEffectInfo(unpack(s)) end
  opened = opened or {}
  opened[name] = true
end
)";

// Each test starts with a fresh Lua state that already holds the tool script, and with prt_fild08
// as the current map.
class EmitterTest : public EffectSceneTest {
protected:
    // The base set-up comes first because it makes the effect manager. The handler answers at
    // once, so a script error is collected in m_boxes and no window waits for a click.
    void SetUp() override {
        EffectSceneTest::SetUp();
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
        // The start-up's link from the scripts to the emitter settings.
        SetEffectInfoFunction(LuaSetEffectInfo);
        g_luaHost.Open();
        ASSERT_TRUE(Run(kToolScript));
        SetWorldName("prt_fild08.rsw");
    }
    // The handler captures this fixture, so it has to be removed before the fixture dies. Lua is
    // closed while the handler is still in place.
    void TearDown() override {
        g_luaHost.Close();
        SetEffectInfoFunction(nullptr);
        platform::SetMessageBoxHandler(nullptr);
        EffectSceneTest::TearDown();
    }
    void SetWorldName(const char* name) {
        std::snprintf(m_mode->m_rswName, sizeof m_mode->m_rswName, "%s", name);
    }
    // A failed ASSERT here leaves only this helper and the calling test runs on, so later failures
    // in a test may stem from the archive.
    void InstallArchive(const std::string& entry, const std::string& bytes) {
        CArchiveWriter pak;
        pak.Add(entry, bytes);
        ASSERT_TRUE(pak.WriteTo((m_folder.root / "data.dnf").string()));
        ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    }
    // The cast gives null if type 974 is not an emitter. The order of calls matters: the first
    // emitter made is index 0 in the scripts, the second is index 1.
    CEmitterEffect* MakeEmitter() {
        return dynamic_cast<CEmitterEffect*>(g_effectMgr->CreateEffect(0, 974, 0, 0, 0, 0));
    }
    lua_State* L() { return g_luaHost.GetState(); }
    // Runs a chunk in the main state; false when it raised an error.
    bool Run(const std::string& code) {
        const bool ok = luaL_dostring(L(), code.c_str()) == 0;
        lua_settop(L(), 0);
        return ok;
    }
    // An unset global reads as 0, because lua_tonumber turns nil into 0; tests use that to show
    // that a script never ran.
    double Global(const char* name) {
        lua_getglobal(L(), name);
        const double v = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return v;
    }

    TempDataFolder m_folder;
    std::vector<std::string> m_boxes;
};

// The result is the first bound plus a whole number of tenths, drawn from as many as the bounds
// lie apart. 3 to 8 has 51 values, so draw 50 gives 8.0 and draw 51 wraps to 3.0. Only the
// distance counts, not its sign: with 2 and -1 the range runs up from 2 to 5.
TEST_F(EmitterTest, RandRangeMovesInTenthsUpwardsFromTheFirstBound) {
    struct Case {
        float a, b;
        int draw;
        float expected;
    };
    const Case cases[] = {
        {3.0f, 3.0f, 17, 3.0f}, // equal bounds draw nothing
        {3.0f, 8.0f, 0, 3.0f},
        {3.0f, 8.0f, 50, 8.0f},
        {3.0f, 8.0f, 51, 3.0f},
        {2.0f, -1.0f, 0, 2.0f},
        {2.0f, -1.0f, 30, 5.0f}, // a above b: 2.0 to 5.0
        {-1.0f, 1.0f, 7, -0.3f},
        {1.0f, 4.0f, 30, 4.0f},
        // The widest settings the emitter takes: the largest draw lands at a + (a - b).
        {1.0e7f, -1.0e7f, 200000000, 3.0e7f},
    };
    for (const Case& c : cases) {
        ScriptedRand::Set({c.draw});
        EXPECT_NEAR(RandRange(c.a, c.b), c.expected, 1e-6f) << c.a << " " << c.b << " " << c.draw;
    }
}

TEST_F(EmitterTest, DefaultsAndTheParticleStart) {
    CEmitterEffect* e = MakeEmitter();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Particles().size(), 40u);
    EXPECT_EQ(e->Particles()[0].particle->m_renderFlags, -1);
    EXPECT_FLOAT_EQ(e->Particles()[0].particle->m_speed, 1.0f);
    EXPECT_FLOAT_EQ(e->m_timeStep, 0.016666668f);
    // The list is set after the emitter is made, so that draws made during creation cannot use it
    // up.
    ScriptedRand::Set({30}); // every draw 30: the top of each default range of 3 steps
    CParticle* p = e->Particles()[5].particle;
    e->InitParticle(p);
    EXPECT_FLOAT_EQ(p->m_life, 8.0f);                     // 5.0 + 3.0
    EXPECT_FLOAT_EQ(p->m_size, 6.0f);                     // 3.0 + 3.0
    EXPECT_FLOAT_EQ(p->m_velocity.y, 5.0f);               // RandRange(2, -1)
    // This range is 41 tenths wide, so draw 30 lands at 1.0 and not at its top; a fixed -10 on y
    // follows.
    EXPECT_FLOAT_EQ(p->m_offset.y, -2.0f + 3.0f - 10.0f); // RandRange(-2, 2)
    EXPECT_EQ(p->m_age, 0);
}

// At 10 a second the carry grows by about 1/6 a step. Six steps bring it to about 1, and the
// particle appears in the step after that; each further one needs six more. Equal rate bounds keep
// random draws out of the sum.
TEST_F(EmitterTest, TheCarryEmitsTheFirstParticleInTheSeventhStepThenEverySixth) {
    CEmitterEffect* e = MakeEmitter();
    const double rate[4] = {10, 10, 0, 0};
    ASSERT_TRUE(e->ApplySetting(7, rate, nullptr));
    std::vector<int> emittedAt;
    int inUse = 0;
    for (int step = 1; step <= 20; ++step) {
        e->Process();
        // Growth of the in-use count marks an emission. That works because no particle expires
        // within 20 steps: the shortest default life is 5 s, or 300 steps.
        if (e->CountParticlesInUse() > inUse)
            emittedAt.push_back(step);
        inUse = e->CountParticlesInUse();
    }
    EXPECT_EQ(emittedAt, (std::vector<int>{7, 13, 19}));
}

// A life of 5 s is 300 steps, so the last second starts at age 240. Alpha is still 255 there and
// then drops by 5 a step.
TEST_F(EmitterTest, AParticleFadesInItsLastSecond) {
    CEmitterEffect* e = MakeEmitter();
    CParticle* p = e->Particles()[0].particle;
    p->m_life = 5.0f;
    p->m_alpha = 255;
    std::vector<int> alphas;
    for (int age = 1; age <= 244; ++age) {
        p->m_age = age;
        CEmitterEffect::UpdateParticle(e, p);
        if (age >= 240)
            alphas.push_back(p->m_alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{255, 250, 245, 240, 235}));
}

// The offset moves with the old velocity and only then is the acceleration added; the other order
// would shift every path slightly. Here the offset gains 1/60 * 2 * 6 = 0.2. The particle's speed
// scales the movement but not the acceleration, whose default x is 0.7.
TEST_F(EmitterTest, TheParticleMovesThenSpeedsUp) {
    CEmitterEffect* e = MakeEmitter();
    e->SetPos(100, 0, 0);
    CParticle* p = e->Particles()[0].particle;
    p->m_velocity.Set(6.0f, 0.0f, 0.0f);
    p->m_speed = 2.0f;
    p->m_offset.Set(1, 2, 3);
    p->m_life = 10.0f;
    CEmitterEffect::UpdateParticle(e, p);
    EXPECT_FLOAT_EQ(p->m_offset.x, 1.0f + e->m_timeStep * 2.0f * 6.0f);
    // The offset is relative to the emitter, so the world position is rebuilt from both in each
    // update.
    EXPECT_FLOAT_EQ(p->m_pos.x, 100.0f + p->m_offset.x);
    EXPECT_FLOAT_EQ(p->m_velocity.x, 6.0f + e->m_timeStep * 0.7f);
    EXPECT_FLOAT_EQ(p->m_matrix.m[0][0], p->m_size);
}

TEST_F(EmitterTest, KeyFourteenRebuildsOnlyForANewCount) {
    CEmitterEffect* e = MakeEmitter();
    e->Process();
    ASSERT_EQ(e->CountParticlesInUse(), 0) << "the default rate emits less than one a step";
    // Kept to compare addresses: the same pointer after the call shows that the list was not
    // rebuilt. It is not read after the real rebuild.
    const CParticle* first = e->Particles()[0].particle;
    const double same[4] = {40};
    e->ApplySetting(14, same, nullptr);
    EXPECT_EQ(e->Particles()[0].particle, first);
    const double more[4] = {41};
    e->ApplySetting(14, more, nullptr);
    EXPECT_EQ(e->Particles().size(), 41u);
    EXPECT_EQ(e->CountParticlesInUse(), 0);
}

// There are two kinds of refusal. A missing value or one of the wrong type raises a Lua error,
// which ends the running chunk; a number that is NaN, infinite, beyond 1e7 either way, or an index
// or key that does not exist is dropped silently, and the script goes on.
TEST_F(EmitterTest, HostileSettingsLeaveTheEmitterAsItWas) {
    CEmitterEffect* e = MakeEmitter();
    ASSERT_TRUE(Run("SetEffectInfo(0, 8, 1.5, 2.5)"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* call;
        bool raises;
    };
    const Case cases[] = {
        {"SetEffectInfo(0, 8, 0/0, 9)", false},
        {"SetEffectInfo(0, 8, 1, math.huge)", false},
        {"SetEffectInfo(0, 8, -math.huge, 1)", false},
        {"SetEffectInfo(0, 8, 1e9, 1)", false},
        {"SetEffectInfo(0, 8, 1, -2e8)", false},
        {"SetEffectInfo(0, 8, 2e7, 1)", false},
        {"SetEffectInfo(0, 8, 'big', 1)", true},
        {"SetEffectInfo(0, 8, nil, 1)", true},
        {"SetEffectInfo(0, 8, 1)", true},
        {"SetEffectInfo(0/0, 8, 9, 9)", false},
        {"SetEffectInfo(1e20, 8, 9, 9)", false},
        {"SetEffectInfo(-1, 8, 9, 9)", false},
        {"SetEffectInfo(1, 8, 9, 9)", false},
        {"SetEffectInfo(0, 0/0, 9, 9)", false},
        {"SetEffectInfo(0, -1, 9, 9)", false},
        {"SetEffectInfo(0, 15, 9, 9)", false},
        {"SetEffectInfo(0, 1e10, 9, 9)", false},
        {"SetEffectInfo('x', 8, 9, 9)", true},
        {"SetEffectInfo()", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.call), !c.raises) << c.call;
        // Checked after each call, so a call that stores only its first value is caught at once.
        EXPECT_FLOAT_EQ(e->m_sizeMin, 1.5f) << c.call;
        EXPECT_FLOAT_EQ(e->m_sizeMax, 2.5f) << c.call;
    }
    // A vector with one bad value is refused whole.
    const double partly[4] = {1, nan, 2, 0};
    // The leading 1 is valid but must not be stored: the minimum velocity keeps its default x of
    // -2.
    EXPECT_FALSE(e->ApplySetting(1, partly, nullptr));
    const double infinite[4] = {inf, 1, 2, 3};
    EXPECT_FALSE(e->ApplySetting(6, infinite, nullptr));
    EXPECT_FLOAT_EQ(e->m_velocityMin.x, -2.0f);
    EXPECT_EQ(e->m_red, 255);
    // Counts are held to 0..1000; a numeric string is a Lua number.
    ASSERT_TRUE(Run("SetEffectInfo(0, 14, 5000)"));
    EXPECT_EQ(e->Particles().size(), 1000u);
    ASSERT_TRUE(Run("SetEffectInfo('0', 14, -3)"));
    EXPECT_EQ(e->Particles().size(), 0u);
    // A key is truncated like the index.
    ASSERT_TRUE(Run("SetEffectInfo(0.9, 8.7, 4, 5)"));
    EXPECT_FLOAT_EQ(e->m_sizeMin, 4.0f);
    // The bound itself is taken.
    ASSERT_TRUE(Run("SetEffectInfo(0, 8, -1e7, 1e7)"));
    EXPECT_FLOAT_EQ(e->m_sizeMin, -1.0e7f);
    // Lua converts a number to text where a string is wanted, so 12 is a usable texture name; a
    // table cannot be converted and raises.
    ASSERT_TRUE(Run("SetEffectInfo(0, 10, 12)"));
    EXPECT_EQ(e->m_textureName, "12");
    EXPECT_FALSE(Run("SetEffectInfo(0, 10, {})"));
}

// Values above 255 are cut to 255, but negative ones stay, because -1 has a meaning of its own:
// the particle keeps that channel.
TEST_F(EmitterTest, ColoursAreOnlyLimitedAbove) {
    CEmitterEffect* e = MakeEmitter();
    ASSERT_TRUE(Run("SetEffectInfo(0, 6, 300, 128, 0, 255)"));
    EXPECT_EQ(e->m_red, 255);
    EXPECT_EQ(e->m_green, 128);
    EXPECT_EQ(e->m_blue, 0);
    EXPECT_EQ(e->m_alpha, 255);
    ASSERT_TRUE(Run("SetEffectInfo(0, 6, -1, -70000, 12.9, 256)"));
    EXPECT_EQ(e->m_red, -1);
    EXPECT_EQ(e->m_green, -70000);
    EXPECT_EQ(e->m_blue, 12);
    CParticle* p = e->Particles()[0].particle;
    p->m_red = 9;
    p->m_life = 10.0f;
    CEmitterEffect::UpdateParticle(e, p);
    EXPECT_EQ(p->m_red, 9) << "-1 keeps the channel";
    // The particle's channel has 16 bits, so -70000 arrives as -4464, which is not -1 and
    // therefore does overwrite the channel.
    EXPECT_EQ(p->m_green, int16_t(uint16_t(uint32_t(-70000) & 0xFFFF)));
    EXPECT_EQ((p->PackedColor() >> 8) & 0xFFu, 0u) << "a negative channel packs as 0";
}

// The name ends at the first dot. Where at least four characters precede the last @, three of them
// are dropped and the one next to the @ stays: abcd@efg becomes d@efg, while a@bcdef is too short
// and stays. The table name then loses the @ as well. A name that is empty or contains a slash,
// backslash or colon is not plain.
TEST_F(EmitterTest, MapNames) {
    struct Case {
        const char* world;
        const char* map;
        const char* table;
        bool plain;
    };
    const Case cases[] = {
        {"prt_fild08.rsw", "prt_fild08", "_prt_fild08_emitterInfo", true},
        {"abcd@efg.rsw", "d@efg", "_defg_emitterInfo", true},
        {"a@bcdef.rsw", "a@bcdef", "_abcdef_emitterInfo", true},
        {"xyz.abc.rsw", "xyz", "_xyz_emitterInfo", true},
        {"1234567@2@x.rsw", "123452@x", "_123452x_emitterInfo", true},
        {"..\\..\\evil.rsw", "", "__emitterInfo", false},
        {"sub\\map.rsw", "sub\\map", "_sub\\map_emitterInfo", false},
        {"sub/map.rsw", "sub/map", "_sub/map_emitterInfo", false},
        {"c:map.rsw", "c:map", "_c:map_emitterInfo", false},
        {"/abs/map.rsw", "/abs/map", "_/abs/map_emitterInfo", false},
        {"", "", "__emitterInfo", false},
    };
    for (const Case& c : cases) {
        const std::string map = EmitterMapName(c.world);
        EXPECT_EQ(map, c.map) << c.world;
        EXPECT_EQ(EmitterTableName(map), c.table) << c.world;
        EXPECT_EQ(IsPlainEmitterMapName(map), c.plain) << c.world;
    }
}

// The script is present and an effect of another type is running, yet without an emitter the
// loader must not enter Lua. Both tool functions are replaced by one that leaves a mark.
TEST_F(EmitterTest, AMapWithoutEmittersCallsNoLua) {
    InstallArchive(std::string(kScriptFolder) + "prt_fild08.lua", kEmitterScript);
    ASSERT_TRUE(Run("IsOpenedEmitterInfoFiles = function() touched = 1 end "
                    "ReadEmitterInfoz = IsOpenedEmitterInfoFiles"));
    g_effectMgr->CreateEffect(0, 44, 0, 0, 0, 0);
    g_effectMgr->LoadEmitterInfo(true);
    EXPECT_EQ(Global("touched"), 0.0);
    EXPECT_EQ(Global("loads"), 0.0);
}

TEST_F(EmitterTest, ACompiledEmitterFileSetsTheEmittersAndPrewarmsThem) {
    std::string chunk;
    ASSERT_TRUE(CompileWithLuac(kEmitterScript, chunk));
    // Compiled Lua chunks begin with the escape character; this makes sure that the binary form is
    // tested and not the source text.
    ASSERT_EQ(chunk[0], '\033');
    InstallArchive(std::string(kScriptFolder) + "prt_fild08.lub", chunk);
    CEmitterEffect* a = MakeEmitter();
    CEmitterEffect* b = MakeEmitter();
    g_effectMgr->LoadEmitterInfo(true);
    EXPECT_EQ(Global("loads"), 1.0);
    EXPECT_EQ(Global("asked"), 1.0);
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();

    EXPECT_FLOAT_EQ(a->m_velocityMin.x, 1.5f);
    EXPECT_FLOAT_EQ(a->m_velocityMax.z, -0.5f);
    EXPECT_FLOAT_EQ(a->m_acceleration.y, -1.0f);
    EXPECT_FLOAT_EQ(a->m_pos.x, 10.0f);
    EXPECT_FLOAT_EQ(a->m_spawnRadius.y, 1.0f);
    EXPECT_EQ(a->m_red, 255);
    EXPECT_EQ(a->m_green, 128);
    EXPECT_FLOAT_EQ(a->m_rateMin, 10.0f);
    EXPECT_FLOAT_EQ(a->m_sizeMax, 2.0f);
    EXPECT_FLOAT_EQ(a->m_lifeMin, 3.0f);
    EXPECT_EQ(a->m_textureName, "smoke3.bmp");
    EXPECT_EQ(a->m_srcBlend, 6);
    EXPECT_EQ(a->m_destBlend, 1);
    EXPECT_EQ(a->Particles().size(), 41u);
    // The script sends key 11 after key 14, so the speed reaches the 41 particles of the rebuilt
    // list.
    EXPECT_FLOAT_EQ(a->GetParticleSpeed(), 0.5f);
    // Red was given as -1 and is stored as such. The rows for emitter 7 and key 15 match nothing
    // and cause no message.
    EXPECT_EQ(b->m_red, -1);
    EXPECT_EQ(b->m_alpha, 40);
    EXPECT_EQ(b->Particles().size(), 40u);
    // 600 prewarming steps each.
    EXPECT_EQ(a->m_frameCount, 600);
    EXPECT_EQ(b->m_frameCount, 600);
    EXPECT_GT(b->CountParticlesInUse(), 0);

    // Already opened: read and prewarmed again, not loaded again.
    g_effectMgr->LoadEmitterInfo(true);
    EXPECT_EQ(Global("loads"), 1.0);
    EXPECT_EQ(Global("asked"), 2.0);
    EXPECT_EQ(a->m_frameCount, 1200);
    // Without the check it is loaded again.
    g_effectMgr->LoadEmitterInfo(false);
    EXPECT_EQ(Global("loads"), 2.0);
    EXPECT_EQ(Global("asked"), 2.0);
}

// A failed script costs only the settings: the default rate of 20 stays and the 600 steps still
// run.
TEST_F(EmitterTest, AMissingFileLeavesTheDefaultsAndStillPrewarms) {
    CEmitterEffect* e = MakeEmitter();
    g_effectMgr->LoadEmitterInfo(true);
    EXPECT_FLOAT_EQ(e->m_rateMin, 20.0f);
    EXPECT_EQ(e->m_frameCount, 600);
    EXPECT_FALSE(m_boxes.empty()) << "the missing Lua function is reported";
}

// The script lies one folder above the emitter scripts, where the path in the map name would lead.
// The name is refused before any file is loaded, and the emitter runs on its defaults.
TEST_F(EmitterTest, APathLikeMapNameLoadsNoScript) {
    InstallArchive("data\\LuaFiles514\\Lua Files\\evil.lua", "loads = 99");
    SetWorldName("..\\evil.rsw");
    CEmitterEffect* e = MakeEmitter();
    g_effectMgr->LoadEmitterInfo(false);
    EXPECT_EQ(Global("loads"), 0.0);
    EXPECT_FLOAT_EQ(e->m_rateMin, 20.0f);
    EXPECT_EQ(e->m_frameCount, 600);
}

// Both sides log the arguments of each SetEffectInfo call as text: a separate Lua interpreter with
// a stub, and the game's host with a wrapper that passes the call on. Comparing the logs shows
// that the host reads the table like plain Lua, in the same order and with the same values.
TEST_F(EmitterTest, TheReferenceInterpreterMakesTheSameCalls) {
    const std::string logger =
        "calls = {} "
        "local function Log(...) "
        "  local parts = {} "
        "  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end "
        "  calls[#calls + 1] = table.concat(parts, ' ') "
        "end ";
    std::string reference;
    ASSERT_TRUE(RunWithLua(logger + "function SetEffectInfo(...) Log(...) end\n" + kToolScript +
                               kEmitterScript +
                               "\nReadEmitterInfoz('_prt_fild08_emitterInfo')\n"
                               "print(table.concat(calls, '\\n'))",
                           reference));
    InstallArchive(std::string(kScriptFolder) + "prt_fild08.lua", kEmitterScript);
    ASSERT_TRUE(Run(logger + "local real = SetEffectInfo "
                             "SetEffectInfo = function(...) Log(...) real(...) end"));
    // The emitters are needed even though only the calls are compared, since without one the
    // loader makes no Lua calls.
    MakeEmitter();
    MakeEmitter();
    g_effectMgr->LoadEmitterInfo(true);
    ASSERT_TRUE(Run("ours = table.concat(calls, '\\n')"));
    lua_getglobal(L(), "ours");
    // Copied before the pop, because the text belongs to the Lua value on the stack.
    const std::string ours = lua_tostring(L(), -1) ? lua_tostring(L(), -1) : "";
    lua_pop(L(), 1);
    EXPECT_EQ(ours + "\n", reference);
    // Guards against two logs that agree only because both are empty.
    EXPECT_NE(ours.find("0 6 300 128 0 255"), std::string::npos);
}

} // namespace
