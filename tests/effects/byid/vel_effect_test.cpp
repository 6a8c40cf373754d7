// The effect instance: what InitEffect takes from its id (lifetime, animation), what its
// messages set, how it launches primitives and what it tells when it goes.

#include "byid_scene.h"

#include <cstring>

#include "effects/byid/effect_lifetime.h"

namespace {

// The tests use two sorts of effect: those started on the scene's owner, which live in the world,
// and bare ones on the stack, which have no owner and receive messages directly.
class VelEffectTest : public ByIdScene {};

// Id 41 picks its animation by the lite flag, and id 109 picks one of four by a random draw taken
// modulo 4. Lifetimes come from the id as well, and an id without an entry, such as 60000, gets 0.
TEST_F(VelEffectTest, InitEffectTakesLifetimeAndAnimationByIdAndLiteFlag) {
    // The animations must be registered before an effect starts, since the start looks them up by
    // name.
    for (const char* name : {"Angelus.str", "jong_mini.str", "Bubble1.str", "Bubble2.str",
                             "Bubble3.str", "Bubble4.str"})
        PutStr(name, Layers(2, 10));
    struct Row {
        int id;
        int lite;
        std::vector<int> draws;
        const char* loads; // null: nothing
        int lifetime;
    };
    const Row rows[] = {
        {0, 0, {}, nullptr, 50},
        {41, 0, {}, "Angelus.str", 999},
        {41, 1, {}, "jong_mini.str", 999},
        {109, 0, {0}, "Bubble1.str", 9999},
        {109, 0, {3}, "Bubble4.str", 9999},
        {109, 0, {6}, "Bubble3.str", 9999}, // 6 % 4 is the third of four
        {1006, 0, {}, nullptr, 9999},
        {1007, 0, {}, nullptr, 0},
        {1023, 0, {}, nullptr, 0},
        {1024, 0, {}, nullptr, 0},
        {60000, 0, {}, nullptr, 0},
    };
    for (const Row& r : rows) {
        g_session.m_minEffect = r.lite;
        Script(r.draws);
        CVelEffect* e = Start(r.id);
        ASSERT_NE(e, nullptr) << r.id;
        EXPECT_EQ(e->m_lifetime, r.lifetime) << r.id;
        if (!r.loads) {
            EXPECT_EQ(e->m_strRes, nullptr) << r.id;
            continue;
        }
        ASSERT_NE(e->m_strRes, nullptr) << r.id;
        // The resource manager hands out one shared object for a name, so comparing pointers is
        // enough to tell which animation was loaded.
        EXPECT_EQ(e->m_strRes, GetResMgr().GetRes(r.loads)) << r.id << " " << r.loads;
        // Id 109 takes exactly one draw and id 41 none. A surplus draw would shift the random
        // sequence for whatever comes after it.
        EXPECT_EQ(Drawn(), r.draws.size()) << r.id;
    }
}

// The overrides start at -1 and not at 0, which keeps 0 distinct from the starting state. High
// array indexes are read to show that the initialisation goes beyond the first elements.
TEST_F(VelEffectTest, TheConstructorsValues) {
    CVelEffect e;
    EXPECT_EQ(e.m_owner, nullptr);
    EXPECT_EQ(e.m_repeatCount, 1);
    EXPECT_EQ(e.m_level, 0);
    EXPECT_EQ(e.m_strKeyIndex[127], 0);
    EXPECT_EQ(e.m_colorOverride[2], -1);
    EXPECT_EQ(e.m_blendOverride, -1);
    EXPECT_EQ(e.m_prim, nullptr);
    EXPECT_FALSE(e.UpdateStrAnimation(0, -80, 0)) << "no animation: finished at once";
}

// The effect takes the owner's position, while the point stays relative to it: the expected 0 and
// 10 do not include the owner's 5 and 7.
TEST_F(VelEffectTest, InitEffectStandsOnTheOwnerAndKeepsThePoint) {
    m_owner->m_pos = {5.0f, -2.0f, 7.0f};
    m_owner->m_roty = 90.0f;
    CVelEffect* e = m_owner->StartEffectById(66, 10.0f, 0.0f, 0.0f, 90.0f);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_pos.x, 5.0f);
    EXPECT_FLOAT_EQ(e->m_angleY, 90.0f);
    // The offset (10, 0, 0) turned by 90 degrees.
    EXPECT_NEAR(e->m_targetPos.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e->m_targetPos.z, 10.0f, 1e-4f);
    EXPECT_EQ(e->m_owner, m_owner);
}

