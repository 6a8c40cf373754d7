// The skill family's messages on the fixture map with the zone connection on a scripted peer:
// the use packets byte for byte, the refusals under the skill lock and for a forbidden word, the
// pending use's level and the attack range the scripts correct.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_messages.h"
#include "actors/player.h"
#include "app/lua_host.h"
#include "app/mode_messages.h"
#include "app/skill_use_records.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "support/chat_line_spy.h"
#include "support/fake_text_files.h"
#include "support/recording_actor.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "text/word_filter.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kOwnId = 2000021;
constexpr uint32_t kMonsterId = 130021; // 0x0001FBA5
constexpr int kBash = 28;

// The packets carry numbers low byte first: 2000021, which is 0x001E8495, becomes 95 84 1E 00.
Bytes Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Joins byte groups in the order given, so an expected packet can be written as its head followed
// by an id from Le32.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Builds a valid skill record. The target kind goes into m_useType, which decides how a use
// begins: in these tests 4 goes out at once and 1 waits for a target.
SkillInfo Skill(int id, int targetKind, int level, int range = 1) {
    SkillInfo s;
    s.m_valid = 1;
    s.m_skillId = id;
    s.m_useType = targetKind;
    s.m_level = level;
    s.m_range = range;
    return s;
}

// Puts a known account id and three known texts in place before the zone is entered, and a learned
// skill and a chat spy after it. What the tests leave in the shared session, text table and word
// filter is undone after the exit.
class SkillMessagesTest : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        g_session.m_accountId = kOwnId;
        // Only the pointers are swapped. The replacements are string literals, which live as long
        // as the program, so the table can hold them without a copy.
        m_savedTexts[0] = g_msgStringTable[1886];
        m_savedTexts[1] = g_msgStringTable[50];
        m_savedTexts[2] = g_msgStringTable[1885];
        g_msgStringTable[1886] = "locked skill";
        g_msgStringTable[50] = "mind your words";
        g_msgStringTable[1885] = "locked action";
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // Without a mode the rest of the set-up and the tests' messages would go through a null
        // pointer.
        if (!m_mode)
            return;
        AllSent(); // what the entry sent
        m_chat = ChatLineSpy::Install();
        // Level 4 and range 9 are the learned values that the expected numbers in the tests below
        // build on.
        g_session.UpdatePlayerSkill(Skill(kBash, 1, 4, 9), false);
    }
    void TearDown() override {
        // SetUp may have returned before installing the spy, so it is removed only if it is there.
        if (m_chat)
            ChatLineSpy::Uninstall();
        ZoneMapModeTest::TearDown();
    }
    void AfterZoneExit() override {
        g_msgStringTable[1886] = m_savedTexts[0];
        g_msgStringTable[50] = m_savedTexts[1];
        g_msgStringTable[1885] = m_savedTexts[2];
        g_session.m_accountId = 0;
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        g_session.m_otherSkillList.clear();
        // The session holds a bare pointer to m_host, a member of this fixture, and must drop it
        // before the fixture is destroyed.
        g_session.m_luaHost = nullptr;
        // A filter loaded with a test's word list would otherwise go on refusing texts in later
        // tests.
        g_wordFilter = CWordFilter();
    }
    CPlayer& Player() { return *m_mode->m_world->m_player; }
    intptr_t Send(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
        return m_mode->SendMsg(message, a, b, c, d);
    }
    // A script state with the skill scripts' functions of the test.
    void LoadSkillScript(const std::string& source) {
        m_folder->Put("data/LuaFiles514/SkillTest.lua", source);
        // The script has just been put into the folder, so listings read earlier must be dropped
        // for it to be found.
        g_fileMgr.ForgetDiskListings();
        m_host.Open();
        ASSERT_TRUE(m_host.LoadScript("SkillTest", true, false));
        // The session is given the host only after the script has loaded. Calling the helper again
        // within a test brings in another set of functions.
        g_session.m_luaHost = &m_host;
    }

    ChatLineSpy* m_chat = nullptr;
    CLuaHost m_host;
    const char* m_savedTexts[3] = {};
};

