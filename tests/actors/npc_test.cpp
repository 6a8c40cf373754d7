// NPC actors: body folders by job kind, the utility NPCs, states per kind, gauges and marks.

#include "actor_scene.h"
#include "started_effects.h"

#include "actors/mercenary_draw.h"
#include "actors/msg_effect.h"
#include "actors/npc.h"
#include "platform/code_page_convert.h"
#include "support/world_npc.h"
#include "ui/controls/gage.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

std::string W(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Fixture for NPC logic without drawing. Effect starts go to the Started() list through a replaced
// starter, so tests compare effect numbers instead of looking at effects.
class NpcTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        g_session.BuildJobNameTableEnglish();
        // The list is shared between tests, so what an earlier one recorded has to go before new
        // starts are counted.
        Started().clear();
        CAbleToMakeEffect::SetStarter(&RecordStart);
    }
    void TearDown() override {
        CAbleToMakeEffect::SetStarter(nullptr);
        // The gauge test makes one of its actors the session's mercenary; -1 takes that back, so a
        // later actor with the same id is not treated as the companion.
        g_session.m_merId = -1;
        g_session.m_homunId = -1;
        g_session.BuildJobNameTableEnglish();
        ActorSceneTest::TearDown();
    }
    // Brings an NPC into the mode's world by the same message a real entry uses. The entry already
    // runs a first stand, so tests of accumulating values read their starting point after this
    // call.
    CNpc* Make(uint32_t id, int job, int xSize = 0, int ySize = 0) {
        CNpc* npc = MakeNpc(*m_mode, id);
        EXPECT_NE(npc, nullptr);
        ActorEntryInfo e;
        e.id = int32_t(id);
        e.job = job;
        e.xSize = xSize;
        e.ySize = ySize;
        npc->SendMsg(nullptr, AM_ENTER_NEW, reinterpret_cast<intptr_t>(&e), 0, 0, 0);
        return npc;
    }
};

TEST_F(NpcTest, BodyFoldersByJobKind) {
    struct Case {
        int job;
        const char* folder;
        // Expected m_npcJob: just job 100, the one from the NPC folder, keeps its number; the
        // other kinds leave 0.
        int npcJob;
    } cases[] = {
        {100, "NPC", 100},  {6020, "인간족/몸통", 0}, {6001, "homun", 0},
        {6050, "homun", 0}, {1002, "몬스터", 0},
    };
    for (const Case& c : cases) {
        g_session.m_jobNames[size_t(c.job)] = "body" + std::to_string(c.job);
        std::string folder = W(c.folder);
        const std::string base = folder + "/body" + std::to_string(c.job);
        PutColourSprite(base, 4, {0xFFFF0000u});
        PutAction(base, Actions(8, 1));
        // A bare actor is enough, since the look comes from the job number and the name table,
        // without any entry message.
        CNpc npc;
        npc.SetBaseLook(c.job, 3, 0);
        ASSERT_NE(npc.GetActName(), nullptr) << c.job;
        // The resource manager names files by their lower-case path under "sprite\\".
        std::string expected = "sprite/" + base + ".act";
        // For job 100 the key "sprite/NPC/body100.act" becomes "sprite\npc\body100.act".
        std::replace(expected.begin(), expected.end(), '/', '\\');
        for (char& ch : expected)
            if (ch >= 'A' && ch <= 'Z')
                ch = char(ch - 'A' + 'a');
        EXPECT_EQ(std::string(npc.GetActName()), expected) << c.job;
        EXPECT_EQ(npc.m_npcJob, c.npcJob) << c.job;
        EXPECT_EQ(npc.m_sex, 1);
        EXPECT_EQ(npc.m_usePalName, 0);
    }
}

TEST_F(NpcTest, EntryHidesTheUtilityNpcs) {
    for (int job : {45, 104, 111, 139, 100, 1002}) {
        CNpc* npc = Make(uint32_t(5000 + job), job);
        // Job 139 stays visible after entry, even though its draw leaves it out; the flag alone
        // does not tell which jobs are utility NPCs.
        EXPECT_EQ(npc->m_isVisible, job == 45 || job == 104 || job == 111 ? 0 : 1) << job;
    }
}

