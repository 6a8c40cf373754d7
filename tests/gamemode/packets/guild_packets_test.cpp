// The guild packets against the one guild record: information, standing, the emblem through the
// session's cache in a temp base folder, positions, notice, funds, members and their lists, and
// the request results.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/fake_clock.h"
#include "support/msg_text_overrides.h"
#include "support/temp_data_folder.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Tests put this id into the guild record or the packet, so handlers can tell the player's guild
// from others. It also appears in the emblem file name S_77_5.
constexpr int kOwnGuild = 77;

// Records message numbers and counts redraws without passing anything to the base class, so a test
// sees exactly what a handler asked of the window.
struct NotingWnd : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        messages.push_back(message);
        // Messages 73 and 74 carry a number and a pointer to a terminated guild name. The name is
        // taken during the call, so it may sit in a buffer of the handler.
        if (message == 73 || message == 74) {
            value = a;
            text = reinterpret_cast<const char*>(b);
        }
        return 0;
    }
    void Invalidate() override { ++layouts; }
    std::vector<int> messages;
    intptr_t value = 0;
    std::string text;
    int layouts = 0;
};

// Fixed texts for the message ids the handlers look up. Those with %s take a name or a reason, as
// in "Ayla left" and "why: bored".
const std::map<int, const char*> kTexts = {
    {685, "guild short"},
    {686, "guild full"},
    {694, "you short"},
    {489, "you left the guild"},
    {364, "%s left"},
    {365, "why: %s"},
    {490, "you were expelled"},
    {370, "%s expelled"},
    {371, "for: %s"},
    {378, "in another"},
    {379, "declined"},
    {380, "accepted"},
    {381, "guild full of members"},
    {2090, "nobody"},
    {485, "%s on"},
    {486, "%s off"},
};

// Writes fields into bytes already made, leaving the rest as it is.
struct Out {
    Bytes& b;
    // A byte past the end is dropped. GuildInfo depends on this when it writes the money into the
    // shorter packet, which has no room for it.
    void U8(size_t at, uint32_t v) {
        if (at < b.size())
            b[at] = uint8_t(v);
    }
    void U16(size_t at, uint32_t v) {
        U8(at, v);
        U8(at + 1, v >> 8);
    }
    void U32(size_t at, uint32_t v) {
        U16(at, v);
        U16(at + 2, v >> 16);
    }
    // No terminator is written. A short text ends at the zeros the packet was made with, and a
    // text as long as its field has no end mark at all.
    void Text(size_t at, const char* text, size_t size) {
        for (size_t i = 0; i < size && text[i]; ++i)
            U8(at + i, uint8_t(text[i]));
    }
};

Bytes Packet(uint16_t id, size_t length) {
    Bytes b(length);
    Out out{b};
    out.U16(0, id);
    return b;
}

// For packets with the total length at offset 2. The length is written once, so a test that
// resizes the bytes afterwards leaves the old number in the head.
Bytes ListPacket(uint16_t id, size_t length) {
    Bytes b = Packet(id, length);
    Out{b}.U16(2, uint32_t(length));
    return b;
}

Bytes GuildInfo(uint16_t id, const char* master, int money = 0) {
    Bytes b = Packet(id, id == PACKET_ZC_GUILD_INFO ? 110 : 114);
    Out out{b};
    // Eleven figures at 2, 6 and so on up to 42, with the values 100 to 110. Each value gives away
    // its place: 109 can only have come from offset 2 + 4 * 9 = 38, so a handler reading the wrong
    // field is caught.
    for (int i = 0; i < 11; ++i)
        out.U32(size_t(2 + 4 * i), uint32_t(100 + i));
    out.Text(46, "Knights", 24);
    out.Text(70, master, 24);
    std::memset(b.data() + 94, 'L', 16); // the land name fills its field
    // Takes effect in the 114-byte packet alone. In the 110-byte one these four bytes lie past the
    // end.
    out.U32(110, uint32_t(money));
    return b;
}

