// The homunculus's, mercenary's and further companion's status packets on the fixture map: the
// information records, the single changes by type, the starvation warning and the values the
// gauges and the AI scripts read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"
#include "support/msg_text_overrides.h"
#include "support/recording_actor.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

namespace {

// Delivers the status packets of three companions to a mode on the fixture map and checks the
// session's records, gauges and AI values, the warning in the chat and how often the windows are
// laid out. The packet builders write each field at its fixed offset, and Deliver hands the bytes
// to the handlers. Windows that would show the values are replaced through the catalogue by
// RefreshNotingWnd, which only records. The session is global, so AfterExit puts back every part
// of it that the packets touch. Mercenary and further companion changes count only after their
// full record has arrived, so the tests send that first.
constexpr uint32_t kHomunId = 130001, kMerceId = 130002, kCompanionId = 130003;

// Records messages and counts Invalidate calls as layouts, without passing either on to UIWindow.
// The set-up message is left out because it comes from making the window and not from a packet.
struct RefreshNotingWnd : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        if (message != kWndMsgSetUp)
            messages.push_back(message);
        return 0;
    }
    void Invalidate() override { ++layouts; }
    std::vector<int> messages;
    int layouts = 0;
};
UIWindow* MakeRefreshNotingWnd() {
    return new RefreshNotingWnd();
}

// Notes each body sprite it is given instead of loading one, so a test can see both the job and
// the number of calls.
struct CompanionActor : RecordingActor {
    void SetBodySprite(int job) override { bodySprites.push_back(job); }
    std::vector<int> bodySprites;
};

// Neighbouring fields hold different values, so a read at a neighbour's offset would show in the
// checks.
struct HomunInfo {
    std::string name = "Lif";
    int flags = 1, level = 12, hunger = 50, intimacy = 250, accessory = 0;
    int hp = 300, maxHp = 400, sp = 30, maxSp = 40, exp = 1234, maxExp = 5000;
    int skillPoints = 3, aiRange = 2;
};
// The record is 71 bytes: the id at 0, the name from 2 to 25, and the last word at 69. The offsets
// after the flag byte at 26 are odd, so the fields are not aligned.
std::vector<uint8_t> HomunInfoPacket(const HomunInfo& h) {
    std::vector<uint8_t> b(71);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_HOMUN_INFO);
    // At most 24 bytes are copied. A shorter name is followed by the vector's zeros, while one of
    // 24 fills the field and has no closing zero.
    std::memcpy(b.data() + 2, h.name.data(), std::min<size_t>(h.name.size(), 24));
    out.U8(26, uint32_t(h.flags));
    out.U16(27, uint32_t(h.level));
    out.U16(29, uint32_t(h.hunger));
    out.U16(31, uint32_t(h.intimacy));
    out.U16(33, uint32_t(h.accessory));
    // The eight stats stand at 35, 37 and so on to 49 and hold 10 to 17, so a stat's value tells
    // its index.
    for (int i = 0; i < 8; ++i)
        out.U16(35 + 2 * size_t(i), uint32_t(10 + i));
    out.U16(51, uint32_t(h.hp));
    out.U16(53, uint32_t(h.maxHp));
    out.U16(55, uint32_t(h.sp));
    out.U16(57, uint32_t(h.maxSp));
    out.U32(59, uint32_t(h.exp));
    out.U32(63, uint32_t(h.maxExp));
    out.U16(67, uint32_t(h.skillPoints));
    out.U16(69, uint32_t(h.aiRange));
    return b;
}

// The type is at byte 3 and byte 2 stays zero, so the id and the value begin at 4 and 8.
std::vector<uint8_t> HomunChange(int type, uint32_t id, int value) {
    std::vector<uint8_t> b(12);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_HOMUN_CHANGE);
    out.U8(3, uint32_t(type));
    out.U32(4, id);
    out.U32(8, uint32_t(value));
    return b;
}

