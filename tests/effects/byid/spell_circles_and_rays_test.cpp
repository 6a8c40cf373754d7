// Spell and fire-wall circles, ring swirls, flying icons and letters, the frozen image, the
// whirlwind, white streaks and rays and the electric spokes: what each writes into the
// primitives it launches, on which frames, with its sounds.

#include "routine_scene.h"

#include <lua.hpp>

#include <string>
#include <vector>

#include "app/lua_host.h"
#include "effects/byid/spell_circles_and_rays.h"

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Calls single routines on a chosen frame through Run, which yields the launched primitive or
// null, and compares the elements with tables of expected values. Other tests start an id and step
// it, to show that its rows reach the routine with the right arguments. A Lua host is set up for
// each test because the flying icons ask a script for skill names; NamesNoted installs a script
// that records the ids, and Asked reads them back. Script fixes the random draws, so the expected
// values depend on their order.
class SpellCirclesTest : public RoutineScene {
protected:
    void SetUp() override {
        RoutineScene::SetUp();
        // The Lua state is opened before the session gets the pointer, so nothing can reach a host
        // without a state.
        m_lua.Open();
        g_session.m_luaHost = &m_lua;
    }
    void TearDown() override {
        // The host is a member of this fixture and dies with it, so the session has to let go of
        // it first.
        g_session.m_luaHost = nullptr;
        RoutineScene::TearDown();
    }

    // The frames of first to last on which the routine launched.
    static std::vector<int> ActingFrames(RoutineEntry& routine, const CallArgs& a, int first,
                                         int last, CVelEffect& e) {
        std::vector<int> frames;
        // One effect serves the whole range, and its launches pile up on it; only the result of
        // each call decides whether the frame counts.
        for (int f = first; f <= last; ++f)
            if (Run(routine, e, f, a))
                frames.push_back(f);
        return frames;
    }

    void Lua(const std::string& code) {
        lua_State* L = m_lua.GetState();
        // luaL_dostring returns 0 on success and otherwise leaves the error text on top of the
        // stack, which the failure message prints.
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        // Clears whatever the code returned, so calls don't fill the stack.
        lua_settop(L, 0);
    }
    // A skill name script that notes the ids it was asked for.
    void NamesNoted(const char* name = "'SK_' .. id") {
        // name is a Lua expression pasted into the function, not a finished name: the default
        // turns id 9 into SK_9. Running this again also empties the list of ids, so each use
        // starts from nothing.
        Lua(std::string("asked = {} function GetSkillIdName(id) asked[#asked + 1] = id return ") +
            name +
            " end function Asked(i) return asked[i] or -1 end "
            "function AskedCount() return #asked end");
    }
    std::vector<int> Asked() {
        int count = 0;
        EXPECT_TRUE(LuaCall(&m_lua, "AskedCount", ">d", &count));
        std::vector<int> ids;
        // Lua tables count from 1, so the loop runs from 1 to count inclusive.
        for (int i = 1; i <= count; ++i) {
            int id = 0;
            LuaCall(&m_lua, "Asked", "d>d", i, &id);
            ids.push_back(id);
        }
        return ids;
    }

    CLuaHost m_lua;
};

struct RingRecord {
    float limit;
    int16_t alpha, angle, heading, angle2;
    float radius;
};

// The parameter is a reference to an array of exactly four, so a table with fewer or more rings
// won't compile.
void ExpectRings(const CEffectPrim& p, const RingRecord (&rings)[4], const char* what) {
    for (int k = 0; k < 4; ++k) {
        const PrimElement& e = p.m_elements[k];
        const RingRecord& r = rings[k];
        EXPECT_EQ(e.state, 1) << what << k;
        EXPECT_EQ(e.frame, 0) << what << k;
        EXPECT_FLOAT_EQ(e.limit, r.limit) << what << k;
        EXPECT_EQ(e.alpha, r.alpha) << what << k;
        EXPECT_EQ(e.angle, r.angle) << what << k;
        EXPECT_EQ(e.heading, r.heading) << what << k;
        EXPECT_EQ(e.angle2, r.angle2) << what << k;
        EXPECT_FLOAT_EQ(e.radius, r.radius) << what << k;
        EXPECT_FLOAT_EQ(e.values[0], 0.0f) << what << k;
        EXPECT_FLOAT_EQ(e.pos.y, 0.0f) << what << k;
    }
}