TEST_F(NpcTest, SpecialJobsRunTheirOwnStateRow) {
    CNpc* portal = Make(5001, 45, 4, 30);
    portal->m_pos = {100.0f, 0.0f, 200.0f};
    portal->SetState(0, 0);
    // Indices 0 and 2 bound one axis, 1 and 3 the other. The entry's xSize of 4 comes out as a
    // side of 10, while the ySize of 30 gives 30.
    EXPECT_FLOAT_EQ(portal->m_portalArea[2] - portal->m_portalArea[0], 10.0f);
    EXPECT_FLOAT_EQ(portal->m_portalArea[3] - portal->m_portalArea[1], 30.0f);
    portal->SetState(1, 0);
    EXPECT_EQ(std::count(Started().begin(), Started().end(), 321), 1); // once

    CNpc* area = Make(5002, 111, 3, 5);
    const int x = area->m_xSize, y = area->m_ySize; // the entry's own stand counts
    area->SetState(0, 0);
    area->SetState(1, 0);
    // Stand and state 1 together give four times the size held after entry. The change works on
    // the current size, so repeated calls keep enlarging the area.
    EXPECT_EQ(area->m_xSize, 4 * x);
    EXPECT_EQ(area->m_ySize, 4 * y);

    CNpc* lamp = Make(5003, 104, 2, 4);
    const float y0 = lamp->m_pos.y;
    lamp->SetState(0, 0);
    lamp->SetState(0, 0);
    // Two stands take 40 off y in total, measured from the height after entry.
    EXPECT_FLOAT_EQ(lamp->m_pos.y, y0 - 40.0f);
    // Nothing of the utility NPCs reaches the game mode's cell list.
    EXPECT_EQ(m_mode->m_actorCells.count(5001), 0u);
    EXPECT_EQ(m_mode->m_actorCells.count(5003), 0u);
}

