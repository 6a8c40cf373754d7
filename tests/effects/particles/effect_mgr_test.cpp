/*
 * Checks the life of an effect in the manager, from the creation rules to its deletion.
 * CreateEffect files an effect under its owner id, Process moves it with the owner and steps it
 * when it is near the player, and an effect that ends or is deleted by owner and type moves to the
 * finished list. It stays there until DeleteFinished runs or the renderer empties its lists. The
 * tests watch this through the running, finished, owner and emitter counts of the shared
 * g_effectMgr, so effects left over from one step count in the next.
 */
#include "effect_scene_fixture.h"

#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/classes/energy_orb_effect.h"
#include "effects/particles/classes/ez2str_effect.h"
#include "effects/particles/classes/level150_effects.h"
#include "effects/particles/classes/level99_effects.h"
#include "effects/particles/classes/range_effects.h"
#include "effects/particles/classes/rotate_effects.h"
#include "effects/particles/classes/sprite_effects.h"
#include "effects/particles/classes/throw_item_effect.h"
#include "files/altitude.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer_seams.h"
#include "render/device/texture.h"

namespace {

class EffectMgrTest : public EffectSceneTest {
protected:
    // Creates at a fixed position; target 0 means no target.
    CEffect* Create(int owner, int type, int target = 0) {
        return g_effectMgr->CreateEffect(owner, type, 1.0f, 2.0f, 3.0f, target);
    }
};

TEST_F(EffectMgrTest, CreationRules) {
    AddActor(5);
    AddActor(6);
    // Must be running before the table is walked, as two of its rows depend on actor 6 already
    // having this effect.
    CEffect* level99 = Create(6, 200);
    ASSERT_NE(level99, nullptr);
    struct Case {
        const char* what;
        int owner;
        int type;
        bool created;
    };
    // The rows share one manager and the effects they create keep running. Each row therefore
    // needs its own pair of owner and type: a repeated pair would return the running effect and
    // leave the count unchanged. Owner 0 is exempt from this.
    const Case cases[] = {
        {"a type without factory", 5, 60000, false},
        {"a type above 60000", 5, 60001, false},
        {"a negative type", 0, -1, false},
        {"978 while the owner runs 200", 6, 978, false},
        {"979 while the owner runs 200", 6, 979, false},
        {"978 for an owner without 200", 5, 978, true},
        {"an owner id that names no object, of one that lives with its owner", 77, 200, false},
        {"an owner id that names no object, of a smoke", 77, 44, false},
        {"an owner id that names no object, of one that plays out", 77, 204, true},
        {"an owner id that names no object, of a throw", 78, 981, true},
        {"no owner", 0, 204, true},
        {"the player", int(kPlayerId), 204, true},
    };
    for (const Case& c : cases) {
        // Counted anew for each row, so that a refused creation is also shown to leave nothing
        // behind in the manager.
        const size_t before = g_effectMgr->RunningCount();
        CEffect* effect = Create(c.owner, c.type);
        EXPECT_EQ(effect != nullptr, c.created) << c.what;
        EXPECT_EQ(g_effectMgr->RunningCount(), before + (c.created ? 1 : 0)) << c.what;
    }
    EXPECT_FALSE(g_effectMgr->HasEffectType(60000));
    EXPECT_TRUE(g_effectMgr->HasEffect(5, 978));
    // Filed under the id asked for, following nothing.
    CEffect* orphan = g_effectMgr->FindEffect(77, 204);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->m_ownerId, 0);
    EXPECT_FALSE(g_effectMgr->HasEffect(77, 200));
}

TEST_F(EffectMgrTest, AnOwnerRunsOneEffectOfATypeAndNoOwnerRunsAny) {
    AddActor(5);
    CEffect* first = Create(5, 204);
    ASSERT_NE(first, nullptr);
    // Asking again returns the running effect and creates nothing.
    EXPECT_EQ(Create(5, 204), first);
    EXPECT_EQ(g_effectMgr->RunningCount(), 1u);
    // Owner 0 stands for no owner and has no such limit, so both calls create: 1 + 2 = 3 running.
    CEffect* a = Create(0, 204);
    CEffect* b = Create(0, 204);
    EXPECT_NE(a, b);
    EXPECT_EQ(g_effectMgr->RunningCount(), 3u);
}

