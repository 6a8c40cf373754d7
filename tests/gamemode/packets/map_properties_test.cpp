// The map-type and PvP-rank packets as the zone server sends them, through the real connection
// and the pump: the world's rule flags, the minimal effects, the own rank's lines and sound,
// and the rank numbers over actors.

#include <deque>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/game_actor.h"
#include "actors/pc.h"
#include "actors/player.h"
#include "app/client_info.h"
#include "effects/byid/vel_effect.h"
#include "platform/clock.h"
#include "session/login_globals.h"
#include "support/recording_actor.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "world/world.h"
#include "zone_pump_test.h"

namespace {

// A rank number that notes the values it is given.
class NotingEffect : public CVelEffect {
public:
    // The count is noted before the call goes on to CVelEffect, so the effect still acts as a real
    // one.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        if (message == kEffectMsgCount)
            counts.push_back(int(a));
        return CVelEffect::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<int> counts;
};

struct Started {
    const CAbleToMakeEffect* owner;
    int id;
};
// The starter adds one entry here and one to g_effects on each call, so the same index finds both
// the record and the effect. The two must be cleared together.
std::vector<Started> g_started;
// A deque does not move its elements when it grows at the end. The pointers handed out by the
// starter therefore stay valid while more effects are added.
std::deque<NotingEffect> g_effects;

struct Wave {
    std::string name;
    float x, y, z;
};
std::vector<Wave> g_waves;

// Where the rank numbers are among the started effects (the world starts others of its own).
std::vector<size_t> RankNumbers() {
    std::vector<size_t> at;
    for (size_t i = 0; i < g_started.size(); ++i)
        if (g_started[i].id == 159)
            at.push_back(i);
    return at;
}

// kOwnId becomes the session's account id, so a rank packet with this id is about the player.
// kOtherId stands for another actor.
constexpr uint32_t kOwnId = 2000001, kOtherId = 2000002;

class MapProperties : public ZonePumpTest {
protected:
    // The session, the message table and the service settings are global, so each value is saved
    // before it is changed. The ranks are told under the name "Hero" and through short formats,
    // which must take the name first and the number second, as the real texts do.
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        m_savedTexts[0] = g_msgStringTable[582];
        m_savedTexts[1] = g_msgStringTable[583];
        m_savedTexts[2] = g_msgStringTable[855];
        g_msgStringTable[582] = "up: %s %d";
        g_msgStringTable[583] = "down: %s %d";
        g_msgStringTable[855] = "attacks here";
        m_savedAccount = g_session.m_accountId;
        m_savedName = g_session.GetCharName();
        m_savedService = g_serviceType;
        m_savedEnterCount = g_enterCount;
        m_savedAdmins = g_adminAccounts;
        g_session.m_accountId = kOwnId;
        g_session.SetCharName("Hero");
        g_session.m_mapShowRankTime = 0;
        g_session.m_minEffect = 0;
        g_session.m_minEffectChoice = 0;
        g_rankOneSince = 0;
        g_started.clear();
        g_effects.clear();
        g_waves.clear();
        m_savedWave = g_actorWavePlayer;
        // The sound is noted instead of played. Its name is copied into a string, so it stays
        // readable when the caller's buffer is gone.
        g_actorWavePlayer = [](const char* name, float x, float y, float z, int, int, float) {
            g_waves.push_back({name, x, y, z});
        };
        // The owner gets a pointer to an element of g_effects and does not own it. That list must
        // not be cleared while an effect in it is still in use.
        CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect* owner, int id, int, int, int, int) {
            g_started.push_back({owner, id});
            return static_cast<CVelEffect*>(&g_effects.emplace_back());
        });
        m_chat = AddChatWindow();
    }
    // The starter is taken out first, so nothing more is added to g_effects during the clean-up.
    // The map rules have no saved copy and are set back to empty, with record 0 as the current
    // one.
    void AfterZoneExit() override {
        CAbleToMakeEffect::SetStarter(nullptr);
        g_actorWavePlayer = m_savedWave;
        g_msgStringTable[582] = m_savedTexts[0];
        g_msgStringTable[583] = m_savedTexts[1];
        g_msgStringTable[855] = m_savedTexts[2];
        g_session.m_accountId = m_savedAccount;
        g_session.SetCharName(m_savedName.c_str());
        g_serviceType = m_savedService;
        g_enterCount = m_savedEnterCount;
        g_adminAccounts = m_savedAdmins;
        g_session.m_mapShowRankTime = 0;
        g_session.m_minEffect = g_session.m_minEffectChoice = 0;
        g_session.m_mapPartyFoeFlag = g_session.m_mapNoPartyRequests = 0;
        g_session.ClearMapInfoTable();
        g_session.m_mapInfoIndex = 0;
        g_rankOneSince = 0;
        g_windowMgr.RemoveAllWindows();
        g_effects.clear();
        ZonePumpTest::AfterZoneExit();
    }
    CWorld& World() { return *m_mode->m_world; }
    // The flags stay in the world from one packet to the next. A table test calls this before each
    // case, or a flag set by the last type would pass for one set by this type.
    void ClearFlags() {
        World().m_isPvpMap = World().m_isPartyBattleMap = 0;
        World().m_attackFlag = World().m_attackFlag2 = 0;
        g_session.m_minEffect = 0;
    }
    // The table is one flat array, and record r starts at r * kMapInfoColumns. A negative record
    // means the current one. Nothing is checked here, so the caller must keep column and record
    // inside the table.
    void SetMapInfo(int column, int value, int record = -1) {
        const int r = record < 0 ? g_session.m_mapInfoIndex : record;
        g_session.m_mapInfo[r * MapState::kMapInfoColumns + column] = value;
    }
    // The zone server's rules for a map type, one byte per column.
    static Bytes Record(int16_t mapType, std::vector<int8_t> columns) {
        Bytes body = Le16(uint16_t(mapType));
        for (int8_t c : columns)
            body.push_back(uint8_t(c));
        return Packet(PACKET_ZC_MAP_PROPERTY, body, true);
    }
    // The body holds three numbers of 32 bits: the actor's id, its rank and the number of ranked
    // players.
    static Bytes Rank(uint32_t id, int rank, int total) {
        return Fixed(PACKET_ZC_PVP_RANK,
                     Cat({Le32(id), Le32(uint32_t(rank)), Le32(uint32_t(total))}));
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    ChatLineLog* m_chat = nullptr;
    const char* m_savedTexts[3] = {};
    uint32_t m_savedAccount = 0;
    std::string m_savedName;
    int m_savedService = 0, m_savedEnterCount = 0;
    std::vector<int> m_savedAdmins;
    decltype(g_actorWavePlayer) m_savedWave = nullptr;
};

