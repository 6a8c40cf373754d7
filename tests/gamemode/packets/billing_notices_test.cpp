// The billing notices as a table of service type, plan kind, end time and seconds left, under a
// fixed time zone: the plan's line with its end date and time left, or nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 2038-01-01 00:00:00 and 2038-01-01 12:30:45 in UTC, and a time long past.
constexpr int32_t kFuture = 2145916800, kFutureNoon = 2145961845, kPast = 946684800;

// Writes v with its lowest byte first, so 0x8021 becomes 21 80 00 00. The buffer must already hold
// at + 4 bytes, because indexing a vector does not grow it.
void Put(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Builds 14 bytes: the id 0x01C1, low byte first, then kind, end and remaining at offsets 2, 6 and
// 10. The casts keep the bits of negative values, so a remaining of -1 travels as FF FF FF FF.
Bytes Info(int kind, int32_t end, int remaining) {
    Bytes b(14, 0);
    b[0] = 0xC1;
    b[1] = 0x01;
    Put(b, 2, uint32_t(kind));
    Put(b, 6, uint32_t(end));
    Put(b, 10, uint32_t(remaining));
    return b;
}

// The shorter packet has id 0x01C2 and no end time, so the seconds follow the kind directly at
// offset 6.
Bytes TimeLeft(int kind, int remaining) {
    Bytes b(10, 0);
    b[0] = 0xC2;
    b[1] = 0x01;
    Put(b, 2, uint32_t(kind));
    Put(b, 6, uint32_t(remaining));
    return b;
}

std::string K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

class BillingNotices : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string before setenv runs, since the pointer from getenv may
        // not survive a change to the environment.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz)
            m_savedTz = tz;
        setenv("TZ", "UTC", 1);
        // The C library rereads TZ here. Without this call the dates in the expected lines could
        // follow the machine's own zone.
        tzset();
        m_savedService = g_serviceType;
        m_texts.Set({{1124, "monthly %d days"}, {1125, "metered %d h"}});
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        // An unset TZ and an empty one are different states, so m_hadTz decides between setting
        // the old value and removing the variable.
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        g_serviceType = m_savedService;
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    int m_savedService = 0;
    bool m_hadTz = false;
    std::string m_savedTz;
};

TEST_F(BillingNotices, ThePlanLineByServiceKindEndAndTimeLeft) {
    // The time 3725 is 1 * 3600 + 2 * 60 + 5, hence 1, 2 and 5 in the first row. For kind 100 the
    // wording depends on two questions, whether the end lies ahead and whether seconds are left,
    // which gives the four rows from mixed to free. With service 3 the end 172800 is 3 January
    // 1970 in UTC, and the row expects 3.
    const struct {
        int service;
        int kind;
        int32_t end;
        int remaining;
        std::string line;
    } cases[] = {
        {0, 0x8021, kFuture, 3725,
         K("(PC방-실버) 프리미엄 정액 요금제 (종료일시 : 2038/01/01 , 남은시간 : 1 시간 2 분 5 "
           "초)")},
        {0, 0x8040, kFuture, 3725, K("(PC방-골드) ")},
        {0, 0x8011, kFuture, 3725, K("프리미엄 정액 요금제") + " + Advanced Package"},
        {0, 0x808F, kFuture, 0,
         K("(PC방-스페셜) 프리미엄 정액 요금제") + " + Exp UP + Item UP + Death Down" +
             K(" (종료일시 : 2038/01/01 )")},
        {0, 0x8003, kPast, 61,
         K("프리미엄 정액 요금제") + " + Exp UP" + K(" (남은시간 : 0 시간 1 분 1 초)")},
        {0, 0x8001, kPast, 0, K("프리미엄 정액 요금제")},
        {0, 100, kFuture, 7322,
         K("귀하는 혼합요금제 사용자 입니다. (종료일시 : 2038/01/01 , 남은시간 : 2 시간 2 분 2 "
           "초)")},
        {0, 100, kFutureNoon, 0,
         K("귀하는 정액요금제 사용자 입니다. (종료일시 : 2038 년 01 월 01 일 12 시 30 분 45 초)")},
        {0, 100, kPast, 59, K("귀하는 정량요금제 사용자 입니다. (남은시간 : 0 시간 0 분 59 초)")},
        {0, 100, kPast, 0, K("귀하는 무료요금제 사용자 입니다.")},
        {0, 100, kFuture, -1, ""},
        {0, 1000, 0, 0, K("PC방의 요금제 정보는 요청할 수 없습니다.")},
        {0, 10000, 0, 0, K("귀하는 모르벳 2시간 무료요금제 사용자 입니다.")},
        {0, 7, 0, 0, K("과금정보 요청에 실패 했습니다.")},
        {3, 1, 86400 * 2, 0, "monthly 3 days"},
        {3, 7, kFuture, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        g_serviceType = c.service;
        m_chat->m_lines.clear();
        Deliver(m_mode, Info(c.kind, c.end, c.remaining));
        // Rows with an empty text still expect one line, an empty one. The assertion also stops
        // the test before m_lines[0] is read from an empty list.
        ASSERT_EQ(m_chat->m_lines.size(), 1u);
        EXPECT_EQ(m_chat->m_lines[0].text, c.line);
        EXPECT_EQ(m_chat->m_lines[0].colour, 0xFFFFFFu);
    }
}

TEST_F(BillingNotices, TimeLeftWarningsByService) {
    // 125 seconds split into 2 and 5. Division in C++ truncates toward zero, so -61 gives -1
    // minute and -1 second.
    const struct {
        int service;
        int kind;
        int remaining;
        std::vector<std::string> lines;
    } cases[] = {
        {0, 100, 125, {K("개인 정액제 시간이 2분 5초 남았습니다.")}},
        {0, 200, 59, {K("개인 정량제 시간이 0분 59초 남았습니다.")}},
        {0, 300, -61, {K("PC방 정량제 시간이 -1분 -1초 남았습니다.")}},
        {0, 400, 125, {}},
        {6, 999, 600, {"Sisa waktu voucher kamu adalah 10 menit."}},
        {12, 100, 125, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        g_serviceType = c.service;
        m_chat->m_lines.clear();
        Deliver(m_mode, TimeLeft(c.kind, c.remaining));
        // The whole list is compared, so an empty list here means that no line was printed at all,
        // unlike an empty text in the table above.
        EXPECT_EQ(Lines(), c.lines);
    }
}

} // namespace
