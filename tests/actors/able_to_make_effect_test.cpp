// Effect-capable objects: which ids start, where, and how owner and effects learn of each
// other's end.

#include "actor_scene.h"

#include <algorithm>

#include "actors/able_to_make_effect.h"
#include "actors/effect_services.h"
#include "effects/byid/effect_lifetime.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"

namespace {

// An owner that stays on the map.
class KeptOwner : public CAbleToMakeEffect {
public:
    // The step's return value is what keeps an object on the map. Returning true here means these
    // owners go only when a test deletes them, whatever happens to their effects.
    bool OnProcess() override { return true; }
};

// The base scene is built first and torn down last, so the world exists whenever these two globals
// change. Both are saved and put back because they outlive the test: WhichIdsStart, for one, ends
// with effects switched off.
class AbleToMakeEffectTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        m_savedEffects = g_session.isEffectOn;
        g_session.isEffectOn = 1;
        // The world steps as the game mode runs it: one step due per frame.
        m_savedSteps = g_frameSteps;
        // With one step due per frame, a lifetime counted in frames equals the number of OnProcess
        // calls, which is how a lifetime of 2 is tested below.
        g_frameSteps = 1;
    }
    void TearDown() override {
        g_frameSteps = m_savedSteps;
        g_session.isEffectOn = m_savedEffects;
        ActorSceneTest::TearDown();
    }
    // The raw pointer goes straight into the world's list and is the world's to delete from then
    // on, so tests end an owner with DeleteObject and not with delete. An effect started later
    // stands behind its owner in the list.
    CAbleToMakeEffect* AddOwner() {
        auto* owner = new KeptOwner;
        m_world.m_objects.push_back(owner);
        return owner;
    }
    // Compares addresses and never follows the pointer, so a test may ask about an object that has
    // already been deleted.
    bool InWorld(const CGameObject* o) const {
        return std::find(m_world.m_objects.begin(), m_world.m_objects.end(), o) !=
               m_world.m_objects.end();
    }
    int m_savedEffects = 1;
    int m_savedSteps = 0;
};

// Whether an id starts depends on the id, the effects option and the owner's m_isPc. A refused
// start must return null and also leave the owner's list empty.
TEST_F(AbleToMakeEffectTest, WhichIdsStart) {
    struct Row {
        int id;
        int effectsOn;
        int isPc;
        bool starts;
    };
    // With effects off 449 starts and 450 does not, yet 718 and 480 do. With effects on 60000
    // still starts, 60001 and -1 do not, and 166 starts only when m_isPc is set.
    const Row rows[] = {
        {449, 0, 0, true},    {450, 0, 0, false}, {450, 1, 0, true},  {60000, 1, 0, true},
        {60001, 1, 0, false}, {-1, 1, 0, false},  {166, 1, 0, false}, {166, 1, 1, true},
        {718, 0, 0, true},    {480, 0, 0, true},  {127, 0, 0, false},
    };
    for (const Row& r : rows) {
        g_session.isEffectOn = r.effectsOn;
        // Each row gets an owner of its own, so a list size of 1 or 0 speaks for that row alone.
        CAbleToMakeEffect* owner = AddOwner();
        owner->m_isPc = r.isPc;
        CVelEffect* effect = owner->StartEffectById(r.id, 0, 0, 0, 0);
        EXPECT_EQ(effect != nullptr, r.starts) << r.id;
        EXPECT_EQ(owner->m_effectList.size(), r.starts ? 1u : 0u) << r.id;
        EXPECT_EQ(owner->HasEffect(r.id), r.starts) << r.id;
        if (effect) {
            EXPECT_TRUE(InWorld(effect));
            EXPECT_TRUE(owner->ContainsEffect(effect));
            EXPECT_EQ(effect->m_owner, owner);
        }
        // 127 makes no effect here but still sets its mark on the owner, so a null result does not
        // mean that the call changed nothing.
        EXPECT_EQ(owner->m_effect127Started, r.id == 127 ? 1 : 0);
    }
}

