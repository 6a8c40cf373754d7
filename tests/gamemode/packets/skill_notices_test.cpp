// The skill notices on the fixture map: who receives the skill records and the name balloon,
// the facing and the level rules of the skill-use notice, the dropped and the short forms.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "skill_scene.h"
#include "support/recording_actor.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using namespace skill_scene;

using SkillNotices = SkillSceneTest;

// Builds the 31-byte skill notice, with damage at 24 and level at 26 after the shared head. The
// tests deliver such packets to a scene whose actors and balloons write what happens to them as
// text into one log, Calls(), so comparing the log checks both who was reached and in which order.
// The log keeps growing, so a test that sends several packets clears it in between or expects all
// the entries together. MonsterActions adds a table of scripted actions to the session, and the
// last fixture sends the packets as one stream through the pump.
std::vector<uint8_t> Skill(int skill, uint32_t src, uint32_t target, int16_t damage, int level) {
    std::vector<uint8_t> b(31);
    PacketOut out(b.data(), b.size());
    SkillNoticeHead(out, PACKET_ZC_NOTIFY_SKILL, skill, src, target);
    out.U16(24, uint32_t(damage));
    out.U16(26, uint32_t(level));
    out.U16(28, 3);
    out.U8(30, 8);
    return b;
}

// The positioned form puts the cell at 24 and 26, which moves damage, level and hit count to 28,
// 30 and 32. Negative values keep their low 16 bits: -12 goes out as 0xFFF4.
std::vector<uint8_t> SkillAt(int skill, uint32_t src, uint32_t target, int x, int y) {
    std::vector<uint8_t> b(35);
    PacketOut out(b.data(), b.size());
    SkillNoticeHead(out, PACKET_ZC_NOTIFY_SKILL_POSITION, skill, src, target);
    out.U16(24, uint32_t(x));
    out.U16(26, uint32_t(y));
    out.U16(28, uint32_t(-12));
    out.U16(30, 4);
    out.U16(32, uint32_t(-1));
    out.U8(34, 0xF1);
    return b;
}

TEST_F(SkillNotices, AUserThatIsNoActorStillGetsItsBalloonWithoutAUser) {
    SceneActor* target = AddActor(kTargetId, "T");
    Deliver(*m_mode, Skill(19, kStrangerId, kTargetId, 50, 3));
    // The balloon is raised from the packet alone; with no actor behind kStrangerId its user is
    // null.
    EXPECT_EQ(Calls(), std::vector<std::string>({"balloon 19 null 3"}));
    EXPECT_EQ(target->m_skill.skillId, 0); // the target is not the user
}

TEST_F(SkillNotices, ASkillObjectPlaysTheSkillButIsNoUserOfTheBalloon) {
    SceneSkill* object = AddSkillObject(kObjectId, 10, 10);
    Deliver(*m_mode, Skill(19, kObjectId, kTargetId, 50, 3));
    // The object receives message 37 and keeps the record as an actor would, yet the balloon's
    // user is still null.
    EXPECT_EQ(Calls(), std::vector<std::string>({"O msg 37", "balloon 19 null 3"}));
    EXPECT_EQ(object->m_skill.skillId, 19);
}

TEST_F(SkillNotices, TheRecordsCarryThePacketsFieldsWidened) {
    SceneActor* user = AddActor(kUserId, "S");
    // 0xFFFE would turn into -2 if the id were read as signed, while the cell's y of -3 must keep
    // its sign.
    Deliver(*m_mode, SkillAt(0xFFFE, kUserId, kTargetId, 100, -3));
    const SkillRecord& r = user->m_skill;
    EXPECT_EQ(r.skillId, 0xFFFE); // unsigned
    EXPECT_EQ(r.damage, -12);
    EXPECT_EQ(r.actionType, 0xF1); // unsigned
    EXPECT_EQ(uint32_t(r.targetId), kTargetId);
    EXPECT_EQ(r.startTime, 5000);
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.hitCount, -1);
    EXPECT_EQ(r.hitCellX, 100);
    EXPECT_EQ(r.hitCellY, -3);
    EXPECT_EQ(r.attackMotionTime, 300);
    EXPECT_EQ(r.hurtMotionTime, 200);
    // Without a cell in the packet, both cells are -1.
    Deliver(*m_mode, Skill(5, kUserId, kTargetId, -2, 1));
    EXPECT_EQ(user->m_skill.damage, -2);
    EXPECT_EQ(user->m_skill.hitCellX, -1);
    EXPECT_EQ(user->m_skill.hitCellY, -1);
    // -70000 does not fit in 16 bits, so this form has to carry a 32-bit damage; cut to 16 bits it
    // would read as -4464.
    Deliver(*m_mode, Skill2(5, kUserId, kTargetId, -70000, 2));
    EXPECT_EQ(user->m_skill.damage, -70000);
    // A notice on a cell fills the separate m_ground record instead of m_skill.
    Deliver(*m_mode, OnCell(5, kUserId, -2, 40, 41));
    EXPECT_EQ(user->m_ground.skillId, 5);
    EXPECT_EQ(user->m_ground.unused, 7000); // the start time
    EXPECT_EQ(user->m_ground.x, 40);
    EXPECT_EQ(user->m_ground.y, 41);
    EXPECT_EQ(user->m_ground.level, -2);
}