// The values a, b and c are sent with the message, and pos, level and lifetime are what the effect
// must hold afterwards. A row that expects the start position, level 0 and lifetime 100 states
// that the message changes nothing.
struct MsgCase {
    const char* name;
    int message;
    intptr_t a, b, c;
    Vector3d pos;
    int level;
    int lifetime;
};

TEST_F(VelEffectTest, LevelAndPresetMessages) {
    const Vector3d start = {1.0f, 2.0f, 3.0f};
    // Message 44 has three forms, chosen by its first value. An ordinary number is a level and is
    // capped, so 120 becomes 50. 65535 writes the triple of the preset named by the second value
    // into m_pos, and a third value other than 0 becomes the lifetime. 65534 writes the mark -2
    // into all three coordinates. The last two forms leave the level at 0, so the large numbers
    // are not taken for levels, and an unlisted preset or mark is ignored.
    const MsgCase cases[] = {
        {"level above 50", 44, 120, 0, 0, start, 50, 100},
        {"level 7", 44, 7, 0, 0, start, 7, 100},
        {"preset 129 is none", 44, 65535, 129, 0, start, 0, 100},
        {"preset 243 with lifetime", 44, 65535, 243, 500, {250, 250, 250}, 0, 500},
        {"preset 128", 44, 65535, 128, 0, {250, 150, 150}, 0, 100},
        {"preset 250", 44, 65535, 250, 0, {200, 200, 0}, 0, 100},
        {"preset 169", 44, 65535, 169, 0, {180, 180, 250}, 0, 100},
        {"preset 925", 44, 65535, 925, 0, {250, 250, 250}, 0, 100},
        {"mark 130", 44, 65534, 130, 0, {-2, -2, -2}, 0, 100},
        {"mark 129 is none", 44, 65534, 129, 0, start, 0, 100},
        {"lifetime", 80, 33, 0, 0, start, 0, 33},
        {"unknown message", 45, 9, 9, 9, start, 0, 100},
    };
    for (const MsgCase& c : cases) {
        // A new effect for every case keeps one message's result out of the next.
        CVelEffect e;
        e.m_pos = start;
        e.m_lifetime = 100;
        e.SendMsg(nullptr, c.message, c.a, c.b, c.c, 0);
        EXPECT_FLOAT_EQ(e.m_pos.x, c.pos.x) << c.name;
        EXPECT_FLOAT_EQ(e.m_pos.y, c.pos.y) << c.name;
        EXPECT_FLOAT_EQ(e.m_pos.z, c.pos.z) << c.name;
        EXPECT_EQ(e.m_level, c.level) << c.name;
        EXPECT_EQ(e.m_lifetime, c.lifetime) << c.name;
    }
}

// The target message carries two independent pointers, and a null one leaves its own point as it
// was while the other is still taken. The two calls swap which one is null. The source message
// reads four floats through its pointer.
TEST_F(VelEffectTest, PointMessagesTakePointersAndLeaveAPointForNull) {
    CVelEffect e;
    e.m_targetPos = {1, 1, 1};
    e.m_endPos = {2, 2, 2};
    const float target[3] = {4, 5, 6}, end[3] = {7, 8, 9};
    e.SendMsg(nullptr, kEffectMsgSetTarget, 0, reinterpret_cast<intptr_t>(end), 0);
    EXPECT_FLOAT_EQ(e.m_targetPos.x, 1.0f) << "null leaves the target";
    EXPECT_FLOAT_EQ(e.m_endPos.z, 9.0f);
    e.SendMsg(nullptr, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(target), 0, 0);
    EXPECT_FLOAT_EQ(e.m_targetPos.y, 5.0f);
    EXPECT_FLOAT_EQ(e.m_endPos.z, 9.0f) << "null leaves the second point";
    const float aux[4] = {1.5f, 2.5f, 3.5f, 4.5f};
    e.SendMsg(nullptr, kEffectMsgSource, 0, 0, 0, 0);
    // The parameters are still at the zero they had after construction.
    EXPECT_FLOAT_EQ(e.m_auxParams[0], 0.0f) << "null sets nothing";
    e.SendMsg(nullptr, kEffectMsgSource, reinterpret_cast<intptr_t>(aux), 0, 0, 0);
    EXPECT_FLOAT_EQ(e.m_auxParams[0], 1.5f);
    EXPECT_FLOAT_EQ(e.m_auxParams[3], 4.5f);
}