// The homunculus, the mercenary and the further companion share this layout, and the caller
// chooses between them by the packet id.
std::vector<uint8_t> StatChange(uint16_t id, int type, int value) {
    std::vector<uint8_t> b(8);
    PacketOut out(b.data(), b.size());
    out.U16(0, id);
    out.U16(2, uint32_t(type));
    out.U32(4, uint32_t(value));
    return b;
}

// The record is 80 bytes. The stats come before the name here, from 6 to 21, and the name takes 22
// to 45.
std::vector<uint8_t> MerceInfoPacket(const std::string& name) {
    std::vector<uint8_t> b(80);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_MERCE_INFO);
    out.U32(2, kMerceId);
    for (int i = 0; i < 8; ++i)
        out.U16(6 + 2 * size_t(i), uint32_t(20 + i));
    std::memcpy(b.data() + 22, name.data(), std::min<size_t>(name.size(), 24));
    out.U16(46, 33);
    out.U32(48, 7000);
    out.U32(52, 8000);
    out.U32(56, 700);
    out.U32(60, 800);
    out.U32(64, 1767225600);
    // Only two bytes are sent, so -4 travels as 0xFFFC and the reader has to extend the sign.
    out.U16(68, uint32_t(-4));
    out.U32(70, 5);
    out.U32(74, 66);
    out.U16(78, 9);
    return b;
}

class CompanionStatus : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        // The factories have to be replaced before any of these windows is made, as a window
        // already made would keep its real type.
        for (int id : {kHomunInfoWnd, kHomunSkillListWnd, kMerInfoWnd})
            SetCatalogueFactory(id, &MakeRefreshNotingWnd);
        m_texts.Set(1018, "starving");
    }
    void AfterExit() override {
        // The catalogue outlives the test, so the replacements are taken out again.
        for (int id : {kHomunInfoWnd, kHomunSkillListWnd, kMerInfoWnd})
            SetCatalogueFactory(id, nullptr);
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.m_homunStatus = {};
        g_session.m_merceStatus = {};
        g_session.ClearHomunculusInfo();
        g_session.ClearMercenaryInfo();
        g_session.m_homunAIValues = {};
        g_session.m_merAIValues = {};
        // An id of -1 stands for no companion, which is the state each test starts from.
        g_session.m_homunId = g_session.m_merId = g_session.m_fourthCompanionId = -1;
        g_session.m_isHomunculusOnMap = 0;
        g_session.m_homunType = 0;
        g_session.m_homunSkillPoint = 0;
        std::memset(g_session.m_homunName, 0, sizeof g_session.m_homunName);
        std::memset(g_session.m_fourthInfo, 0, sizeof g_session.m_fourthInfo);
    }
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        // The base may end its set-up without a mode, and then there is nothing to add a window
        // for.
        if (m_mode)
            m_chat = AddChatWindow();
    }
    CWorld& World() { return *m_mode->m_world; }
    // The homunculus's window is made only for a homunculus; its making is not the packets' doing.
    RefreshNotingWnd* OpenHomunWnd() {
        // The id is lent only while the window is made and then put back, so a test that starts
        // without a homunculus still does.
        const int saved = g_session.m_homunId;
        g_session.m_homunId = int(kHomunId);
        auto* window = dynamic_cast<RefreshNotingWnd*>(g_windowMgr.MakeWindow(kHomunInfoWnd));
        g_session.m_homunId = saved;
        EXPECT_NE(window, nullptr);
        // Layouts done while the window was made are not the packet's, so counting starts here.
        if (window)
            window->layouts = 0;
        return window;
    }
    // Works as OpenHomunWnd does, with the mercenary's id lent for the making of its window.
    RefreshNotingWnd* OpenMerceWnd() {
        const int saved = g_session.m_merId;
        g_session.m_merId = int(kMerceId);
        auto* window = dynamic_cast<RefreshNotingWnd*>(g_windowMgr.MakeWindow(kMerInfoWnd));
        g_session.m_merId = saved;
        EXPECT_NE(window, nullptr);
        if (window)
            window->layouts = 0;
        return window;
    }
    // Gives null when the window is not open or is not one of the recording kind.
    RefreshNotingWnd* Window(int id) {
        return dynamic_cast<RefreshNotingWnd*>(g_windowMgr.GetWindow(id));
    }
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
};