TEST_F(SkillNotices, AMonsterGetsNoBalloon) {
    AddActor(kUserId, "S", kMonsterJob);
    Deliver(*m_mode, Skill(19, kUserId, kTargetId, 50, 3));
    Deliver(*m_mode, SkillAt(19, kUserId, kTargetId, 1, 1));
    Deliver(*m_mode, OnCell(19, kUserId, 1, 1, 1));
    // The monster still gets each record, message 37 for the two notices on an actor and 38 for
    // the one on a cell; only the balloon is left out.
    EXPECT_EQ(Calls(), std::vector<std::string>({"S msg 37", "S msg 37", "S msg 38"}));
}

TEST_F(SkillNotices, SkillTwentyTwoFortyTwoOnThePlayerChangesNothing) {
    AddActor(kUserId, "S");
    // The user S is in the scene, so an empty log shows that the notice is dropped before the
    // user's record as well as the balloon.
    Deliver(*m_mode, Skill2(2242, kUserId, kOwnId, 100, 1));
    EXPECT_TRUE(Calls().empty());
    // On anyone else it is an ordinary notice.
    AddActor(kTargetId, "T");
    Deliver(*m_mode, Skill2(2242, kUserId, kTargetId, 100, 1));
    EXPECT_EQ(Calls(), std::vector<std::string>({"S msg 37", "balloon 2242 S 1"}));
}

TEST_F(SkillNotices, AUseWithResultZeroStillFacesAndMovesButShowsNothing) {
    SceneActor* user = AddActor(kUserId, "S", kPcJob, 0, 0);
    AddActor(kTargetId, "T", kPcJob, 50, 0);
    // A second actor at the same place works out the expected angle with FacePoint, so the test
    // needs no angle written by hand.
    SceneActor reference;
    reference.m_pos = user->m_pos;
    reference.FacePoint(50, 0);
    // The user starts 90 degrees off, so the check fails if the packet does not turn it.
    user->m_roty = reference.m_roty + 90.0f;
    Deliver(*m_mode, UseSkill(6, 5, kTargetId, kUserId, 0));
    EXPECT_FLOAT_EQ(user->m_roty, reference.m_roty);
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>{}); // no effect 67 on the target
    // Stops the test before the two indexed reads below if the log is too short.
    ASSERT_GE(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0], "balloon 6 S 5");
    EXPECT_NE(Calls()[1].find("S state "), std::string::npos); // the begin motion
    // With a result the reaction follows.
    Calls().clear();
    Deliver(*m_mode, UseSkill(6, 5, kTargetId, kUserId, 1));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"T start 67"}));
}

TEST_F(SkillNotices, ACellSkillFacesTheCellsCentre) {
    SceneActor* user = AddActor(kUserId, "S", kPcJob, 3, 4);
    float x = 0, z = 0;
    m_mode->CellToWorld(100, 50, x, z);
    SceneActor reference;
    reference.m_pos = user->m_pos;
    reference.FacePoint(x, z);
    // An actor with the packed cell's value as its id is not the target.
    AddActor(100u << 16 | 50u, "T", kPcJob, -40, -40);
    // For a cell skill the target field packs the cell, x in the high half and y in the low: 100
    // and 50 give 6553650.
    Deliver(*m_mode, UseSkill(21, 1, 100u << 16 | 50u, kUserId, 1));
    EXPECT_FLOAT_EQ(user->m_roty, reference.m_roty);
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>{});
}