// Fills one member element of 104 bytes, whose name ends at 80 + 24. The start is a parameter
// because a list has its first element at 4, after the length, and the packet for one added member
// has it at 2.
void WriteMember(Bytes& b, size_t at, int account, const char* name, int contribution) {
    Out out{b};
    out.U32(at, uint32_t(account));
    out.U32(at + 4, uint32_t(account + 1));
    out.U16(at + 16, 55);
    out.U32(at + 18, uint32_t(contribution));
    out.U32(at + 22, 1);
    out.U32(at + 26, 3);
    out.Text(at + 30, "memo", 50);
    out.Text(at + 80, name, 24);
}

// Gives the character id the same value as WriteMember, account plus one, so members made here and
// elements written there follow one scheme.
GuildMember Member(int account, const char* name) {
    GuildMember m;
    m.m_accountId = account;
    m.m_charId = account + 1;
    m.m_memberName = name;
    return m;
}

class GuildPackets : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts.Set(kTexts);
        m_chat = AddChatWindow();
        // Handlers recognise the player by this name, both for being the guild master and for
        // leaving or being expelled.
        g_session.SetCharName("Hero");
        g_guildInfo.Clear();
        std::snprintf(m_savedBase, sizeof m_savedBase, "%s", g_baseDir);
        // Emblems are written below the base folder, so it is pointed into the temp folder to keep
        // the tests away from real files. The base folder is a fixed character array, hence the
        // bounded copies here and in TearDown.
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", (m_folder.root / "base").c_str());
        m_savedServer = g_session.m_serverName;
        g_session.m_serverName = "S";
        m_savedNotice = g_session.m_friendLoginNotice;
    }
    void TearDown() override {
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_guildInfo.Clear();
        // Set by hand beside Clear, so that the 102 from the information test cannot reach the
        // next test. The pending money below is session state and needs the same care.
        g_guildInfo.m_onlineCount = 0;
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_savedBase);
        g_session.m_serverName = m_savedServer;
        g_session.m_friendLoginNotice = m_savedNotice;
        g_session.m_pendingGuildMoney = 0;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // The cache names a file by server, guild and version: server "S", guild 90 and version 4 give
    // S_90_4.ebm.
    std::filesystem::path Emblem(const char* name) const {
        return m_folder.root / "base" / "_tmpEmblem" / name;
    }

    // The order matters: the clock is constructed before the mode and destroyed after it, so the
    // mode runs on fake time for its whole life.
    FakeClock m_clock{500000};
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    TempDataFolder m_folder;
    char m_savedBase[128] = {};
    std::string m_savedServer;
    int m_savedNotice = 0;
};

TEST_F(GuildPackets, InformationTakesEveryFigureAndTheMasterByName) {
    Deliver(m_mode, GuildInfo(PACKET_ZC_GUILD_INFO, "Hero"));
    EXPECT_EQ(g_guildInfo.m_guildId, 100);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 110);
    EXPECT_EQ(g_guildInfo.m_tendencyY, 109);
    EXPECT_EQ(g_guildInfo.m_name, "Knights");
    EXPECT_EQ(g_guildInfo.m_isMaster, 1);
    // The land name fills its 16 bytes without a terminator, and all 16 characters must be kept
    // with nothing of what follows them.
    EXPECT_EQ(g_guildInfo.m_siteName, std::string(16, 'L'));
    // The first packet carries 102 in its third figure as well but leaves the online count alone.
    // The second packet stores it.
    EXPECT_EQ(g_guildInfo.m_onlineCount, 0);
    Deliver(m_mode, GuildInfo(PACKET_ZC_GUILD_INFO2, "Other", 9000));
    EXPECT_EQ(g_guildInfo.m_isMaster, 0);
    EXPECT_EQ(g_guildInfo.m_money, 9000);
    EXPECT_EQ(g_guildInfo.m_onlineCount, 102);
    EXPECT_EQ(g_guildInfo.m_siteName, std::string(16, 'L'));
}