// The members are in the order in which the case tables list them: {0, 0, 1, 0, 1} means the
// attack flag and minimal effects.
struct Flags {
    int pvp, partyBattle, attack, attack2, minEffect;
};

TEST_F(MapProperties, TheFirstMapTypeFormSetsItsFlags) {
    struct Case {
        int16_t type;
        Flags flags;
        bool warned;
    };
    // Type 3 is the one here that sets minimal effects, and type 4 only prints a line. Type 19
    // sets nothing in this form, while the second form gives it two flags.
    const Case cases[] = {
        {1, {1, 0, 0, 0, 0}, false}, {5, {1, 0, 0, 0, 0}, false}, {2, {0, 1, 0, 0, 0}, false},
        {3, {0, 0, 1, 0, 1}, false}, {4, {0, 0, 0, 0, 0}, true},  {19, {0, 0, 0, 0, 0}, false},
    };
    g_serviceType = kServiceKorea;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ClearFlags();
        // The chat lines are dropped for each case, otherwise the warning of type 4 would still be
        // there for type 19.
        m_chat->m_lines.clear();
        Run(Fixed(PACKET_ZC_MAP_TYPE, Le16(uint16_t(c.type))));
        EXPECT_EQ(World().m_isPvpMap, c.flags.pvp);
        EXPECT_EQ(World().m_isPartyBattleMap, c.flags.partyBattle);
        EXPECT_EQ(World().m_attackFlag, c.flags.attack);
        EXPECT_EQ(World().m_attackFlag2, c.flags.attack2);
        EXPECT_EQ(g_session.m_minEffect, c.flags.minEffect);
        EXPECT_EQ(Lines(),
                  c.warned ? std::vector<std::string>{"attacks here"} : std::vector<std::string>{});
        for (const ChatLine& line : m_chat->m_lines)
            EXPECT_EQ(line.colour, 0x9B9BFFu);
    }
}