TEST_F(SkillNotices, TheReactionLevelIsClampedExceptForSkillNine) {
    struct Case {
        int skill, level;
        std::string expected;
    };
    // For skill 425 the effect is 466 plus a level held between 1 and 10: level 7 gives 473, 0 and
    // -4 give 467, and 25 gives 476. Skill 9 has only the lower limit, so 50 passes through and 0
    // becomes 1.
    const Case cases[] = {
        {425, 0, "S start 467"},
        {425, -4, "S start 467"},
        {425, 25, "S start 476"},
        {425, 7, "S start 473"},
        {9, 50, "T msg 88 50 4278190335 114"},
        {9, 0, "T msg 88 1 4278190335 114"},
    };
    AddActor(kUserId, "S");
    AddActor(kTargetId, "T");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skill << " at " << c.level);
        Calls().clear();
        Deliver(*m_mode, UseSkill(c.skill, c.level, kTargetId, kUserId));
        const std::vector<std::string> calls = ReactionCalls();
        // Looks for the expected entry anywhere in the log, as a use may cause further reactions.
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.expected), calls.end());
    }
}

// The data files keep their names in the Korean service's letter substitution.
std::string Mirrored(std::string text) {
    // MirrorLetters changes the buffer in place; text is taken by value, so the caller's string
    // stays as it was.
    MirrorLetters(text.data());
    return text;
}
std::string Element(const std::string& name, const std::string& inner) {
    // Only the tag name is mirrored here. The inner text goes in unchanged, because nested
    // elements are already mirrored and would otherwise be converted twice; plain values are
    // mirrored by the caller.
    return "<" + Mirrored(name) + ">" + inner + "</" + Mirrored(name) + ">";
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Skill 19 and skill 9 of the job-name table's fallback name have their scripted actions.
class MonsterActions : public SkillSceneTest {
protected:
    void SetUp() override {
        SkillSceneTest::SetUp();
        if (!m_mode)
            return;
        const std::string action =
            Element("action", Mirrored("5")) + Element("loopType", Mirrored("0"));
        // The tags are the lower-case job names, each holding one element per skill, such as
        // "_19", with its action and loop type.
        const std::string monster = Lower(g_session.GetJobName(kMonsterJob));
        const std::string pc = Lower(g_session.GetJobName(kPcJob));
        std::string table = Element(monster, Element("_19", action) + Element("_9", action));
        // Both jobs may resolve to the same name. The second element is added only when they
        // differ, so no tag appears twice; the shared one already has "_9".
        if (pc != monster)
            table += Element(pc, Element("_9", action));
        const std::string doc = Element("Monster_Action_Table", table);
        ASSERT_TRUE(g_session.m_monsterSkillDoc.Parse(doc.data(), doc.data() + doc.size()));
    }
    // The document is part of the global session, so it is emptied here or later tests would find
    // these actions.
    void AfterExit() override {
        g_session.m_monsterSkillDoc.Clear();
        SkillSceneTest::AfterExit();
    }
};

TEST_F(MonsterActions, TheDamageNoticesPlayTheActionButThePositionedFormOnlyLooksItUp) {
    AddActor(kUserId, "S", kMonsterJob);
    Deliver(*m_mode, Skill(19, kUserId, kTargetId, 50, 3));
    EXPECT_EQ(Calls(), std::vector<std::string>({"S msg 37", "S motion 32 1"}));
    Calls().clear();
    // Skill 19 has an action in the table, yet this form logs no motion, only the record's
    // message.
    Deliver(*m_mode, SkillAt(19, kUserId, kTargetId, 1, 1));
    EXPECT_EQ(Calls(), std::vector<std::string>({"S msg 37"}));
    Calls().clear();
    Deliver(*m_mode, Skill(20, kUserId, kTargetId, 50, 3)); // no action for skill 20
    EXPECT_EQ(Calls(), std::vector<std::string>({"S msg 37"}));
}

TEST_F(MonsterActions, AUseWithAScriptedActionEntersNoBeginMotion) {
    AddActor(kUserId, "S", kMonsterJob);
    // The scripted motion is the whole log: it takes the place of the begin motion, which would
    // show as a "state" entry.
    Deliver(*m_mode, UseSkill(19, 3, kTargetId, kUserId, 0));
    EXPECT_EQ(Calls(), std::vector<std::string>({"S motion 32 1"}));
    // Without one the monster enters the begin motion, and a monster gets no balloon.
    Calls().clear();
    Deliver(*m_mode, UseSkill(20, 3, kTargetId, kUserId, 0));
    ASSERT_EQ(Calls().size(), 1u);
    // rfind with position 0 tests whether the entry begins with this text; the number of the state
    // is left open.
    EXPECT_EQ(Calls()[0].rfind("S state ", 0), 0u);
}

TEST_F(MonsterActions, SkillNineLooksTheActionUpForAnyUserAndRaisesNoBalloon) {
    AddActor(kUserId, "S", kPcJob);
    // The user is not a monster, so a balloon could be expected here; the exact comparison shows
    // that skill 9 raises none and plays the scripted action instead.
    Deliver(*m_mode, UseSkill(9, 3, kTargetId, kUserId, 0));
    EXPECT_EQ(Calls(), std::vector<std::string>({"S motion 32 1"}));
}

TEST_F(SkillNotices, TheOwnHomunculusLeavingClosesItsWindows) {
    g_session.m_isHomunculusOnMap = 1;
    g_windowMgr.MakeWindow(kHomunInfoWnd);
    // The use names kStrangerId as its user, so the player's flag must survive it.
    Deliver(*m_mode, UseSkill(244, 1, 0, kStrangerId, 1));
    EXPECT_EQ(g_session.m_isHomunculusOnMap, 1); // someone else's
    Deliver(*m_mode, UseSkill(244, 1, 0, kOwnId, 1));
    EXPECT_EQ(g_session.m_isHomunculusOnMap, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kHomunInfoWnd), nullptr);
    // The window manager is global too, so windows left open would carry over into the next test.
    g_windowMgr.RemoveAllWindows();
}