TEST_F(SkillMessagesTest, AUseTakesTheGivenLevelOrTheLearnedOne) {
    Send(MM_REQ_USE_SKILL, kBash, kMonsterId, 3, 0);
    // The ten bytes are the packet id, the level and the skill id with two bytes each, then the
    // target's id with four.
    EXPECT_EQ(Sent(10), Cat({{0x89, 0x08, 3, 0, kBash, 0}, Le32(kMonsterId)}));
    Send(MM_REQ_USE_SKILL, kBash, kMonsterId, 0, 0);
    // A level of 0 stands for the learned one, here the 4 from SetUp.
    EXPECT_EQ(Sent(10), Cat({{0x89, 0x08, 4, 0, kBash, 0}, Le32(kMonsterId)}));
}

TEST_F(SkillMessagesTest, ASelfSkillGoesOutAtOnceOnTheOwnIdWithNoPendingUse) {
    const SkillInfo self = Skill(29, 4, 2);
    Send(MM_BEGIN_SKILL_USE, reinterpret_cast<intptr_t>(&self), 2, 0, 0);
    // The message names no target, so the target field holds the player's own account id.
    EXPECT_EQ(Sent(10), Cat({{0x89, 0x08, 2, 0, 29, 0}, Le32(kOwnId)}));
    EXPECT_EQ(Send(MM_GET_SKILL_USE_STATE), 0);

    const SkillInfo aimed = Skill(kBash, 1, 4, 9);
    // An aimed skill is only noted: the state becomes 2 and the skill's id and level wait for a
    // target. Cancelling clears the state and the id.
    Send(MM_BEGIN_SKILL_USE, reinterpret_cast<intptr_t>(&aimed), 4, 0, 0);
    EXPECT_EQ(Send(MM_GET_SKILL_USE_STATE), 2);
    EXPECT_EQ(m_mode->m_skillUseId, kBash);
    EXPECT_EQ(Send(MM_GET_SKILL_USE_LEVEL), 4);
    Send(MM_CANCEL_SKILL_TARGETING);
    EXPECT_EQ(Send(MM_GET_SKILL_USE_STATE), 0);
    EXPECT_EQ(m_mode->m_skillUseId, 0);
}

TEST_F(SkillMessagesTest, UnderTheSkillLockOnlyACompanionSkillGoesOut) {
    Player().m_isSkillLocked = 1;
    Send(MM_REQ_USE_SKILL, kBash, kMonsterId, 3, 0);
    Send(MM_REQ_USE_SKILL, 8001, kMonsterId, 1, 0);
    // AllSent takes whatever was sent, so this also shows that the first use sent nothing. The
    // companion skill 8001 is 0x1F41, hence 0x41, 0x1F.
    EXPECT_EQ(AllSent(), Cat({{0x89, 0x08, 1, 0, 0x41, 0x1F}, Le32(kMonsterId)}));
    EXPECT_EQ(m_chat->lines, (std::vector<ToldLine>{{"locked skill", 0x0000FF, 10}}));
    // Action 0 is refused under the lock and action 2 still goes out, with the action as the
    // packet's last byte.
    Send(MM_REQ_ACT, 0, kMonsterId);
    Send(MM_REQ_ACT, 2, kMonsterId);
    EXPECT_EQ(AllSent(), Cat({{0x85, 0x08}, Le32(kMonsterId), {2}}));
    EXPECT_EQ(m_chat->lines.back(), (ToldLine{"locked action", 0x0000FF, 0}));
}

