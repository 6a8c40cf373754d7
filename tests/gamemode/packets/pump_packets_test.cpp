// The packets the pump handles itself, the skill cool-downs, the play-time notices and the
// battleground queue's answers, each sent by the zone peer through the real connection.

#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "app/display_options.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "session/guild_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/entry_queue_mgr.h"
#include "ui/windows/social/entryqueue/entry_queue_wnds.h"
#include "zone_pump_test.h"

namespace {

// Collects the text of platform message boxes so that a test can compare what a pumped packet made
// the client say. BeforeZoneEntry empties the store, KeepBoxes starts filling it, and a test then
// sends its packets with Run and reads s_boxes. EntryQueuePackets builds on this set-up but checks
// its boxes through m_spy.
class PumpPackets : public ZonePumpTest {
protected:
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        s_boxes.clear();
    }
    // Replaces the message box handler with one that records "caption|text" and answers IDOK at
    // once, so the pump goes on without a user. Call it before the packet that raises the box.
    void KeepBoxes() {
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& r) {
            s_boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
    }
    // Static because the handler lambda captures nothing and so cannot reach a member of the
    // fixture object. It therefore outlives a test and has to be emptied before the next one.
    static inline std::vector<std::string> s_boxes;
};

// One row of the table: before prepares the mode, the packet is pumped, then check reads the value
// it should have set. before matters where the expected value could already be there, as with
// m_isLeaving, which is set to 1 so that the 0 must come from the packet.
struct InPumpCase {
    const char* name;
    Bytes packet;
    std::function<void(CGameMode&)> before;
    std::function<void(CGameMode&)> check;
};

TEST_F(PumpPackets, TheInPumpIdsSetTheirValues) {
    KeepBoxes();
    const InPumpCase cases[] = {
        {"walking allowed again", Fixed(PACKET_ZC_MOVE_ALLOWED),
         [](CGameMode& m) { m.m_isLeaving = 1; },
         [](CGameMode& m) { EXPECT_EQ(m.m_isLeaving, 0); }},
        {"attack range, signed", AttackRange(-3), [](CGameMode&) {},
         [](CGameMode&) { EXPECT_EQ(g_session.m_playerAttackRange, -3); }},
        {"guild menu mask", Fixed(PACKET_ZC_GUILD_MENU_MASK, Le32(0xA5A5A5A5u)), [](CGameMode&) {},
         [](CGameMode&) { EXPECT_EQ(g_guildInfo.m_guildMenuMask, 0xA5A5A5A5u); }},
        {"team scores", Fixed(PACKET_ZC_BATTLE_SCORE, Cat({Le16(0xFFFF), Le16(12)})),
         [](CGameMode&) {},
         [](CGameMode&) {
             // 0xFFFF on the wire reads as a signed 16-bit value, so it is -1 and not 65535. The
             // 12 in the second field shows that the two scores are not swapped.
             EXPECT_EQ(g_session.m_teamScoreA, -1);
             EXPECT_EQ(g_session.m_teamScoreB, 12);
         }},
        {"store search mark", Fixed(PACKET_ZC_STORE_SEARCH_MARK, Cat({Le16(40), Le16(0xFFFF)})),
         [](CGameMode&) {},
         [](CGameMode&) {
             EXPECT_EQ(g_session.m_storeSearchMarkX, 40);
             EXPECT_EQ(g_session.m_storeSearchMarkY, -1);
         }},
        {"no encryption", Fixed(PACKET_SC_NO_ENCRYPTION), [](CGameMode&) {},
         [](CGameMode&) {
             // Compares the whole list, so it also fails if an earlier row raised a box: s_boxes
             // is not emptied between rows.
             EXPECT_EQ(s_boxes, std::vector<std::string>{"Error|No Packet Encryption !!!"});
         }},
    };
    for (const InPumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*m_mode);
        Run(c.packet);
        c.check(*m_mode);
        // The connection must outlast each row, including the one that raises the error box.
        EXPECT_TRUE(ConnectionInstance()->IsConnected());
    }
    // Both values live in globals rather than in the fixture, so they are put back by hand.
    g_guildInfo.m_guildMenuMask = 0;
    g_session.m_playerAttackRange = 1;
}