TEST_F(SpellCirclesTest, SpellCircleKindScaleAndRingsByVariant) {
    // All variants share these rings; the variant changes only the kind and scale of the
    // primitive.
    static constexpr RingRecord kRings[4] = {
        {25.0f, 180, 315, 0, 70, 4.5f},
        {22.0f, 180, 315, 90, 57, 5.0f},
        {19.0f, 180, 315, 180, 45, 5.5f},
        {250.0f, 70, 360, 0, 89, 4.0f},
    };
    struct Row {
        int variant, lifetime;
        int kind;
        float scale;
        int lifetimeAfter;
    };
    // A lifetime below 70 is raised to 70 and a longer one is kept: 30 and 69 become 70, 100
    // stays. The primitive must get the raised value, not the one the effect started with.
    for (const Row r :
         {Row{33, 30, 25, 0.0f, 70}, Row{3, 100, 23, 3.0f, 100}, Row{2, 69, 23, 2.0f, 70}}) {
        CVelEffect* e = Effect(r.lifetime);
        // The owner is moved after the effect exists, so the routine has to fetch the position
        // itself.
        m_owner->m_pos = {4.0f, -2.0f, 9.0f};
        CEffectPrim* p = Run(effect_rows::ProcessSpellCircle, *e, 0, Args("r.tga", r.variant));
        ASSERT_NE(p, nullptr) << r.variant;
        EXPECT_EQ(p->m_kind, r.kind) << r.variant;
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.variant;
        EXPECT_EQ(e->m_lifetime, r.lifetimeAfter) << r.variant;
        EXPECT_EQ(p->m_lifetime, r.lifetimeAfter) << r.variant;
        EXPECT_EQ(p->m_renderFlags, 5);
        EXPECT_EQ(p->m_frameCount, 1);
        EXPECT_FLOAT_EQ(e->m_pos.z, 9.0f) << "the circle lies under the owner";
        ExpectRings(*p, kRings, "spell circle ring ");
    }
}

TEST_F(SpellCirclesTest, SpellCircleOfVariantThreeTurnsOnlyItsOuterRing) {
    struct Row {
        int variant;
        int framesAfter[4];
    };
    for (const Row r : {Row{3, {0, 0, 0, 1}}, Row{33, {1, 1, 1, 1}}}) {
        CVelEffect* e = Effect();
        CEffectPrim* p = Run(effect_rows::ProcessSpellCircle, *e, 0, Args("r.tga", r.variant));
        ASSERT_NE(p, nullptr);
        // A single step of the primitive: a turning ring's frame goes from 0 to 1, and a ring that
        // stands still keeps 0. Variant 33 turns all four rings.
        EXPECT_TRUE(p->OnProcess());
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(p->m_elements[k].frame, r.framesAfter[k]) << r.variant << " ring " << k;
    }
}

TEST_F(SpellCirclesTest, CastingIdsLayTheirCircleOnTheFirstFrame) {
    struct Row {
        int id;
        int kind;
        float scale;
        bool sound;
    };
    const Row rows[] = {
        {54, 23, 2.0f, true},   {55, 23, 1.0f, true},   {56, 25, 0.0f, true},
        {57, 23, 0.0f, true},   {59, 25, 0.0f, true},   {172, 23, 3.0f, false},
        {175, 23, 3.0f, false}, {179, 23, 3.0f, false},
    };
    for (const Row& r : rows) {
        Heard().clear();
        CVelEffect* e = Start(r.id);
        ASSERT_NE(e, nullptr) << r.id;
        Step();
        Step();
        // Two steps and still one primitive, so the circle isn't laid again on the second frame.
        ASSERT_EQ(e->m_primList.size(), 1u) << r.id;
        const CEffectPrim* p = e->m_primList[0];
        EXPECT_EQ(p->m_kind, r.kind) << r.id;
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.id;
        EXPECT_GE(e->m_lifetime, 70) << r.id;
        // An exact count: the ids with the sound must play it once over both steps, and the ids
        // without it must stay silent.
        ASSERT_EQ(Heard().size(), r.sound ? 1u : 0u) << r.id;
        if (r.sound) {
            EXPECT_EQ(Heard()[0].name, "effect\\EF_BeginSpell.wav");
        }
    }
}