TEST_F(EffectMgrTest, EveryFactoryRowMakesItsClass) {
    AddActor(5);
    // The sample is a null pointer used only for its type, from which the class for the cast is
    // deduced; it is never dereferenced.
    auto is = [](CEffect* e, auto* sample) {
        return dynamic_cast<std::remove_pointer_t<decltype(sample)>*>(e) != nullptr;
    };
    struct Row {
        // The types that one class serves, and the test for that class.
        std::vector<int> types;
        std::function<bool(CEffect*)> check;
    };
    const Row rows[] = {
        {{200}, [&](CEffect* e) { return is(e, (CLevel99Effect*)nullptr); }},
        {{976}, [&](CEffect* e) { return is(e, (CLevel99Orb1Effect*)nullptr); }},
        {{977}, [&](CEffect* e) { return is(e, (CLevel99Orb2Effect*)nullptr); }},
        {{44}, [&](CEffect* e) { return is(e, (CSmokeEffect*)nullptr); }},
        {{974}, [&](CEffect* e) { return is(e, (CEmitterEffect*)nullptr); }},
        {{978}, [&](CEffect* e) { return is(e, (CLevel150Effect*)nullptr); }},
        {{979}, [&](CEffect* e) { return is(e, (CLevel150SubEffect*)nullptr); }},
        {{204, 205, 206, 207, 208, 209,  210,  211,  992,  993, 994,
          995, 996, 997, 998, 999, 1001, 1008, 1009, 1010, 1011},
         [&](CEffect* e) { return is(e, (CEZ2STREffect*)nullptr); }},
        {{981, 982, 983, 989}, [&](CEffect* e) { return is(e, (CThrowItemEffect*)nullptr); }},
        {{984}, [&](CEffect* e) { return is(e, (CRotateItemEffect*)nullptr); }},
        {{986, 1000}, [&](CEffect* e) { return is(e, (CRotateLineEffect*)nullptr); }},
        {{228, 735, 736, 737, 738, 1005},
         [&](CEffect* e) { return is(e, (CEnergyOrbEffect*)nullptr); }},
        {{990}, [&](CEffect* e) { return is(e, (CSpriteEffect*)nullptr); }},
        {{991}, [&](CEffect* e) { return is(e, (CSquareRangeEffect*)nullptr); }},
        {{1002}, [&](CEffect* e) { return is(e, (CScatterEffect*)nullptr); }},
        {{1007}, [&](CEffect* e) { return is(e, (CCellRangeEffect*)nullptr); }},
    };
    int count = 0;
    for (const Row& row : rows) {
        for (int type : row.types) {
            ++count;
            EXPECT_TRUE(g_effectMgr->HasEffectType(type)) << type;
            // Without an owner, so no type can be refused for an owner that is missing or already
            // runs it.
            CEffect* e = Create(0, type);
            ASSERT_NE(e, nullptr) << type;
            EXPECT_TRUE(row.check(e)) << type;
            EXPECT_EQ(e->m_type, type);
            // The manager is emptied after each type, so no effect created earlier can influence
            // the next creation.
            g_effectMgr->DeleteAll();
        }
    }
    // 7 types with a class of their own at the top, then 21, 4, 1, 2, 6 and 4 in the rows below.
    // The total fails if a type is dropped from the table by mistake.
    EXPECT_EQ(count, 45);
    // Gaps and neighbours of the served numbers, such as 203 and 212 on either side of 204 to 211.
    for (int type : {0, 1, 199, 201, 203, 212, 975, 980, 985, 987, 988, 1003, 1004, 1006, 1012})
        EXPECT_FALSE(g_effectMgr->HasEffectType(type)) << type;
}

TEST_F(EffectMgrTest, EffectsFollowTheirOwnerAndEndWithIt) {
    CGameActor* owner = AddActor(5, 10.0f, 0.0f, 0.0f);
    CEffect* effect = Create(5, 200);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_ownerId, 5);
    // Moved after creation, so the new position can only reach the effect through Process.
    owner->m_pos.Set(20.0f, -1.0f, 4.0f);
    g_effectMgr->Process();
    EXPECT_FLOAT_EQ(effect->m_pos.x, 20.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.z, 4.0f);
    EXPECT_EQ(effect->m_frameCount, 1);
    RemoveActor(5);
    g_effectMgr->Process();
    // The step that finds the owner gone retires the effect without deleting it. The owner's entry
    // goes with its last effect, and the memory is released by DeleteFinished.
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);
    EXPECT_EQ(g_effectMgr->FinishedCount(), 1u);
    EXPECT_EQ(g_effectMgr->OwnerEntryCount(), 0u);
    g_effectMgr->DeleteFinished();
    EXPECT_EQ(g_effectMgr->FinishedCount(), 0u);
}

