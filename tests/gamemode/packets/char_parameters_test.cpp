// The own character's values from the zone server on the fixture map: stores and redraws, the
// weight lines, ban notices, the experience line of privileged accounts, stat packets, recovery
// numbers and effects with numbers on other actors.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "actors/actor_messages.h"
#include "actors/player.h"
#include "common/client_locale.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "support/fixture_map_mode_test.h"
#include "support/msg_text_overrides.h"
#include "support/recording_actor.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/controls/bar_graph.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/character/basic_info_wnd.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"
#include "zone_delivery.h"

namespace {

// The own id doubles as the session's account id and as the privileged one in the experience test.
// The other id must differ from it, so that effects on that actor are not taken for the player's
// own.
constexpr uint32_t kOwnId = 2000060;
constexpr uint32_t kOtherId = 130001;

// Builds the 8-byte form shared by 0x00B0 and 0x00B1: id, 16-bit variable number, 32-bit value. A
// negative value keeps its bits through the cast.
std::vector<uint8_t> Param(uint16_t id, int varId, int value) {
    std::vector<uint8_t> bytes(8);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, id);
    out.U16(2, uint32_t(varId));
    out.U32(4, uint32_t(value));
    return bytes;
}

// Null entries in the effect list are skipped before their id is read.
int CountEffects(const CGameActor& actor, int effectId) {
    return int(std::count_if(actor.m_effectList.begin(), actor.m_effectList.end(),
                             [&](const CVelEffect* e) { return e && e->m_effectId == effectId; }));
}

// Texts of the message table the tests read, put in place for the test and given back after.
const std::map<int, const char*> kTexts = {
    {306, "over half"},     {307, "over ninety"}, {308, "under half"}, {309, "under ninety"},
    {664, "banned %d min"}, {665, "ban lifted"},  {858, "ban notice"},
};

// Texts, account id and listener are set in BeforeEntry, while the chat window is added after the
// base SetUp has made the mode. The session, window manager and service type are global, so
// AfterExit puts back what would otherwise leak into the next test.
class CharParameters : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        g_session.m_accountId = kOwnId;
        g_session.isEffectOn = 1;
        m_texts.Set(kTexts);
        // All listeners are saved before one of them is replaced; in the other order the saved
        // copy would already hold the test's own.
        m_savedEvents = GetSessionEvents();
        GetSessionEvents().playerInfoChanged = [this] { ++m_redraws; };
    }
    void AfterExit() override {
        m_texts.Restore();
        // The counting listener captures this, so it must be gone before the fixture is destroyed.
        GetSessionEvents() = m_savedEvents;
        g_windowMgr.RemoveAllWindows();
        g_session.m_accountId = 0;
        g_session.m_weight = g_session.m_maxWeight = 0;
        g_session.m_baseExp = 0;
        g_serviceType = m_savedService;
        SetPrivilegedAccountIds({0, 0, 0, 0});
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        // The base may leave no mode behind; the chat window is then not made and m_chat stays
        // null.
        if (!m_mode)
            return;
        m_chat = AddChatWindow();
    }
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    SessionEvents m_savedEvents; // the program's own listeners, given back after
    int m_redraws = 0;
    // Taken when the fixture is constructed, before a test body can change the service type.
    int m_savedService = g_serviceType;
};

TEST_F(CharParameters, TheStoredSpeedAgainRedrawsNothing) {
    g_session.m_ownMoveSpeed = 150;
    // Redraws counted before this point are dropped. The first packet repeats 150 and must add
    // none, while 120 is a change and adds exactly one.
    m_redraws = 0;
    Deliver(*m_mode, Param(0x00B0, 0, 150));
    EXPECT_EQ(m_redraws, 0);
    Deliver(*m_mode, Param(0x00B0, 0, 120));
    EXPECT_EQ(g_session.m_ownMoveSpeed, 120);
    EXPECT_EQ(m_redraws, 1);
}

// Reaching a level cap takes its experience bar off the full panel at once.
TEST_F(CharParameters, LevelUpsLayTheBasicPanelOutAgain) {
    g_session.SetPlayerJob(1); // a first job: caps 99 and 50
    // Both levels start one below their caps, so a single packet is enough to reach each cap.
    g_session.m_baseLevel = 98;
    g_session.m_jobLevel = 49;
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.MakeWindow(kBasicInfoWnd));
    ASSERT_NE(basic, nullptr);
    basic->ApplyLayout(basic->m_fullHeight);
    ASSERT_NE(basic->m_expBar, nullptr);
    ASSERT_NE(basic->m_jobExpBar, nullptr);
    // A bar counts as hidden when its x is left of the panel's own x. Checking that both start
    // inside makes the later comparisons meaningful.
    ASSERT_GE(basic->m_expBar->m_x, basic->m_x);
    const int jobExpX = basic->m_jobExpBar->m_x;
    ASSERT_GE(jobExpX, basic->m_x);
    Deliver(*m_mode, Param(0x00B0, 11, 99));
    EXPECT_LT(basic->m_expBar->m_x, basic->m_x);
    // Only the base level has reached its cap, so the job bar must keep its place until variable
    // 55 arrives with 50.
    EXPECT_EQ(basic->m_jobExpBar->m_x, jobExpX);
    Deliver(*m_mode, Param(0x00B0, 55, 50));
    EXPECT_LT(basic->m_jobExpBar->m_x, basic->m_x);
    EXPECT_EQ(basic->m_h, basic->m_fullHeight);
    // AfterExit does not reset the levels or the job, so this test does it itself.
    g_session.m_baseLevel = g_session.m_jobLevel = 0;
    g_session.SetPlayerJob(0);
}

