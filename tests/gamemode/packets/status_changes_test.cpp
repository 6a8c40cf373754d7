// Status changes on the fixture map: the own running statuses with their wipe timers and the
// bar cool-down, the chat lines for the player and the party, the actions on the player, and the
// expired entries that readers never see.
#include <functional>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/actor_messages.h"
#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/packets/status_change_table.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "own_player_scene.h"
#include "session/game_session.h"
#include "session/skill_cooldowns.h"
#include "session/status_timers.h"
#include "support/chat_line_spy.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"
#include "support/msg_text_overrides.h"
#include "support/recording_actor.h"
#include "text/msg_string.h"
#include "ui/framework/cooltimer_mgr.h"
#include "zone_delivery.h"

namespace {

// The first id is the player's own. The member and stranger ids become an online and an offline
// party member in the party test. kStart is the fake clock's first reading, so each expected end
// time is this value plus the remaining time sent.
constexpr uint32_t kOwnId = 2000001;
constexpr uint32_t kMemberId = 2000002;
constexpr uint32_t kStrangerId = 2000003;
constexpr uint32_t kStart = 5000000;

using Line = ToldLine;

using RecordingPlayer = Recording<CPlayer>;

// Builds the 9-byte form: packet id at 0, status at 2, actor at 4 and the on flag at 8. It carries
// no time, so a start sent this way is recorded without an end.
std::vector<uint8_t> Plain(int status, uint32_t actor, int on) {
    std::vector<uint8_t> b(9);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_STATUS_CHANGE);
    out.U16(2, uint32_t(status));
    out.U32(4, actor);
    out.U8(8, uint32_t(on));
    return b;
}

// Extends the plain layout to 25 bytes with the remaining milliseconds at 9 and two values at 13
// and 17. The vector starts zeroed and nothing writes the last four bytes, so they go out as zero.
std::vector<uint8_t> Timed(int status, uint32_t actor, int on, uint32_t remaining,
                           int32_t value1 = 0, int32_t value2 = 0) {
    std::vector<uint8_t> b(25);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_STATUS_CHANGE_TIMED);
    out.U16(2, uint32_t(status));
    out.U32(4, actor);
    out.U8(8, uint32_t(on));
    out.U32(9, remaining);
    out.U32(13, uint32_t(value1));
    out.U32(17, uint32_t(value2));
    return b;
}

// Here the actor comes before the status and there is no on flag, because this form only reports a
// status that is running. Reading it with the offsets of the other two forms would mix up actor
// and status.
std::vector<uint8_t> Active(int status, uint32_t actor, uint32_t remaining, int32_t value1) {
    std::vector<uint8_t> b(24);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_STATUS_ACTIVE);
    out.U32(2, actor);
    out.U16(6, uint32_t(status));
    out.U32(8, remaining);
    out.U32(12, uint32_t(value1));
    return b;
}

// Fixed texts stand in for the message table, so the expected chat lines can be spelled out. The
// bracketed one is the prefix for a party member's line, and the last two take numbers.
const std::map<int, const char*> kTexts = {
    {463, "feels better"}, {464, "feels worse"}, {1275, "[%s] "},
    {2031, "%d min, %d"},  {1924, "%d: +%d"},
};

// The code under test keeps its results in globals and in a singleton manager. The fixture
// therefore empties them on both sides of a test; otherwise entries of one test would be counted
// by the next.
class StatusChangesTest : public OwnPlayerSceneTest {
protected:
    StatusChangesTest() : OwnPlayerSceneTest(kOwnId) {}
    void BeforeEntry() override {
        g_session.m_accountId = kOwnId;
        g_statusTimers.clear();
        g_session.m_skillCooldowns.clear();
        m_texts.Set(kTexts);
        // The manager is created only if none exists, and the flag remembers that, so AfterExit
        // destroys just what this fixture made.
        if (!CCooltimerMgr::GetInstance()) {
            ASSERT_TRUE(CCooltimerMgr::CreateInstance());
            m_madeCooltimers = true;
        }
        // Needed even when the manager was already there, since it may still hold wipe timers that
        // would break the checks for a null result.
        CCooltimerMgr::GetInstance()->m_statusTimers.clear();
    }
    void AfterExit() override {
        m_texts.Restore();
        g_session.m_accountId = 0;
        g_session.ClearParty();
        g_statusTimers.clear();
        g_session.m_skillCooldowns.clear();
        g_session.m_shortcutDrawn.clear();
        g_session.m_quickSlotDrawn.clear();
        g_session.m_status260 = 0;
        if (m_madeCooltimers)
            CCooltimerMgr::DestroyInstance();
    }
    // The leading :: is required: inside the class the plain name finds this member, which hides
    // the free function with the mode argument.
    void Deliver(const std::vector<uint8_t>& bytes) { ::Deliver(*m_mode, bytes); }
    // Returns copies in list order, so a result stays valid after later deliveries change the
    // global list, and its size shows whether a status was stacked.
    std::vector<StatusTimer> Timers(int status) const {
        std::vector<StatusTimer> found;
        for (const StatusTimer& t : g_statusTimers)
            if (t.statusId == status)
                found.push_back(t);
        return found;
    }
    // Offline is 0 for a member who is online and 1 for one who is not; only the former leads to a
    // chat line.
    void AddMember(uint32_t id, const char* name, int offline) {
        MemberInfo m;
        m.m_accountId = int(id);
        m.m_name = name;
        m.m_offline = offline;
        g_session.UpdatePartyMember(m);
    }
    CSlotCooldownSet* Wipe(int status) {
        return CCooltimerMgr::GetInstance()->FindStatusTimer(status);
    }