TEST_F(EffectMgrTest, OnlyEffectsNearThePlayerStep) {
    struct Case {
        float distance;
        bool steps;
    };
    // The limit itself is outside: 129.9 steps and 130.0 does not. A far effect is flagged and
    // keeps its frame count, but it is not retired, so the pointer stays usable after Process.
    for (const Case& c : {Case{129.9f, true}, Case{130.0f, false}, Case{500.0f, false}}) {
        CEffect* effect = g_effectMgr->CreateEffect(0, 974, c.distance, 0.0f, 0.0f, 0);
        ASSERT_NE(effect, nullptr);
        g_effectMgr->Process();
        EXPECT_EQ(effect->m_frameCount, c.steps ? 1 : 0) << c.distance;
        EXPECT_EQ(effect->m_isFar, !c.steps) << c.distance;
        g_effectMgr->DeleteAll();
    }
}

TEST_F(EffectMgrTest, WithoutAPlayerObjectTheRangeIsMeasuredFromThePlayersCell) {
    C3dAttr attr;
    attr.SetSize(10, 10);
    m_world.m_attr = &attr;
    m_world.m_player = nullptr;
    g_session.m_playerCellX = 9; // x = (9 - 5) * 5 + 2.5 = 22.5
    g_session.m_playerCellY = 5; // z = 2.5
    // The two effects are placed so that measuring from the origin would swap the results: 22.5 +
    // 129 = 151.5 would be out of range and 22.5 - 131 = -108.5 within it.
    CEffect* near = g_effectMgr->CreateEffect(0, 974, 22.5f + 129.0f, 0.0f, 2.5f, 0);
    CEffect* far = g_effectMgr->CreateEffect(0, 974, 22.5f - 131.0f, 0.0f, 2.5f, 0);
    g_effectMgr->Process();
    EXPECT_FALSE(near->m_isFar);
    EXPECT_TRUE(far->m_isFar);
    // The session is global, so the cell is put back for the tests that follow.
    g_session.m_playerCellX = g_session.m_playerCellY = 0;
}

TEST_F(EffectMgrTest, DeleteEffectRetiresTheFirstOfTheTypeIntoTheFinishedList) {
    AddActor(5);
    ASSERT_NE(Create(5, 200), nullptr);
    ASSERT_NE(Create(5, 976), nullptr);
    ASSERT_NE(Create(0, 976), nullptr);
    // None of these three calls finds anything to delete: owners 0 and -5 are ignored, even though
    // an effect without owner of type 976 is running, and owner 5 has no effect of type 44.
    g_effectMgr->DeleteEffect(0, 976);
    g_effectMgr->DeleteEffect(-5, 976);
    g_effectMgr->DeleteEffect(5, 44);
    EXPECT_EQ(g_effectMgr->RunningCount(), 3u);
    g_effectMgr->DeleteEffect(5, 976);
    EXPECT_FALSE(g_effectMgr->HasEffect(5, 976));
    EXPECT_TRUE(g_effectMgr->HasEffect(5, 200));
    EXPECT_EQ(g_effectMgr->FinishedCount(), 1u);
    g_effectMgr->DeleteEffect(5, 200);
    EXPECT_EQ(g_effectMgr->OwnerEntryCount(), 1u); // only owner 0 is left
    g_effectMgr->DeleteFinished();
    EXPECT_EQ(g_effectMgr->FinishedCount(), 0u);
}

TEST_F(EffectMgrTest, DeleteAllLeavesTheFinishedToDeleteFinished) {
    AddActor(5);
    Create(5, 200);
    Create(0, 974);
    Create(0, 974);
    // Retired beforehand, so that one finished effect exists when DeleteAll runs. DeleteAll clears
    // the running effects and the emitter numbering but does not touch that one.
    g_effectMgr->DeleteEffect(5, 200);
    EXPECT_EQ(g_effectMgr->EmitterCount(), 2u);
    g_effectMgr->DeleteAll();
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);
    EXPECT_EQ(g_effectMgr->EmitterCount(), 0u);
    EXPECT_EQ(g_effectMgr->FinishedCount(), 1u);
    EXPECT_EQ(g_effectMgr->GetEmitter(0), nullptr);
}

// The finished effects may still have quads in the renderer's lists: they go once the renderer
// has emptied them, and without the link they wait for DeleteFinished.
TEST_F(EffectMgrTest, TheRendererDeletesTheFinishedEffectsWhenItEmptiesItsLists) {
    CRenderer& renderer = UseListRenderer();
    // The linked pass has to come first, because the second one removes the hook.
    for (bool linked : {true, false}) {
        if (!linked)
            SetRenderListsResetHook(nullptr);
        AddActor(5);
        ASSERT_NE(Create(5, 200), nullptr);
        g_effectMgr->DeleteEffect(5, 200);
        ASSERT_EQ(g_effectMgr->FinishedCount(), 1u);
        renderer.ResetLists();
        EXPECT_EQ(g_effectMgr->FinishedCount(), linked ? 0u : 1u) << linked;
        // Clears what the pass without the hook left over; in the linked pass the list is already
        // empty.
        g_effectMgr->DeleteFinished();
        // Each pass adds actor 5 again, so it is removed here.
        RemoveActor(5);
    }
}