TEST_F(CompanionStatus, TheHomunculusInformationFillsTheSessionAndTheGauges) {
    // The skill list must be open before the packet arrives, or the refresh it is sent would have
    // no receiver.
    g_windowMgr.MakeWindow(kHomunSkillListWnd);
    HomunInfo info;
    // A name that fills its field brings no closing zero, so the session has to add its own after
    // the 24 bytes.
    info.name = std::string(24, 'h');
    Deliver(*m_mode, HomunInfoPacket(info));
    EXPECT_EQ(std::string(g_session.m_homunName), std::string(24, 'h'));
    const CGameSession::HomunStatus& h = g_session.m_homunStatus;
    EXPECT_EQ(h.flags, 1);
    EXPECT_EQ(h.level, 12);
    EXPECT_EQ(h.intimacy, 250);
    EXPECT_EQ(h.stats[0], 10);
    EXPECT_EQ(h.stats[7], 17);
    EXPECT_EQ(h.exp, 1234);
    EXPECT_EQ(h.maxExp, 5000);
    // The gauges run HP, SP and hunger, each followed by its maximum. The 100 is not in the
    // packet; it is the fixed maximum of the hunger.
    const int gauges[6] = {300, 400, 30, 40, 50, 100};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g_session.m_homunInfo[i], gauges[i]) << i;
    EXPECT_EQ(g_session.m_homunAIValues.hp, 300);
    EXPECT_EQ(g_session.m_homunAIValues.maxSp, 40);
    EXPECT_EQ(g_session.m_homunAIValues.attackRange, 2);
    EXPECT_EQ(g_session.m_homunSkillPoint, 3);
    // Message 23 comes exactly once.
    EXPECT_EQ(Window(kHomunSkillListWnd)->messages, std::vector<int>{23});
    EXPECT_TRUE(m_chat->m_lines.empty());
}

TEST_F(CompanionStatus, StarvationIsWarnedOnceAtEachWarnedHunger) {
    struct Step {
        int hunger;
        bool warned;
    };
    // The warned values here are 10, 5 and 1, and the last one warned of is remembered. Going from
    // 10 to 9 and back to 10 stays silent, as 10 is still the last; after 5 the same 10 warns
    // again. The second 1 repeats the last and is silent.
    const Step steps[] = {{11, false}, {10, true}, {9, false}, {10, false},
                          {5, true},   {10, true}, {1, true},  {1, false}};
    HomunInfo info;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hunger);
        // Each step is judged alone, so the lines of the step before are removed.
        m_chat->m_lines.clear();
        info.hunger = s.hunger;
        Deliver(*m_mode, HomunInfoPacket(info));
        ASSERT_EQ(m_chat->m_lines.size(), s.warned ? 1u : 0u);
        if (s.warned) {
            EXPECT_EQ(m_chat->m_lines[0].text, "starving");
            EXPECT_EQ(m_chat->m_lines[0].colour, 0x0000FFu);
        }
    }
}