TEST_F(SkillMessagesTest, ACellSkillOfLevelZeroTakesTheLearnedLevel) {
    const CellSkillUse use{kBash, 300, 258, 0};
    Send(MM_REQ_USE_CELL_SKILL, reinterpret_cast<intptr_t>(&use));
    // Here the level and skill id are followed by the cell: 300 is 0x012C and 258 is 0x0102, both
    // low byte first.
    EXPECT_EQ(Sent(10), (Bytes{0x38, 0x04, 4, 0, kBash, 0, 0x2C, 0x01, 0x02, 0x01}));
}

TEST_F(SkillMessagesTest, AGroundTextWithAForbiddenWordIsNotSent) {
    FakeTextFiles files;
    files.Add("manner.txt", "badword\r\n");
    ASSERT_TRUE(g_wordFilter.Load("manner.txt"));
    // The list holds "badword" and the text "BadWord", so the match must ignore case and find the
    // word within a sentence.
    const CellSkillTextUse bad{kBash, 5, 6, 2, "a BadWord here"};
    Send(MM_REQ_USE_SKILL_TEXT, reinterpret_cast<intptr_t>(&bad));
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(m_chat->lines, (std::vector<ToldLine>{{"mind your words", 0x0000FF, 0}}));

    const std::string longText(100, 'x');
    const CellSkillTextUse good{kBash, 5, 6, 0, longText.c_str()};
    Send(MM_REQ_USE_SKILL_TEXT, reinterpret_cast<intptr_t>(&good));
    Bytes expected = {0x66, 0x03, 4, 0, kBash, 0, 5, 0, 6, 0};
    // The text field takes 80 bytes: 79 of the 100 letters and a closing zero. With the ten bytes
    // in front the packet is 90 long.
    expected.resize(10 + 79, 'x');
    expected.push_back(0);
    EXPECT_EQ(Sent(90), expected);
}

TEST_F(SkillMessagesTest, ThePendingLevelStaysBetweenOneAndTheLearnedLevel) {
    // The script function answers true for skill 28 alone, which lets its level be changed.
    LoadSkillScript("function IsLevelUseSkill(id) return id == 28 end\n");
    m_mode->m_skillUseId = kBash;
    m_mode->m_skillUseLevel = 3;
    // 3 + 5 would be 8 and is held at the learned level 4. Lowering that by 9 would give -5 and is
    // held at 1.
    Send(MM_RAISE_SKILL_USE_LEVEL, 5);
    EXPECT_EQ(Send(MM_GET_SKILL_USE_LEVEL), 4);
    Send(MM_LOWER_SKILL_USE_LEVEL, 9);
    EXPECT_EQ(Send(MM_GET_SKILL_USE_LEVEL), 1);
}

TEST_F(SkillMessagesTest, TheAttackRangeWithoutTheScriptFunctionIsOneAndTheRecordsRange) {
    LoadSkillScript("function IsLevelUseSkill(id) return false end\n");
    // One is added to the record's range: 1 + 9 = 10. Skill 77 below has no record here and gets
    // just 1.
    EXPECT_EQ(QuerySkillAttackRange(kBash, 4), 10);
    EXPECT_EQ(QuerySkillAttackRange(10000, 1), 5);
    EXPECT_EQ(QuerySkillAttackRange(77, 1), 1);
    LoadSkillScript("function GetSkillAttackRange(id, level, learned) return 3, learned - 3 end\n");
    // The script's first result, 3, is added to the record's range 9, and its second, 4 - 3 = 1,
    // is taken off, which makes 11.
    EXPECT_EQ(QuerySkillAttackRange(kBash, 4), 3 + 9 - 1);
}