    // Time stands still unless a test calls Advance, which is why end times can be compared
    // exactly.
    FakeClock m_clock{kStart};
    MsgTextOverrides m_texts;
    bool m_madeCooltimers = false;
};

// The value 7 reaches the player's message and nothing else: the recorded entry keeps 0 for status
// 2. Status 339 in the next test does store its value.
TEST_F(StatusChangesTest, ATimedStartOfTheOwnStatusIsRecordedWithItsWipeTimer) {
    Deliver(Timed(2, kOwnId, 1, 60000, 7));
    const std::vector<StatusTimer> timers = Timers(2);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].endTime, kStart + 60000);
    EXPECT_EQ(timers[0].value, 0);
    EXPECT_EQ(timers[0].spare, 0);
    ASSERT_NE(Wipe(2), nullptr);
    EXPECT_EQ(Wipe(2)->m_duration, 60000u);
    EXPECT_EQ(Wipe(2)->m_startTime, kStart);
    EXPECT_EQ(m_chat->lines, (std::vector<Line>{{"feels better", 0xFFFF00, 7}}));
    const NotedMessage* status = m_player->Last(AM_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->a, 2);
    EXPECT_EQ(status->b, 1);
    EXPECT_EQ(status->c, 7);
}

TEST_F(StatusChangesTest, AStatusThatIsOnComesInItsOwnLayout) {
    Deliver(Active(339, kOwnId, 5000, 2));
    const std::vector<StatusTimer> timers = Timers(339);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].endTime, kStart + 5000);
    EXPECT_EQ(timers[0].value, 2);
    // The orbs are ended before the player is told the status.
    std::vector<intptr_t> ended;
    // Collecting stops at the first status message, so only effects ended before it count. If the
    // order were turned round, the list would be empty and the comparison would fail.
    for (const NotedMessage& m : m_player->noted) {
        if (m.message == AM_STATUS)
            break;
        if (m.message == AM_END_EFFECT)
            ended.push_back(m.a);
    }
    EXPECT_EQ(ended, (std::vector<intptr_t>{758, 759, 760, 761, 762, 763, 764, 765, 766, 767}));
    const NotedMessage* status = m_player->Last(AM_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->a, 339);
    EXPECT_EQ(status->b, 1);
    EXPECT_EQ(status->c, 2);
}

// A remaining time of 9999 is a marker, not a duration: the entry gets kStatusWithoutEnd instead
// of 5009999, and with no length to run there is no wipe.
TEST_F(StatusChangesTest, TheNoEndTimeRecordsNoEndAndStartsNoWipe) {
    Deliver(Timed(2, kOwnId, 1, 9999));
    const std::vector<StatusTimer> timers = Timers(2);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].endTime, kStatusWithoutEnd);
    EXPECT_EQ(Wipe(2), nullptr);
}

TEST_F(StatusChangesTest, ARestartKeepsOneEntryButThePlainFormStacksStatusForty) {
    Deliver(Timed(2, kOwnId, 1, 60000));
    // Moving the clock shows that the restart counts from its own arrival: 5000000 + 1000 + 30000
    // = 5031000, not from the first start.
    m_clock.Advance(1000);
    Deliver(Timed(2, kOwnId, 1, 30000));
    ASSERT_EQ(Timers(2).size(), 1u);
    EXPECT_EQ(Timers(2)[0].endTime, kStart + 1000 + 30000);
    EXPECT_EQ(Wipe(2)->m_duration, 30000u);

    // Two plain starts leave two entries, yet the single end that follows must remove both.
    Deliver(Plain(40, kOwnId, 1));
    Deliver(Plain(40, kOwnId, 1));
    EXPECT_EQ(Timers(40).size(), 2u);
    EXPECT_EQ(Timers(40)[0].endTime, kStatusWithoutEnd);
    Deliver(Plain(40, kOwnId, 0));
    EXPECT_TRUE(Timers(40).empty());
}