// Variable 4 prints its value with the sign turned, so -5 reads as 5 minutes, and 0 reports the
// end of the ban. Variable 60 has its limit between the rows: -60 is silent and -61 prints.
TEST_F(CharParameters, ParameterLinesAsATable) {
    struct Case {
        int varId, value;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {4, -5, {"banned 5 min"}},
        {4, 0, {"ban lifted"}},
        {60, -60, {}},
        {60, -61, {"ban notice"}},
        {3, 7, {}},
        {99, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.varId << " " << c.value);
        m_chat->m_lines.clear();
        Deliver(*m_mode, Param(0x00B0, c.varId, c.value));
        EXPECT_EQ(Lines(), c.lines);
    }
    // The 0 comes from the second row, and the later -60 and -61 must not overwrite it. Variable 3
    // is stored although it prints nothing.
    EXPECT_EQ(g_session.m_manner, 0);
    EXPECT_EQ(g_session.m_param3, 7);
}

// Weights arrive in tenths, so 25000 is stored as 2500, exactly half of 5000, and half already
// counts as over. The repeated packet crosses nothing and prints nothing. Then 4600 is 92 percent,
// and the drop to 1000 crosses both limits at once, with the half line printed first.
TEST_F(CharParameters, CrossingHalfTheWeightPrintsOnce) {
    g_session.m_maxWeight = 5000;
    g_session.m_weight = 2400;
    Deliver(*m_mode, Param(0x00B0, 24, 25000));
    Deliver(*m_mode, Param(0x00B0, 24, 25000));
    EXPECT_EQ(g_session.m_weight, 2500);
    EXPECT_EQ(Lines(), std::vector<std::string>{"over half"});
    Deliver(*m_mode, Param(0x00B0, 24, 46000));
    Deliver(*m_mode, Param(0x00B0, 24, 10000));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"over half", "over ninety", "under half", "under ninety"}));
}

// The weight 2600 is 52 percent of the new 5000, yet no line appears because there was no maximum
// to compare with before. At 6000 it is about 43 percent, a fall below half with the weight itself
// unchanged.
TEST_F(CharParameters, MaxWeightFromZeroPrintsNothingALargerOneTellsTheFall) {
    g_session.m_weight = 2600;
    Deliver(*m_mode, Param(0x00B0, 25, 50000));
    EXPECT_EQ(g_session.m_maxWeight, 5000);
    EXPECT_TRUE(Lines().empty());
    Deliver(*m_mode, Param(0x00B0, 25, 60000));
    EXPECT_EQ(Lines(), std::vector<std::string>{"under half"});
}