// Six bytes, the skill id in two and the duration in milliseconds in four. The same bytes serve as
// the body of the single packet and as one element of the list packet.
Bytes Cooldown(uint16_t skill, uint32_t duration) {
    return Cat({Le16(skill), Le32(duration)});
}

TEST_F(PumpPackets, ACooldownStartsOnEverySlotThatHoldsTheSkill) {
    // The first value of a row is the skill id. Rows one and three hold skill 5 and must both
    // start; the row with skill 6 must be passed over. The numbers differ so that the checks can
    // tell the rows apart: 3 is the first row's m_y and 7 the third row's m_slotIndex.
    g_session.m_shortcutDrawn = {{5, 1, 2, 3}, {6, 0, 0, 0}, {5, 7, 8, 9}};
    g_session.m_quickSlotDrawn = {{5, 4, 4, 4}};
    // Read before the packet is pumped and compared exactly with the start and end times below, so
    // the test clock must stand still during Run.
    const uint32_t now = platform::timeGetTime();
    Run(Packet(PACKET_ZC_SKILL_COOLDOWN, Cooldown(5, 1500)));
    // An assertion, not an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(g_session.m_skillCooldowns.size(), 1u);
    const SkillCooldown& c = g_session.m_skillCooldowns.front();
    EXPECT_EQ(c.skillId, 5);
    EXPECT_EQ(c.duration, 1500u);
    EXPECT_EQ(c.endTime, now + 1500);
    ASSERT_EQ(c.shortcutSlots.size(), 2u);
    EXPECT_EQ(c.shortcutSlots.front().m_y, 3);
    EXPECT_EQ(std::next(c.shortcutSlots.begin(), 1)->m_slotIndex, 7);
    EXPECT_EQ(std::next(c.shortcutSlots.begin(), 1)->m_startTime, now);
    EXPECT_EQ(std::next(c.shortcutSlots.begin(), 1)->m_duration, 1500u);
    ASSERT_EQ(c.quickSlots.size(), 1u);
    EXPECT_EQ(c.quickSlots.front().m_x, 4);
}

TEST_F(PumpPackets, ACooldownListStartsOneCooldownPerWholeElement) {
    // The number of elements follows from the length: 12 bytes hold two elements of six, while 9
    // bytes hold one and leave three over, which must start nothing.
    struct Case {
        Bytes body;
        std::vector<int> skills;
    } cases[] = {
        {{}, {}},
        {Cat({Cooldown(5, 100), Cooldown(6, 200)}), {5, 6}},
        {Cat({Cooldown(7, 100), Bytes{1, 2, 3}}), {7}},
    };
    for (const Case& c : cases) {
        // Cooldowns stay in the session from one packet to the next, so the list is emptied to
        // count this packet's alone.
        g_session.m_skillCooldowns.clear();
        Run(Packet(PACKET_ZC_SKILL_COOLDOWN_LIST, c.body, true));
        std::vector<int> started;
        for (const SkillCooldown& cooldown : g_session.m_skillCooldowns)
            started.push_back(cooldown.skillId);
        // The 4 stands for the packet's id and length fields, so the last case is reported as 13
        // bytes.
        EXPECT_EQ(started, c.skills) << c.body.size() + 4 << " bytes";
    }
}