TEST_F(CompanionStatus, HomunculusChangesByType) {
    // The actor has to be on the map: its job 6001 is where the homunculus's type comes from, as
    // the change packet carries only the id.
    CompanionActor* homun = AddWorldActor<CompanionActor>(World(), kHomunId, 6001);
    ASSERT_NE(OpenHomunWnd(), nullptr);
    Deliver(*m_mode, HomunChange(0, kHomunId, 0));
    EXPECT_EQ(g_session.m_homunId, int(kHomunId));
    EXPECT_EQ(g_session.m_isHomunculusOnMap, 1);
    EXPECT_EQ(g_session.m_homunType, 6001);
    Deliver(*m_mode, HomunChange(1, kHomunId, 777));
    EXPECT_EQ(g_session.m_homunStatus.intimacy, 777);
    // Type 2 is the hunger, which is kept in the fifth gauge and not in the status record.
    Deliver(*m_mode, HomunChange(2, kHomunId, 42));
    EXPECT_EQ(g_session.m_homunInfo[4], 42);
    Deliver(*m_mode, HomunChange(3, kHomunId, 10091));
    EXPECT_EQ(g_session.m_homunStatus.accessory, 10091);
    Deliver(*m_mode, HomunChange(3, kHomunId, 0));
    EXPECT_EQ(g_session.m_homunStatus.accessory, 0);
    // Two accessory packets arrived but only one body sprite was set, the actor's own job.
    EXPECT_EQ(homun->bodySprites, std::vector<int>{6001});
    // The hunger is shown twice: by the session's refresh and by the handler's own layout.
    EXPECT_EQ(Window(kHomunInfoWnd)->layouts, 5);
    // Without staff rights the values are not printed.
    EXPECT_TRUE(m_chat->m_lines.empty());
}

TEST_F(CompanionStatus, EachStoredValueLaysTheCompanionsWindowOutAgain) {
    // Both windows are open in every case, so a packet that refreshes the wrong companion's window
    // is noticed too.
    RefreshNotingWnd* homun = OpenHomunWnd();
    RefreshNotingWnd* merce = OpenMerceWnd();
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(merce, nullptr);
    struct Case {
        std::vector<uint8_t> packet;
        int homunLayouts, merceLayouts;
    };
    // The order matters for the mercenary: its changes are ignored until its information has
    // arrived, so that packet stands before them. A homunculus HP change lays out twice, once for
    // the value and once for the closing refresh, while a mercenary change does so once even for
    // type 42, which stores nothing.
    const Case cases[] = {
        {HomunInfoPacket(HomunInfo{}), 7, 0},
        {StatChange(PACKET_ZC_HOMUN_STAT_CHANGE, 5, 10), 2, 0},
        {StatChange(PACKET_ZC_HOMUN_STAT_CHANGE, 6, 10), 1, 0}, // only the closing refresh
        {MerceInfoPacket("Merc"), 0, 4},
        {StatChange(PACKET_ZC_MERCE_STAT_CHANGE, 5, 10), 0, 1},
        {StatChange(PACKET_ZC_MERCE_STAT_CHANGE, 42, 10), 0, 1},
    };
    for (const Case& c : cases) {
        // The id is put together from its two bytes, low byte first, and shown in hexadecimal to
        // name the failing packet.
        SCOPED_TRACE(testing::Message() << std::hex << (c.packet[0] | c.packet[1] << 8));
        // Counting starts anew for each packet, so the numbers in the table are not sums.
        homun->layouts = merce->layouts = 0;
        Deliver(*m_mode, c.packet);
        EXPECT_EQ(homun->layouts, c.homunLayouts);
        EXPECT_EQ(merce->layouts, c.merceLayouts);
    }
}

TEST_F(CompanionStatus, TheWindowsAreNotLaidOutWhileNoGameModeRuns) {
    RefreshNotingWnd* homun = OpenHomunWnd();
    RefreshNotingWnd* merce = OpenMerceWnd();
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(merce, nullptr);
    // Both refreshes look at the current mode type: at 0 they do nothing, and at 1 the same calls
    // lay each window out once.
    g_modeMgr.m_curModeType = 0;
    g_session.RelayoutFrameWnd3();
    g_session.RelayoutFrameWnd4();
    g_modeMgr.m_curModeType = 1;
    EXPECT_EQ(homun->layouts, 0);
    EXPECT_EQ(merce->layouts, 0);
    g_session.RelayoutFrameWnd3();
    g_session.RelayoutFrameWnd4();
    EXPECT_EQ(homun->layouts, 1);
    EXPECT_EQ(merce->layouts, 1);
    // Without the windows nothing is laid out.
    g_windowMgr.DeleteWindow(kHomunInfoWnd);
    g_windowMgr.DeleteWindow(kMerInfoWnd);
    // There is nothing left to count; the calls only have to return without a window to work on.
    g_session.RelayoutFrameWnd3();
    g_session.RelayoutFrameWnd4();
}