TEST_F(SpellCirclesTest, FireWallCircleSoundsAndTurnsItsRings) {
    // The three inner rings match the spell circle in size and angles but start at alpha 0 and
    // rise more slowly; the outer one is 30 wide here instead of 250.
    static constexpr RingRecord kRings[4] = {
        {25.0f, 0, 315, 0, 70, 2.4f},
        {22.0f, 0, 315, 90, 57, 2.7f},
        {19.0f, 0, 315, 180, 45, 3.0f},
        {30.0f, 0, 360, 0, 90, 2.2f},
    };
    CVelEffect* e = Effect();
    // On frame 1 the routine must do nothing. The sound count of one further down covers this call
    // too.
    EXPECT_EQ(Run(effect_rows::ProcessFireWallCircle, *e, 1, Args("b.tga", 33)), nullptr);
    CEffectPrim* p = Run(effect_rows::ProcessFireWallCircle, *e, 0, Args("b.tga", 33));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 118);
    EXPECT_FLOAT_EQ(p->m_scale, 13.0f);
    ExpectRings(*p, kRings, "fire wall ring ");
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\EF_FireWall.wav");
}

TEST_F(SpellCirclesTest, RingSwirlVariants) {
    struct Row {
        int variant, k;
        float speed;
        int16_t dir;
        float radius;
        int16_t heading;
    };
    // The last row is a variant with no ring values of its own: its rings are switched on with
    // angle 315, but speed, direction, radius and heading stay 0.
    const Row rows[] = {
        {0, 0, 4.5f, 85, 27.0f, 0},   {0, 3, 5.0f, 75, 30.0f, 270}, {1, 0, 5.5f, 50, 30.0f, 90},
        {1, 2, 6.5f, 65, 28.0f, 270}, {5, 1, 0.0f, 0, 0.0f, 0},
    };
    for (const Row& r : rows) {
        CEffectPrim* p = Run(effect_rows::ProcessRingSwirl, *Effect(), 0,
                             Args("effect\\ring_blue.tga", 4, r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 108);
        EXPECT_FLOAT_EQ(p->m_scale, 4.0f);
        const PrimElement& e = p->m_elements[r.k];
        EXPECT_EQ(e.state, 1);
        EXPECT_EQ(e.angle, 315);
        EXPECT_FLOAT_EQ(e.radius, r.speed) << r.variant << "/" << r.k;
        EXPECT_EQ(e.angle2, r.dir) << r.variant << "/" << r.k;
        EXPECT_FLOAT_EQ(e.limit, r.radius) << r.variant << "/" << r.k;
        EXPECT_EQ(e.heading, r.heading) << r.variant << "/" << r.k;
        // The starting direction and radius are stored a second time in pos2, so both copies have
        // to agree.
        EXPECT_FLOAT_EQ(e.pos2.x, float(r.dir));
        EXPECT_FLOAT_EQ(e.pos2.y, r.radius);
    }
}

TEST_F(SpellCirclesTest, FlyingIconsOfTheRowWithTenCallsOnePerActingFrame) {
    NamesNoted();
    std::vector<int> draws;
    // Two draws are used per icon, the first to choose one of two groups of skills and the second
    // to choose within the group. The pairs run (0, 0), (1, 1), (0, 2) and so on.
    for (int i = 0; i < 10; ++i) {
        draws.push_back(i % 2);
        draws.push_back(i);
    }
    Script(draws);
    CVelEffect* e = Start(803);
    ASSERT_NE(e, nullptr);
    // The lifetime is stretched so that the effect can't end before its last icon.
    e->m_lifetime = 100000;
    std::vector<int> launchedOn;
    for (int f = 0; f <= 300; ++f) {
        const size_t before = e->m_primList.size();
        Step();
        // At most one icon may be added in a step, even though ten calls belong to the id.
        ASSERT_LE(e->m_primList.size(), before + 1) << "frame " << f;
        if (e->m_primList.size() > before)
            launchedOn.push_back(f);
    }
    // One icon every 30 frames: call n acts on frame 1 + 30 * n, so the tenth comes on 271.
    EXPECT_EQ(launchedOn, (std::vector<int>{1, 31, 61, 91, 121, 151, 181, 211, 241, 271}));
    std::vector<int> skills;
    for (int i = 0; i < 10; ++i)
        skills.push_back(i % 2 == 0 ? 9 + i % 12 : 80 + i % 13);
    EXPECT_EQ(Asked(), skills);
    const CEffectPrim* p = e->m_primList[0];
    EXPECT_EQ(p->m_kind, 68);
    ASSERT_EQ(p->m_frameCount, 1);
    EXPECT_NE(p->m_textures[0], nullptr);
    EXPECT_EQ(p->m_elements[1].state, 0);
}

TEST_F(SpellCirclesTest, FlyingIconsOfTheSkillRowAlwaysShowOneSkill) {
    NamesNoted();
    CVelEffect* e = Start(808);
    ASSERT_NE(e, nullptr);
    e->m_lifetime = 100000;
    std::vector<int> launchedOn;
    // Frames 151 and 181 lie within the run, so it also shows that the icons stop after the fifth.
    for (int f = 0; f <= 200; ++f) {
        const size_t before = e->m_primList.size();
        Step();
        if (e->m_primList.size() > before)
            launchedOn.push_back(f);
    }
    EXPECT_EQ(launchedOn, (std::vector<int>{1, 31, 61, 91, 121}));
    EXPECT_EQ(Asked(), std::vector<int>(5, 2285));
    // A fixed skill needs no choice, so not one random draw may be used up.
    EXPECT_EQ(Drawn(), 0u);
}

TEST_F(SpellCirclesTest, FlyingIconOwnTextureSpeedsAndUnsafeSkillNames) {
    struct Speed {
        int mode;
        float speed;
    };
    for (const Speed s : {Speed{0, 18.0f}, Speed{3, 7.0f}}) {
        CEffectPrim* p = Run(effect_rows::ProcessFlyingIcon, *Effect(), 0,
                             Args("effect\\hanmoon1.tga", 0, s.mode));
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->m_elements[0].radius, s.speed) << s.mode;
        EXPECT_EQ(p->m_elements[0].modes[4], 1);
        EXPECT_FLOAT_EQ(p->m_elements[0].values[0], 0.0f);
    }
    struct Name {
        const char* script;
        bool loads;
    };
    // A name is used only if it can't lead out of the icon folder: backslashes, slashes, two dots
    // and colons are refused. The doubled escapes pass through C++ and then Lua, so the second
    // script returns ..\..\data.
    for (const Name n : {Name{"'SK_' .. id", true}, Name{"'..\\\\..\\\\data'", false},
                         Name{"'a/b'", false}, Name{"'x..y'", false}, Name{"'c:x'", false}}) {
        NamesNoted(n.script);
        CEffectPrim* p = Run(effect_rows::ProcessFlyingIcon, *Effect(), 1, Args("", 1, 2));
        ASSERT_NE(p, nullptr) << n.script;
        // A refused name still launches the icon with its one frame; only the texture pointer is
        // null.
        ASSERT_EQ(p->m_frameCount, 1);
        EXPECT_EQ(p->m_textures[0] != nullptr, n.loads) << n.script;
        EXPECT_FLOAT_EQ(p->m_elements[0].radius, 5.0f);
        EXPECT_FLOAT_EQ(p->m_elements[0].values[0], 1.0f);
        EXPECT_EQ(p->m_elements[0].modes[4], 4);
    }
}