TEST_F(PumpPackets, APlaybackRunsCooldownsOnTheReplayClock) {
    CReplayMgr::GetInstance()->m_playPosition = 5000;
    g_isReplayPlayback = 1;
    const Bytes packet = Packet(PACKET_ZC_SKILL_COOLDOWN, Cooldown(9, 700));
    // Calls the handler directly instead of pumping, so the playback flag is on for this one call
    // only.
    OnSkillCooldown(*m_mode, PacketIn(packet.data(), packet.size()));
    // Both globals are put back before the first assertion, since a failed ASSERT leaves the test
    // at once and would leave playback switched on.
    g_isReplayPlayback = 0;
    CReplayMgr::GetInstance()->m_playPosition = 0;
    ASSERT_EQ(g_session.m_skillCooldowns.size(), 1u);
    // The replay position takes the place of the system time: 5000 + 700 = 5700.
    EXPECT_EQ(g_session.m_skillCooldowns.front().endTime, 5700u);
}

// Joins the balloon's lines with nothing between them, so a notice laid out over several lines
// compares as one string. "(none)" keeps a missing balloon apart from an empty one.
std::string BalloonText(const CGameMode& mode) {
    if (!mode.m_announceBalloon)
        return "(none)";
    std::string text;
    for (const std::string& line : mode.m_announceBalloon->m_lines)
        text += line;
    return text;
}

constexpr uint32_t kMinute = 60000, kHour = 60 * kMinute;

TEST_F(PumpPackets, ThePlayTimeIsShownOncePerHourOnTheKoreanService) {
    g_serviceType = kServiceKorea;
    // The notice counts whole hours, so 1 h 59 min must give 1 and not round up to 2.
    m_clock.Advance(kHour + 59 * kMinute);
    Pump();
    EXPECT_EQ(BalloonText(*m_mode),
              FormatChecked(CodePageLiteral("%d 시간이 경과했습니다.", 949), {1}));
    const uint32_t shown = m_mode->m_announceTime;
    EXPECT_EQ(shown, platform::timeGetTime());
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    EXPECT_EQ(m_mode->m_announceBalloon->m_y, 51);
    // The balloon is placed by the renderer's width when there is one, otherwise by the global
    // screen width.
    const int width = g_renderer ? g_renderer->m_screenWidth : g_screenWidth;
    // Centres the balloon on the screen. With a width of 1024 and a balloon of 200 this is 192 -
    // 100 + 320 = 412, which leaves 412 on either side.
    EXPECT_EQ(m_mode->m_announceBalloon->m_x,
              (width - 640) / 2 - m_mode->m_announceBalloon->m_w / 2 + 320);
    EXPECT_EQ(m_mode->m_announceBalloon->m_textColor, 0x62B0FFu);
    // Half a minute later it is still hour 1, so a second pump must leave the announce time as it
    // was.
    m_clock.Advance(kMinute / 2);
    Pump();
    EXPECT_EQ(m_mode->m_announceTime, shown) << "once in the hour";

    // Set counts from the login time, so this is exactly three hours whatever was advanced before.
    // The three-hour text also advises a rest.
    m_clock.Set(g_session.m_loginAcceptTime + 3 * kHour);
    Pump();
    EXPECT_EQ(
        BalloonText(*m_mode),
        FormatChecked(CodePageLiteral("%d 시간이 경과했습니다. 잠시 쉬었다 하시기 바랍니다.", 949),
                      {3}));
    EXPECT_EQ(g_lastPlayHourShown, 3u);
    const uint32_t third = m_mode->m_announceTime;
    m_clock.Advance(kMinute);
    Pump();
    EXPECT_EQ(m_mode->m_announceTime, third);
}