// The angle counts in whole degrees. Offset (10, 2, 0) at 90.7 must give x 0 and z 10 within
// 0.0001; a turn by the full 90.7 would give z 9.9993 and fail.
TEST_F(AbleToMakeEffectTest, TheOffsetTurnsWithTheAngleAndTheLifetimeComesFromTheTable) {
    CAbleToMakeEffect* owner = AddOwner();
    owner->m_pos.Set(5, 6, 7);
    CVelEffect* e = owner->StartEffectById(66, 10, 2, 0, 90.7f);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->m_targetPos.x, 0.0f, 1e-4);
    EXPECT_EQ(e->m_targetPos.y, 2.0f);
    EXPECT_NEAR(e->m_targetPos.z, 10.0f, 1e-4);
    // The effect stands at the owner's position, while the turned offset is kept apart in
    // m_targetPos and not added to it.
    EXPECT_EQ(e->m_pos.x, 5.0f);
    EXPECT_EQ(e->m_lifetime, 999);
    struct Row {
        int id;
        int32_t frames;
    };
    // Negative ids and ids past the table, such as -3 and 5000, give 0 and must not read outside
    // it. The 2 frames of id 605 are what the test of an ending effect counts on.
    for (Row r : {Row{0, 50}, Row{164, 999999999}, Row{1006, 9999}, Row{1007, 0}, Row{1023, 0},
                  Row{5000, 0}, Row{-3, 0}, Row{605, 2}})
        EXPECT_EQ(EffectLifetime(r.id), r.frames) << r.id;
}