// The three packets cover an online member, an offline member and an id outside the party. Only
// the first gives a line, with the name prefix and a different last number (9) from the player's
// own lines (7). The member's actor still gets the status and its value 3.
TEST_F(StatusChangesTest, OnlyOnlinePartyMembersAreToldAndNothingIsRecordedForThem) {
    AddMember(kMemberId, "Ann", 0);
    AddMember(kStrangerId, "Bob", 1);
    RecordingActor* member = AddWorldActor(World(), kMemberId, 0);
    Deliver(Timed(2, kMemberId, 1, 60000, 3));
    Deliver(Timed(2, kStrangerId, 1, 60000));
    Deliver(Timed(2, 2000009, 1, 60000));
    EXPECT_EQ(m_chat->lines, (std::vector<Line>{{"[Ann] feels better", 0xFFFF00, 9}}));
    EXPECT_TRUE(g_statusTimers.empty());
    EXPECT_EQ(m_player->Count(AM_STATUS), 0);
    const NotedMessage* shown = member->Last(AM_STATUS);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->a, 2);
    EXPECT_EQ(shown->c, 3);
}

// The status becomes a cool-down under skill id 577, which the packet does not carry. Each drawn
// slot of both bars gets a copy that starts now. No status timer is recorded and the player's
// actor is told nothing.
TEST_F(StatusChangesTest, StatusFortySixHoldsEverySlotOfBothBars) {
    g_session.m_shortcutDrawn = {{5, 1, 2, 3}, {28, 4, 5, 6}};
    g_session.m_quickSlotDrawn = {{12, 7, 8, 9}};
    Deliver(Timed(46, kOwnId, 1, 3000));
    ASSERT_EQ(g_session.m_skillCooldowns.size(), 1u);
    const SkillCooldown& cooldown = g_session.m_skillCooldowns.back();
    EXPECT_EQ(cooldown.skillId, 577);
    EXPECT_EQ(cooldown.endTime, kStart + 3000);
    EXPECT_EQ(cooldown.duration, 3000u);
    ASSERT_EQ(cooldown.shortcutSlots.size(), 2u);
    // The second shortcut slot is checked, 4 being the second number of its entry above, to prove
    // that the copying goes past the first one.
    EXPECT_EQ(std::next(cooldown.shortcutSlots.begin(), 1)->m_slotIndex, 4);
    EXPECT_EQ(std::next(cooldown.shortcutSlots.begin(), 1)->m_startTime, kStart);
    ASSERT_EQ(cooldown.quickSlots.size(), 1u);
    EXPECT_EQ(cooldown.quickSlots.front().m_y, 9);
    EXPECT_TRUE(g_statusTimers.empty());
    EXPECT_EQ(m_player->Count(AM_STATUS), 0);
}

// The count stays at 1 after the end, so no second message was sent, but the entry must still go.
// Removing the timer does not depend on the player being told.
TEST_F(StatusChangesTest, AnEndTheColumnDoesNotListSendsThePlayerNothing) {
    Deliver(Timed(61, kOwnId, 1, 9999));
    EXPECT_EQ(m_player->Count(AM_STATUS), 1);
    Deliver(Timed(61, kOwnId, 0, 0));
    EXPECT_EQ(m_player->Count(AM_STATUS), 1);
    EXPECT_TRUE(Timers(61).empty());
}

TEST_F(StatusChangesTest, TheSwitchedStatesFollowTheirStatusInBothForms) {
    struct Case {
        const char* what;
        int status;
        bool timed;
        // A callable lets one table read states held in different places, the mode and the
        // session.
        std::function<int()> state;
    };
    const Case cases[] = {
        {"boss tracking, plain", 253, false, [&] { return int(m_mode->m_isBossTracking); }},
        {"boss tracking, timed", 253, true, [&] { return int(m_mode->m_isBossTracking); }},
        {"disguise, plain", 260, false, [] { return int(g_session.m_status260); }},
        {"disguise, timed", 260, true, [] { return int(g_session.m_status260); }},
    };
    // Every case ends with its state at 0, so the next case for the same state begins from off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.timed ? Timed(c.status, kOwnId, 1, 9999) : Plain(c.status, kOwnId, 1));
        EXPECT_EQ(c.state(), 1);
        Deliver(c.timed ? Timed(c.status, kOwnId, 0, 0) : Plain(c.status, kOwnId, 0));
        EXPECT_EQ(c.state(), 0);
    }
}

