// The party-booking packets against the session's real booking store: registration and removal
// results, search answers with their level ranges and bounded lengths, advertisements changed
// and gone, applicants, and the summoning requests and results.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/fake_clock.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A stand-in for the booking windows: it notes its messages and lay-outs.
struct NotingWnd : UIWindow {
    // Notes the number of each message, but reads the arguments only for the recall message, where
    // the first is a text pointer and the second an id. The text is copied at once, so the tests
    // can read it after the sender's buffer has gone.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        messages.push_back(message);
        if (message == kWndMsgSetRecall) {
            text = reinterpret_cast<const char*>(a);
            id = b;
        }
        return 0;
    }
    // Counting instead of drawing lets a test tell how many times a handler had the window laid
    // out again.
    void Invalidate() override { ++layouts; }
    std::vector<int> messages;
    std::string text;
    intptr_t id = 0;
    int layouts = 0;
};

// The texts that begin with a space follow a member's name, as in "Ayla refused".
const std::map<int, const char*> kTexts = {
    {1826, "register failed"}, {1827, "no results"}, {1828, "delete failed"},
    {1829, "nothing matched"}, {1941, "waiting"},    {2066, " no summon map"},
    {2067, " leader's map"},   {2068, " refused"},   {2069, " cannot"},
    {2081, "denied"},
};

// Writes little-endian fields into a packet already made. A byte past the end is dropped, so a
// test can fill a packet cut too short with the same code as a whole one.
struct Out {
    Bytes& b;
    void U8(size_t at, uint32_t v) {
        if (at < b.size())
            b[at] = uint8_t(v);
    }
    void U16(size_t at, uint32_t v) {
        U8(at, v);
        U8(at + 1, v >> 8);
    }
    // Low half first: 4242 is 0x1092 and becomes 92 10 00 00.
    void U32(size_t at, uint32_t v) {
        U16(at, v);
        U16(at + 2, v >> 16);
    }
    // Copies the characters and adds no terminator. A shorter text ends at the zeros the packet
    // was made with; one as long as its field runs right up to the next field.
    void Text(size_t at, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            U8(at + i, uint8_t(text[i]));
    }
};

// The vector starts as zeros, so a field a test does not write reads as 0 or as an empty text.
Bytes Packet(uint16_t id, size_t length) {
    Bytes b(length);
    Out{b}.U16(0, id);
    return b;
}

// For packets with one number that matters. It sits right after the id by default, and a width of
// 2 keeps only the low 16 bits, so -1 goes out as 0xFFFF.
Bytes WithValue(uint16_t id, size_t length, uint32_t value, size_t at = 2, int width = 4) {
    Bytes b = Packet(id, length);
    if (width == 2)
        Out{b}.U16(at, value);
    else
        Out{b}.U32(at, value);
    return b;
}

struct Advert {
    uint32_t id;
    uint32_t time;
    std::string name;
    int level;
    std::string memo;
};

// Builds a head of 5 bytes (id, length, more flag) and 71 bytes for each advert: id at 0, time at
// 4, name at 8, level at 32 and memo at 34, which leaves the memo 37 bytes. Four adverts make 5 +
// 4 * 71 = 289. The extra bytes are zeros at the end and count in the stated length.
Bytes SearchAnswer(const std::vector<Advert>& adverts, int more, size_t extra = 0) {
    Bytes b = Packet(PACKET_ZC_PARTY_BOOKING_SEARCH_ACK, 5 + 71 * adverts.size() + extra);
    Out out{b};
    out.U16(2, uint32_t(b.size()));
    out.U8(4, uint32_t(more));
    size_t at = 5;
    for (const Advert& a : adverts) {
        out.U32(at, a.id);
        out.U32(at + 4, a.time);
        out.Text(at + 8, a.name);
        out.U16(at + 32, uint32_t(a.level));
        out.Text(at + 34, a.memo);
        at += 71;
    }
    return b;
}

// Thirty bytes: the packet id, a four-byte character id and a name field of 24. The arrival and
// the cancelling of an applicant share this layout.
Bytes Applicant(uint16_t id, uint32_t charId, const std::string& name) {
    Bytes b = Packet(id, 30);
    Out{b}.U32(2, charId);
    Out{b}.Text(6, name);
    return b;
}

// Works out the expected text in the machine's own time zone, so the tests hold wherever they run.
std::string LocalTime(uint32_t when) {
    const time_t t = time_t(when);
    struct tm local {};
    localtime_r(&t, &local);
    char text[32];
    std::snprintf(text, sizeof text, " %02d : %02d ", local.tm_hour, local.tm_min);
    return text;
}