// The actors make their effects through what start-up installs; without it an owner starts
// nothing, holds nothing and the world stays as it was.
TEST_F(AbleToMakeEffectTest, WithoutTheEffectServicesNoEffectStarts) {
    SetEffectServices(nullptr);
    CAbleToMakeEffect* owner = AddOwner();
    // Counted after the owner is added, so any difference could only come from the refused start.
    const size_t objects = m_world.m_objects.size();
    EXPECT_EQ(owner->StartEffectById(66, 0, 0, 0, 0), nullptr);
    EXPECT_TRUE(owner->m_effectList.empty());
    EXPECT_EQ(m_world.m_objects.size(), objects);
    // The same owner must work once the services are back, which shows that it asks for them at
    // each start and keeps nothing from the failed one.
    InstallEffectServices();
    CVelEffect* e = owner->StartEffectById(66, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(InWorld(e));
    EXPECT_EQ(owner->m_effectList, std::vector<CVelEffect*>{e});
}

TEST_F(AbleToMakeEffectTest, AnEffectThatEndsLeavesItsOwnersListBeforeItGoes) {
    CAbleToMakeEffect* owner = AddOwner();
    CVelEffect* e = owner->StartEffectById(605, 0, 0, 0, 0); // two steps
    ASSERT_NE(e, nullptr);
    m_world.OnProcess();
    EXPECT_TRUE(owner->ContainsEffect(e));
    m_world.OnProcess();
    // The effect is deleted by now and e may only be compared. Had the owner kept it in its list,
    // the owner would hold a pointer to freed memory.
    EXPECT_FALSE(InWorld(e));
    EXPECT_TRUE(owner->m_effectList.empty());
}

TEST_F(AbleToMakeEffectTest, SlotMessagesStartReplaceAndLetGo) {
    CAbleToMakeEffect* owner = AddOwner();
    owner->SendMsg(nullptr, AM_SLOT_EFFECT, 66, 123, 0, 0);
    ASSERT_NE(owner->m_slotEffect1, nullptr);
    // The first start was let go again and another started, which holds the value.
    EXPECT_EQ(owner->m_effectList.size(), 1u);
    EXPECT_EQ(owner->m_effectList[0], owner->m_slotEffect1);
    EXPECT_EQ(owner->m_slotEffect1->m_lifetime, 123);
    int orphans = 0;
    // An effect that was let go stays in the world with no owner, so exactly one orphan proves
    // that the first start was released and not deleted on the spot.
    for (CGameObject* o : m_world.m_objects)
        if (auto* v = dynamic_cast<CVelEffect*>(o); v && !v->m_owner)
            ++orphans;
    EXPECT_EQ(orphans, 1);
    CVelEffect* slot = owner->m_slotEffect1;
    owner->SendMsg(nullptr, AM_SLOT_EFFECT_OFF, 0, 0, 0, 0);
    EXPECT_EQ(owner->m_slotEffect1, nullptr);
    // Reading the owner through slot is valid because letting go only cuts the links; the effect
    // itself is still in the world.
    EXPECT_EQ(slot->m_owner, nullptr);
    EXPECT_TRUE(owner->m_effectList.empty());
    owner->SendMsg(nullptr, AM_SLOT_EFFECT_OFF, 0, 0, 0, 0); // empty: nothing

    owner->SendMsg(nullptr, AM_SLOT_EFFECT2, 66, 7, 0, 0);
    ASSERT_NE(owner->m_slotEffect2, nullptr);
    EXPECT_EQ(owner->m_slotEffect2->m_lifetime, 7);
    CVelEffect* second = owner->m_slotEffect2;
    // With slot 2 filled, a further message must keep the effect that is there, so the pointer
    // stays the same.
    owner->SendMsg(nullptr, AM_SLOT_EFFECT2, 66, 8, 0, 0);
    EXPECT_EQ(owner->m_slotEffect2, second);
    m_world.DeleteObject(second); // its end reaches the owner as message 23
    EXPECT_EQ(owner->m_slotEffect2, nullptr);
    EXPECT_TRUE(owner->m_effectList.empty());
}

TEST_F(AbleToMakeEffectTest, EndQueryAndValueMessagesWalkTheList) {
    CAbleToMakeEffect* owner = AddOwner();
    CVelEffect* first = owner->StartEffectById(66, 0, 0, 0, 0);
    CVelEffect* second = owner->StartEffectById(66, 0, 0, 0, 0);
    CVelEffect* other = owner->StartEffectById(735, 0, 0, 0, 0);
    // One message ends one effect: of the two with id 66 the one started first goes, and the
    // second keeps its owner.
    owner->SendMsg(nullptr, AM_END_EFFECT, 66, 0, 0, 0);
    EXPECT_EQ(first->m_owner, nullptr);
    EXPECT_EQ(second->m_owner, owner);
    EXPECT_FALSE(owner->ContainsEffect(first));
    EXPECT_TRUE(owner->ContainsEffect(second));
    // The variable is both question and answer, passed by address. A held id is overwritten with
    // -1, and an id the owner does not hold is left as it was.
    int id = 66;
    owner->SendMsg(nullptr, AM_QUERY_EFFECT, reinterpret_cast<intptr_t>(&id), 0, 0, 0);
    EXPECT_EQ(id, -1);
    id = 67;
    owner->SendMsg(nullptr, AM_QUERY_EFFECT, reinterpret_cast<intptr_t>(&id), 0, 0, 0);
    EXPECT_EQ(id, 67);
    // The value reaches the last primitive of each effect of that id.
    CEffectPrim shown;
    other->m_prim = &shown;
    owner->SendMsg(nullptr, AM_EFFECT_VALUE, 735, 44, 0, 0);
    EXPECT_EQ(shown.m_variant, 44);
    EXPECT_EQ(second->m_prim, nullptr);
    // The primitive lives on this function's stack, so the effect must give it up before the
    // function returns and the world is torn down.
    other->m_prim = nullptr;
}

TEST_F(AbleToMakeEffectTest, ADestroyedOwnerLetsEachEffectGoAndTheyRunOn) {
    CAbleToMakeEffect* owner = AddOwner();
    CVelEffect* a = owner->StartEffectById(66, 0, 0, 0, 0);
    CVelEffect* b = owner->StartEffectById(67, 0, 0, 0, 0);
    // This one is held by the slot as well as by the list, so the owner's end has to cope with
    // both.
    owner->SendMsg(nullptr, AM_SLOT_EFFECT2, 68, 0, 0, 0);
    m_world.DeleteObject(owner);
    EXPECT_EQ(a->m_owner, nullptr);
    EXPECT_EQ(b->m_owner, nullptr);
    EXPECT_TRUE(InWorld(a));
    m_world.OnProcess(); // without an owner they end at their next step, telling nobody
    EXPECT_FALSE(InWorld(a));
    EXPECT_FALSE(InWorld(b));
}

TEST_F(AbleToMakeEffectTest, UnloadingTheWorldDeletesOwnersAndEffectsInAnyOrder) {
    CAbleToMakeEffect* first = AddOwner();
    first->StartEffectById(66, 0, 0, 0, 0);
    CAbleToMakeEffect* later = AddOwner();
    CVelEffect* e = later->StartEffectById(66, 0, 0, 0, 0);
    // The effect of the later owner comes after it; move it before it.
    m_world.m_objects.remove(e);
    // The list now runs e, first, first's effect, later. One pair has the owner in front and the
    // other has the effect in front, so both orders of deletion occur whichever way the list is
    // walked. Each side must unlink itself from the other, or the second deletion would follow a
    // dead pointer.
    m_world.m_objects.push_front(e);
    m_world.DeleteAllObjects();
    EXPECT_TRUE(m_world.m_objects.empty());
}

} // namespace