// Message 1403 belongs to the hour after three full hours and 1404 to the one after five; the
// times before, between and after them are silent.
TEST_F(PumpPackets, TheFourthAndSixthHoursAreShownThroughoutOnServiceFifteen) {
    g_serviceType = kServiceVietnam;
    struct Case {
        uint32_t elapsed;
        int msgId; // 0: nothing shown
    } cases[] = {
        {2 * kHour + 30 * kMinute, 0},    {3 * kHour, 1403},
        {3 * kHour + 59 * kMinute, 1403}, {4 * kHour + 30 * kMinute, 0},
        {5 * kHour + kMinute, 1404},      {6 * kHour, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed / kMinute);
        m_clock.Set(g_session.m_loginAcceptTime + c.elapsed);
        const uint32_t before = m_mode->m_announceTime;
        Pump();
        if (c.msgId == 0) {
            EXPECT_EQ(m_mode->m_announceTime, before);
            continue;
        }
        // Unlike the hourly notice, this one is renewed by a later pump in the same hour: 3 h 00
        // and 3 h 59 both stamp the current time.
        EXPECT_EQ(m_mode->m_announceTime, platform::timeGetTime());
        const int hours = int(c.elapsed / kHour);
        EXPECT_EQ(BalloonText(*m_mode), FormatChecked("%d %s", {hours, GetMsgStr(c.msgId)}));
    }
    g_serviceType = kServiceKorea;
}

class EntryQueuePackets : public PumpPackets {
protected:
    void BeforeZoneEntry() override {
        PumpPackets::BeforeZoneEntry();
        // m_made records whether this call created the manager, so that AfterZoneExit deletes it
        // only in that case.
        m_made = CEntryQueueMgr::CreateInstance();
        m_queue = CEntryQueueMgr::GetInstance();
        // m_savedTable is still empty, so the swap leaves the global table empty for the two
        // entries below and keeps the real one aside.
        m_savedTable.swap(g_entryQueueTable);
        // The stand-by window shows the sum of the last two numbers as the queue's size: 5 + 6 =
        // 11 here, 3 + 3 = 6 for the other.
        Add(EntryQueueInfo{1, "bg_a", "Arena A", 5, 6});
        Add(EntryQueueInfo{2, "bg_b", "Arena B", 3, 3});
        m_queue->OnQueueClear(nullptr, 0);
    }
    void AfterZoneExit() override {
        // The manager's current entry points into the test's table, so it is cleared before that
        // table is swapped out and destroyed with the fixture.
        m_queue->Clear();
        g_entryQueueTable.swap(m_savedTable);
        if (m_made)
            CEntryQueueMgr::DeleteInstance();
        PumpPackets::AfterZoneExit();
    }
    static void Add(const EntryQueueInfo& info) {
        g_entryQueueTable.emplace(info.m_id, std::make_unique<EntryQueueInfo>(info));
    }
    // The stand-by window's lines: the queue's name, its size and the player's place.
    static std::vector<std::string> StandByLines() {
        // Without the window the cast gives null and the result is an empty list, so a comparison
        // fails instead of reading through a null pointer.
        auto* standBy =
            dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.GetWindow(kEntryQueueStandByWnd));
        if (!standBy)
            return {};
        return {standBy->m_lines[0], standBy->m_lines[1], standBy->m_lines[2]};
    }
    static std::vector<std::string> Lines(const char* name, int size, int position) {
        auto line = [](const char* utf8, const std::string& value) {
            return std::string(CodePageLiteral(utf8, 949)) + value;
        };
        return {line("전장 명칭: ", name), line("전장 필요 인원: ", std::to_string(size)),
                line("내 대기순번: ", std::to_string(position))};
    }
    std::map<int32_t, std::unique_ptr<EntryQueueInfo>> m_savedTable;
    // Gives the form in which m_spy records a box, the caption and the text in code page 949 with
    // a bar between.
    static std::string Box(const char* utf8) {
        return std::string(CodePageLiteral("메시지", 949)) + "|" + CodePageLiteral(utf8, 949);
    }
    bool m_made = false;
    CEntryQueueMgr* m_queue = nullptr;
};

TEST_F(EntryQueuePackets, AnAcceptedApplicationWaitsARefusedOneSaysWhy) {
    m_queue->SetCurrentEntry(g_entryQueueTable.at(1).get());
    Run(Fixed(PACKET_ZC_ENTRY_QUEUE_APPLY_ACK, Bytes{5}));
    EXPECT_FALSE(m_queue->IsWaiting());
    EXPECT_EQ(m_spy.m_boxes, std::vector<std::string>{Box("최대 인원을 초과하였습니다.")});
    Run(Fixed(PACKET_ZC_ENTRY_QUEUE_APPLY_ACK, Cat({Bytes{1}, Field("bg_a", 24)})));
    EXPECT_TRUE(m_queue->IsWaiting());
    // Still the one box from the refusal: acceptance raises none.
    EXPECT_EQ(m_spy.m_boxes.size(), 1u);
}