// Runs against the booking store inside the global session, not a copy. The store is therefore
// emptied before and after each test, and the current mode is put back at the end.
class PartyBooking : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts.Set(kTexts);
        Store() = PartyListMgr{};
        m_savedMode = g_modeMgr.m_curMode;
    }
    void TearDown() override {
        g_modeMgr.m_curMode = m_savedMode;
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        Store() = PartyListMgr{};
    }
    static PartyListMgr& Store() { return g_session.m_partyListMgr; }
    // The window as made, its own first lay-out forgotten.
    static NotingWnd* Open(int id) {
        // A new window may be laid out while it is being made. Setting the count to zero leaves
        // only the lay-outs the packets cause.
        NotingWnd* window = MakeStandInWindow<NotingWnd>(id);
        if (window)
            window->layouts = 0;
        return window;
    }
    // Delivers the packet while every box is answered and noted.
    std::vector<std::string> Boxes(const Bytes& bytes, std::vector<std::string>* titles = nullptr) {
        BoxAnswerMode box(&m_mode, 138);
        // The box mode is local to this call, so the global pointer may refer to it only during
        // the delivery and is put back before it goes.
        g_modeMgr.m_curMode = &box;
        Deliver(m_mode, bytes);
        g_modeMgr.m_curMode = m_savedMode;
        // The titles must be copied here, as they go with the box mode.
        if (titles)
            *titles = box.m_titles;
        return box.m_texts;
    }

    FakeClock m_clock{700000};
    CGameMode m_mode;
    CMode* m_savedMode = nullptr;
    MsgTextOverrides m_texts;
};

TEST_F(PartyBooking, SearchAnswersListTheirLevelRangesAndTimes) {
    const struct {
        int level;
        const char* range;
    } cases[] = {{136, "136~150"}, {135, "135~150"}, {9, "09~24"}, {-3, "-3~12"}};
    // A range runs from the level to 15 above it and stops at 150: 135 gives 135~150, and 136
    // gives 136~150 instead of 151. Numbers are padded to two digits, so 9 gives 09~24. The -3
    // travels as 0xFFFD and must be read as signed to give -3~12.
    std::vector<Advert> adverts;
    uint32_t id = 40;
    // The id is raised before the time beside it is worked out, as a braced list is evaluated from
    // left to right. The times lie 61 seconds apart, so no two adverts share a minute and a
    // mixed-up time would show.
    for (const auto& c : cases)
        adverts.push_back({id++, 1767225600u + id * 61, "Ayla", c.level, std::string(36, 'm')});
    // The memo's field has no terminator: it is read to the field's end only.
    adverts.back().memo = std::string(37, 'z');
    NotingWnd* list = Open(kSeekPartyListWnd);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Boxes(SearchAnswer(adverts, 1)).empty());
    ASSERT_EQ(Store().m_page.size(), 4u);
    EXPECT_TRUE(Store().HasMoreAds());
    EXPECT_TRUE(Store().HasMarker());
    EXPECT_EQ(Store().GetShownIds(), (std::vector<int>{40, 41, 42, 43}));
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].level);
        const PartyBookingData entry = Store().GetPageEntry(int(adverts[i].id));
        EXPECT_EQ(entry.m_id, int(adverts[i].id));
        EXPECT_EQ(entry.m_levels, cases[i].range);
        EXPECT_EQ(entry.m_time, LocalTime(adverts[i].time));
        EXPECT_EQ(entry.m_name, "Ayla");
        EXPECT_EQ(entry.m_leaderName, "Ayla");
        EXPECT_EQ(entry.m_memo, adverts[i].memo);
    }
    EXPECT_EQ(list->layouts, 1);
}

// With no list window the empty answer gives no box, and its more flag is stored as sent. With the
// list open it gives the box and one lay-out.
TEST_F(PartyBooking, AnEmptyAnswerSaysSoOnlyWhileTheListIsOpen) {
    EXPECT_TRUE(Boxes(SearchAnswer({}, 1)).empty());
    EXPECT_TRUE(Store().HasMoreAds());
    NotingWnd* list = Open(kSeekPartyListWnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Boxes(SearchAnswer({}, 1)), std::vector<std::string>{"no results"});
    // The answer carried a more flag of 1, yet an empty answer to an open list ends the paging.
    EXPECT_FALSE(Store().HasMoreAds());
    EXPECT_EQ(list->layouts, 1);
}