TEST_F(MapProperties, ColumnFifteenKeepsEffectsMinimalAndOtherServicesForgetTheTable) {
    g_serviceType = kServiceKorea;
    g_session.m_minEffectChoice = 0;
    // No record is given, so this writes to the current one, which is also the record the first
    // form reads. The player's own choice is 0, so the 1 below can only come from the column.
    SetMapInfo(15, 1);
    Run(Fixed(PACKET_ZC_MAP_TYPE, Le16(7)));
    EXPECT_EQ(g_session.m_minEffect, 1);
    EXPECT_EQ(g_session.GetMapInfo15(), 1);
    // For this service the same packet clears the table, and column 15 reads 0 afterwards.
    g_serviceType = kServiceJapan;
    Run(Fixed(PACKET_ZC_MAP_TYPE, Le16(7)));
    EXPECT_EQ(g_session.GetMapInfo15(), 0);
}

TEST_F(MapProperties, TheSecondMapTypeFormSetsItsFlagsAndKeepsTheType) {
    struct Case {
        int16_t type;
        int info9;
        Flags flags;
    };
    // Column 9 changes the result for some types only. Type 7 goes from no flags to attack and
    // minimal effects, type 19 gives up its own two flags for the same pair, and type 11 ignores
    // the column.
    const Case cases[] = {
        {5, 0, {1, 0, 0, 0, 0}},  {6, 0, {1, 0, 0, 0, 0}},  {8, 0, {0, 0, 1, 0, 1}},
        {18, 0, {0, 0, 1, 0, 1}}, {19, 0, {1, 0, 0, 1, 0}}, {7, 0, {0, 0, 0, 0, 0}},
        {7, 1, {0, 0, 1, 0, 1}},  {19, 1, {0, 0, 1, 0, 1}}, {11, 1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.info9));
        ClearFlags();
        // The map type's own record gives the rule.
        SetMapInfo(9, c.info9, c.type);
        Run(Fixed(PACKET_ZC_MAP_TYPE2, Le16(uint16_t(c.type))));
        EXPECT_EQ(g_session.m_mapInfoIndex, c.type);
        EXPECT_EQ(World().m_isPvpMap, c.flags.pvp);
        EXPECT_EQ(World().m_attackFlag, c.flags.attack);
        EXPECT_EQ(World().m_attackFlag2, c.flags.attack2);
        EXPECT_EQ(g_session.m_minEffect, c.flags.minEffect);
    }
    EXPECT_TRUE(Lines().empty());
}