TEST_F(GuildPackets, TheOwnStandingTakesItsRightBits) {
    Bytes b = Packet(PACKET_ZC_MY_GUILD_STATE, 43);
    Out out{b};
    out.U32(2, kOwnGuild);
    // The rights are bits: 0x01 allows inviting and 0x10 allows expelling, so 0x11 sets both.
    // Sending 0x10 later must clear the invite right and not merely leave the old one standing.
    out.U32(10, 0x11);
    out.U8(14, 1);
    Deliver(m_mode, b);
    EXPECT_EQ(g_guildInfo.m_guildId, kOwnGuild);
    EXPECT_EQ(g_guildInfo.m_canInvite, 1);
    EXPECT_EQ(g_guildInfo.m_canExpel, 1);
    EXPECT_EQ(g_guildInfo.m_isMaster, 1);
    out.U32(10, 0x10);
    Deliver(m_mode, b);
    EXPECT_EQ(g_guildInfo.m_canInvite, 0);
}

TEST_F(GuildPackets, EmblemsGoThroughTheCacheWithTheirLengthsBounded) {
    g_guildInfo.m_guildId = kOwnGuild;
    g_guildInfo.m_emblemVersion = 3;
    NotingWnd* info = MakeStandInWindow<NotingWnd>(kGuildInfoManageWnd);
    ASSERT_NE(info, nullptr);
    info->messages.clear();
    // A head of 12 bytes with the guild at 4 and the version at 8, followed by the image. The
    // cache looks at the size here, so plain filler bytes will do.
    auto emblem = [](int guild, int version, size_t data) {
        Bytes b = ListPacket(PACKET_ZC_GUILD_EMBLEM, 12 + data);
        Out out{b};
        out.U32(4, uint32_t(guild));
        out.U32(8, uint32_t(version));
        std::memset(b.data() + 12, 'e', data);
        return b;
    };
    // Another guild's emblem is written; the own version stays.
    Deliver(m_mode, emblem(90, 4, 64));
    EXPECT_TRUE(std::filesystem::exists(Emblem("S_90_4.ebm")));
    EXPECT_EQ(std::filesystem::file_size(Emblem("S_90_4.ebm")), 64u);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 3);
    EXPECT_TRUE(info->messages.empty());
    // The own guild's emblem takes its version and tells the information window.
    Deliver(m_mode, emblem(kOwnGuild, 5, 64));
    EXPECT_TRUE(std::filesystem::exists(Emblem("S_77_5.ebm")));
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 5);
    // Exactly one message, although two emblems have arrived by now: the other guild's emblem does
    // not concern this window.
    EXPECT_EQ(info->messages, std::vector<int>{60});
    // Twelve bytes hold no image, eleven not even the head, and the cache takes no more than an
    // emblem holds.
    Deliver(m_mode, emblem(91, 1, 0));
    EXPECT_FALSE(std::filesystem::exists(Emblem("S_91_1.ebm")));
    Bytes cut = emblem(92, 1, 0);
    // Cuts the last byte of the version while the length field still says 12, so the handler must
    // go by the bytes that really arrived.
    cut.resize(11);
    Deliver(m_mode, cut);
    EXPECT_FALSE(std::filesystem::exists(Emblem("S_92_1.ebm")));
    Deliver(m_mode, emblem(93, 1, kMaxEmblemBytes + 1));
    EXPECT_FALSE(std::filesystem::exists(Emblem("S_93_1.ebm")));
    // The largest size that is still taken, one byte below the refused one. It uses version 2, so
    // its file cannot be confused with that of the refused version 1.
    Deliver(m_mode, emblem(93, 2, kMaxEmblemBytes));
    EXPECT_TRUE(std::filesystem::exists(Emblem("S_93_2.ebm")));
}