TEST_F(PartyBooking, SearchAndApplicantLengthsBoundTheirElements) {
    const Advert one{7, 1767225600u, "Brin", 50, "hi"};
    struct Case {
        const char* what;
        Bytes bytes;
        size_t entries;
    };
    // Every case but the last starts from the same 76 bytes, 5 + 71 for one advert, and changes
    // only the stated length. An advert counts only if it fits whole into both the stated length
    // and the bytes that arrived.
    Bytes negative = SearchAnswer({one}, 0);
    Out{negative}.U16(2, 0x8000); // a negative length carries nothing
    Bytes belowHead = SearchAnswer({one}, 0);
    Out{belowHead}.U16(2, 4);
    // States 218 bytes where 76 arrived, so one advert is read and not three.
    Bytes pastData = SearchAnswer({one}, 0);
    Out{pastData}.U16(2, 5 + 71 * 3); // more than arrived: what arrived counts
    // One byte short of the whole advert, although all of it arrived.
    Bytes shortField = SearchAnswer({one}, 0);
    Out{shortField}.U16(2, 5 + 70); // the element does not fit the stated length
    const Case cases[] = {
        {"negative", negative, 0},
        {"below its head", belowHead, 0},
        {"past the data", pastData, 1},
        {"a partial element", shortField, 0},
        {"a trailing part", SearchAnswer({one}, 0, 40), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case, so an advert read in one case cannot be counted in the
        // next.
        Store() = PartyListMgr{};
        Deliver(m_mode, c.bytes);
        EXPECT_EQ(Store().m_page.size(), c.entries);
    }

    // The applicant list has a head of 8 bytes and 28 for each applicant. At 8 + 28 + 27 = 63 the
    // second one lacks a byte and is left out; at 64 both are read. A length of 7 does not even
    // hold the head.
    const struct {
        size_t length;
        size_t recruits;
    } lists[] = {{7, 0}, {8, 0}, {8 + 28 + 27, 1}, {8 + 56, 2}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.length);
        Store() = PartyListMgr{};
        Bytes b = Packet(PACKET_ZC_PARTY_APPLICANT_LIST, l.length);
        Out out{b};
        out.U16(2, uint32_t(l.length));
        // In the 7-byte packet the last byte of this field falls past the end and is dropped.
        out.U32(4, 99);
        for (size_t at = 8, n = 0; at + 28 <= l.length; at += 28, ++n) {
            out.U32(at, uint32_t(500 + n));
            out.Text(at + 4, std::string(24, char('a' + n))); // no terminator
        }
        Deliver(m_mode, b);
        EXPECT_EQ(Store().m_recruits.size(), l.recruits);
        if (l.recruits > 0) {
            EXPECT_EQ(Store().m_recruits[500], std::string(24, 'a'));
        }
    }
}

// Only result 0 of a registration closes the message window, opens the recruiting window and
// stamps the start with the clock's 700000. Results 1 and 2 give a box and change no window; -1
// does nothing at all.
TEST_F(PartyBooking, RegistrationAndRemovalResults) {
    const struct {
        int result;
        std::vector<std::string> boxes;
        bool seekOpen;
    } adds[] = {
        {0, {}, true}, {1, {"register failed"}, false}, {2, {"waiting"}, false}, {-1, {}, false}};
    for (const auto& c : adds) {
        SCOPED_TRACE(c.result);
        g_windowMgr.RemoveAllWindows();
        Store().m_recruitStartTick = 0;
        SetCatalogueFactory(kSeekPartyWnd, []() -> UIWindow* { return new NotingWnd(); });
        NotingWnd* message = Open(kSeekPartyMBWnd);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(Boxes(WithValue(PACKET_ZC_PARTY_BOOKING_ADD_ACK, 4, uint16_t(c.result), 2, 2)),
                  c.boxes);
        SetCatalogueFactory(kSeekPartyWnd, nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyWnd) != nullptr, c.seekOpen);
        // The two windows trade places: the message window is gone exactly when the recruiting
        // window has opened.
        EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyMBWnd) == nullptr, c.seekOpen);
        EXPECT_EQ(Store().m_recruitStartTick, c.seekOpen ? 700000u : 0u);
    }

    // Results 0, 1 and 3 close the recruiting window, and 3 also shows a box. After 2 the window
    // stays open with a box, and the unknown 4 does nothing.
    const struct {
        int result;
        std::vector<std::string> boxes;
        bool closed;
    } deletes[] = {{0, {}, true},
                   {1, {}, true},
                   {2, {"delete failed"}, false},
                   {3, {"nothing matched"}, true},
                   {4, {}, false}};
    for (const auto& c : deletes) {
        SCOPED_TRACE(c.result);
        ASSERT_NE(Open(kSeekPartyWnd), nullptr);
        EXPECT_EQ(Boxes(WithValue(PACKET_ZC_PARTY_BOOKING_DELETE_ACK, 4, uint32_t(c.result), 2, 2)),
                  c.boxes);
        EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyWnd) == nullptr, c.closed);
    }
}