TEST_F(NpcTest, PeriodicEffectEveryXSizeSeconds) {
    CNpc* lamp = Make(5003, 104, 2, 1);
    // For this job the speed field carries the number of the effect to start, hence the 77
    // expected below.
    lamp->m_moveSpeed = 77;
    // With xSize 2 the period is 2000 ms and must be exceeded: at exactly 2000 nothing starts, at
    // 2001 effect 77 does. Another 1000 ms is too short for a second start.
    m_clock.Advance(2000);
    EXPECT_TRUE(lamp->OnProcess());
    EXPECT_TRUE(Started().empty());
    m_clock.Advance(1);
    EXPECT_TRUE(lamp->OnProcess());
    EXPECT_EQ(Started(), std::vector<int>{77});
    m_clock.Advance(1000);
    lamp->OnProcess();
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(NpcTest, StatesByKind) {
    CNpc* npc = Make(5010, 100);
    npc->SetState(2, 0);
    // The current action is the group's base plus the direction, so taking both away leaves 0.
    EXPECT_EQ(npc->m_curAction - npc->m_baseAction - npc->GetDirection(npc->m_roty), 0);
    EXPECT_EQ(npc->m_state, 2);
    EXPECT_EQ(npc->m_baseAction, 0); // every state stands

    CNpc* homun = Make(5011, 6052);
    homun->m_objectType = 8;
    // Repeating state 2 must give group 16 each time, with no switching between attack groups.
    for (int i = 0; i < 8; ++i) {
        homun->SetState(2, 0);
        EXPECT_EQ(homun->m_baseAction, 16);
    }

    CNpc* monster = Make(5012, 1002);
    monster->SetState(1, 0);
    EXPECT_EQ(monster->m_baseAction, 8);
    monster->SetState(3, 0);
    EXPECT_EQ(monster->m_baseAction, 32);
    // State 3 lays the monster down and also stops it from being picked.
    EXPECT_EQ(monster->m_isLieOnGround, 1);
    EXPECT_EQ(monster->m_isPickable, 0);

    // A monster hit in a group of 40 or more only advances its motion.
    CNpc* busy = Make(5013, 1002);
    busy->SetState(0, 0);
    busy->SetMotion(40, 4, 1);
    // Written directly to put the actor in the middle of a late group. State 4 is then refused and
    // state 0 stays; with the action back at 0 the same call goes through and selects group 24.
    busy->m_curAction = 40;
    busy->SetState(4, 0);
    EXPECT_EQ(busy->m_state, 0);
    busy->m_curAction = 0;
    busy->SetState(4, 0);
    EXPECT_EQ(busy->m_state, 4);
    EXPECT_EQ(busy->m_baseAction, 24);

    CNpc* merc = Make(5014, 6030);
    merc->SetState(1, 0);
    EXPECT_EQ(merc->m_baseAction, 8);
    merc->SetState(2, 0);
    // Mercenaries use other groups than monsters for the same state numbers: state 3 is 64 here
    // and 32 for a monster.
    EXPECT_EQ(merc->m_baseAction, 80);
    merc->SetState(3, 0);
    EXPECT_EQ(merc->m_baseAction, 64);

    const int state = merc->m_state;
    // State -1 is no state and must leave the current one in place.
    merc->SetState(-1, 0);
    EXPECT_EQ(merc->m_state, state);
}

TEST_F(NpcTest, LookSettersChangeNothing) {
    CNpc* npc = Make(5020, 1002);
    const int action = npc->m_curAction;
    const std::string pal = npc->m_palName;
    npc->SetHead(5);
    npc->SetWeapon(3);
    npc->SetAccessory1(9);
    npc->UpdateImf();
    EXPECT_EQ(npc->m_curAction, action);
    EXPECT_EQ(npc->m_palName, pal);
    // The weapon reads as -1 even after SetWeapon(3): an NPC's look comes from its job, and the
    // setters of the shared actor interface have no effect on it.
    EXPECT_EQ(npc->GetWeapon(), -1);
}

TEST_F(NpcTest, GaugesOfMessage34) {
    CNpc* monster = Make(5030, 1002);
    monster->m_screenX = 200;
    monster->m_screenY = 100;
    monster->SendMsg(nullptr, CNpc::kMsgGauge, 40, 80, 0, 0);
    ASSERT_NE(monster->m_monsterGauge, nullptr);
    EXPECT_EQ(monster->m_companionGauge, nullptr);
    // The member has a general window type, so the cast is needed to reach the hit points.
    const auto* monsterGauge = dynamic_cast<const UIPcGage*>(monster->m_monsterGauge);
    ASSERT_NE(monsterGauge, nullptr);
    EXPECT_EQ(monsterGauge->m_hp, 40);
    EXPECT_EQ(monsterGauge->m_maxHp, 80);
    EXPECT_EQ(monster->m_monsterGauge->m_w, 60);
    EXPECT_EQ(monster->m_monsterGauge->m_h, 5);
    // The gauge is centred on the actor: 200 minus half of the width 60 is 170.
    EXPECT_EQ(monster->m_monsterGauge->m_x, 170);

    // The session's mercenary id has to match the actor's for the companion gauge to be chosen
    // over the monster one.
    g_session.m_merId = 5031;
    CNpc* merc = Make(5031, 6030);
    merc->m_objectType = 9;
    merc->SendMsg(nullptr, CNpc::kMsgGauge, 0, 0, 0, 0);
    ASSERT_NE(merc->m_companionGauge, nullptr);
    EXPECT_EQ(merc->m_monsterGauge, nullptr);
    EXPECT_EQ(merc->m_companionGauge->m_h, 9);
    const UIWindow* first = merc->m_companionGauge;
    merc->SendMsg(nullptr, CNpc::kMsgGauge, 0, 0, 0, 0);
    // A second message updates the window already there. Creating another would leave two gauges
    // for one actor.
    EXPECT_EQ(merc->m_companionGauge, first);
}

TEST_F(NpcTest, MarkKindsByColour) {
    EXPECT_EQ(NpcMarkKind(1, 0), 36);
    EXPECT_EQ(NpcMarkKind(1, 1), 38);
    EXPECT_EQ(NpcMarkKind(2, 2), 41);
    // Colours outside the known range, here 3 and -1, give 0, meaning no mark.
    EXPECT_EQ(NpcMarkKind(2, 3), 0);
    EXPECT_EQ(NpcMarkKind(2, -1), 0);
}

TEST_F(NpcTest, NpcMarkFollowsTheQuestMarks) {
    CNpc* npc = Make(5040, 100);
    npc->OnProcess();
    EXPECT_EQ(npc->m_npcMark, nullptr);

    // Marks are looked up by actor id. The third number says whether there is a mark, and the
    // fourth is its colour.
    m_mode->m_questMarks[5040] = {3, 4, 1, 0};
    npc->OnProcess();
    CMsgEffect* first = npc->m_npcMark;
    ASSERT_NE(first, nullptr);
    npc->OnProcess();
    EXPECT_EQ(npc->m_npcMark, first); // the same mark stays

    m_mode->m_questMarks[5040] = {3, 4, 1, 2};
    npc->OnProcess();
    ASSERT_NE(npc->m_npcMark, nullptr);
    EXPECT_NE(npc->m_npcMark, first);
    // The replaced mark is told to end but not deleted during the call, so the old pointer can
    // still be read here.
    EXPECT_EQ(first->m_ended, 1); // the old one ends first
    EXPECT_EQ(npc->m_npcMarkColor, 2);

    CMsgEffect* second = npc->m_npcMark;
    // The third number is now 0, so the mark goes although the colour has not changed.
    m_mode->m_questMarks[5040] = {-1, -1, 0, 2};
    npc->OnProcess();
    EXPECT_EQ(npc->m_npcMark, nullptr);
    EXPECT_EQ(second->m_ended, 1);

    // Monsters carry no NPC mark.
    CNpc* monster = Make(5041, 1002);
    m_mode->m_questMarks[5041] = {3, 4, 1, 0};
    monster->OnProcess();
    EXPECT_EQ(monster->m_npcMark, nullptr);
}

TEST_F(NpcTest, FadedOutNpcLeavesTheWorld) {
    CNpc* npc = Make(5050, 1002);
    npc->StartFadeOut();
    EXPECT_TRUE(npc->OnProcess());
    m_clock.Advance(600);
    // A false return tells the caller that the actor is finished. The fade is still running on the
    // first call and over after 600 ms.
    EXPECT_FALSE(npc->OnProcess());
}

} // namespace