TEST_F(EffectMgrTest, EmittersAreNumberedInCreationOrder) {
    CEffect* a = Create(0, 974);
    CEffect* b = Create(0, 974);
    // A smoke takes no emitter number, so index 2 stays empty.
    Create(0, 44);
    EXPECT_EQ(g_effectMgr->GetEmitter(0), a);
    EXPECT_EQ(g_effectMgr->GetEmitter(1), b);
    EXPECT_EQ(g_effectMgr->GetEmitter(2), nullptr);
    // -1 becomes the largest unsigned value, which must be treated as out of range like any other
    // index past the end.
    EXPECT_EQ(g_effectMgr->GetEmitter(unsigned(-1)), nullptr);
}

TEST_F(EffectMgrTest, ASecondInstanceIsRefused) {
    CEffectMgr* first = g_effectMgr;
    // The fixture has already made the instance. A second request returns false and leaves the
    // global pointer as it was.
    EXPECT_FALSE(CEffectMgr::CreateInstance());
    EXPECT_EQ(g_effectMgr, first);
}

TEST_F(EffectMgrTest, FindEffectActorByKind) {
    CGameActor* actor = AddActor(5);
    CSkill* skill = AddSkill(6, 1);
    EXPECT_EQ(FindEffectActor(0), nullptr);
    EXPECT_EQ(FindEffectActor(int(kPlayerId)), &m_player);
    EXPECT_EQ(FindEffectActor(5), actor);
    EXPECT_EQ(FindEffectActor(6), skill);
    EXPECT_EQ(FindEffectActor(7), nullptr);
    // In mode 0 even an actor that still exists is not found.
    g_modeMgr.m_curModeType = 0;
    EXPECT_EQ(FindEffectActor(5), nullptr);
    // The mode manager is global, so the mode is set back.
    g_modeMgr.m_curModeType = 1;
}

TEST_F(EffectMgrTest, TargetsAreTakenFromTheirObject) {
    AddActor(5, 3.0f, 4.0f, 5.0f);
    CEffect* effect = Create(0, 983, 5);
    EXPECT_EQ(effect->m_targetId, 5);
    EXPECT_FLOAT_EQ(effect->m_targetPos.z, 5.0f);
    // Having no owner, this call makes a second effect of the same type instead of returning the
    // first. A target id that names no object is stored as 0, with the position left at zero.
    CEffect* missing = Create(0, 983, 9);
    EXPECT_EQ(missing->m_targetId, 0);
    EXPECT_FLOAT_EQ(missing->m_targetPos.z, 0.0f);
}

TEST_F(EffectMgrTest, LightningAuraReplacesTheAuras) {
    CGameActor* actor = AddActor(5, 1.0f, 0.0f, 1.0f);
    Create(5, 976);
    Create(5, 979);
    // With 1 as the last argument the call changes nothing; the auras are replaced only when it is
    // 0.
    g_effectMgr->StartLightningAura(actor, true, 1);
    EXPECT_TRUE(g_effectMgr->HasEffect(5, 976));
    // A null actor is accepted and ignored.
    g_effectMgr->StartLightningAura(nullptr, true, 0);
    g_effectMgr->StartLightningAura(actor, true, 0);
    EXPECT_FALSE(g_effectMgr->HasEffect(5, 976));
    EXPECT_FALSE(g_effectMgr->HasEffect(5, 979));
    CEffect* aura = g_effectMgr->FindEffect(5, 200);
    ASSERT_NE(aura, nullptr);
    // The new aura is of type 200 with its own tint, so the colour is checked on its first
    // particle.
    const CParticle* p = aura->Particles().front().particle;
    EXPECT_EQ(p->m_red, 80);
    EXPECT_EQ(p->m_blue, 255);
    ASSERT_NE(p->m_texture, nullptr);
    EXPECT_STREQ(p->m_texture->m_name, "") << "no such file here: the blank texture";
    // Passing false removes the aura again; the ones it replaced were deleted and are not brought
    // back by this call.
    g_effectMgr->StartLightningAura(actor, false, 0);
    EXPECT_FALSE(g_effectMgr->HasEffect(5, 200));
}

TEST_F(EffectMgrTest, HiddenEffectsStepButAreNotDrawn) {
    // The flag affects drawing only. Process still counts the frame, so an effect that is shown
    // again continues from where it would have been.
    g_session.isEffectOn = 0;
    CEffect* effect = Create(0, 974);
    g_effectMgr->Process();
    g_effectMgr->Render();
    EXPECT_EQ(effect->m_frameCount, 1);
    g_session.isEffectOn = 1;
}

} // namespace