// The list window opens only after the adverts are stored, so its two lay-outs belong to the memo
// change and the removal.
TEST_F(PartyBooking, AdvertisementsChangeAndGo) {
    Deliver(m_mode,
            SearchAnswer(
                {{1, 0, "Ayla", 10, "old"}, {2, 0, "Brin", 20, "two"}, {3, 0, "Cato", 30, "three"}},
                0));
    NotingWnd* list = Open(kSeekPartyListWnd);
    ASSERT_NE(list, nullptr);
    Bytes memo = WithValue(PACKET_ZC_PARTY_BOOKING_UPDATE_MEMO, 43, 1);
    // The 37 characters fill the memo field to the end of the 43-byte packet, so the reader must
    // stop by the field's size and not by a zero.
    Out{memo}.Text(6, std::string(37, 'n'));
    Deliver(m_mode, memo);
    EXPECT_EQ(Store().GetPageEntry(1).m_memo, std::string(37, 'n'));
    Deliver(m_mode, WithValue(PACKET_ZC_PARTY_BOOKING_DELETE_NOTIFY, 6, 2));
    // An id that is not on the page comes back as an entry with id -1.
    EXPECT_EQ(Store().GetPageEntry(2).m_id, -1);
    EXPECT_EQ(Store().GetShownIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list->layouts, 2);
}

// The name starts at 12 and its 24 bytes end the packet at 36, so a full-length name has no
// terminator.
Bytes ApplicantArrived(uint32_t account, uint32_t job, int level, const std::string& name) {
    Bytes b = WithValue(PACKET_ZC_PARTY_BOOKING_UPDATE, 36, account);
    Out{b}.U32(6, job);
    Out{b}.U16(10, uint32_t(level));
    Out{b}.Text(12, name);
    return b;
}

// Applicants are told apart by account id. The repeated 501 keeps its first job, level and name
// and causes no lay-out, which is why three arrivals leave the count at 2.
TEST_F(PartyBooking, ApplicantsArriveOnceAndLeaveByTheirIds) {
    NotingWnd* seek = Open(kSeekPartyWnd);
    ASSERT_NE(seek, nullptr);
    Deliver(m_mode, ApplicantArrived(501, 4008, 99, "Ayla"));
    Deliver(m_mode, ApplicantArrived(502, 7, 150, std::string(24, 'B')));
    Deliver(m_mode, ApplicantArrived(501, 1, 1, "Again")); // a second arrival changes nothing
    ASSERT_EQ(Store().GetApplicantCount(), 2);
    const PartyApplicantInfo first = Store().GetApplicantAt(0);
    EXPECT_EQ(first.m_accountId, 501);
    EXPECT_EQ(first.m_job, 4008);
    EXPECT_EQ(first.m_level, 99);
    EXPECT_EQ(first.m_name, "Ayla");
    EXPECT_EQ(Store().GetApplicantAt(1).m_name, std::string(24, 'B'));
    EXPECT_EQ(seek->layouts, 2);

    Deliver(m_mode, WithValue(PACKET_ZC_PARTY_BOOKING_ENTRY_GONE, 6, 501));
    ASSERT_EQ(Store().GetApplicantCount(), 1);
    EXPECT_EQ(Store().GetApplicantAt(0).m_accountId, 502);
    EXPECT_EQ(seek->layouts, 3);
    // The second form goes only while the recruiting window is open.
    g_windowMgr.DeleteWindow(kSeekPartyWnd);
    // With the recruiting window closed this packet is ignored, so applicant 502 is still there
    // for the same packet to remove once the window is open again.
    Deliver(m_mode, WithValue(PACKET_ZC_PARTY_BOOKING_ENTRY_GONE2, 6, 502));
    EXPECT_EQ(Store().GetApplicantCount(), 1);
    ASSERT_NE(Open(kSeekPartyWnd), nullptr);
    Deliver(m_mode, WithValue(PACKET_ZC_PARTY_BOOKING_ENTRY_GONE2, 6, 502));
    EXPECT_EQ(Store().GetApplicantCount(), 0);
}