TEST_F(CompanionStatus, AnAccessoryForAHomunculusOffTheScreenChangesNothing) {
    // The id matches the packets, so the missing actor is the only reason for them to be ignored.
    // Both taking the accessory off and changing it are tried.
    g_session.m_homunId = int(kHomunId);
    g_session.m_homunStatus.accessory = 10091;
    ASSERT_NE(OpenHomunWnd(), nullptr);
    for (int value : {0, 10092})
        Deliver(*m_mode, HomunChange(3, kHomunId, value));
    EXPECT_EQ(g_session.m_homunStatus.accessory, 10091);
    // Since nothing was stored, the window is not laid out either.
    EXPECT_EQ(Window(kHomunInfoWnd)->layouts, 0);
    // The id change without the actor takes the id only.
    Deliver(*m_mode, HomunChange(0, kHomunId + 5, 0));
    EXPECT_EQ(g_session.m_homunId, int(kHomunId + 5));
    EXPECT_EQ(g_session.m_isHomunculusOnMap, 0);
}

TEST_F(CompanionStatus, HomunculusStatChangesSetHpSpAndExperience) {
    // Types 5 and 7 set HP and SP in gauges 0 and 2, and type 1 sets the experience in the status
    // record.
    Deliver(*m_mode, StatChange(PACKET_ZC_HOMUN_STAT_CHANGE, 5, 111));
    Deliver(*m_mode, StatChange(PACKET_ZC_HOMUN_STAT_CHANGE, 7, 22));
    Deliver(*m_mode, StatChange(PACKET_ZC_HOMUN_STAT_CHANGE, 1, 3333));
    Deliver(*m_mode, StatChange(PACKET_ZC_HOMUN_STAT_CHANGE, 6, 999)); // not the homunculus's
    EXPECT_EQ(g_session.m_homunInfo[0], 111);
    // The AI scripts read their own copy of the values, which has to change together with the
    // gauge.
    EXPECT_EQ(g_session.m_homunAIValues.hp, 111);
    EXPECT_EQ(g_session.m_homunInfo[2], 22);
    EXPECT_EQ(g_session.m_homunStatus.exp, 3333);
    // Type 6 would belong to gauge 1, the maximum HP, which stays at zero because the homunculus's
    // handler does not take that type.
    EXPECT_EQ(g_session.m_homunInfo[1], 0);
}

TEST_F(CompanionStatus, MercenaryChangesBeforeItsInformationAreIgnored) {
    Deliver(*m_mode, StatChange(PACKET_ZC_MERCE_STAT_CHANGE, 5, 50));
    EXPECT_EQ(g_session.m_merInfo[0], 0);
    // The change must not mark the record valid by itself; only the information packet does that.
    EXPECT_EQ(g_session.m_merceStatus.valid, 0);
}