// The map type names the record of rules the next actions read: the attack rule of column 7
// and the minimal effects of column 15 are those of its record, never of the map before.
TEST_F(MapProperties, TheMapTypeMakesItsRecordTheRulesTheNextActionsRead) {
    g_serviceType = kServiceKorea;
    g_session.ClearMapInfoTable();
    // Record 3 has both rules set and record 4 has none. Reading the wrong record therefore
    // changes both the attack rule and the minimal effects.
    std::vector<int8_t> three(19, 0);
    three[7] = three[15] = 1;
    Run(Record(3, three));
    Run(Record(4, std::vector<int8_t>(19, 0)));
    ASSERT_EQ(g_session.m_mapInfoIndex, 4) << "the last record sent is current";
    Run(Fixed(PACKET_ZC_MAP_TYPE2, Le16(3)));
    EXPECT_EQ(g_session.m_mapInfoIndex, 3);
    EXPECT_EQ(g_session.GetMapInfo7(), 1) << "players outside the party are targets here";
    EXPECT_EQ(g_session.m_minEffect, 1);
    // The first form keeps the current record.
    Run(Fixed(PACKET_ZC_MAP_TYPE, Le16(7)));
    EXPECT_EQ(g_session.m_mapInfoIndex, 3);
    EXPECT_EQ(g_session.m_minEffect, 1);
    // Map 4's record has no rule: the player's own choice of minimal effects holds.
    Run(Fixed(PACKET_ZC_MAP_TYPE2, Le16(4)));
    EXPECT_EQ(g_session.GetMapInfo7(), 0);
    EXPECT_EQ(g_session.m_minEffect, 0);
    g_session.m_minEffectChoice = 1;
    Run(Fixed(PACKET_ZC_MAP_TYPE2, Le16(4)));
    EXPECT_EQ(g_session.m_minEffect, 1);
    // A map type without a record has no rules at all.
    g_session.m_minEffectChoice = 0;
    // No record was sent for 40 and the table was cleared at the start, so its columns read 0. The
    // index still moves to 40 and does not stay on the last known map.
    Run(Fixed(PACKET_ZC_MAP_TYPE2, Le16(40)));
    EXPECT_EQ(g_session.m_mapInfoIndex, 40);
    EXPECT_EQ(g_session.GetMapInfo7(), 0);
    EXPECT_EQ(g_session.m_minEffect, 0);
}

TEST_F(MapProperties, TheSecondFormCountsTheEntriesUpToThree) {
    // Starting from 2, the first packet reaches the limit of 3 and the second must not go past it.
    g_enterCount = 2;
    Run(Fixed(PACKET_ZC_MAP_TYPE2, Le16(11)));
    EXPECT_EQ(g_enterCount, 3);
    Run(Fixed(PACKET_ZC_MAP_TYPE2, Le16(11)));
    EXPECT_EQ(g_enterCount, 3);
}

TEST_F(MapProperties, OwnRankChangesAcrossTheTopTenAreToldAndHeard) {
    struct Case {
        int from, to;
        std::vector<std::string> lines;
        bool heard;
    };
    // A line is printed only when the rank crosses between 10 and 11, in either direction. A move
    // on one side, such as 5 to 3 or 15 to 12, is only heard, and an unchanged rank gives neither
    // line nor sound.
    const Case cases[] = {
        {11, 10, {"up: Hero 10"}, true},
        {10, 11, {"down: Hero 11"}, true},
        {5, 3, {}, true},
        {3, 3, {}, false},
        {15, 12, {}, true},
    };
    World().m_isPvpMap = 1;
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    // Different values for x and z show that the sound gets both in the right places. Both are
    // exact as floats, so they can be compared with EXPECT_EQ.
    player->m_pos.x = 12.5f;
    player->m_pos.z = -4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // The first packet only sets the rank to start from. Its own line and sound are dropped
        // before the second packet, whose effects are the ones checked.
        Run(Rank(kOwnId, c.from, 30));
        m_chat->m_lines.clear();
        g_waves.clear();
        Run(Rank(kOwnId, c.to, 30));
        EXPECT_EQ(Lines(), c.lines);
        for (const ChatLine& line : m_chat->m_lines)
            EXPECT_EQ(line.colour, 0x00FFFFu);
        // The number of sounds must be asserted first, because the lines below read g_waves[0].
        ASSERT_EQ(g_waves.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(g_waves[0].name, "effect\\number_change.wav");
            EXPECT_EQ(g_waves[0].x, 12.5f);
            EXPECT_EQ(g_waves[0].y, 0.0f);
            EXPECT_EQ(g_waves[0].z, -4.0f);
        }
        // The player keeps the rank itself, where the rank numbers read it.
        EXPECT_EQ(player->m_markCount, c.to);
        EXPECT_EQ(player->m_markValue, 30);
    }
}