namespace {

// Needs no fixture: the tables depend on the job number alone.
TEST(MercenaryPieces, JobTablesAsData) {
    struct Case {
        int job;
        int head;
        bool glow;
        int extras; // headgear pieces beyond the first
    } cases[] = {{6017, 15, false, 0},
                 {6026, 1, false, 3},
                 {6030, 5, true, 0},
                 {6036, 11, true, 3},
                 {6046, 21, true, 2}};
    for (const Case& c : cases) {
        MercenaryPieces p;
        ASSERT_TRUE(GetMercenaryPieces(c.job, p)) << c.job;
        EXPECT_EQ(MercenaryHeadNumber(c.job), c.head) << c.job;
        EXPECT_EQ(p.glow != nullptr, c.glow) << c.job;
        ASSERT_NE(p.headgear[0], nullptr);
        int extras = 0;
        // Slots are counted through to the end because a table may have a gap. Job 6046 has two
        // extras although slot 1 is null, so a reader must not stop at the first null.
        for (int i = 1; i < 4; ++i)
            extras += p.headgear[i] != nullptr;
        EXPECT_EQ(extras, c.extras) << c.job;
    }
    // The sword group's last job names no group-5 piece and draws none.
    MercenaryPieces p;
    ASSERT_TRUE(GetMercenaryPieces(6046, p));
    EXPECT_EQ(p.headgear[1], nullptr);
    // The table holds plain literals with backslashes, not yet converted to code page 949.
    EXPECT_STREQ(p.weapon, "인간족\\용병\\검용병_검");
    EXPECT_STREQ(p.headgear[0], "남\\남_태양신의모자");
    // 6017 to 6046 is the valid range; the numbers just outside it must be refused.
    EXPECT_FALSE(GetMercenaryPieces(6016, p));
    EXPECT_FALSE(GetMercenaryPieces(6047, p));
}

} // namespace