TEST_F(GuildPackets, PositionsTakeTheirNamesAndAPositionWithoutOneGetsAnEmptyName) {
    // One whole element of 28 bytes, an id and a 24-byte name, then 5 stray bytes that must not
    // count as a second.
    Bytes names = ListPacket(PACKET_ZC_GUILD_POSITION_NAMES, 4 + 28 + 5);
    Out{names}.U32(4, 1);
    Out{names}.Text(8, "Captain", 24);
    Deliver(m_mode, names);
    // Two elements of 16 bytes holding id, rights, an unchecked number and the pay rate. The names
    // have to arrive first, because each position looks up its title when this list is read.
    Bytes list = ListPacket(PACKET_ZC_GUILD_POSITIONS, 4 + 32);
    Out out{list};
    out.U32(4, 1);
    out.U32(8, 0x01);
    out.U32(12, 9);
    out.U32(16, 10);
    out.U32(20, 2);
    out.U32(24, 0x10);
    Deliver(m_mode, list);
    ASSERT_EQ(g_guildInfo.m_positions.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_positions.front().m_title, "Captain");
    EXPECT_EQ(g_guildInfo.m_positions.front().m_canInvite, 1);
    EXPECT_EQ(g_guildInfo.m_positions.front().m_canExpel, 0);
    EXPECT_EQ(g_guildInfo.m_positions.front().m_payRate, 10);
    EXPECT_EQ(g_guildInfo.m_positions.back().m_title, "");
    EXPECT_EQ(g_guildInfo.m_positions.back().m_canExpel, 1);
    // Position 2 had no name, and reading the list leaves an empty entry for it in the title map.
    EXPECT_EQ(g_guildInfo.m_positionTitles.count(2), 1u);
}

TEST_F(GuildPackets, ChangedPositionsWaitForThePositionPage) {
    g_guildInfo.m_positions = {GuildPosition{0, 1, "Captain", 0, 0, 0}};
    g_guildInfo.m_positionTitles[1] = "Captain";
    // A changed position takes 40 bytes, with the id at 4, the rights at 8 and the new name at 20.
    Bytes b = ListPacket(PACKET_ZC_GUILD_POSITIONS_CHANGED, 4 + 40);
    Out out{b};
    out.U32(4, 1);
    out.U32(8, 0x11);
    out.Text(20, "Admiral", 24);
    Deliver(m_mode, b);
    EXPECT_EQ(g_guildInfo.m_positionTitles[1], "Captain");
    EXPECT_EQ(g_guildInfo.m_positions.front().m_title, "Captain");
    // Until this flag is set, changes are ignored and both the title map and the position keep
    // "Captain". The same packet then updates both, so the two stay in step.
    g_guildInfo.m_positionsLoaded = 1;
    Deliver(m_mode, b);
    EXPECT_EQ(g_guildInfo.m_positionTitles[1], "Admiral");
    EXPECT_EQ(g_guildInfo.m_positions.front().m_title, "Admiral");
    EXPECT_EQ(g_guildInfo.m_positions.front().m_canExpel, 1);
}

TEST_F(GuildPackets, ShortListsHoldNoElement) {
    // Seeded so that the checks can tell a list that was emptied from one that was left alone.
    g_guildInfo.m_members = {Member(5, "Ayla")};
    g_guildInfo.m_relations = {GuildRelation{1, 0, "Allies"}};
    for (uint16_t id :
         {PACKET_ZC_GUILD_MEMBER_LIST, PACKET_ZC_GUILD_RELATION_LIST, PACKET_ZC_GUILD_EXPELLED_LIST,
          PACKET_ZC_GUILD_POSITIONS, PACKET_ZC_GUILD_POSITION_NAMES,
          PACKET_ZC_GUILD_MEMBER_POSITIONS, PACKET_ZC_GUILD_POSITIONS_CHANGED})
        for (size_t length : {size_t(2), size_t(3), size_t(4), size_t(11)}) {
            // Made with Packet, so the length field is zero wherever it fits. A length of 2 holds
            // the id alone, 3 half a length field, 4 a head without elements and 11 a piece of
            // one. None may be read as an element.
            Bytes b = Packet(id, length);
            Deliver(m_mode, b);
        }
    // A list without elements is still an answer: it replaces the old members with none and brings
    // the count to 0.
    EXPECT_TRUE(g_guildInfo.m_members.empty());
    EXPECT_EQ(g_guildInfo.m_memberCount, 0);
    EXPECT_TRUE(g_guildInfo.m_relations.empty());
    EXPECT_TRUE(g_guildInfo.m_positions.empty());
}