TEST_F(SkillMessagesTest, TheSmallRequestsGoOutByteForByte) {
    struct Case {
        int message;
        intptr_t a1, a2;
        Bytes bytes;
    };
    const std::string longName = "Homunculus-with-a-long-name";
    // For the warp choice only the head stands here, as the map name is added in the loop. The
    // last case shows its arguments changing places: the second goes out first with four bytes,
    // then the first with two.
    const std::vector<Case> cases = {
        {MM_REQ_SKILL_UP, kBash, 0, {0x12, 0x01, kBash, 0}},
        {MM_REQ_SELECT_WARP,
         reinterpret_cast<intptr_t>("prontera.gat-and-more"),
         27,
         {0x1B, 0x01, 27, 0}},
        {MM_REQ_MEMO_WARP, 0, 0, {0x1D, 0x01}},
        {MM_REQ_SELECT_AUTOSPELL, 0x01020304, 0, {0xCE, 0x01, 4, 3, 2, 1}},
        {MM_REQ_HOMUN_MENU, 2, 0, {0x63, 0x08, 0, 0, 2}},
        {MM_REQ_MERC_COMMAND, 1, 0, {0x9F, 0x02, 1}},
        {MM_ACK_STARPLACE, 3, 0, {0x54, 0x02, 3}},
        {MM_REQ_0443, 0x0506, 0x0A0B0C0D, {0x43, 0x04, 0x0D, 0x0C, 0x0B, 0x0A, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Send(c.message, c.a1, c.a2);
        Bytes expected = c.bytes;
        if (c.message == MM_REQ_SELECT_WARP) {
            // The name field holds 16 bytes, so the longer name is cut there and has no closing
            // zero.
            const std::string map = "prontera.gat-and";
            expected.insert(expected.end(), map.begin(), map.end());
        }
        EXPECT_EQ(Sent(expected.size()), expected);
    }
    Send(MM_REQ_RENAME_HOMUN, reinterpret_cast<intptr_t>(longName.c_str()));
    Bytes rename = {0x31, 0x02};
    // The name of 27 letters is cut to 23 so that a zero still fits into its field of 24; with the
    // id that makes 26 bytes.
    rename.insert(rename.end(), longName.begin(), longName.begin() + 23);
    rename.push_back(0);
    EXPECT_EQ(Sent(26), rename);
}

} // namespace

namespace {

TEST_F(SkillMessagesTest, TheSkillNameRisesOverACasterTheWorldHolds) {
    // The balloon is raised only over a caster that the world holds, so this one is added to it
    // and the stranger further down is not.
    RecordingActor* caster = AddWorldActor(*m_mode->m_world, kMonsterId, 0);
    m_mode->m_actorNames[7001] = "Bob";
    const char* saved = g_msgStringTable[759];
    g_msgStringTable[759] = "come here";
    m_clock.Set(4242);
    // Skill 334 is the special case: its balloon joins the name stored for 7001 with the text 759.
    // The next call gives the plain skill name, while 389 and a last argument of -1 are expected
    // to raise no balloon.
    Send(MM_SKILL_NAME_BALLOON, 334, reinterpret_cast<intptr_t>(caster), 7001);
    Send(MM_SKILL_NAME_BALLOON, kBash, reinterpret_cast<intptr_t>(caster), 0);
    Send(MM_SKILL_NAME_BALLOON, 389, reinterpret_cast<intptr_t>(caster), 0);
    Send(MM_SKILL_NAME_BALLOON, kBash, reinterpret_cast<intptr_t>(caster), -1);
    RecordingActor stranger;
    Send(MM_SKILL_NAME_BALLOON, kBash, reinterpret_cast<intptr_t>(&stranger), 0);
    g_msgStringTable[759] = saved;
    std::vector<std::string> balloons;
    // The actor notes whatever messages reach it, so the balloons are picked out before they are
    // compared.
    for (const NotedMessage& m : caster->noted)
        if (m.message == AM_CHAT_BALLOON)
            balloons.push_back(m.text);
    EXPECT_EQ(balloons,
              (std::vector<std::string>{"Bob !!  come here", GetSkillName(kBash) + " !!"}));
    EXPECT_TRUE(stranger.noted.empty());
    EXPECT_EQ(m_mode->m_lastSkillUseTime, 4242u);
}

} // namespace