// The time is cut to whole minutes: 59999 ms gives 0 and no line, 120000 ms gives 2. The second
// number is the value sent.
TEST_F(StatusChangesTest, StatusTwoFiftyTellsTheWholeMinutesOnly) {
    Deliver(Timed(250, kOwnId, 1, 59999, 4));
    EXPECT_TRUE(m_chat->lines.empty());
    Deliver(Timed(250, kOwnId, 1, 120000, 4));
    EXPECT_EQ(m_chat->lines, (std::vector<Line>{{"2 min, 4", 0xFFFF00, 7}}));
}

// The values sent are 250 and 3, yet both places in the text show 3, so 250 is not printed as it
// came.
TEST_F(StatusChangesTest, StatusSixThirtySixGivesItsTextWholeNumbers) {
    Deliver(Timed(636, kOwnId, 1, 9999, 250, 3));
    EXPECT_EQ(m_chat->lines, (std::vector<Line>{{"3: +3", 0xFFFF00, 7}}));
}

// No start comes first: the effect to end is found from the value in the end packet, here 6 for
// effect 737, not from a recorded entry.
TEST_F(StatusChangesTest, TheEndOfAnOrbStatusEndsTheEffectOfItsValue) {
    Deliver(Timed(363, kOwnId, 0, 0, 6));
    const NotedMessage* ended = m_player->Last(AM_END_EFFECT);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->a, 737);
}

// The packet concerns another actor and another status, which shows that any such change sweeps
// the list. The entry one millisecond past goes, while the one due in 10 ms and the endless one
// stay in order.
TEST_F(StatusChangesTest, AnExpiredEntryIsDroppedAtTheNextChange) {
    g_statusTimers = {{5, kStart - 1, 0, 0}, {6, kStart + 10, 0, 0}, {7, kStatusWithoutEnd, 0, 0}};
    Deliver(Plain(9, kStrangerId, 1));
    ASSERT_EQ(g_statusTimers.size(), 2u);
    EXPECT_EQ(g_statusTimers[0].statusId, 6);
    EXPECT_EQ(g_statusTimers[1].statusId, 7);
}

// The clock is 32 bits and wraps, so the difference is taken modulo 2^32 and read as signed. End
// 100 at 0xFFFFFF00 leaves 100 + 256 = 356, while the reverse gives -356 and is held at 0. An end
// of 0 counts as endless, just like kStatusWithoutEnd.
TEST(StatusTimeLeft, IsAWrapSafeDifferenceHeldAtZero) {
    struct Case {
        uint32_t end, now, left;
    };
    for (const Case c :
         {Case{1000, 400, 600}, Case{1000, 1000, 0}, Case{1000, 2000, 0},
          Case{100, 0xFFFFFF00u, 356}, Case{0xFFFFFF00u, 100, 0},
          Case{kStatusWithoutEnd, 5, kStatusWithoutEnd}, Case{0, 5, kStatusWithoutEnd}}) {
        const StatusTimer timer{1, c.end, 0, 0};
        EXPECT_EQ(StatusTimeLeft(timer, c.now), c.left) << c.end << " at " << c.now;
        EXPECT_EQ(IsStatusExpired(timer, c.now), c.left == 0) << c.end << " at " << c.now;
    }
}

// Pairs such as 150 on and 621 off give -1 in one form and 0 in the other, so the two values must
// be kept apart. A negative id must also give -1 instead of indexing the table.
TEST(StatusChangeTable, TheFormsDifferWhereTheColumnsSay) {
    struct Case {
        int id;
        bool on;
        StatusForm form;
        int entry;
    };
    const StatusForm P = StatusForm::kPlain, T = StatusForm::kTimed;
    for (const Case c : {Case{2, true, P, 463}, Case{40, false, T, 210}, Case{61, false, T, -1},
                         Case{150, true, P, -1}, Case{150, true, T, 0}, Case{621, false, T, -1},
                         Case{621, false, P, 0}, Case{46, true, T, -1}, Case{670, true, P, 0},
                         Case{674, true, T, -1}, Case{-3, true, T, -1}, Case{35, false, P, -1}}) {
        EXPECT_EQ(StatusChangeEntry(c.id, c.on, c.form), c.entry) << c.id;
    }
}

} // namespace

TEST_F(StatusChangesTest, TheOwnStatusChangesRebuildTheStatusIconColumn) {
    m_player->StartStatusIcons();
    CVelEffect* column = m_player->m_statusIconEffect;
    ASSERT_NE(column, nullptr);
    struct Case {
        uint32_t actor;
        int on;
        int level;
    };
    const Case cases[] = {{kOwnId, 1, 1}, {kOwnId, 0, 1}, {kStrangerId, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actor);
        // The level serves as a marker: it is zeroed before each delivery, and a rebuild sets it
        // to 1. Both the start and the end of an own status must do so, a stranger's must not.
        column->m_level = 0;
        Deliver(Timed(2, c.actor, c.on, 60000));
        EXPECT_EQ(column->m_level, c.level);
    }
}