TEST_F(EntryQueuePackets, TheQueueStatusFindsTheEntryByNameWhenNoneIsCurrent) {
    Run(Fixed(PACKET_ZC_ENTRY_QUEUE_STATUS, Cat({Field("bg_b", 24), Le32(7)})));
    EXPECT_TRUE(m_queue->IsWaiting());
    ASSERT_NE(m_queue->CurrentEntry(), nullptr);
    EXPECT_EQ(m_queue->CurrentEntry()->m_id, 2);
    EXPECT_EQ(StandByLines(), Lines("bg_b", 6, 7));
}

TEST_F(EntryQueuePackets, ACancelForgetsTheEntryAndStopsWaitingOnlyWhenItWasCancelled) {
    struct Case {
        uint8_t result;
        bool waitingAfter;
        std::vector<std::string> boxes;
    } cases[] = {
        {3, true, {Box("잘못된 전장명 입니다.")}},
        {99, true, {}},
        {1, false, {Box("전장 입장 대기가 취소되었습니다.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        m_spy.m_boxes.clear();
        // A status starts each round because the cancel before it dropped the current entry, and
        // may have ended the wait.
        Run(Fixed(PACKET_ZC_ENTRY_QUEUE_STATUS, Cat({Field("bg_a", 24), Le32(1)})));
        Run(Fixed(PACKET_ZC_ENTRY_QUEUE_CANCEL_ACK, Bytes{c.result}));
        EXPECT_EQ(m_queue->IsWaiting(), c.waitingAfter);
        // The entry goes for each of the three results; only result 1 also ends the wait.
        EXPECT_EQ(m_queue->CurrentEntry(), nullptr);
        EXPECT_EQ(m_spy.m_boxes, c.boxes);
    }
}

TEST_F(EntryQueuePackets, AnOfferKeepsItsNameAndTheClearEndsTheWait) {
    Run(Fixed(PACKET_ZC_ENTRY_QUEUE_STATUS, Cat({Field("bg_a", 24), Le32(1)})));
    // A name that fills its whole field keeps 24 bytes and nothing of what follows.
    Run(Fixed(PACKET_ZC_ENTRY_QUEUE_OFFER,
              Cat({Field("bg_a", 24), Field("abcdefghijklmnopqrstuvwx", 24)})));
    EXPECT_EQ(std::string(m_queue->m_offerName), "abcdefghijklmnopqrstuvwx");
    Run(Fixed(PACKET_ZC_ENTRY_QUEUE_CLEAR));
    EXPECT_FALSE(m_queue->IsWaiting());
    EXPECT_EQ(m_queue->CurrentEntry(), nullptr);
}

TEST_F(EntryQueuePackets, FieldsPastAShortPacketReadAsNothing) {
    const Bytes full = Fixed(PACKET_ZC_ENTRY_QUEUE_STATUS, Cat({Field("bg_a", 24), Le32(9)}));
    // Two bytes of id and three of the name. The handler is called directly so that the length
    // given can be less than the full packet.
    m_queue->OnQueueStatus(full.data(), 5);
    EXPECT_EQ(m_queue->CurrentEntry(), nullptr) << "\"bg_\" names no entry";
    // 2 + 24 = 26 bytes end just after the name, so the entry is found but the position reads as 0
    // instead of 9.
    m_queue->OnQueueStatus(full.data(), 26);
    ASSERT_NE(m_queue->CurrentEntry(), nullptr);
    EXPECT_EQ(StandByLines(), Lines("bg_a", 11, 0)) << "the position lies past the end";
}

} // namespace
