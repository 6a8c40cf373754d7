/*
 * Checks how pet and monster state is turned into levels, emotions and spoken lines, and how those
 * lines are looked up in XML tables. The helpers convert Korean text to CP949, apply the letter
 * substitution and nest the elements; the result is registered as a fake file and loaded by
 * LoadXmlTables into documents held by g_session. The lookups then read those documents, so a test
 * must register its files before loading. Because g_session, the service type and the random
 * source are shared by all tests, each changed value that could affect a later lookup is put back.
 */
#include "session/game_session.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/client_locale.h"
#include "common/random.h"
#include "session/pet_monster_talk.h"
#include "session/session_fixture.h"
#include "support/fake_text_files.h"
#include "support/text_tools.h"
#include "text/msg_string.h"

namespace {

// Source literals are UTF-8 while the session works with CP949 bytes, so inputs and expected texts
// both pass through here.
std::string K(const char* utf8) {
    return IconvFromUtf8(utf8, "CP949");
}
// The data files keep names and texts in the Korean service's letter substitution.
std::string M(std::string text) {
    // The substitution works in place on the by-value copy, so the caller's string stays as it was
    // and the length does not change.
    MirrorLetters(text.data());
    return text;
}
// Only the tag names are substituted here. The inner part is inserted as given, because it is
// either finished elements or text already passed through M; substituting it again would spoil it.
std::string E(const std::string& name, const std::string& inner) {
    return "<" + M(name) + ">" + inner + "</" + M(name) + ">";
}
// A document an ordinary XML reader accepts too, read in its code page.
bool WellFormed(const std::string& doc) {
    // The declaration is added for this check alone; the registered files do not carry it.
    return XmllintAccepts(R"(<?xml version="1.0" encoding="CP949"?>)" + doc);
}

class PetMonsterTalk : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        m_savedServiceType = g_serviceType;
        // The service type is fixed before the emotion table is built, so the tests do not depend
        // on what an earlier test left there.
        g_serviceType = 0;
        g_session.BuildPetEmotionTable();
    }
    void TearDown() override {
        g_serviceType = m_savedServiceType;
        g_session.m_petTalkDoc.Clear();
        g_session.m_monsterTalkDoc.Clear();
        g_session.m_monsterSkillDoc.Clear();
        g_session.m_actorNameOf = nullptr;
        SessionTest::TearDown();
    }
    int m_savedServiceType = 0;
};

TEST_F(PetMonsterTalk, LevelsEmotionsAndTexts) {
    struct Row {
        int hunger, level;
        const char* text;
    };
    // The edges count: 10 is still level 0, and 11 is level 1. Values outside the range, -1 and
    // 101, also give level 0, so only the text tells them from a hungry pet.
    for (const Row& r : {Row{10, 0, "배고픔"}, Row{11, 1, "출출함"}, Row{101, 0, "몰라요."},
                         Row{75, 2, "보통"}, Row{91, 4, "아주 배부름"}, Row{-1, 0, "몰라요."}}) {
        EXPECT_EQ(GetPetLevel100(r.hunger), r.level) << r.hunger;
        EXPECT_EQ(GetPetHungerText(r.hunger), K(r.text)) << r.hunger;
    }
    EXPECT_EQ(GetPetLevel1000(1000), 4);
    // The level accepts slightly more than 1000, while the text below already falls back to its
    // "unknown" answer at 1001.
    EXPECT_EQ(GetPetLevel1000(1009), 4);
    EXPECT_EQ(GetPetLevel1000(905), 3);
    EXPECT_EQ(GetPetIntimacyText(1000), K("절친함"));
    EXPECT_EQ(GetPetIntimacyText(1001), K("저는 모릅니다아아아."));
    EXPECT_EQ(g_session.GetPetEmotion(0, 0, 6), 2);
    // A result of -1 means no emotion, both for a combination without one and for a first index
    // outside the table.
    EXPECT_EQ(g_session.GetPetEmotion(0, 2, 2), -1);
    EXPECT_EQ(g_session.GetPetEmotion(3, 4, 4), 302);
    EXPECT_EQ(g_session.GetPetEmotion(5, 0, 0), -1);
    EXPECT_STREQ(GetPetTalkKey(1631), "CHUNG_E");
    EXPECT_STREQ(GetPetTalkKey(1002), "deraze");
}