TEST_F(CompanionStatus, TheMercenaryInformationAndItsChangesByType) {
    AddWorldActor<CompanionActor>(World(), kMerceId, 6017);
    // One skill is put in beforehand to show that new information empties the list.
    g_session.m_merceSkillList.push_back(SkillInfo());
    Deliver(*m_mode, MerceInfoPacket(std::string(24, 'm')));
    // This is a reference into the session, so the later checks see each packet's effect without
    // fetching the record again.
    const CGameSession::MerceStatus& m = g_session.m_merceStatus;
    EXPECT_TRUE(g_session.m_merceSkillList.empty());
    EXPECT_EQ(g_session.m_merId, int(kMerceId));
    EXPECT_EQ(m.valid, 1);
    // The job is not in the packet; it is taken from the actor that was added under the
    // mercenary's id.
    EXPECT_EQ(m.spriteJob, 6017);
    EXPECT_EQ(std::string(g_session.m_merceName), std::string(24, 'm'));
    EXPECT_EQ(m.stats[0], 20);
    EXPECT_EQ(m.stats[7], 27);
    EXPECT_EQ(m.level, 33);
    const int gauges[4] = {7000, 8000, 700, 800};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_session.m_merInfo[i], gauges[i]) << i;
    EXPECT_EQ(m.expireTime, 1767225600u);
    EXPECT_EQ(m.faith, -4);
    EXPECT_EQ(m.summonCount, 5);
    EXPECT_EQ(m.killCount, 66);
    EXPECT_EQ(g_session.m_merAIValues.attackRange, 9);

    struct Case {
        int type;
        const int* field;
    };
    // Each type is paired with the address of the field it must set. The types do not follow the
    // order of the stats: 165 sets stat 6, while 53 sets stat 7.
    const Case cases[] = {{5, &g_session.m_merInfo[0]},
                          {6, &g_session.m_merInfo[1]},
                          {7, &g_session.m_merInfo[2]},
                          {8, &g_session.m_merInfo[3]},
                          {41, &m.stats[0]},
                          {49, &m.stats[2]},
                          {53, &m.stats[7]},
                          {165, &m.stats[6]},
                          {189, &m.killCount},
                          {190, &m.faith}};
    int value = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The value grows before each packet, from 501 to 510, so no field can pass with a value
        // left by an earlier case.
        Deliver(*m_mode, StatChange(PACKET_ZC_MERCE_STAT_CHANGE, c.type, ++value));
        EXPECT_EQ(*c.field, value);
    }
    // Types 5 and 8 were the first and the fourth case, hence 501 and 504 in the copy for the AI
    // scripts.
    EXPECT_EQ(g_session.m_merAIValues.hp, 501);
    EXPECT_EQ(g_session.m_merAIValues.maxSp, 504);
    // A type that selects nothing changes nothing.
    const CGameSession::MerceStatus before = m;
    Deliver(*m_mode, StatChange(PACKET_ZC_MERCE_STAT_CHANGE, 42, 1));
    EXPECT_EQ(std::memcmp(&before, &m, sizeof before), 0);
}

TEST_F(CompanionStatus, TheFurtherCompanionsGaugesFollowItsStatus) {
    RecordingActor* companion = AddWorldActor(World(), kCompanionId, 2000);
    // Sent before any status on purpose: the actor is on the map, but the session does not know it
    // as the companion yet, so neither the gauge nor the actor may change.
    Deliver(*m_mode, StatChange(PACKET_ZC_COMPANION_STAT_CHANGE, 5, 10));
    EXPECT_EQ(g_session.m_fourthInfo[0], 0) << "no companion yet";
    EXPECT_EQ(companion->Count(34), 0);
    std::vector<uint8_t> b(22);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_COMPANION_STATUS);
    out.U32(2, kCompanionId);
    out.U32(6, 90);
    out.U32(10, 100);
    out.U32(14, 9);
    out.U32(18, 10);
    Deliver(*m_mode, b);
    EXPECT_EQ(g_session.m_fourthCompanionId, int(kCompanionId));
    const int values[4] = {90, 100, 9, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_session.m_fourthInfo[i], values[i]) << i;
    // The status sends the actor message 34 once, after all four values were taken.
    EXPECT_EQ(companion->Count(34), 1);
    // Types 5 to 8 fill slots 0 to 3 in order, and the values 1005 to 1008 tell the slots apart.
    for (const auto& [type, slot] : {std::pair{5, 0}, {6, 1}, {7, 2}, {8, 3}}) {
        Deliver(*m_mode, StatChange(PACKET_ZC_COMPANION_STAT_CHANGE, type, 1000 + type));
        EXPECT_EQ(g_session.m_fourthInfo[slot], 1000 + type);
    }
    Deliver(*m_mode, StatChange(PACKET_ZC_COMPANION_STAT_CHANGE, 1, 1));
    // One for the status, four for the changes and one more for type 1, which sets no gauge here
    // but still sends the message.
    EXPECT_EQ(companion->Count(34), 6);
}

} // namespace