TEST_F(PartyBooking, RecruitsComeAndGoAndAppliedAdsAreDropped) {
    NotingWnd* cut = Open(kPartyRecruitCutWnd);
    NotingWnd* list = Open(kSeekPartyListWnd);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(list, nullptr);
    Deliver(m_mode, Applicant(PACKET_ZC_PARTY_APPLICANT_ADD, 501, "Ayla"));
    Deliver(m_mode, Applicant(PACKET_ZC_PARTY_APPLICANT_ADD, 502, std::string(24, 'B')));
    Deliver(m_mode, Applicant(PACKET_ZC_PARTY_APPLICANT_ADD, 501, "Other")); // keeps its name
    EXPECT_EQ(Store().m_recruits[501], "Ayla");
    EXPECT_EQ(Store().m_recruits[502], std::string(24, 'B'));
    Deliver(m_mode, Applicant(PACKET_ZC_PARTY_APPLICANT_CANCEL, 501, "Ayla"));
    EXPECT_EQ(Store().m_recruits.count(501), 0u);
    // Three arrivals and one cancelling, each a refresh. The repeated 501 refreshes the windows
    // too, although it changes no name.
    EXPECT_EQ(cut->messages, (std::vector<int>{23, 23, 23, 23}));
    EXPECT_EQ(list->layouts, 4);

    // A refused application frees the ad to be applied to again and says so.
    Store().AddAppliedId(9);
    // Two ids, so that each of the two packets can be seen to remove its own and leave the other.
    // The refusal shows a box; the plain drop is silent.
    Store().AddAppliedId(10);
    EXPECT_EQ(Boxes(WithValue(PACKET_ZC_PARTY_APPLICATION_DENIED, 6, 9)),
              std::vector<std::string>{"denied"});
    EXPECT_EQ(Store().m_appliedIds, std::vector<int>{10});
    EXPECT_TRUE(Boxes(WithValue(PACKET_ZC_PARTY_BOOKING_DROP_ID, 6, 10)).empty());
    EXPECT_TRUE(Store().m_appliedIds.empty());
    EXPECT_EQ(Store().m_recruits.size(), 1u) << "the recruits stay";
}

// The packet has 22 bytes: the id at 2 and a text field of 16 at 6, which is filled to its last
// byte. The factory stays in place for both deliveries, so a second window could have been made if
// the handler had asked for one.
TEST_F(PartyBooking, ASummonOpensTheRecallWindowOnce) {
    Bytes summon = WithValue(PACKET_ZC_PARTY_APPLICANT_SUMMON, 22, 4242);
    Out{summon}.Text(6, std::string(16, 'r')); // no terminator
    SetCatalogueFactory(kPartyRecruitRecallMsgWnd, []() -> UIWindow* { return new NotingWnd(); });
    Deliver(m_mode, summon);
    auto* recall = dynamic_cast<NotingWnd*>(g_windowMgr.GetWindow(kPartyRecruitRecallMsgWnd));
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->text, std::string(16, 'r'));
    EXPECT_EQ(recall->id, 4242);
    // While it is open a second summons changes nothing.
    Out{summon}.U32(2, 77);
    Deliver(m_mode, summon);
    SetCatalogueFactory(kPartyRecruitRecallMsgWnd, nullptr);
    // The window got its message from the first summons only, and it still holds 4242, not 77.
    EXPECT_EQ(recall->messages.size(), 1u);
    EXPECT_EQ(recall->id, 4242);
}

TEST_F(PartyBooking, SummonResultsNameTheMemberUnderTheNoticeTitle) {
    // The packet carries only the id 3100; the name in the box comes from the mode's table of
    // names.
    m_mode.m_charNames[3100] = "Ayla";
    const struct {
        int result;
        std::vector<std::string> boxes;
    } cases[] = {{0, {"Ayla no summon map"}}, {1, {"Ayla leader's map"}},
                 {2, {"Ayla refused"}},       {3, {}},
                 {4, {"Ayla cannot"}},        {5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        Bytes b = WithValue(PACKET_ZC_PARTY_APPLICANT_SUMMON_ACK, 7, 3100);
        Out{b}.U8(6, uint32_t(c.result));
        // Collected for each result. Results 3 and 5 show no box and so have no title to compare.
        std::vector<std::string> titles;
        EXPECT_EQ(Boxes(b, &titles), c.boxes);
        for (const std::string& title : titles)
            EXPECT_EQ(title, CodePageLiteral("안내", 949));
    }
}

} // namespace