TEST_F(PetMonsterTalk, TalkLinesFromTheDocuments) {
    FakeTextFiles files;
    // The pet table nests monster, hunger and act. Two "feeding" lines under one parent give the
    // random choice something to choose from.
    const std::string petDoc =
        E("monster_talk_table",
          E("deraze", E("full", E("feeding", M(K("\t형씨 고마워"))) + E("feeding", M("yum")))) +
              E("poporing", E("hungry", E("normal", M("pop")))));
    EXPECT_TRUE(WellFormed(petDoc)) << petDoc;
    files.Add("PetTalkTable.xml", petDoc);
    files.Add("MonsterTalkTable.xml",
              E("enemy_monster_talk_table",
                E("deraze", E("attack", M("hit!")) + E("castskill", E("28", M("heal me"))))));
    // The monster talk table names its skill levels by bare numbers, which are no XML names;
    // the other two are XML proper.
    const std::string skillDoc =
        E("Monster_Action_Table", E("poring", E("_3", E("action", M("5")) + E("loopType", M("0"))) +
                                                  E("_4", E("action", M("2")))));
    EXPECT_TRUE(WellFormed(skillDoc)) << skillDoc;
    files.Add("MonsterSkillInfo.xml", skillDoc);
    g_session.LoadXmlTables();

    std::string out;
    // The random number picks among the matching lines by remainder: 7 % 2 = 1 takes the second,
    // and 8 % 2 = 0 takes the first.
    SetRandSource([] { return 7; });
    g_session.GetPetTalkText(1002, 3, 0, out);
    EXPECT_EQ(out, "yum");
    SetRandSource([] { return 8; });
    g_session.GetPetTalkText(1002, 3, 0, out);
    EXPECT_EQ(out, K("\t형씨 고마워"));
    SetRandSource(nullptr);
    // Hunger level 0 reads "hungry", and the act number 42 falls to "normal". There is one such
    // line, so the random number no longer matters.
    g_session.GetPetTalkText(1031, 0, 42, out);
    EXPECT_EQ(out, "pop");
    // This monster has no element for hunger level 1, and the output must be emptied instead of
    // keeping "pop".
    g_session.GetPetTalkText(1031, 1, 0, out);
    EXPECT_EQ(out, "");

    // Monster lines need a speaker name. Without job names from the scripts a monster is
    // "deraze".
    const int savedPet = g_session.m_petId;
    g_session.m_petId = -1;
    // With no pet and no name lookup, actor 5 has no name, so the line is dropped instead of being
    // shown without a speaker.
    g_session.GetMonsterTalkText(1002, 0, 0, out, 5);
    EXPECT_EQ(out, "");
    g_session.m_actorNameOf = [](int id) {
        return id == 5 ? std::string("Poring") : std::string();
    };
    g_session.GetMonsterTalkText(1002, 0, 0, out, 5);
    EXPECT_EQ(out, "Poring : hit!");
    std::string again;
    // A repeated call must give the same line, so a lookup may not alter the loaded document.
    g_session.GetMonsterTalkText(1002, 0, 0, again, 5);
    EXPECT_EQ(again, out);
    // For act 1 the skill number is one more element level: 28 exists below "castskill", 29 does
    // not. A missing skill or an unknown act empties the output.
    g_session.GetMonsterTalkText(1002, 1, 28, out, 5);
    EXPECT_EQ(out, "Poring : heal me");
    g_session.GetMonsterTalkText(1002, 1, 29, out, 5);
    EXPECT_EQ(out, "");
    g_session.GetMonsterTalkText(1002, 9, 0, out, 5);
    EXPECT_EQ(out, "");
    g_session.m_petId = savedPet;

    // The loop value starts at 9 so that the expected 0 proves it was written.
    int action = 0, loop = 9;
    g_session.GetMonsterSkillInfo("PORING", 3, action, loop);
    EXPECT_EQ(action, 5);
    EXPECT_EQ(loop, 0);
    // Level 4 has an action but no loopType, and the result is 0 for both instead of the stored 2.
    // A level that is absent altogether gives the action -1.
    g_session.GetMonsterSkillInfo("poring", 4, action, loop);
    EXPECT_EQ(action, 0);
    EXPECT_EQ(loop, 0);
    g_session.GetMonsterSkillInfo("poring", 5, action, loop);
    EXPECT_EQ(action, -1);
}