TEST_F(SpellCirclesTest, SoulLinkLettersOnFramesOneAndTwentyOne) {
    CVelEffect* e = Effect();
    EXPECT_EQ(ActingFrames(effect_rows::ProcessSoulLinkLetters, Args(nullptr), 0, 40, *e),
              (std::vector<int>{1, 21}));
    struct Row {
        int frame, firstFrame;
        float firstSeg;
    };
    // The four letters start 20 frames apart, at -60, -40, -20 and 0 on frame 1 and at -120 to -60
    // on frame 21. Their offsets go down by 6: -4, -10, -16, -22 for the first word and 22, 16,
    // 10, 4 for the second.
    for (const Row r : {Row{1, -60, -4.0f}, Row{21, -120, 22.0f}}) {
        CEffectPrim* p =
            Run(effect_rows::ProcessSoulLinkLetters, *Effect(), r.frame, Args(nullptr));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 68);
        EXPECT_EQ(p->m_frameCount, 4);
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p->m_elements[k];
            EXPECT_EQ(s.frame, r.firstFrame + 20 * k);
            EXPECT_FLOAT_EQ(s.values[0], r.firstSeg - 6.0f * float(k));
            EXPECT_EQ(s.modes[0], k);
            EXPECT_EQ(s.modes[4], 2);
            EXPECT_FLOAT_EQ(s.radius, 5.0f);
        }
    }
}

