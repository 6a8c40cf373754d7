/*
 * Checks the party, friend, filter and guild lists, the loose name comparison, and the emblem
 * files kept on disk. The list cases work straight on g_session and g_guildInfo, filling them,
 * changing them and clearing them again. The emblem cases redirect g_baseDir to a temporary folder
 * first, because the save builds its path from it, and then compare the files found there.
 */
#include "session/game_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/app_globals.h"
#include "session/guild_info.h"
#include "support/temp_data_folder.h"

namespace {

TEST(SocialLists, NamesLookAlike) {
    struct Row {
        const char* incoming;
        const char* known;
        int result;
    };
    const Row rows[] = {
        {"Alice", "Alice", 0},
        {"IIona", "llona", 0},
        {"llona", "IIona", 0},
        {"Bobbyxx", "Bobbxxx", 0}, // two changed bytes
        {"Bobbzzz", "Bobbxxx", 1}, // three
        {"xxBobby", "Bobby", 0},   // two extra leading bytes
        {"xBobby", "Bobby", 0},    // one
        {"Bobxby", "Bobby", 0},    // one extra byte inside
        {"Roberta", "Bobby", 1},
        {"Stranger", "Pal", 1},
        {"abcdefghijklmnopqrstuvwXYZ", "abcdefghijklmnopqrstuvwQQQ", 0}, // 23 bytes each
    };
    for (const Row& r : rows)
        EXPECT_EQ(CGameSession::NamesLookAlike(r.incoming, r.known), r.result)
            << r.incoming << " / " << r.known;
}

TEST(SocialLists, PartyAndFriends) {
    CGameSession& s = g_session;
    s.ClearParty();
    for (int i = 0; i < 16; ++i) {
        MemberInfo m;
        m.m_name = "m" + std::to_string(i);
        m.m_accountId = 100 + i;
        m.m_mapName = i == 0 ? "geffen.gat" : "abcd";
        // Odd members are offline, which leaves 8 of the 16 online.
        m.m_offline = i % 2;
        s.UpdatePartyMember(m);
    }
    EXPECT_EQ(s.GetPartyMemberCount(), 16);
    EXPECT_EQ(s.GetOnlinePartyMemberCount(), 8);
    // A map name ending in .gat is stored with .rsw; one without that ending, such as abcd, is
    // stored as it is.
    EXPECT_EQ(s.GetPartyMemberAt(0).m_mapName, "geffen.rsw");
    EXPECT_EQ(s.GetPartyMemberAt(1).m_mapName, "abcd");
    // Members 3 and 15 get the same colour, so colours are reused within a full party.
    EXPECT_EQ(s.GetPartyMemberAt(15).m_color, 0xFF780000u);
    EXPECT_EQ(s.GetPartyMemberAt(3).m_color, 0xFF780000u);
    // 16 is one past the last member and gives an empty record.
    EXPECT_EQ(s.GetPartyMemberAt(16).m_accountId, 0);
    EXPECT_EQ(s.GetPartyMemberIdByName("m4"), 104);
    EXPECT_EQ(s.GetPartyMember(105).m_name, "m5");
    EXPECT_TRUE(s.IsPartyMemberId(105, false));
    MemberInfo again;
    again.m_name = "m2";
    again.m_accountId = 900;
    // Members are matched by name, so this overwrites the record of m2 in its own slot 2 and the
    // id changes from 102 to 900.
    s.UpdatePartyMember(again);
    EXPECT_EQ(s.GetPartyMemberAt(2).m_accountId, 900);
    EXPECT_EQ(s.GetPartyMemberAt(2).m_color, 0xFF000000u);
    s.SetPartyMemberRole(900, 0);
    EXPECT_EQ(s.FindPartyMemberByName("m2").m_role, 0);
    s.RemovePartyMember("m2");
    // An unknown name removes nobody, so the count falls by one only.
    s.RemovePartyMember("nobody");
    EXPECT_EQ(s.GetPartyMemberCount(), 15);
    s.m_isPartyLeader = 1;
    s.m_partyName = "p";
    s.ClearParty();
    EXPECT_EQ(s.m_isPartyLeader, 0);
    EXPECT_TRUE(s.m_partyName.empty());

    s.ClearFriends();
    MemberInfo f;
    f.m_name = "Pal";
    f.m_accountId = 1;
    f.m_charId = 2;
    s.UpdateFriend(f);
    EXPECT_TRUE(s.IsFriendName("Pal"));
    // One differing byte is close enough for this check, while IsFriendName is the one for the
    // name as stored.
    EXPECT_TRUE(s.IsFriendNameMatch("Pa1"));
    s.m_friendLoginNotice = 0;
    EXPECT_TRUE(s.SetFriendOffline(1, 2, 1));
    EXPECT_EQ(s.GetFriendAt(0).m_offline, 1);
    // The account id 1 is right but the character id is not, and both have to fit.
    EXPECT_FALSE(s.SetFriendOffline(1, 3, 1));
    // Friends are removed by character id, so 3 finds nobody and 2 finds Pal.
    EXPECT_FALSE(s.RemoveFriend(3));
    EXPECT_TRUE(s.RemoveFriend(2));
    EXPECT_EQ(s.GetFriendCount(), 0);

    // An id may be listed twice, and each removal takes out one entry, so 5 stays filtered until
    // the second call.
    s.m_filteredIds = {5, 6, 5};
    EXPECT_TRUE(s.IsIdFiltered(5));
    s.RemoveFilteredId(5);
    EXPECT_TRUE(s.IsIdFiltered(5));
    s.RemoveFilteredId(5);
    EXPECT_FALSE(s.IsIdFiltered(5));
    s.m_filteredIds.clear();
    s.GetWhisperBlockList() = {"Spam"};
    EXPECT_TRUE(s.IsWhisperBlockedName("Spam"));
    // The block list compares names exactly, including upper and lower case.
    EXPECT_FALSE(s.IsWhisperBlockedName("spam"));
    s.GetWhisperBlockList().clear();
}

TEST(GuildInfo, ClearSharesAndMembers) {
    CGuildInfo& g = g_guildInfo;
    g.m_onlineCount = 7;
    g.m_name = "G";
    g.Clear();
    // Clear empties the name but leaves the online count, which is why the end of this test zeroes
    // it by hand.
    EXPECT_EQ(g.m_onlineCount, 7);
    EXPECT_TRUE(g.m_name.empty());

    g.m_positionTitles[1] = "Boss";
    // Makes n0, n1 and n2 with contributions 1, 1 and 2. The total is 4, so their shares are 25,
    // 25 and 50 percent. The same numbers serve as position ids, and only position 1 has a title.
    for (int c : {1, 1, 2}) {
        GuildMember m;
        m.m_contribution = c;
        m.m_positionId = c;
        m.m_memberName = "n" + std::to_string(g.m_members.size());
        g.AddMember(m);
    }
    g.UpdateMemberShares();
    auto it = g.m_members.begin();
    EXPECT_FLOAT_EQ(it->m_share, 25.0f);
    EXPECT_EQ(it->m_positionTitle, "Boss");
    EXPECT_FLOAT_EQ(std::next(it, 2)->m_share, 50.0f);
    // Position 2 was never given a title here, but by now it has an entry in the map.
    EXPECT_EQ(g.m_positionTitles.count(2), 1u);
    for (GuildMember& m : g.m_members)
        m.m_contribution = 0;
    // The total is now 0, and the shares must come out as 0 instead of the result of dividing by
    // it.
    g.UpdateMemberShares();
    EXPECT_FLOAT_EQ(g.m_members.front().m_share, 0.0f);

    EXPECT_EQ(g.RemoveMember("absent"), 0);
    EXPECT_EQ(g.RemoveMember("n1"), 1);
    EXPECT_EQ(g.m_members.size(), 2u);
    EXPECT_TRUE(g_session.IsGuildMemberName("n2"));
    // No member is called n3; n2 differs by one byte, which the loose comparison accepts.
    EXPECT_TRUE(g_session.IsGuildMemberNameMatch("n3"));
    g.m_masterName = "Chief";
    // The guild master counts as a member even when the member list does not hold the name.
    EXPECT_TRUE(g_session.IsGuildMemberName("Chief"));
    EXPECT_FALSE(g_session.IsGuildMemberNameMatch("Chiefs"));

    g.UpdateMemberStatus(1, 0, 0x10001, 5, 6);
    EXPECT_EQ(g.m_members.front().m_sex, 1);
    g.m_relations = {{1, 0, "a"}, {2, 1, "b"}, {3, 1, "c"}};
    EXPECT_EQ(g.CountRelations(1), 2);
    // A relation is removed only when both numbers fit. Relation 2 is of kind 1, so asking for
    // kind 0 leaves the count at 2.
    g.RemoveRelation(2, 0);
    EXPECT_EQ(g.CountRelations(1), 2);
    g.RemoveRelation(2, 1);
    EXPECT_EQ(g.CountRelations(1), 1);
    g.Clear();
    g.m_onlineCount = 0;
}

// Points the program's base folder at a folder below the temporary root and puts back the old path
// and server name afterwards. As base lies one level below the root, a file written beside it
// would still be listed by Files.
class EmblemCache : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(m_savedBase, sizeof m_savedBase, "%s", g_baseDir);
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", (folder.root / "base").c_str());
        m_savedServer = g_session.m_serverName;
    }
    void TearDown() override {
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_savedBase);
        g_session.m_serverName = m_savedServer;
    }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.root))
            if (e.is_regular_file())
                names.insert(std::filesystem::relative(e.path(), folder.root).string());
        return names;
    }
    void Put(const std::string& name) {
        std::filesystem::create_directories(folder.root / "base" / "_tmpEmblem");
        std::ofstream(folder.root / "base" / "_tmpEmblem" / name) << "old";
    }
    TempDataFolder folder;
    char m_savedBase[128] = {};
    std::string m_savedServer;
};