TEST_F(GuildPackets, AMemberListWithSharesAndAPositionOfAMember) {
    // Two whole elements of 104 bytes and 50 bytes of a third, which must not be counted.
    Bytes b = ListPacket(PACKET_ZC_GUILD_MEMBER_LIST, 4 + 2 * 104 + 50);
    WriteMember(b, 4, 10, "Ayla", 30);
    WriteMember(b, 108, 20, "Brin", 10);
    // Set before the delivery, because a member's title is looked up from position 3 while the
    // list is read.
    g_guildInfo.m_positionTitles[3] = "Scout";
    Deliver(m_mode, b);
    ASSERT_EQ(g_guildInfo.m_members.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_memberCount, 2);
    const GuildMember& ayla = g_guildInfo.m_members.front();
    EXPECT_EQ(ayla.m_memberName, "Ayla");
    EXPECT_EQ(ayla.m_charId, 11);
    EXPECT_EQ(ayla.m_memberLevel, 55);
    EXPECT_EQ(ayla.m_memo, "memo");
    // The share is the member's part of all contributions in percent: 30 of 30 + 10 is 75.
    EXPECT_FLOAT_EQ(ayla.m_share, 75.0f);
    EXPECT_EQ(ayla.m_positionTitle, "Scout");
    // Elements of 12 bytes: account, character and position. The second names account 99, which no
    // member has, and must be passed over without adding anybody.
    Bytes pos = ListPacket(PACKET_ZC_GUILD_MEMBER_POSITIONS, 4 + 12 + 12);
    Out out{pos};
    out.U32(4, 20);
    out.U32(8, 21);
    out.U32(12, 7);
    out.U32(16, 99); // nobody
    g_guildInfo.m_positionTitles[7] = "Guard";
    Deliver(m_mode, pos);
    EXPECT_EQ(g_guildInfo.m_members.back().m_positionId, 7);
    EXPECT_EQ(g_guildInfo.m_members.back().m_positionTitle, "Guard");
}

TEST_F(GuildPackets, TheNoticeIsStoredAndPrintedOnlyWithTheSwitch) {
    Bytes b = Packet(PACKET_ZC_GUILD_NOTICE, 182);
    // Subject and body are filled to the last byte, leaving no terminator in the packet.
    std::memset(b.data() + 2, 's', 60);
    std::memset(b.data() + 62, 't', 120);
    g_session.m_friendLoginNotice = 0;
    Deliver(m_mode, b);
    // The last byte of each field is given up, so 60 becomes 59 and 120 becomes 119. The guild and
    // land names, by contrast, keep their full length.
    EXPECT_EQ(g_guildInfo.m_noticeSubject, std::string(59, 's'));
    EXPECT_EQ(g_guildInfo.m_noticeBody, std::string(119, 't'));
    EXPECT_TRUE(Lines().empty());
    // Storing does not depend on this switch, printing does. With the subject now empty, one line
    // with the body in brackets is expected.
    g_session.m_friendLoginNotice = 1;
    std::memset(b.data() + 2, 0, 60);
    Deliver(m_mode, b);
    EXPECT_EQ(g_guildInfo.m_noticeSubject, "");
    EXPECT_EQ(Lines(), std::vector<std::string>{"[ " + std::string(119, 't') + " ]"});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x80FFFFu);
}

TEST_F(GuildPackets, TheMoneyResultAddsThePendingAmountOnce) {
    NotingWnd* info = MakeStandInWindow<NotingWnd>(kGuildInfoManageWnd);
    ASSERT_NE(info, nullptr);
    // Redraws made while the window was being set up do not count.
    info->layouts = 0;
    g_guildInfo.m_money = 1000;
    g_session.m_pendingGuildMoney = 250;
    Bytes b = Packet(PACKET_ZC_GUILD_MONEY_RESULT, 3);
    b[2] = 1;
    Deliver(m_mode, b);
    // The first success takes the pending 250 and leaves nothing pending, so the second adds 0 and
    // the fund stays at 1250. The window is still redrawn for both, hence the two layouts.
    Deliver(m_mode, b);
    EXPECT_EQ(g_guildInfo.m_money, 1250);
    EXPECT_EQ(info->layouts, 2);
    // Four results bring three lines, so one of them passes in silence, and none of them may touch
    // the fund.
    for (int result : {2, 3, 4, 5}) {
        b[2] = uint8_t(result);
        Deliver(m_mode, b);
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"guild short", "guild full", "you short"}));
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x2323FAu);
}