TEST_F(SpellCirclesTest, FreezeImageAndWhirlwindVariants) {
    CEffectPrim* p = Run(effect_rows::ProcessFreezeImage, *Effect(), 0, Args("f.bmp"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 131);
    EXPECT_FLOAT_EQ(p->m_elements[0].radius, 24.0f);
    EXPECT_EQ(p->m_elements[0].modes[4], 1);
    EXPECT_EQ(p->m_elements[1].state, 0);

    struct Row {
        int variant;
        float radius, seg0, speed;
        int mode0, mode5;
    };
    // Variant 2 has the shape of variant 0 and differs only in modes[5]; variant 10 is narrower,
    // has a larger first value and no speed.
    for (const Row r : {Row{0, 40.0f, 50.0f, 2.0f, 10, 0}, Row{10, 14.0f, 70.0f, 0.0f, 14, 1},
                        Row{2, 40.0f, 50.0f, 2.0f, 10, 10}}) {
        // The one scripted draw is the heading, which must come through unchanged.
        Script({250});
        CEffectPrim* w = Run(effect_rows::ProcessWhirlwind, *Effect(), 0, Args("s.tga", r.variant));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_kind, 103);
        const PrimElement& e = w->m_elements[0];
        EXPECT_EQ(e.heading, 250);
        EXPECT_FLOAT_EQ(e.limit, r.radius) << r.variant;
        EXPECT_FLOAT_EQ(e.values[0], r.seg0) << r.variant;
        EXPECT_FLOAT_EQ(e.values[1], 5.0f);
        EXPECT_FLOAT_EQ(e.radius, r.speed) << r.variant;
        EXPECT_EQ(e.modes[0], r.mode0) << r.variant;
        EXPECT_EQ(e.modes[4], r.variant);
        EXPECT_EQ(e.modes[5], r.mode5) << r.variant;
    }
}

TEST_F(SpellCirclesTest, WhiteStreaksOnTheirFirstFourFrames) {
    CVelEffect* e = Effect();
    EXPECT_EQ(ActingFrames(effect_rows::ProcessWhiteStreaks, Args(nullptr, 2), 0, 10, *e),
              (std::vector<int>{0, 1, 2, 3}));
    // The four values go to element 0 and the later elements draw 0. Alpha is 125 plus the draw,
    // so element 0 has 125 + 50 = 175 and element 3 has 125; the first draw comes back negated as
    // frame -7.
    Script({7, 50, 359, 7}, 0);
    m_owner->m_pos = {1.0f, 2.0f, 3.0f};
    CEffectPrim* p = Run(effect_rows::ProcessWhiteStreaks, *Effect(), 0, Args(nullptr, 8));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 70);
    EXPECT_EQ(p->m_renderFlags, 5);
    const PrimElement& s = p->m_elements[0];
    EXPECT_EQ(s.frame, -7);
    EXPECT_EQ(s.alpha, 175);
    EXPECT_EQ(s.angle2, 359);
    EXPECT_FLOAT_EQ(s.radius, 13.0f);
    EXPECT_FLOAT_EQ(s.limit, 0.1f);
    EXPECT_FLOAT_EQ(s.pos.z, 3.0f);
    // faceAngle holds the variant here, not an angle.
    EXPECT_EQ(s.faceAngle, 8);
    EXPECT_EQ(p->m_elements[3].alpha, 125);
}

TEST_F(SpellCirclesTest, WhiteRaysActingFramesByVariant) {
    struct Row {
        int variant;
        std::vector<int> frames;
    };
    // Variants 0 and 2 launch on no frame at all, 1 on two frames and 3 on five.
    for (const Row& r : {Row{0, {}}, Row{1, {0, 1}}, Row{3, {0, 1, 2, 3, 4}}, Row{2, {}}})
        EXPECT_EQ(
            ActingFrames(effect_rows::ProcessWhiteRays, Args(nullptr, r.variant), 0, 10, *Effect()),
            r.frames)
            << r.variant;
    // Through its row the id of variant 0 shows nothing.
    CVelEffect* e = Start(428);
    ASSERT_NE(e, nullptr);
    for (int f = 0; f < 10; ++f)
        Step();
    EXPECT_TRUE(e->m_primList.empty());
}