// Saving version 5 for guild 12 replaces only S_12_4. S_13_4 belongs to another guild, S_12_x has
// no number for a version, and S_123_4 merely begins with the same digits.
TEST_F(EmblemCache, NewVersionsReplaceOldOnesOfTheirGuildOnly) {
    g_session.m_serverName = "S";
    Put("S_12_4.ebm");
    Put("S_13_4.ebm");
    Put("S_12_x.ebm");
    Put("S_123_4.ebm");
    // The saved emblem is for this same guild, so its version is carried over to g_guildInfo.
    g_guildInfo.m_guildId = 12;
    const std::string data(100, 'e');
    EXPECT_TRUE(g_session.SaveEmblemFile(reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                                         12, 5));
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 5);
    EXPECT_EQ(Files(),
              (std::set<std::string>{"base/_tmpEmblem/S_12_5.ebm", "base/_tmpEmblem/S_13_4.ebm",
                                     "base/_tmpEmblem/S_12_x.ebm", "base/_tmpEmblem/S_123_4.ebm"}));
    std::ifstream in(folder.root / "base/_tmpEmblem/S_12_5.ebm", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), data);
    g_guildInfo.Clear();
}

TEST_F(EmblemCache, RefusedDataAndHostileServerNames) {
    const std::string big(kMaxEmblemBytes + 1, 'e');
    const auto* bytes = reinterpret_cast<const uint8_t*>(big.data());
    g_session.m_serverName = "S";
    // Empty data and data one byte over the limit are refused; exactly the limit is accepted.
    EXPECT_FALSE(g_session.SaveEmblemFile(bytes, 0, 1, 1));
    EXPECT_FALSE(g_session.SaveEmblemFile(bytes, big.size(), 1, 1));
    EXPECT_TRUE(g_session.SaveEmblemFile(bytes, kMaxEmblemBytes, 1, 1));
    // Slashes and the asterisk in a server name become underscores in the file name, so a/b for
    // guild 2 and version 3 gives a_b_2_3.ebm.
    for (const char* server : {"../x", "a/b", "*", "..", "/etc/x"}) {
        g_session.m_serverName = server;
        EXPECT_TRUE(g_session.SaveEmblemFile(bytes, 10, 2, 3)) << server;
    }
    for (const std::string& f : Files())
        EXPECT_EQ(f.rfind("base/_tmpEmblem/", 0), 0u) << f;
    EXPECT_EQ(Files().count("base/_tmpEmblem/.._x_2_3.ebm"), 1u);
    EXPECT_EQ(Files().count("base/_tmpEmblem/a_b_2_3.ebm"), 1u);
    EXPECT_EQ(Files().count("base/_tmpEmblem/__2_3.ebm"), 1u);
}

} // namespace