// The message that a primitive has gone depends on its sender. One that is not in the list is
// ignored. A null sender with the value 1 releases the whole list: every primitive loses its owner
// pointer but is not deleted, because the world still holds it.
TEST_F(VelEffectTest, ReleasingPrimitivesTellsEachAndKeepsThemInTheWorld) {
    CVelEffect* e = Start(0);
    ASSERT_NE(e, nullptr);
    CEffectPrim* prims[3];
    for (CEffectPrim*& p : prims) {
        p = e->LaunchEffectPrim(3, 0, 0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_owner, e);
    }
    ASSERT_EQ(e->m_primList.size(), 3u);
    // An unknown sender changes nothing.
    CEffectPrim stranger;
    e->HandleMsg(&stranger, CVelEffect::kMsgPrimGone, 0, 0, 0);
    EXPECT_EQ(e->m_primList.size(), 3u);
    e->HandleMsg(nullptr, CVelEffect::kMsgPrimGone, 1, 0, 0);
    EXPECT_TRUE(e->m_primList.empty());
    for (CEffectPrim* p : prims) {
        EXPECT_EQ(p->m_owner, nullptr);
        EXPECT_TRUE(Alive(p));
    }
}

// The effect keeps m_prim as a plain pointer beside its list, and the variant message writes
// through it. When the primitive is deleted, its notice must clear both. Otherwise the last
// message would write 4 into freed memory.
TEST_F(VelEffectTest, TheVariantMessageNeverReachesAPrimitiveThatWent) {
    CVelEffect* e = Start(0);
    CEffectPrim* p = e->LaunchEffectPrim(32, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    e->m_prim = p;
    e->HandleMsg(nullptr, kEffectMsgIdValue, 736, 3, 0);
    EXPECT_EQ(p->m_variant, 3);
    e->HandleMsg(nullptr, kEffectMsgIdValue, 739, 5, 0);
    EXPECT_EQ(p->m_variant, 3) << "739 is no variant id";
    m_mode->m_world->DeleteObject(p); // tells the effect with message 25
    EXPECT_EQ(e->m_prim, nullptr);
    EXPECT_TRUE(e->m_primList.empty());
    e->HandleMsg(nullptr, kEffectMsgIdValue, 736, 4, 0); // nothing to write through
}

// A launch needs the world of the current mode. Without a mode it returns null and must not leave
// an entry in the effect's own list either.
TEST_F(VelEffectTest, LaunchingWithoutAWorldPutsThePrimitiveInNeitherList) {
    CVelEffect e;
    g_modeMgr.m_curMode = nullptr;
    g_modeMgr.m_curModeType = 0;
    EXPECT_EQ(e.LaunchEffectPrim(3, 0, 0, 0), nullptr);
    EXPECT_TRUE(e.m_primList.empty());
    // The mode manager is global, so the scene's mode is put back before the test ends and the
    // scene is torn down.
    g_modeMgr.m_curMode = m_mode.get();
    g_modeMgr.m_curModeType = 1;
}

TEST_F(VelEffectTest, TheDestructorTellsPrimitivesAndOwnerAndLetsTheAnimationGo) {
    PutStr("Cure.str", Layers(2, 10));
    CVelEffect* e = Start(66);
    ASSERT_NE(e->m_strRes, nullptr);
    // The pointer is kept separately because the effect may not be read once it is deleted.
    CRes* res = e->m_strRes;
    // The count is taken while the effect holds its animation, so a drop of exactly one is the
    // effect's own reference being returned.
    const int32_t held = res->GetRefCount();
    CEffectPrim* p = e->LaunchEffectPrim(3, 0, 0, 0);
    ASSERT_TRUE(m_owner->ContainsEffect(e));
    m_mode->m_world->DeleteObject(e);
    EXPECT_FALSE(m_owner->ContainsEffect(e)) << "message 23 reached the owner";
    EXPECT_EQ(p->m_owner, nullptr) << "message 24 reached the primitive";
    // Losing its owner does not delete the primitive at once. It stays in the world until its own
    // step finds that the owner is gone.
    EXPECT_TRUE(Alive(p));
    EXPECT_EQ(res->GetRefCount(), held - 1);
    Step();
    EXPECT_FALSE(Alive(p)) << "the primitive ends at its next step";
}

} // namespace