TEST_F(GuildPackets, ARelationEndsOrIsAddedOnlyOnceTheInformationPageWasAsked) {
    g_guildInfo.m_relations = {GuildRelation{5, 1, "Foes"}};
    Bytes gone = Packet(PACKET_ZC_GUILD_RELATION_REMOVED, 10);
    Out{gone}.U32(2, 5);
    Out{gone}.U32(6, 1);
    Bytes added = Packet(PACKET_ZC_GUILD_RELATION_ADDED, 34);
    // The added guild's id sits at offset 6, while the removal packet has its guild at 2. The name
    // stays empty, as the id is what gets checked.
    Out{added}.U32(6, 8);
    Deliver(m_mode, gone);
    Deliver(m_mode, added);
    EXPECT_EQ(g_guildInfo.m_relations.size(), 1u);
    // Before this both packets must be ignored, since changes apply to a relation list that has
    // been asked for.
    g_guildInfo.m_relationsLoaded = 1;
    Deliver(m_mode, gone);
    Deliver(m_mode, added);
    ASSERT_EQ(g_guildInfo.m_relations.size(), 1u);
    // The size is 1 before and after, so it proves little. The id shows that guild 5 went and
    // guild 8 came.
    EXPECT_EQ(g_guildInfo.m_relations.front().m_otherGuildId, 8);
}

// The form shared by leaving and expulsion: a 24-byte name at 2 and a 40-byte reason at 26, which
// together end at byte 66.
Bytes Named(uint16_t id, size_t length, const char* name, const char* reason) {
    Bytes b = Packet(id, length);
    Out{b}.Text(2, name, 24);
    Out{b}.Text(26, reason, 40);
    return b;
}