TEST_F(SkillNotices, TheMergeListCountsItsEntriesAndNeverMoreThanCame) {
    // Two bytes of id, two of length, then one 2-byte index per entry, here 7 and 9.
    std::vector<uint8_t> b(8);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_MERGE_ITEM_LIST);
    out.U16(2, 8);
    out.U16(4, 7);
    out.U16(6, 9);
    EXPECT_EQ(MergeListIndexes(PacketIn(b.data(), 8)), std::vector<uint16_t>({7, 9}));
    EXPECT_TRUE(MergeListIndexes(PacketIn(b.data(), 4)).empty()); // says 8, holds 4
    // Three bytes follow the header, enough for one whole index; the half one is ignored.
    EXPECT_EQ(MergeListIndexes(PacketIn(b.data(), 7)), std::vector<uint16_t>({7}));
    // Now the length field is the smaller limit: all 8 bytes are there, but it claims only the
    // header.
    out.U16(2, 4);
    EXPECT_TRUE(MergeListIndexes(PacketIn(b.data(), 8)).empty());
    // A length of 3 minus the 4-byte header is negative, and this must give an empty list and not
    // a huge count.
    out.U16(2, 3); // shorter than its own header
    EXPECT_TRUE(MergeListIndexes(PacketIn(b.data(), 8)).empty());
    out.U16(2, 4);
    // The handler runs on the empty list (the window comes with its own family).
    Deliver(*m_mode, std::vector<uint8_t>(b.begin(), b.begin() + 4));
}

class ZoneSkillNotices : public ZoneMapModeTest {
protected:
    // With this account id, the notice of skill 2242 on kOwnId below counts as one on the player
    // and is dropped.
    void BeforeZoneEntry() override { g_session.m_accountId = kOwnId; }
    void AfterZoneExit() override { g_session.m_accountId = 0; }
};

TEST_F(ZoneSkillNotices, TheNoticesReachTheirUsersThroughThePump) {
    RecordingActor* user = AddWorldActor(*m_mode->m_world, kUserId, kPcJob);
    std::vector<uint8_t> stream;
    auto append = [&stream](const std::vector<uint8_t>& bytes) {
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    };
    // A merge list with the single index 3, put between the notices. The pump must step over
    // exactly its 6 bytes, or the packets behind it would be read from the wrong place.
    std::vector<uint8_t> merge(6);
    PacketOut out(merge.data(), merge.size());
    out.U16(0, PACKET_ZC_MERGE_ITEM_LIST);
    out.U16(2, 6);
    out.U16(4, 3);
    append(Skill(19, kUserId, kTargetId, 5, 1));
    append(merge);
    append(Skill2(2242, kUserId, kOwnId, 5, 1)); // dropped
    append(UseSkill(6, 1, kTargetId, kUserId, 0));
    append(OnCell(19, kUserId, 1, 4, 4));
    append(Skill2(19, kUserId, kTargetId, 5, 1));
    Serve(stream);
    m_mode->ProcessReceivedPackets();
    // The two are the first and the last notice in the stream, both for skill 19; the dropped 2242
    // and the use of skill 6 add none. Reaching the last one shows that each packet before it was
    // consumed at its right length.
    EXPECT_EQ(user->Count(AM_SKILL_ON_ACTOR), 2);
    EXPECT_EQ(user->Count(AM_SKILL_ON_CELL), 1);
}

} // namespace