TEST_F(CharParameters, AWeightWithoutAMaximumPrintsNothingAndDoesNotDivideByZero) {
    g_session.m_maxWeight = 0;
    g_session.m_weight = 0;
    Deliver(*m_mode, Param(0x00B0, 24, 99990));
    EXPECT_EQ(g_session.m_weight, 9999);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(CharParameters, TheExperienceLineOnlyForAPrivilegedAccountAndAChange) {
    struct Case {
        bool privileged;
        int value;
        size_t lines;
    };
    g_serviceType = kServiceKorea;
    g_session.m_baseExpLimit = 1000;
    // The order matters, as each row starts from the value the last one stored. The second row is
    // privileged but repeats 100, so it prints nothing; only the step from 100 to 300 meets both
    // conditions.
    const Case cases[] = {{false, 100, 0}, {true, 100, 0}, {true, 300, 1}};
    for (const Case& c : cases) {
        SetPrivilegedAccountIds({0, c.privileged ? kOwnId : 0, 0, 0});
        m_chat->m_lines.clear();
        Deliver(*m_mode, Param(0x00B1, 1, c.value));
        EXPECT_EQ(g_session.m_baseExp, c.value);
        EXPECT_EQ(m_chat->m_lines.size(), c.lines);
    }
    // Gain 200 from 100 to 300, 900 more to the next level: 4 more such gains.
    EXPECT_EQ(Lines()[0], "200 : 300/1000 More : 4");
    Deliver(*m_mode, Param(0x00B1, 21, 5)); // not one of the long values
    EXPECT_EQ(m_chat->m_lines.size(), 1u);
}

TEST_F(CharParameters, StatPacketsStoreTheirValues) {
    m_mode->m_isStatUpPending = 1;
    // The bytes after the id are the variable, a success flag and the value. Variable 13 maps to
    // stat 0 and 14 to stat 1. A refusal must end the waiting state but must not store its 90.
    std::vector<uint8_t> refused = {0xBC, 0x00, 13, 0, 0, 90};
    Deliver(*m_mode, refused);
    EXPECT_EQ(m_mode->m_isStatUpPending, 0);
    EXPECT_EQ(g_session.m_stats[0], 0);
    std::vector<uint8_t> raised = {0xBC, 0x00, 14, 0, 1, 200};
    Deliver(*m_mode, raised);
    EXPECT_EQ(g_session.m_stats[1], 200);

    // The size is 2 + 2 + 12 + 28: id, points, six pairs of stat and raise cost as bytes, and
    // fourteen 16-bit values. Pair 5 lies at offsets 14 and 15, which hold 20 and 21.
    std::vector<uint8_t> stats(44);
    PacketOut out(stats.data(), stats.size());
    out.U16(0, 0x00BD);
    out.U16(2, 0xFFFF); // -1 status points
    for (int i = 0; i < 12; ++i)
        out.U8(size_t(4 + i), uint32_t(10 + i));
    // The values go in as 16-bit patterns, -100 as 0xFF9C, so they return negative only if the
    // reader extends the sign.
    for (int i = 0; i < 14; ++i)
        out.U16(size_t(16 + 2 * i), uint32_t(uint16_t(-100 - i)));
    Deliver(*m_mode, stats);
    EXPECT_EQ(g_session.m_statusPoints, -1);
    EXPECT_EQ(g_session.m_stats[5], 20);
    EXPECT_EQ(g_session.m_statRaiseCosts[5], 21);
    EXPECT_EQ(g_session.m_derivedValues[0], -100);
    EXPECT_EQ(g_session.m_derivedValues[13], -113);

    // Variable 37 is the last of the six costs, index 5.
    std::vector<uint8_t> cost = {0xBE, 0x00, 37, 0, 250};
    Deliver(*m_mode, cost);
    EXPECT_EQ(g_session.m_statRaiseCosts[5], 250);
    cost[2] = 38; // past the costs: nothing stored
    Deliver(*m_mode, cost);
    EXPECT_EQ(g_session.m_statRaiseCosts[5], 250);
}

// Kind 5 is HP and kind 7 is SP. An amount of 0 leaves HP at 40 but still starts effect 331, and
// 25 raises SP from 10 to 35 with effect 332.
TEST_F(CharParameters, RecoveryOfNothingStillShowsTheNumberAndTheEffect) {
    CPlayer* player = m_mode->m_world->m_player;
    ASSERT_NE(player, nullptr);
    g_session.m_hp = 40;
    g_session.m_sp = 10;
    std::vector<uint8_t> recovery = {0x3D, 0x01, 5, 0, 0, 0};
    Deliver(*m_mode, recovery);
    EXPECT_EQ(g_session.m_hp, 40);
    EXPECT_EQ(CountEffects(*player, 331), 1);
    recovery[2] = 7;
    recovery[4] = 25;
    Deliver(*m_mode, recovery);
    EXPECT_EQ(g_session.m_sp, 35);
    EXPECT_EQ(CountEffects(*player, 332), 1);
    recovery[2] = 6; // not HP nor SP
    Deliver(*m_mode, recovery);
    EXPECT_EQ(g_session.m_sp, 35);
}

TEST_F(CharParameters, AnEffectWithANumberShowsItsColourOnTheActor) {
    RecordingActor* other = AddWorldActor(*m_mode->m_world, kOtherId);
    struct Case {
        int effect;
        int numbers;
        intptr_t colour;
    };
    // The counts are running totals, as the actor is not cleared between rows: 400 adds no number,
    // so its row stays at 2. A colour of 0 marks a row without a colour check. The unsigned
    // literals keep the high bits clear when intptr_t is 64 bits wide.
    const Case cases[] = {
        {659, 1, intptr_t(0xFFFF0000u)}, {664, 2, intptr_t(0xFFFF55B1u)}, {400, 2, 0}};
    g_session.m_hp = 10;
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(14);
        PacketOut out(bytes.data(), bytes.size());
        out.U16(0, 0x0284);
        out.U32(2, kOtherId);
        out.U32(6, uint32_t(c.effect));
        out.U32(10, 77);
        Deliver(*m_mode, bytes);
        EXPECT_EQ(other->Count(AM_DAMAGE_NUMBER), c.numbers);
        if (c.colour) {
            EXPECT_EQ(other->Last(AM_DAMAGE_NUMBER)->b, c.colour);
        }
    }
    EXPECT_EQ(g_session.m_hp, 10); // another actor's heal is not the own HP
}

} // namespace