TEST_F(GuildPackets, AMemberLeavingIsPrintedAndRemovedOnlyFromARequestedPage) {
    g_guildInfo.m_guildId = kOwnGuild;
    g_guildInfo.m_members = {Member(5, "Ayla"), Member(6, "Hero")};
    Deliver(m_mode, Named(PACKET_ZC_GUILD_MEMBER_LEFT, 66, "Ayla", "bored"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ayla left", "why: bored"}));
    EXPECT_EQ(g_guildInfo.m_members.size(), 2u);
    // The line is printed in either case, but the member is removed only from a list that was
    // loaded. The same packet is sent before and after to show both.
    g_guildInfo.m_membersLoaded = 1;
    Deliver(m_mode, Named(PACKET_ZC_GUILD_MEMBER_LEFT, 66, "Ayla", "bored"));
    EXPECT_EQ(g_guildInfo.m_members.size(), 1u);
    // The player leaving clears the guild and says one line.
    m_chat->m_lines.clear();
    // A mark for another member, seeded to show that the player's own leaving clears the marks of
    // the whole guild, not just an entry of the player.
    m_mode.m_guildMemberMarks[5] = {};
    Deliver(m_mode, Named(PACKET_ZC_GUILD_MEMBER_LEFT, 66, "Hero", "bored"));
    EXPECT_EQ(Lines(), std::vector<std::string>{"you left the guild"});
    EXPECT_EQ(g_guildInfo.m_guildId, 0);
    EXPECT_TRUE(g_guildInfo.m_members.empty());
    EXPECT_TRUE(m_mode.m_guildMemberMarks.empty());
}

TEST_F(GuildPackets, AnExpulsionOfThePlayerZeroesOnlyTheGuildId) {
    g_guildInfo.m_guildId = kOwnGuild;
    g_guildInfo.m_members = {Member(5, "Ayla")};
    Deliver(m_mode, Named(PACKET_ZC_GUILD_MEMBER_EXPELLED, 66, "Hero", "rude"));
    EXPECT_EQ(g_guildInfo.m_guildId, 0);
    // Unlike leaving, an expulsion of the player keeps the member list. It also prints one line
    // without the reason.
    EXPECT_EQ(g_guildInfo.m_members.size(), 1u);
    EXPECT_EQ(Lines(), std::vector<std::string>{"you were expelled"});
    m_chat->m_lines.clear();
    Deliver(m_mode, Named(PACKET_ZC_GUILD_MEMBER_EXPELLED, 66, "Ayla", "rude"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ayla expelled", "for: rude"}));
    // One entry after two expulsions: the player's own is not recorded, the other member's is,
    // together with its reason.
    ASSERT_EQ(g_guildInfo.m_banished.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_banished.front().m_reason, "rude");
}

TEST_F(GuildPackets, AddedMembersWaitForTheMemberPage) {
    // 106 is the id and one element of 104 bytes. With no length field between them, the element
    // starts at 2.
    Bytes b = Packet(PACKET_ZC_GUILD_MEMBER_ADDED, 106);
    WriteMember(b, 2, 30, "Cael", 5);
    Deliver(m_mode, b);
    EXPECT_TRUE(g_guildInfo.m_members.empty());
    g_guildInfo.m_membersLoaded = 1;
    Deliver(m_mode, b);
    ASSERT_EQ(g_guildInfo.m_members.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_members.front().m_memberName, "Cael");
}

TEST_F(GuildPackets, ALoginOfAnUnknownNameAsksForItAndStillDropsTheMark) {
    g_session.m_friendLoginNotice = 1;
    g_guildInfo.m_members = {Member(5, "Ayla")};
    // Starts as online, so the 0 expected below proves that the packet changed it.
    g_guildInfo.m_members.front().m_online = 1;
    m_mode.m_guildMemberMarks[5] = {};
    Bytes b = Packet(PACKET_ZC_GUILD_MEMBER_ONLINE, 14);
    // Account 5 and character 6 match the member above. The status after them stays zero, which
    // sets the member offline.
    Out{b}.U32(2, 5);
    Out{b}.U32(6, 6);
    Deliver(m_mode, b);
    EXPECT_EQ(g_guildInfo.m_members.front().m_online, 0);
    EXPECT_TRUE(m_mode.m_guildMemberMarks.empty());
    // No line appears although the switch is on, while the status and the mark have already been
    // updated.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GuildPackets, InviteResultsShowTheChatAndFiveSaysNothing) {
    Bytes b = Packet(PACKET_ZC_GUILD_INVITE_RESULT, 3);
    // Six results and five lines: 0 to 4 each have a text and 5 prints nothing. The order of the
    // lines therefore follows the results, and index 2 is the accepted invitation.
    for (int result : {0, 1, 2, 3, 4, 5}) {
        b[2] = uint8_t(result);
        Deliver(m_mode, b);
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"in another", "declined", "accepted",
                                                 "guild full of members", "nobody"}));
    EXPECT_EQ(m_chat->m_lines[2].colour, 0xFFFF00u);
    EXPECT_EQ(m_chat->m_lines[2].kind, 37);
}

TEST_F(GuildPackets, InvitationsAndAlliancesAskTheirWindowsWithTheGuildName) {
    NotingWnd* join = MakeStandInWindow<NotingWnd>(kJoinGuildAcceptWnd);
    NotingWnd* ally = MakeStandInWindow<NotingWnd>(kAllyGuildAcceptWnd);
    ASSERT_TRUE(join && ally);
    Bytes b = Packet(PACKET_ZC_GUILD_INVITATION, 30);
    Out{b}.U32(2, 41);
    // The name fills its 24 bytes with no terminator, but the window reads it as a terminated
    // text, so the handler must end it itself without losing a character.
    std::memset(b.data() + 6, 'G', 24);
    Deliver(m_mode, b);
    EXPECT_EQ(join->value, 41);
    EXPECT_EQ(join->text, std::string(24, 'G'));
    // The id is swapped in place, low byte first, since both requests share the same layout of
    // guild id and name.
    b[0] = uint8_t(PACKET_ZC_GUILD_ALLIANCE_REQUEST);
    b[1] = uint8_t(PACKET_ZC_GUILD_ALLIANCE_REQUEST >> 8);
    Deliver(m_mode, b);
    EXPECT_EQ(ally->messages, std::vector<int>{74});
}

} // namespace