TEST_F(SpellCirclesTest, WhiteRaysStartPartGrownForVariantOne) {
    struct Row {
        int variant;
        std::vector<int> draws;
        int frame, alpha, dir;
        float length, speed, segments, width;
        float seg[5];
    };
    // In both rows alpha is 125 plus the second draw, 20 giving 145 and 120 giving 245, and the
    // third draw is the direction. Variant 1 begins with its segments partly filled, 60, 60, 54,
    // 48, 0, where variant 3 begins with zeros.
    const Row rows[] = {
        {1, {4, 20, 100, 2, 3}, -4, 145, 100, 0.1f, 7.0f, 3.0f, 0.9f, {60, 60, 54, 48, 0}},
        {3, {40, 120, 7, 5, 6}, -70, 245, 7, 0.07f, 11.0f, 4.0f, 1.2f, {0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        std::vector<int> draws;
        // Each of the four elements takes five draws. Repeating the same five makes the elements
        // alike, so one set of expected values serves them all, and an extra or missing draw would
        // upset the later ones.
        for (int k = 0; k < 4; ++k)
            draws.insert(draws.end(), r.draws.begin(), r.draws.end());
        Script(draws);
        CEffectPrim* p = Run(effect_rows::ProcessWhiteRays, *Effect(), 0, Args(nullptr, r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 100);
        EXPECT_FLOAT_EQ(p->m_scale, 0.0f);
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p->m_elements[k];
            EXPECT_EQ(s.state, 1);
            EXPECT_EQ(s.frame, r.frame) << r.variant;
            EXPECT_EQ(s.alpha, r.alpha) << r.variant;
            EXPECT_EQ(s.angle2, r.dir) << r.variant;
            EXPECT_FLOAT_EQ(s.limit, r.length) << r.variant;
            EXPECT_FLOAT_EQ(s.radius, r.speed) << r.variant;
            EXPECT_FLOAT_EQ(s.pos2.y, r.segments) << r.variant;
            EXPECT_FLOAT_EQ(s.pos2.x, r.width) << r.variant;
            EXPECT_EQ(s.faceAngle, r.variant);
            for (int n = 0; n < 5; ++n)
                EXPECT_FLOAT_EQ(s.values[n], r.seg[n]) << r.variant << " segment " << n;
        }
    }
}

TEST_F(SpellCirclesTest, BoltSpokesOnTheirFourFramesWithWrappedTurns) {
    struct Row {
        RoutineEntry* routine;
        std::vector<int> frames;
    };
    // The early routine acts nine frames sooner, from 11 instead of 20; the spokes it writes are
    // held to the same values.
    for (const Row& r : {Row{&effect_rows::ProcessBoltSpokes, {20, 21, 22, 23}},
                         Row{&effect_rows::ProcessBoltSpokesEarly, {11, 12, 13, 14}}}) {
        EXPECT_EQ(ActingFrames(*r.routine, Args(nullptr, 0, 180), 0, 30, *Effect()), r.frames)
            << r.routine->name;
        // One draw per spoke sets its width in hundredths: 10 gives 0.1 and 3 gives 0.03.
        Script({10, 5, 0, 3});
        CEffectPrim* p = Run(*r.routine, *Effect(), r.frames[0], Args(nullptr, -2, 350));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 101);
        // The spokes stand 45 degrees apart and wrap at 360: 350 + 45 = 395 becomes 35, then 80
        // and 125.
        const int16_t turns[4] = {350, 35, 80, 125};
        const float widths[4] = {0.1f, 0.05f, 0.0f, 0.03f};
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p->m_elements[k];
            EXPECT_EQ(s.angle2, turns[k]) << k;
            EXPECT_FLOAT_EQ(s.pos2.x, widths[k]) << k;
            EXPECT_FLOAT_EQ(s.pos2.y, 20.0f);
            EXPECT_FLOAT_EQ(s.limit, 0.1f);
            EXPECT_EQ(s.faceAngle, -2);
        }
    }
}

TEST_F(SpellCirclesTest, TheRowsOfTheirIdsReachTheRoutines) {
    struct Row {
        int id, steps, kind;
        size_t count;
    };
    // steps has to cover the last acting frame, and n steps end with frame n - 1. For 432, 24
    // steps reach frame 23, and two launches on each of frames 20 to 23 give 8.
    const Row rows[] = {
        {488, 1, 108, 2}, {537, 1, 118, 1},  {726, 1, 131, 1},  {435, 1, 103, 1},
        {796, 1, 103, 1}, {432, 24, 101, 8}, {888, 15, 101, 8}, {330, 4, 70, 4},
        {887, 4, 70, 4},  {434, 2, 100, 2},  {431, 5, 100, 5},  {503, 22, 68, 2},
    };
    for (const Row& r : rows) {
        CVelEffect* e = Start(r.id);
        ASSERT_NE(e, nullptr) << r.id;
        e->m_lifetime = 1000;
        for (int i = 0; i < r.steps; ++i)
            Step();
        size_t count = 0;
        for (const CEffectPrim* p : e->m_primList)
            count += p->m_kind == r.kind;
        EXPECT_EQ(count, r.count) << r.id;
    }
}

} // namespace