TEST_F(MapProperties, RankOneKeepsItsStartUntilItIsLost) {
    World().m_isPvpMap = 1;
    // Starting at rank 4 makes the next packet a real rise to rank 1, which is what stores the
    // time.
    Run(Rank(kOwnId, 4, 8));
    const uint32_t first = platform::timeGetTime();
    Run(Rank(kOwnId, 1, 8));
    EXPECT_EQ(g_rankOneSince, first);
    // Five seconds later another packet with rank 1 must keep the first time. Were it stored
    // again, the value would be 5000 higher.
    m_clock.Advance(5000);
    Run(Rank(kOwnId, 1, 8));
    EXPECT_EQ(g_rankOneSince, first);
    // Rank 2 sets the time back to 0, the value for not being first.
    Run(Rank(kOwnId, 2, 8));
    EXPECT_EQ(g_rankOneSince, 0u);
}

TEST_F(MapProperties, TheTopTenShowTheirNumberAndRankElevenEndsIt) {
    World().m_isPvpMap = 1;
    auto* other = AddWorldActor<RecordingPc>(World(), kOtherId, 7);
    Run(Rank(kOtherId, 3, 20));
    ASSERT_NE(other->Last(AM_PC_MARK_VALUES), nullptr);
    EXPECT_EQ(other->Last(AM_PC_MARK_VALUES)->a, 20);
    EXPECT_EQ(other->Last(AM_PC_MARK_VALUES)->b, 3);
    // The actor had no number yet, but it is still told to end effect 159. Ending the old one each
    // time keeps two numbers from standing over the same actor.
    ASSERT_NE(other->Last(AM_END_EFFECT), nullptr);
    EXPECT_EQ(other->Last(AM_END_EFFECT)->a, 159);
    const std::vector<size_t> numbers = RankNumbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(g_started[numbers[0]].owner, other);
    EXPECT_EQ(g_effects[numbers[0]].counts, (std::vector<int>{3}));

    // The notes are emptied so that the counts below belong to the second packet alone.
    other->noted.clear();
    Run(Rank(kOtherId, 11, 20));
    EXPECT_EQ(other->Count(AM_PC_MARK_VALUES), 1);
    EXPECT_EQ(other->Count(AM_END_EFFECT), 1);
    // Rank 11 still updates the actor's values and ends its number, but starts no new one. The
    // count stays at the one effect from rank 3.
    EXPECT_EQ(RankNumbers().size(), 1u);
    // Another actor's rank is not the player's.
    EXPECT_EQ(World().m_player->m_markCount, 0);
}

TEST_F(MapProperties, HiddenActorsAdministratorsAndMapsWithoutRanksShowNothing) {
    auto* hidden = AddWorldActor<RecordingPc>(World(), kOtherId, 7);
    // Bit 1 of the effect state hides the actor, and the last part of the test clears it again.
    hidden->m_effectState = 1u << 1;
    auto* admin = AddWorldActor<RecordingPc>(World(), kOtherId + 1, 7);
    // An administrator is known by account id, and that is the id the actor has in the world.
    g_adminAccounts = {int(kOtherId + 1)};
    // No PvP flag and no rank property: even the own rank is left.
    Run(Rank(kOwnId, 4, 9));
    EXPECT_EQ(World().m_player->m_markCount, 0);
    World().m_isPvpMap = 1;
    Run(Rank(kOtherId, 2, 9));
    Run(Rank(kOtherId + 1, 2, 9));
    EXPECT_TRUE(hidden->noted.empty());
    EXPECT_TRUE(admin->noted.empty());
    EXPECT_TRUE(RankNumbers().empty());
    // The rank property alone is enough.
    World().m_isPvpMap = 0;
    // The same actor and the same rank are used as before. With the flag off and the actor
    // visible, the message now depends on the rank property alone.
    g_session.m_mapShowRankTime = 1;
    hidden->m_effectState = 0;
    Run(Rank(kOtherId, 2, 9));
    EXPECT_EQ(hidden->Count(AM_PC_MARK_VALUES), 1);
}

} // namespace