TEST_F(PetMonsterTalk, MonsterNamesOfAnyLengthAreLoweredAndScrambledForTheLookup) {
    const std::string shortName = "Poring";
    // At 3 + 200 + 6 = 209 characters this name tests that lowering and substitution do not depend
    // on a short fixed length.
    const std::string longName = "Big" + std::string(200, 'X') + "Poring";
    auto lowered = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
        return text;
    };
    FakeTextFiles files;
    files.Add("MonsterTalkTable.xml",
              E("enemy_monster_talk_table", E(lowered(shortName), E("attack", M("short"))) +
                                                E(lowered(longName), E("hp50", M("long")))));
    files.Add("MonsterSkillInfo.xml",
              E("Monster_Action_Table",
                E(lowered(longName), E("_12", E("action", M("7")) + E("loopType", M("1"))))));
    g_session.LoadXmlTables();
    const auto savedNames = g_session.m_jobNames;
    // The list is indexed by job number, so it must reach past 1003; 1100 empty names leave room
    // for both test monsters.
    g_session.m_jobNames.assign(1100, std::string());
    g_session.m_jobNames[1002] = shortName;
    g_session.m_jobNames[1003] = longName;
    g_session.m_actorNameOf = [](int) { return std::string("It"); };
    std::string out;
    g_session.GetMonsterTalkText(1002, 0, 0, out, 5);
    EXPECT_EQ(out, "It : short");
    g_session.GetMonsterTalkText(1003, 4, 0, out, 5);
    EXPECT_EQ(out, "It : long");
    g_session.GetMonsterTalkText(1003, 0, 0, out, 5);
    EXPECT_EQ(out, "");
    int action = 0, loop = 0;
    g_session.GetMonsterSkillInfo(longName.c_str(), 12, action, loop);
    EXPECT_EQ(action, 7);
    EXPECT_EQ(loop, 1);
    g_session.m_jobNames = savedNames;
}

TEST_F(PetMonsterTalk, FormatTalkLineAddressesAndCuts) {
    const int savedPet = g_session.m_petId;
    g_session.m_petId = 44;
    strncpy(g_session.m_petName, "Pet", sizeof g_session.m_petName - 1);
    std::string out;
    // With the last argument true, both forms of address are replaced and the tabs at either end
    // are removed. The percent sign must come through unchanged, so the text may not be treated as
    // a format string.
    g_session.FormatTalkLine(K("\t도련님은 형씨와 어디? 100%\t"), out, 44, true);
    EXPECT_EQ(out, "Pet : " + K("아가씨는 아가씨와 어디? 100%"));
    g_session.FormatTalkLine(K("형씨"), out, 44, false);
    EXPECT_EQ(out, "Pet : " + K("형씨"));
    // Actor 45 is neither the pet nor known to a name lookup, so there is no speaker and the
    // output is emptied.
    g_session.FormatTalkLine("x", out, 45, true);
    EXPECT_EQ(out, "");
    g_session.m_petId = savedPet;
}

} // namespace
