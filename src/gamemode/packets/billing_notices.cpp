// The play-time plan and the time left on it, as one chat line in the texts of the service.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/code_page_convert.h"
#include "text/msg_format.h"

namespace {

// A billing packet is turned into one line of text and printed in white. For the full plan report
// the service type is looked at first: one service formats numbered messages, the others get
// Korean literals chosen by the plan kind, with the end time compared against the present clock.
// The shorter time-left report has its own rule for the service type and prints nothing for
// services or kinds it does not cover. The helpers build strings without printing, so the two
// handlers at the end do the output.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMonthlyPlanText = 1124, kMeteredPlanText = 1125;
constexpr int kMeteredService = 3, kKoreanService = 0, kIndonesianService = 6;
// Kinds in this range carry flags in their low byte, which PcRoomPlan tests bit by bit.
constexpr int kPcRoomFirst = 0x8000, kPcRoomLast = 0x80FF;
constexpr int kPersonalPlan = 100, kPcRoomRefused = 1000, kFreeHours = 10000;
constexpr size_t kLineBytes = 512;

struct Hms {
    int h, m, s;
};
// 3725 seconds become 1, 2 and 5. A negative input gives negative parts, so the callers print them
// just when the remaining time is above zero.
Hms Split(int seconds) {
    return {seconds / 3600, (seconds / 60) % 60, seconds % 60};
}

// localtime_r fills the caller's own struct instead of a shared static one. The result is in the
// machine's time zone, with years counted from 1900 and months from 0, hence the additions where
// dates are printed.
std::tm Local(int32_t when) {
    const std::time_t t = std::time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

const char* Text(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// The fixed formats are this program's own; only numbers go into them.
template <class... Args> std::string Formatted(const char* utf8, Args... args) {
    char line[kLineBytes];
    // The conversions in the format must match the arguments in number and type, since nothing
    // checks them through the template. Output longer than the buffer is cut to 511 bytes and a
    // zero.
    std::snprintf(line, sizeof line, Text(utf8), args...);
    return line;
}

struct PcRoomBit {
    int bit;
    const char* text;
};
constexpr PcRoomBit kRoomGrades[] = {
    {0x20, "(PC방-실버) "}, {0x40, "(PC방-골드) "}, {0x80, "(PC방-스페셜) "}};
constexpr PcRoomBit kPackageBits[] = {
    {0x02, " + Exp UP"}, {0x04, " + Item UP"}, {0x08, " + Death Down"}};

// Builds the text from left to right out of the flag bits. Kind 0x8023 has 0x20, 0x02 and 0x01
// set, so it gives the first grade, the plan name and " + Exp UP", followed by the times.
std::string PcRoomPlan(int kind, int32_t endTime, int remaining, std::time_t now) {
    std::string text;
    for (const PcRoomBit& grade : kRoomGrades)
        if (kind & grade.bit)
            text += Text(grade.text);
    // Without bit 0x01 there is no plan to describe, and the result is just the grade names, or an
    // empty string if no grade bit is set.
    if (!(kind & 0x01))
        return text;
    text += Text("프리미엄 정액 요금제");
    // Bit 0x10 ends the text here, so the single package bits and the times are not looked at.
    if (kind & 0x10)
        return text + " + Advanced Package";
    for (const PcRoomBit& package : kPackageBits)
        if (kind & package.bit)
            text += package.text;
    const std::tm end = Local(endTime);
    const Hms left = Split(remaining);
    // A date is shown while the end lies in the future, and a duration when it is above zero. A
    // future end with a negative duration matches no branch and adds nothing.
    if (endTime > now && remaining > 0)
        text += Formatted(" (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)",
                          end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, left.h, left.m, left.s);
    else if (endTime > now && remaining == 0)
        text += Formatted(" (종료일시 : %04d/%02d/%02d )", end.tm_year + 1900, end.tm_mon + 1,
                          end.tm_mday);
    else if (remaining > 0)
        text += Formatted(" (남은시간 : %d 시간 %d 분 %d 초)", left.h, left.m, left.s);
    return text;
}

std::string PersonalPlan(int32_t endTime, int remaining, std::time_t now) {
    if (remaining < 0)
        return "";
    const std::tm end = Local(endTime);
    const Hms left = Split(remaining);
    // With negative durations gone, the two tests give four cases: both date and time left is the
    // mixed plan, a date alone the flat one, time left alone the metered one, and neither the free
    // one.
    if (endTime > now && remaining > 0)
        return Formatted("귀하는 혼합요금제 사용자 입니다. (종료일시 : %04d/%02d/%02d , 남은시간 : "
                         "%d 시간 %d 분 %d 초)",
                         end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, left.h, left.m, left.s);
    if (endTime > now)
        return Formatted("귀하는 정액요금제 사용자 입니다. (종료일시 : %04d 년 %02d 월 %02d 일 "
                         "%02d 시 %02d 분 %02d 초)",
                         end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, end.tm_hour, end.tm_min,
                         end.tm_sec);
    if (remaining > 0)
        return Formatted("귀하는 정량요금제 사용자 입니다. (남은시간 : %d 시간 %d 분 %d 초)",
                         left.h, left.m, left.s);
    return Text("귀하는 무료요금제 사용자 입니다.");
}

std::string MeteredServicePlan(int kind, int32_t endTime, int remaining) {
    // This service's end value is used as a span in seconds, not as a point in time. The + 1
    // counts a started day as whole: 86399 gives 1 day and 86400 gives 2.
    if (kind == 1)
        return FormatMsg(kMonthlyPlanText, {endTime / 86400 + 1});
    if (kind == 2)
        return FormatMsg(kMeteredPlanText,
                         {remaining / 3600, (remaining % 3600) / 60, remaining % 60});
    return "";
}

struct TimeLeftText {
    int kind;
    const char* text;
};
constexpr TimeLeftText kTimeLeftTexts[] = {
    {100, "개인 정액제 시간이 %d분 %d초 남았습니다."},
    {200, "개인 정량제 시간이 %d분 %d초 남았습니다."},
    {300, "PC방 정량제 시간이 %d분 %d초 남았습니다."},
};

} // namespace

void OnBillingInfo(CGameMode&, const PacketIn& packet) {
    const int kind = int32_t(packet.U32(2));
    const int32_t endTime = int32_t(packet.U32(6));
    const int remaining = int32_t(packet.U32(10));
    std::string text;
    if (g_serviceType == kMeteredService) {
        text = MeteredServicePlan(kind, endTime, remaining);
    } else {
        const std::time_t now = std::time(nullptr);
        if (kind >= kPcRoomFirst && kind <= kPcRoomLast)
            text = PcRoomPlan(kind, endTime, remaining, now);
        else if (kind == kPersonalPlan)
            text = PersonalPlan(endTime, remaining, now);
        else if (kind == kPcRoomRefused)
            text = Text("PC방의 요금제 정보는 요청할 수 없습니다.");
        else if (kind == kFreeHours)
            text = Text("귀하는 모르벳 2시간 무료요금제 사용자 입니다.");
        else
            text = Text("과금정보 요청에 실패 했습니다.");
    }
    // Keeps the line within what a 512-byte buffer with its final zero can hold.
    if (text.size() >= kLineBytes)
        text.resize(kLineBytes - 1);
    PrintChatLine(text, kWhite);
}

void OnBillingTimeLeft(CGameMode&, const PacketIn& packet) {
    const int kind = int32_t(packet.U32(2));
    const int remaining = int32_t(packet.U32(6));
    // Here the kind is ignored and seconds are dropped, so 150 seconds read as 2 minutes.
    if (g_serviceType == kIndonesianService) {
        char line[kLineBytes];
        std::snprintf(line, sizeof line, "Sisa waktu voucher kamu adalah %d menit.",
                      remaining / 60);
        PrintChatLine(line, kWhite);
        return;
    }
    if (g_serviceType != kKoreanService)
        return;
    for (const TimeLeftText& row : kTimeLeftTexts) {
        if (row.kind != kind)
            continue;
        char line[kLineBytes];
        // Minutes are not split into hours, as the texts have no place for them: 3725 seconds read
        // as 62 minutes and 5 seconds.
        std::snprintf(line, sizeof line, Text(row.text), remaining / 60, remaining % 60);
        return PrintChatLine(line, kWhite);
    }
}
